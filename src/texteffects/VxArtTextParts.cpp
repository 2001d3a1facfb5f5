/*
 * Puts an art text effect inside a rectangular part that can be drawn, stored, resized and
 * restyled. One of two effects is active, an envelope or a path, and the mode flag sends each
 * operation to it. The part keeps the main copy of the style, and the active effect works from its
 * own, so a change here has to be synchronised or applied before the effect sees it. Resizing
 * first changes the frame and then fits the effect to it; a text change goes the other way, from
 * new measurements to the effect and then to the frame.
 */
#include "texteffects/VxArtTextParts.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "engine/PartParams.h"
#include "engine/ViewOrDisplayDC.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CDC.h"
#include "texteffects/ArtShared.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

IMPLEMENT_SERIAL(CVxArtTextParts, CVxRectParts, VERSIONABLE_SCHEMA | 0)

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The factor that takes a side from `from` to `to` about the anchor; 1 for a side of no length.
double SideFactor(double anchor, double from, double to) {
    // With the anchor at 100, moving a side from 20 to 60 gives 40 / 80 = 0.5. Moving it past the
    // anchor to 120 gives -20 / 80 = -0.25, so callers must expect negative factors.
    return anchor != from ? (anchor - to) / (anchor - from) : 1.0;
}

} // namespace

CVxArtTextParts::CVxArtTextParts() : m_style(MakeArtTextStyle()) {}

// Only the active effect is copied; the other stays as constructed. The final sync is needed
// because CopyGeometry leaves the style out.
CVxArtTextParts::CVxArtTextParts(const CVxArtTextParts& other)
    : CVxRectParts(other), m_envelopeMode(other.m_envelopeMode), m_scale(other.m_scale),
      m_style(other.m_style), m_dragKeys(other.m_dragKeys) {
    if (m_envelopeMode) {
        m_henkei.CopyFrom(other.m_henkei);
    } else {
        m_typeAlign.CopyGeometry(other.m_typeAlign);
    }
    SyncStyle();
}

CVxArtTextParts::~CVxArtTextParts() = default;

CVxParts* CVxArtTextParts::Clone() const {
    return new CVxArtTextParts(*this);
}

// The mode byte and scale precede the effect because reading needs the mode to know which effect
// follows. The style has no record of its own here and is taken from the effect. Mode and scale
// are assigned last, so an exception while reading the effect leaves them unchanged.
void CVxArtTextParts::Serialize(CArchive& ar) {
    CVxRectParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_envelopeMode ? 1 : 0) << m_scale;
        if (m_envelopeMode) {
            m_henkei.Serialize(ar);
        } else {
            m_typeAlign.Serialize(ar);
        }
        return;
    }
    BYTE mode = 0;
    double scale = 0.0;
    ar >> mode >> scale;
    if (!IsStorableCoordinate(scale)) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (mode != 0) {
        m_henkei.Serialize(ar);
        m_style = m_henkei.m_style;
    } else {
        m_typeAlign.Serialize(ar);
        m_style = m_typeAlign.m_style;
    }
    m_envelopeMode = mode != 0;
    m_scale = scale;
}

void CVxArtTextParts::SyncStyle() {
    (m_envelopeMode ? m_henkei.m_style : m_typeAlign.m_style) = m_style;
}

// With keepShape the effect takes the new style on its present shape; without it the effect is
// laid out afresh, which also hands over the scale.
void CVxArtTextParts::ApplyStyle(CDC* dc, BOOL keepShape) {
    if (m_envelopeMode) {
        keepShape ? m_henkei.SetStyle(dc, &m_style) : m_henkei.Reset(dc, &m_style, m_scale);
    } else {
        keepShape ? m_typeAlign.SetStyle(dc, &m_style) : m_typeAlign.Reset(dc, &m_style, m_scale);
    }
}

DPoint CVxArtTextParts::GetContentSize() const {
    return m_envelopeMode ? m_henkei.m_displaySize : m_typeAlign.m_displaySize;
}

// A bounding box is ordered even if the two stored points have swapped sides.
DRect CVxArtTextParts::FrameBox() const {
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    return box;
}

