/*
 * Holds the editing, archive and cache-key work common to shapes built from a list of points.
 * Edits change the draw points in place and then call CommitDrawPoints, while drag feedback works
 * on a copy and hands it to the derived DrawFeedback. Copying takes two steps, CopyWithoutPicture
 * from the derived kind and then the picture, so that the held fill picture is never duplicated by
 * a plain member copy. A derived Serialize must call SerializeOpening before SerializeFillTail.
 */
#include "shapes/VxPointShapeParts.h"

#include "engine/Geometry.h"
#include "images/ShapeRender.h"
#include "images/SharedPicture.h"
#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"
#include "shapes/PointShapeEdits.h"
#include "shapes/ShapeShadow.h"
#include "shapes/VxLineParts.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace {

ImageAdjustSettings DefaultAdjust() {
    ImageAdjustSettings s;
    s.toneCurveOn = 0;
    return s;
}

} // namespace

CVxPointShapeParts::CVxPointShapeParts()
    : m_imageAdjust(DefaultAdjust()), m_shadowFill(DefaultShadowFill()) {}

// m_fillImage is not in the list and so starts as null until Clone sets it. A new member must be
// added here by hand, or copies will silently get its default.
CVxPointShapeParts::CVxPointShapeParts(const CVxPointShapeParts& other)
    : CVxParts(other), m_line(other.m_line), m_arrow(other.m_arrow), m_fill(other.m_fill),
      m_closed(other.m_closed), m_figurePart(other.m_figurePart),
      m_imageAdjust(other.m_imageAdjust), m_shadow(other.m_shadow), m_shadowX(other.m_shadowX),
      m_shadowY(other.m_shadowY), m_shadowFill(other.m_shadowFill),
      m_shadowSoft(other.m_shadowSoft), m_shadowLink(other.m_shadowLink) {}

// The base version is named because the derived part is already destroyed here and its override
// can no longer run.
CVxPointShapeParts::~CVxPointShapeParts() {
    CVxParts::ClearGeometry();
    ReleaseFillImage();
}

void CVxPointShapeParts::SetFillImage(CVxImageItem* item) {
    HoldPicture(m_fillImage, item);
}

void CVxPointShapeParts::ReleaseFillImage() {
    ReleasePicture(m_fillImage);
}

void CVxPointShapeParts::PlaceFigurePart(const DPoint* pts, int count, int closed) {
    SetPoints(pts, count);
    m_closed = closed;
    UpdateDrawPoints();
    CommitDrawPoints(1);
    m_figurePart = 1;
}

void CVxPointShapeParts::SerializeOpening(CArchive& ar, int& ownWord) {
    CVxParts::Serialize(ar);
    if (ar.IsStoring()) {
        WriteLineAttr(ar, m_line);
        WriteArrowAttr(ar, m_arrow);
        WriteFillAttr(ar, m_fill);
        ar << m_closed << ownWord;
        return;
    }
    // The old picture is let go before the new fill record arrives; SerializeFillTail then fills
    // m_fillImage again.
    ReleaseFillImage();
    ReadLineAttr(ar, m_line);
    ReadArrowAttr(ar, m_arrow);
    ReadFillAttr(ar, m_fill);
    ar >> m_closed >> ownWord;
}

// The fill type decides how the picture is stored, so m_fill must already have been read. The
// adjustments are read according to the version of the file being loaded.
void CVxPointShapeParts::SerializeFillTail(CArchive& ar) {
    SerializeFillPicture(ar, m_fill.type, m_fillImage);
    if (ar.IsStoring()) {
        ar << m_figurePart;
        WriteImageAdjustSettings(ar, m_imageAdjust);
    } else {
        ar >> m_figurePart;
        ReadImageAdjustSettings(ar, m_imageAdjust, GetHeldFileVersion());
    }
}

