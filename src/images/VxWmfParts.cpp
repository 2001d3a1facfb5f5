/*
 * Draws a metafile in a frame that can be turned. Each part owns its metafile alone, so copying a
 * part or taking over a picture makes a full copy, and no use counts are involved. Draw plays the
 * metafile straight into the target, or through an offscreen render when transparency or edge blur
 * calls for it; both ways end in PlayRotated, so the picture lands in the same place. The sizing
 * methods work on the first two points as opposite corners of the unturned frame.
 */
#include "images/VxWmfParts.h"

#include "engine/RenderSettings.h"
#include "images/FrameFit.h"
#include "images/ShapeRender.h"
#include "images/UnreadablePicture.h"
#include "images/VxImageParts.h"
#include "images/WMF.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

IMPLEMENT_SERIAL(CVxWmfParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

// The parameter the metafile part answers without carrying anything.
constexpr int kParamAnswered = 1;

// A constructor can't return a failure, so a metafile that can't be copied is deleted and not
// stored, and the part is still created.
CVxWmfParts::CVxWmfParts(const CVxWmfParts& other) : CVxRectParts(other) {
    if (other.m_metafile != nullptr) {
        auto* copy = new (std::nothrow) CWMF;
        if (copy != nullptr && copy->CopyFrom(*other.m_metafile)) {
            m_metafile = copy;
        } else {
            delete copy;
        }
    }
}

CVxWmfParts::~CVxWmfParts() {
    ReleaseMetafile();
}

void CVxWmfParts::ReleaseMetafile() {
    delete m_metafile;
    // Cleared because the other methods take null to mean that there is nothing to draw or
    // measure.
    m_metafile = nullptr;
}

int CVxWmfParts::TakeMetafileFrom(const CVxWmfParts& other) {
    if (other.m_metafile == nullptr) {
        return 0;
    }
    // The old metafile goes only once the new copy is complete, so a failure leaves the part
    // unchanged, and taking from itself also works.
    auto* copy = new (std::nothrow) CWMF;
    if (copy == nullptr || !copy->CopyFrom(*other.m_metafile)) {
        delete copy;
        return 0;
    }
    ReleaseMetafile();
    m_metafile = copy;
    return 1;
}

// The earlier metafile is deleted first, so a failure can't restore it. The part then holds the
// metafile object whose loading failed, and a null test doesn't reveal that.
int CVxWmfParts::LoadFile(const char* path) {
    ReleaseMetafile();
    m_metafile = new CWMF;
    if (m_metafile->LoadFile(path) != kWmfOk) {
        ReportUnreadablePicture();
        return 0;
    }
    return 1;
}

CVxParts* CVxWmfParts::Clone() const {
    return new (std::nothrow) CVxWmfParts(*this);
}

int CVxWmfParts::GetParam(int id, void* /*value*/, int /*extra*/) {
    return id == kParamAnswered ? 1 : 0;
}

int CVxWmfParts::SetParam(int id, const void* /*value*/, int /*extra*/) {
    return id == kParamAnswered ? 1 : 0;
}

// The turn is added to the present angle, 30 and 15 giving 45, and the given centre is ignored. A
// locked part returns 0 unchanged.
int CVxWmfParts::RotateBy(double degrees, const DPoint* /*centre*/) {
    if (IsLocked()) {
        return 0;
    }
    return SetAngle(m_angle + degrees);
}

// The first corner stays and the side that is too long gives way. A metafile of 1000 x 250 has the
// ratio 0.25: a 200 x 100 frame becomes 200 x 50, and an 800 x 100 frame becomes 400 x 100.
void CVxWmfParts::RestoreStandardRatio() {
    if (m_metafile == nullptr || m_metafile->m_nWidth == 0 || m_pointCount < 2) {
        return;
    }
    const double r = static_cast<double>(m_metafile->m_nHeight) / m_metafile->m_nWidth;
    const double w = m_points[1].x - m_points[0].x;
    const double h = m_points[1].y - m_points[0].y;
    if (w != 0.0 && h / w > r) {
        // A frame without width is kept out of this branch to avoid dividing by zero; the ratio
        // test below does the same for a metafile without height.
        m_points[1].y = m_points[0].y + std::max(w * r, 1.0);
    } else if (r != 0.0) {
        m_points[1].x = m_points[0].x + std::max(h / r, 1.0);
    }
    UpdateDrawPoints();
}

void CVxWmfParts::FitContentAspect(const void* data) {
    const auto* request = static_cast<const FitAspectRequest*>(data);
    if (m_metafile == nullptr || request == nullptr || m_pointCount < 2) {
        return;
    }
    FitFrameAspect(*this, m_points.get(), m_metafile->m_nWidth, m_metafile->m_nHeight, *request);
}

void CVxWmfParts::SizeFromImage(const double* maximum) {
    if (m_metafile == nullptr || m_pointCount < 2) {
        return;
    }
    SizeFrameFromContent(*this, m_points.get(), m_metafile->m_nWidth, m_metafile->m_nHeight,
                         maximum);
}

void CVxWmfParts::PlayRotated(CDC* dc, int left, int top, int right, int bottom) {
    if (dc == nullptr || m_metafile == nullptr) {
        return;
    }
    // Saved so that the turn, and whatever playing the metafile changes in the device context,
    // don't affect what the caller draws next.
    const int saved = dc->SaveDC();
    // The advanced mode is always there on this system: the picture always turns.
    dc->SetGraphicsMode(GM_ADVANCED);
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double theta = -m_angle * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // A rotation about the frame's centre: the last two values move the centre back to where it
    // was. For a frame from (0, 0) to (100, 50) and an angle of 90, c is 0, s is -1 and the shifts
    // are 25 and 75. The centre (50, 25) maps to itself and (100, 25) to (50, -25), an
    // anticlockwise turn where y runs downwards.
    const XFORM turn{static_cast<float>(c),
                     static_cast<float>(s),
                     static_cast<float>(-s),
                     static_cast<float>(c),
                     static_cast<float>(cx - (c * cx - s * cy)),
                     static_cast<float>(cy - (c * cy + s * cx))};
    // Composed with a transform the caller may have set, rather than replacing it.
    dc->ModifyWorldTransform(&turn, MWT_LEFTMULTIPLY);
    m_metafile->Play(dc, RECT{left, top, right, bottom});
    dc->RestoreDC(saved);
}

void CVxWmfParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if (!IsDrawnOn(*this, dc) || m_metafile == nullptr || m_pointCount < 2) {
        return;
    }
    // On a target that isn't rendered as a bitmap, the part is drawn directly and without
    // transparency or blur.
    if ((transparency != 0 || edgeBlur != 0) && IsBitmapRendering(dc)) {
        DrawRendered(dc);
        return;
    }
    PlayRotated(dc, TruncatedEdge(m_points[0].x), TruncatedEdge(m_points[0].y),
                TruncatedEdge(m_points[1].x), TruncatedEdge(m_points[1].y));
}

