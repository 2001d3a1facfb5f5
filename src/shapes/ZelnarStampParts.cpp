/*
 * Draws one picture centred on each of the part's points and turns the result into a group of
 * photo parts. GetStampRect places the picture for painting, for the pointer preview and for
 * Clone, so all three agree on position and size. Without a picture the size is zero and nothing
 * is drawn.
 */
#include "shapes/ZelnarStampParts.h"

#include "engine/Geometry.h"
#include "engine/PartsPtrList.h"
#include "engine/VxGroupParts.h"
#include "images/DIB.h"
#include "images/ShapeRender.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageParts.h"
#include "shapes/PointShapeEdits.h"

#include <algorithm>

IMPLEMENT_SERIAL(CZelnarStampParts, CVxParts, VERSIONABLE_SCHEMA | 0)

POINT DPointToPointTrunc(const DPoint& p) {
    return {TruncateToInt(p.x), TruncateToInt(p.y)};
}

CZelnarStampParts::CZelnarStampParts() = default;

CZelnarStampParts::~CZelnarStampParts() {
    ClearGeometry();
}

void CZelnarStampParts::SetPicture(std::unique_ptr<CVxImageParts> picture) {
    m_picture = std::move(picture);
}

SIZE CZelnarStampParts::GetStampSize() const {
    const CDIB* dib = m_picture != nullptr ? m_picture->GetDib() : nullptr;
    if (dib == nullptr) {
        return {0, 0};
    }
    // Integer division drops an odd pixel: 201 by 101 pixels give 100 by 50.
    return {dib->GetWidth() / 2, dib->GetHeight() / 2};
}

RECT CZelnarStampParts::GetStampRect(const DPoint& p) const {
    const SIZE size = GetStampSize();
    const POINT at = DPointToPointTrunc(p);
    // For a 100 by 50 stamp at (10.9, -3.7) the centre truncates to (10, -3), giving left -40, top
    // -28, right 60, bottom 22.
    const LONG left = at.x - size.cx / 2;
    const LONG top = at.y - size.cy / 2;
    return {left, top, left + size.cx, top + size.cy};
}

void CZelnarStampParts::ScaleAbout(CVxEventDefine* /*env*/, double sx, double sy, double ax,
                                   double ay) {
    if (IsLocked()) {
        return;
    }
    ScalePointsInBox(GetDrawPoints(), m_pointCount, sx, sy, ax, ay);
    CommitDrawPoints(1);
}

void CZelnarStampParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

void CZelnarStampParts::DrawAt(CDC* dc, const DPoint& p) const {
    CDIB* dib = m_picture != nullptr ? m_picture->GetDib() : nullptr;
    if (dib != nullptr) {
        dib->DrawInRect(dc, GetStampRect(p), FALSE, FALSE);
    }
}

void CZelnarStampParts::Draw(CDC* dc, const PartDrawOptions* /*options*/) {
    if (!IsDrawnOn(*this, dc)) {
        return;
    }
    for (int i = 0; i < m_pointCount; ++i) {
        // Points are drawn in order, so a later stamp covers an earlier one it overlaps.
        DrawAt(dc, m_points[static_cast<size_t>(i)]);
    }
}

void CZelnarStampParts::DrawPreviewAt(CDC* dc, const void* data) {
    if (data != nullptr) {
        DrawAt(dc, *static_cast<const DPoint*>(data));
    }
}

void CZelnarStampParts::GetPaintCorners(DPoint out[4], double margin) {
    const SIZE size = GetStampSize();
    // Points mark stamp centres, so pictures reach beyond the points' frame. The margin is raised
    // to half the longer side, 50 for a 100 by 40 stamp, unless the caller's is larger.
    GetFrameCorners(out, std::max(margin, static_cast<double>(std::max(size.cx, size.cy) / 2)));
}

CVxParts* CZelnarStampParts::Clone() const {
    if (m_picture == nullptr) {
        return nullptr;
    }
    CVxPartsPtrList photos;
    for (int i = 0; i < m_pointCount; ++i) {
        auto* photo = new CVexaPhotoParts(*m_picture);
        const RECT r = GetStampRect(m_points[static_cast<size_t>(i)]);
        const DPoint corners[2] = {{static_cast<double>(r.left), static_cast<double>(r.top)},
                                   {static_cast<double>(r.right), static_cast<double>(r.bottom)}};
        // Two opposite corners of the rectangle that Draw uses put each photo where its stamp was
        // shown.
        photo->SetPoints(corners, 2);
        photo->UpdateDrawPoints();
        photos.AddTail(photo);
    }
    auto* group = new CVxGroupParts;
    group->AddParts(photos);
    return group;
}