void CVxPointShapeParts::ScaleAbout(CVxEventDefine* /*env*/, double sx, double sy, double ax,
                                    double ay) {
    if (IsLocked()) {
        return;
    }
    ScalePointsInBox(GetDrawPoints(), m_pointCount, sx, sy, ax, ay);
    CommitDrawPoints(1);
}

int CVxPointShapeParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    const int result = CVxParts::RotateBy(degrees, centre);
    // The gradient angle is lowered by the degrees turned, so an angle of 30 after a turn of 45
    // becomes -15 before it is normalized.
    if (m_fill.type == 3) {
        m_fill.gradient.angle = NormalizeAngle360(m_fill.gradient.angle - degrees);
    }
    return result;
}

void CVxPointShapeParts::Flip(CVxEventDefine* /*env*/, int horizontal) {
    if (IsLocked()) {
        return;
    }
    FlipPointsInBox(GetDrawPoints(), m_pointCount, horizontal);
    CommitDrawPoints(1);
    FlipGradient(m_fill.gradient, horizontal ? 1 : 2);
}

void CVxPointShapeParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

void CVxPointShapeParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                           double ay) {
    // The scaling is tried on a copy, so the shape stays as it is while the user is still
    // dragging.
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    ScalePointsInBox(copy.data(), m_pointCount, sx, sy, ax, ay);
    DrawFeedback(env, copy.data(), m_pointCount);
}

void CVxPointShapeParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    // A single point turned about its own centre would not move, so there is nothing to show.
    if (m_pointCount <= 1) {
        return;
    }
    std::vector<DPoint> copy(GetDrawPoints(), GetDrawPoints() + m_pointCount);
    DRect box;
    GetPointsBoundingBox(&box, copy.data(), m_pointCount);
    const DPoint c = CenterOfDRect(box);
    RotatePoints(degrees * std::numbers::pi / 180.0, c.x, c.y, copy.data(), m_pointCount);
    DrawFeedback(env, copy.data(), m_pointCount);
}

// Arrowheads count only on an open shape. A pen of width 10 needs 6; open, with arrowheads of the
// default size, it needs 6 + 20 = 26.
double CVxPointShapeParts::StrokeExtent(double margin) const {
    double m = m_line.width * 0.6;
    if (m_closed == 0 && m_arrow.ends != 0) {
        m = CVxLineParts::StrokeMargin(m_line, m_arrow);
    }
    return std::max(margin, m);
}

CVxParts* CVxPointShapeParts::Clone(int share) const {
    CVxPointShapeParts* copy = CopyWithoutPicture();
    copy->m_fillImage = PictureForCopy(m_fillImage, share);
    return copy;
}

int CVxPointShapeParts::GetParam(int id, void* value, int /*extra*/) {
    return GetPointShapeParam(id, value, m_fill, m_line);
}

int CVxPointShapeParts::SetParam(int id, const void* value, int /*extra*/) {
    return SetPointShapeParam(id, value, m_fill, m_line, m_arrow);
}

// FillKey and KeyMatches must cover the same fields. A property that changes the drawing but is
// left out of them would let an outdated bitmap pass as a match.
void CVxPointShapeParts::FillKey(CStockParamPointShape& key) const {
    key.line = m_line;
    key.arrow = m_arrow;
    key.fill = m_fill;
    key.picture = m_fillImage;
    key.closed = m_closed;
    key.figurePart = m_figurePart;
    key.adjust = std::make_unique<ImageAdjustSettings>(m_imageAdjust);
}

bool CVxPointShapeParts::KeyMatches(const CStockParamPointShape& key) const {
    // The picture is compared by address, not by content, and adjust is tested for null before it
    // is dereferenced.
    return SameBytes(key.line, m_line) && SameBytes(key.arrow, m_arrow) &&
           SameBytes(key.fill, m_fill) && key.picture == m_fillImage && key.closed == m_closed &&
           key.figurePart == m_figurePart && key.adjust && *key.adjust == m_imageAdjust;
}