void CVxWmfParts::DrawRendered(CDC* dc) {
    // The buffer holds the whole turned frame and the picture is played as the direct path plays
    // it: a buffer of only the rectangle inscribed in the turned frame would cut the turned
    // picture's corners off.
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    // Bounds of the turned frame, while frame below stays unturned because PlayRotated does the
    // turning. A 100 x 50 frame at 90 degrees needs a buffer about 50 wide and 100 high.
    const RECT paint = PaintRectOf(corners);
    const RECT frame{TruncatedEdge(m_points[0].x), TruncatedEdge(m_points[0].y),
                     TruncatedEdge(m_points[1].x), TruncatedEdge(m_points[1].y)};
    ShapeRender render{*this, dc, paint, [this, frame](CDC* band, COffscreenRender::Pass) {
                           PlayRotated(band, frame.left, frame.top, frame.right, frame.bottom);
                       }};
    render.transparency = transparency;
    render.blurAmount = edgeBlur;
    const CWMF* metafile = m_metafile;
    render.keyMatches = [metafile](const CStockParam* kept) {
        // The cast gives null for a missing key or one of another part kind, and neither counts as
        // a match. The metafile is compared by address, not by content.
        const auto* key = dynamic_cast<const CStockParamWmfParts*>(kept);
        return key != nullptr && key->metafile == metafile;
    };
    render.makeKey = [metafile] {
        auto key = std::make_unique<CStockParamWmfParts>();
        // The key only notes the address and doesn't own the metafile.
        key->metafile = metafile;
        return key;
    };
    render.Run();
}

void CVxWmfParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        if (m_metafile != nullptr) {
            m_metafile->Serialize(ar);
        } else {
            // Keeps the stream in step with loading, which reads a metafile every time.
            CWMF empty;
            empty.Serialize(ar);
        }
        return;
    }
    ReleaseMetafile();
    // Loading creates a metafile object even for a part saved without one, so after reading, a
    // non-null pointer alone doesn't prove there is a picture.
    m_metafile = new CWMF;
    m_metafile->Serialize(ar);
}