// Gives the frame the effect's present size, about its old centre or from its old top left corner.
// For a frame from 0 to 100 and a content width of 60, centred gives 20 to 80 and otherwise 0 to
// 60.
void CVxArtTextParts::FitFrameToContent(BOOL centred) {
    if (m_pointCount < 2) {
        return;
    }
    const DPoint size = GetContentSize();
    const DRect box = FrameBox();
    const double left = centred ? (box.left + box.right) / 2.0 - size.x / 2.0 : box.left;
    const double top = centred ? (box.top + box.bottom) / 2.0 - size.y / 2.0 : box.top;
    m_points[0] = {left, top};
    m_points[1] = {left + size.x, top + size.y};
    UpdateDrawPoints();
}

// Returns 0 without a DC or when measuring fails, and the effect's copy of the style is then not
// updated.
int CVxArtTextParts::Remeasure(CDC* dc) {
    if (dc == nullptr || !CArtShared(m_scale).MeasureText(dc, &m_style)) {
        return 0;
    }
    SyncStyle();
    return 1;
}

// Measures a copy, so the part's style stays untouched; without a DC the stored advances serve. A
// widest advance of 40 gives a width of 60, and size 240 at scale 96 gives an em of 32 and a
// height of 48.
DPoint CVxArtTextParts::GetMinimumSize(CDC* dc) const {
    if (m_envelopeMode) {
        return {kMinimumEnvelopeSize, kMinimumEnvelopeSize};
    }
    ArtTextStyle copy = m_style;
    if (dc != nullptr) {
        CArtShared(m_scale).MeasureText(dc, &copy);
    }
    const int count = std::min<int>(copy.charCount, ArtTextStyle::kMaxChars);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        widest = std::max<int>(widest, copy.advances[i]);
    }
    const double em = copy.size * m_scale / 720.0;
    return {1.5 * widest, 1.5 * em};
}

void CVxArtTextParts::InitNewPart() {
    if (m_pointCount < 2) {
        return;
    }
    const DPoint size = GetContentSize();
    m_points[1] = {m_points[0].x + size.x, m_points[0].y + size.y};
    UpdateDrawPoints();
}

// Kinds 0 and 3 have their angle reflected, kinds 1 to 3 their centre, so kind 3 gets both. A
// left-right flip takes an angle of 30 to 150 and a centre x of 20 to 80; a top-bottom flip on top
// of that takes the angle to 210.
void CVxArtTextParts::MirrorGradient() {
    GradientAttr g = m_style.Gradient();
    const bool leftRight = (m_flips & 1) != 0;
    const bool topBottom = (m_flips & 2) != 0;
    const bool turns = g.kind == 0 || g.kind == 3;
    const bool moves = g.kind >= 1 && g.kind <= 3;
    if (leftRight) {
        if (turns) {
            g.angle = NormalizeAngle360(180.0 - g.angle);
        }
        if (moves) {
            g.centre.x = 100.0 - g.centre.x;
        }
    }
    if (topBottom) {
        if (turns) {
            g.angle = NormalizeAngle360(360.0 - g.angle);
        }
        if (moves) {
            g.centre.y = 100.0 - g.centre.y;
        }
    }
    m_style.SetGradient(g);
}

void CVxArtTextParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    // A hidden part is still drawn when the DC is a printer's.
    if (!IsVisible() && !dc->IsPrinting()) {
        return;
    }
    const DRect box = FrameBox();
    const DPoint centre{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    // The stored gradient never carries the mirror: it is put back however the effect ends.
    const GradientAttr kept = m_style.Gradient();
    MirrorGradient();
    // The effect paints from its own style, so the mirrored gradient has to reach it before
    // drawing, and the kept one afterwards.
    SyncStyle();
    const auto flips = static_cast<WORD>(m_flips & 3);
    if (m_envelopeMode) {
        m_henkei.Draw(dc, box.left, box.top, m_angle, flips, centre);
    } else {
        m_typeAlign.Draw(dc, box.left, box.top, m_angle, flips, &centre);
    }
    m_style.SetGradient(kept);
    SyncStyle();
}

