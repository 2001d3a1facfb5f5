/*
 * Extends a picture part with shadow defaults and an owned frame picture that is copied, stored
 * and drawn along with the photo. The frame keeps no position of its own: Draw gives it the
 * photo's points and angle each time. The free functions at the end resize a part after its
 * picture is replaced, treating a trimmed picture apart from an untrimmed one.
 */
#include "images/VexaPhotoParts.h"

#include "engine/AttributeRecords.h"
#include "images/DIB.h"
#include "images/ShapeRender.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"

#include <algorithm>
#include <cmath>
#include <new>

IMPLEMENT_SERIAL(CVexaPhotoParts, CVxImageParts, VERSIONABLE_SCHEMA | 0)

namespace {

// Files after this version store the whole shadow record and the frame picture's flag.
constexpr int kOldShadowVersion = 0x310;

// Clone(0) asks for separate pictures, so the copied frame does not depend on the original's. A
// failed clone gives null, which means no frame.
std::unique_ptr<CVxImageFrameParts> CopyOverlay(const CVxImageFrameParts* overlay) {
    if (overlay == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<CVxImageFrameParts>(static_cast<CVxImageFrameParts*>(overlay->Clone(0)));
}

} // namespace

CVexaPhotoParts::CVexaPhotoParts() {
    // Clears the whole record first, so the fields not set below start at zero.
    m_photoLayout = PhotoLayout{};
    m_photoLayout.shadowOffsetX = 6;
    m_photoLayout.shadowOffsetY = 6;
    m_photoLayout.unused1 = 3;
    m_photoLayout.unused2 = 1;
    m_photoLayout.shadowBlur = 5;
}

CVexaPhotoParts::CVexaPhotoParts(const CVexaPhotoParts& other)
    : CVxImageParts(other), m_frameOverlay(CopyOverlay(other.m_frameOverlay.get())) {}

CVexaPhotoParts::CVexaPhotoParts(const CVxImageParts& picture) : CVxImageParts(picture) {
    picture.CopyPicturesInto(*this, 0);
}

CVexaPhotoParts::~CVexaPhotoParts() = default;

// share governs only the photo's own pictures. The frame was already copied by the copy
// constructor, with pictures of its own whatever share says.
CVxImageParts* CVexaPhotoParts::Clone(int share) const {
    auto* copy = new (std::nothrow) CVexaPhotoParts(*this);
    if (copy != nullptr) {
        CopyPicturesInto(*copy, share);
    }
    return copy;
}

void CVexaPhotoParts::SetFrameOverlay(std::unique_ptr<CVxImageFrameParts> overlay) {
    m_frameOverlay = std::move(overlay);
}

std::unique_ptr<CVxImageFrameParts> CVexaPhotoParts::TakeFrameOverlay() {
    return std::move(m_frameOverlay);
}

// The order of the record is fixed: the base part, the shadow layout, a DWORD flag, then the frame
// if the flag is set. Reading must follow the same order.
void CVexaPhotoParts::Serialize(CArchive& ar) {
    CVxImageParts::Serialize(ar);
    if (ar.IsStoring()) {
        WritePhotoLayout(ar, m_photoLayout);
        ar << static_cast<DWORD>(m_frameOverlay != nullptr ? 1 : 0);
        if (m_frameOverlay != nullptr) {
            m_frameOverlay->Serialize(ar);
        }
        return;
    }
    // Done before the version check, so a part read from an old file does not keep an earlier
    // frame.
    m_frameOverlay.reset();
    // Every photo has its tone curve on. One stored with it off was made by a picker that
    // cleared it and showed no curve its user set; the curve shows now, and an untouched one
    // leaves the picture as it is.
    if (m_settings.toneCurveOn == 0) {
        m_settings.toneCurveOn = 1;
        UpdateAdjustedImage();
    }
    // Old files end here, with no flag to read; going on would consume the data of whatever
    // follows in the archive.
    if (GetHeldFileVersion() <= kOldShadowVersion) {
        ReadPhotoLayoutOld(ar, m_photoLayout);
        return;
    }
    ReadPhotoLayout(ar, m_photoLayout);
    DWORD framed = 0;
    ar >> framed;
    if (framed != 0) {
        // Read into a local first, so an exception midway leaves the photo without a half-read
        // frame.
        auto overlay = std::make_unique<CVxImageFrameParts>();
        overlay->Serialize(ar);
        m_frameOverlay = std::move(overlay);
    }
}

void CVexaPhotoParts::Draw(CDC* dc, const PartDrawOptions* options) {
    CVxImageParts::Draw(dc, options);
    // The frame belongs to the photo: hidden with it on the screen.
    if (m_frameOverlay == nullptr || m_pointCount < 2 || !IsDrawnOn(*this, dc)) {
        return;
    }
    // The placement is renewed on every draw, so code that moves or turns the photo need not touch
    // the frame.
    m_frameOverlay->SetPoints(m_points.get(), 2);
    m_frameOverlay->UpdateDrawPoints();
    m_frameOverlay->SetAngle(m_angle);
    m_frameOverlay->Draw(dc, options);
}

void CVexaPhotoParts::GetPaintCorners(DPoint out[4], double margin) {
    GetFrameCorners(out, GetEffectMargin(margin));
}

namespace {

// The replace dialog's mode that leaves the frame as it was.
constexpr int kFitNone = 2;

// Both 0 and 100 percent count as whole. With a frame shape, a width of 50 is trimmed; without
// one, the percentages and offsets are ignored.
bool IsTrimmed(const ImageAdjustSettings& s) {
    const auto partial = [](int percent) { return percent != 0 && percent != 100; };
    return s.frameShapeKind != 0 && (partial(s.frameWidth) || partial(s.frameHeight) ||
                                     s.frameOffsetX != 0 || s.frameOffsetY != 0);
}

// Takes the smallest x and y separately, so for a turned part the result is the corner of the
// surrounding box and need not be one of the four corners.
DPoint TopLeftOfCorners(CVxParts& part) {
    DPoint corners[4];
    part.GetFrameCorners(corners, 0.0);
    DPoint topLeft = corners[0];
    for (const DPoint& p : corners) {
        topLeft.x = std::min(topLeft.x, p.x);
        topLeft.y = std::min(topLeft.y, p.y);
    }
    return topLeft;
}

} // namespace

// Works back from the frame to the size the whole picture would have, fits that to the new aspect,
// then applies the trimming again. A 50 by 100 frame at 50 % width and 100 % height stands for a
// whole of 100 by 100. A picture of 200 by 100 pixels has aspect 0.5, so the whole becomes 100 by
// 50 and the frame 50 by 50.
void FitPhotoFrameToImage(CVxImageParts& part) {
    const CDIB* picture = part.GetDib();
    if (!IsTrimmed(part.m_settings) || picture == nullptr || picture->GetWidth() <= 0 ||
        picture->GetHeight() <= 0 || part.GetPointCount() < 2) {
        part.RestoreStandardRatio();
        return;
    }
    const DPoint before = TopLeftOfCorners(part);
    DPoint* points = part.GetPoints();
    const double w = std::fabs(points[1].x - points[0].x);
    const double h = std::fabs(points[1].y - points[0].y);
    const double pw = part.m_settings.frameWidth > 0 ? part.m_settings.frameWidth : 100.0;
    const double ph = part.m_settings.frameHeight > 0 ? part.m_settings.frameHeight : 100.0;
    double t = w * 100.0 / pw;
    double o = h * 100.0 / ph;
    const double a = static_cast<double>(picture->GetHeight()) / picture->GetWidth();
    // Shrinks whichever side is too long, so the whole picture stays within its former size. The
    // test on t also avoids dividing by zero.
    if (t > 0.0 && o / t > a) {
        o = t * a;
    } else {
        t = o / a;
    }
    // The lower limit of 1 keeps the frame from collapsing. The second point always lands right of
    // and below the first, even if they were the other way round.
    points[1].x = points[0].x + pw * std::max(t, 1.0) / 100.0;
    points[1].y = points[0].y + ph * std::max(o, 1.0) / 100.0;
    part.UpdateDrawPoints();
    const DPoint after = TopLeftOfCorners(part);
    // Resizing can shift the surrounding box, as with a turned part or swapped points, so the part
    // is moved back by the difference.
    part.MoveBy(before.x - after.x, before.y - after.y);
}

void FitReplacedPicture(CVxParts& part, int fit) {
    auto* image = dynamic_cast<CVxImageParts*>(&part);
    // Mode 2 goes to the plain fit even for a trimmed picture, as do parts that are not pictures.
    if (fit != kFitNone && image != nullptr && IsTrimmed(image->m_settings)) {
        FitPhotoFrameToImage(*image);
        return;
    }
    const FitAspectRequest request{fit, 0};
    part.FitContentAspect(&request);
}