// Lays the effect out afresh and gives the frame its size. Under a turn, a change of size also
// shifts the outer box of the turned corners, so the frame is then moved until that box has its
// old left and top again.
void CVxArtTextParts::RestoreStandardRatio() {
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect before;
    GetPointsBoundingBox(&before, corners, 4);
    {
        ViewOrDisplayDC dc(nullptr);
        ApplyStyle(dc.Get(), FALSE);
    }
    const DPoint size = GetContentSize();
    m_points[1] = {m_points[0].x + size.x, m_points[0].y + size.y};
    UpdateDrawPoints();
    GetFrameCorners(corners, 0.0);
    DRect after;
    GetPointsBoundingBox(&after, corners, 4);
    const double dx = before.left - after.left;
    const double dy = before.top - after.top;
    for (int i = 0; i < 2; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
    UpdateDrawPoints();
}

// The draw points are committed first because FrameBox reads the stored ones. Factors lose their
// sign, since a drag past the anchor makes them negative and the effect is only to be scaled.
void CVxArtTextParts::FitEffectToFrame(CVxEventDefine* env, double sx, double sy) {
    CommitDrawPoints(1);
    ViewOrDisplayDC dc(env);
    const DRect box = FrameBox();
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    if (m_envelopeMode) {
        m_henkei.Resize(dc.Get(), std::fabs(sx), std::fabs(sy), w, h);
        return;
    }
    const BOOL scaleFont = m_angle != 0.0 || (m_dragKeys & kShiftKey) != 0;
    m_typeAlign.Resize(dc.Get(), std::fabs(sx), std::fabs(sy), w, h, scaleFont);
    // Scaling the font changed the size and measurements in the effect's style; without this copy
    // the next sync would overwrite them with the old ones.
    if (scaleFont) {
        m_style = m_typeAlign.m_style;
    }
}

void CVxArtTextParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    DPoint* pts = GetDrawPoints();
    if (env == nullptr || CanEditFreely(env)) {
        DPoint minimum;
        {
            ViewOrDisplayDC dc(env);
            minimum = GetMinimumSize(dc.Get());
        }
        const DRect box = FrameBox();
        const double w = box.right - box.left;
        const double h = box.bottom - box.top;
        // A frame of no width or height has no ratio to its minimum.
        if (w > 0.0) {
            // For a width of 200 and a minimum of 50, the factor cannot fall below 0.25.
            sx = std::max(sx, minimum.x / w);
        }
        if (h > 0.0) {
            sy = std::max(sy, minimum.y / h);
        }
        ScalePoints(ax, ay, pts, sx, sy);
    } else {
        // A uniform scale about the anchor is the same turned back or not.
        const double t = std::min(sx, sy);
        ScalePoints(ax, ay, pts, t, t);
        sx = sy = t;
    }
    FitEffectToFrame(env, sx, sy);
}

// Handles run clockwise from the top left, corners even and sides odd. Each is paired with a
// corner to drag and the diagonally opposite one as anchor; a side handle then has the factor
// along its side set to 1. An invalid handle leaves the frame alone and the factors at 1.
void CVxArtTextParts::ScaleFrameByHandle(int handle, double dx, double dy, DPoint& factors) {
    factors = {1.0, 1.0};
    if (handle < 0 || handle > 7 || m_pointCount < 2) {
        return;
    }
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    static constexpr int kDragged[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    static constexpr int kAnchor[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    const DPoint a = c[kAnchor[handle]];
    DPoint pq[2] = {c[kDragged[handle]], {c[kDragged[handle]].x + dx, c[kDragged[handle]].y + dy}};
    const double turn = Radians(m_angle);
    // The corners come turned with the part. Turning both the old and the dragged position back
    // about the anchor makes their x and y distances run along the frame's own sides.
    RotatePoints(-turn, a.x, a.y, pq, 2);
    double sx = SideFactor(a.x, pq[0].x, pq[1].x);
    double sy = SideFactor(a.y, pq[0].y, pq[1].y);
    if (handle == 1 || handle == 5) {
        sx = 1.0;
    }
    if (handle == 3 || handle == 7) {
        sy = 1.0;
    }
    DPoint* pts = GetDrawPoints();
    RotatePoints(-turn, a.x, a.y, pts, m_pointCount);
    ScalePoints(a.x, a.y, pts, sx, sy);
    RotatePoints(turn, a.x, a.y, pts, m_pointCount);
    CommitDrawPoints(1);
    factors = {sx, sy};
}

void CVxArtTextParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    DPoint factors;
    ScaleFrameByHandle(handle, dx, dy, factors);
    // The exact comparison is enough: untouched factors are literally 1, and equal distances
    // divide to exactly 1.
    if (factors.x == 1.0 && factors.y == 1.0) {
        return;
    }
    FitEffectToFrame(env, factors.x, factors.y);
}

// Shrinks the box to the minimum towards the side opposite the handle. With handle 0, a box from 0
// to 200 and a minimum width of 50, the left side moves to 150.
DRect CVxArtTextParts::GetMinimumFrame(CVxEventDefine* env, int handle, const DRect& box) {
    DPoint minimum;
    {
        ViewOrDisplayDC dc(env);
        minimum = GetMinimumSize(dc.Get());
    }
    DRect r = box;
    if (handle == 0 || handle == 6 || handle == 7) {
        r.left = r.right - minimum.x;
    }
    if (handle == 0 || handle == 1 || handle == 2) {
        r.top = r.bottom - minimum.y;
    }
    if (handle == 2 || handle == 3 || handle == 4) {
        r.right = r.left + minimum.x;
    }
    if (handle == 4 || handle == 5 || handle == 6) {
        r.bottom = r.top + minimum.y;
    }
    // An extruded effect shows more than its flat face, so the flat minimum is measured as a
    // rectangle in 3-D and its extent used instead.
    if (m_style.extrusionOn) {
        DPoint corners[8];
        RectToCorners(r.left, r.top, r.right, r.bottom, corners);
        int total = 4;
        int sizes[1] = {4};
        int contours = 1;
        DPoint size{r.right - r.left, r.bottom - r.top};
        CText3D extrusion;
        extrusion.MeasureExtent(&m_style, r.left, r.top, &size, corners, &total, sizes, &contours);
        r.right = r.left + size.x;
        r.bottom = r.top + size.y;
    }
    return r;
}

void CVxArtTextParts::BeginHandleDrag(CVxEventDefine* env, UINT keyFlags, int& handle,
                                      DPoint& offset, const DPoint& /*start*/) {
    if (!CanEditFreely(env) || m_pointCount < 2) {
        return;
    }
    // FitEffectToFrame reads these keys later to decide whether the font scales with the frame.
    m_dragKeys = keyFlags;
    // A Shift drag scales the font with the frame: its minimum is that of the smallest font.
    const ArtTextStyle saved = m_style;
    if (!m_envelopeMode && (keyFlags & kShiftKey) != 0) {
        m_style.size = 10;
    }
    const DRect b = FrameBox();
    const DRect m = GetMinimumFrame(env, handle, b);
    m_style = saved;

    const DPoint frame[2] = {m_points[0], m_points[1]};
    DPoint factors;
    // A trial run: the drag is applied to the real frame, its size compared with the minimum, and
    // offset cut back where it falls short. In a 200 wide frame with a minimum of 50, handle 0 can
    // be moved right by at most 150. The saved points are put back below.
    ScaleFrameByHandle(handle, offset.x, offset.y, factors);
    const DRect n = FrameBox();
    if (n.right - n.left < m.right - m.left) {
        if (handle == 0 || handle == 6 || handle == 7) {
            offset.x = m.left - b.left;
        } else if (handle == 2 || handle == 3 || handle == 4) {
            offset.x = m.right - b.right;
        }
    }
    if (n.bottom - n.top < m.bottom - m.top) {
        if (handle == 0 || handle == 1 || handle == 2) {
            offset.y = m.top - b.top;
        } else if (handle == 4 || handle == 5 || handle == 6) {
            offset.y = m.bottom - b.bottom;
        }
    }
    SetPoints(frame, 2);
    UpdateDrawPoints();
}

int CVxArtTextParts::GetParam(int id, void* value, int /*extra*/) {
    if (value == nullptr) {
        return 0;
    }
    switch (id) {
    case kParamFaceNames: {
        auto* request = static_cast<FaceNameRequest*>(value);
        // The length is bounded by the field, so a face name that fills it without a terminator is
        // not read past its end.
        request->names.AddTail(
            CString(m_style.faceName,
                    static_cast<int>(strnlen(m_style.faceName, sizeof m_style.faceName))));
        return 1;
    }
    case kParamTextSize:
        *static_cast<double*>(value) = m_style.size;
        return 1;
    case kParamTextStyle: {
        // The caller must supply room for four 32-bit values. The second is 2 when set, not 1.
        auto* bits = static_cast<std::int32_t*>(value);
        bits[0] = m_style.styleBits & 1;
        bits[1] = m_style.styleBits & 2;
        bits[2] = 0;
        bits[3] = 0;
        return 1;
    }
    case kParamTextColour:
        *static_cast<std::int32_t*>(value) = static_cast<std::int32_t>(m_style.fillColour);
        return 1;
    default:
        return 0;
    }
}

int CVxArtTextParts::SetParam(int id, const void* value, int /*extra*/) {
    if (id != kParamFaceNames) {
        return 0;
    }
    if (value == nullptr) {
        return 1;
    }
    const auto& pairs = *static_cast<const FaceSubstitutionList*>(value);
    // The search stops at the first matching pair, so with A to B and B to C in the list, A
    // becomes B and not C.
    for (const FaceSubstitution& pair : pairs) {
        if (std::strncmp(m_style.faceName, pair.oldName.c_str(), sizeof m_style.faceName) == 0) {
            if (std::strncmp(m_style.faceName, pair.newName.c_str(), sizeof m_style.faceName) !=
                0) {
                std::memset(m_style.faceName, 0, sizeof m_style.faceName);
                std::strncpy(m_style.faceName, pair.newName.c_str(), sizeof m_style.faceName - 1);
                ViewOrDisplayDC dc(nullptr);
                Remeasure(dc.Get());
            }
            break;
        }
    }
    return 1;
}

// Returns 0 only for an unknown id; a value that is missing or changes nothing still counts as
// handled. The type behind value depends on the id: a string, a 16-bit size, two 32-bit flags or a
// colour.
int CVxArtTextParts::ApplyAttribute(CDC* dc, int id, const void* value, const void* mask) {
    if (id < 1 || id > 4) {
        return 0;
    }
    if (value == nullptr) {
        return 1;
    }
    switch (id) {
    case 1: {
        const char* face = static_cast<const char*>(value);
        if (std::strncmp(m_style.faceName, face, sizeof m_style.faceName) == 0) {
            return 1;
        }
        std::memset(m_style.faceName, 0, sizeof m_style.faceName);
        std::strncpy(m_style.faceName, face, sizeof m_style.faceName - 1);
        break;
    }
    case 2: {
        std::uint16_t size = 0;
        std::memcpy(&size, value, sizeof size);
        if (size == m_style.size) {
            return 1;
        }
        m_style.size = size;
        break;
    }
    case 3: {
        if (mask == nullptr) {
            return 1;
        }
        const auto* values = static_cast<const std::int32_t*>(value);
        const auto* applies = static_cast<const std::int32_t*>(mask);
        for (int bit = 0; bit < 2; ++bit) {
            if (applies[bit] != 0) {
                const auto flag = static_cast<std::uint8_t>(1u << bit);
                // Only bits named in the mask change: style bits of 1 with mask {0, 1} and values
                // {0, 1} become 3, the first value being ignored.
                m_style.styleBits = static_cast<std::uint8_t>(
                    values[bit] != 0 ? m_style.styleBits | flag : m_style.styleBits & ~flag);
            }
        }
        break;
    }
    default: {
        COLORREF colour = 0;
        std::memcpy(&colour, value, sizeof colour);
        // A colour does not affect the measurements, so a sync is enough and the layout below is
        // not reached.
        if (colour != m_style.fillColour) {
            m_style.fillColour = colour;
            SyncStyle();
        }
        return 1;
    }
    }
    // Declared outside the branch because dc points into it until the function returns.
    std::optional<ViewOrDisplayDC> display;
    if (dc == nullptr) {
        display.emplace(nullptr);
        dc = display->Get();
    }
    // The order matters: the effect is laid out from the new measurements, and the frame then
    // takes the resulting size, keeping its top left corner.
    Remeasure(dc);
    ApplyStyle(dc, TRUE);
    FitFrameToContent(FALSE);
    return 1;
}
