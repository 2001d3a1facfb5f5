/*
 * Builds and copies frame pictures with the tone curve switched off, and places them by writing a
 * rectangle into the part's first two points.
 */
#include "images/VxImageFrameParts.h"

#include "platform/base/CArchive.h"

#include <new>

IMPLEMENT_SERIAL(CVxImageFrameParts, CVxImageParts, VERSIONABLE_SCHEMA | 0)

CVxImageFrameParts::CVxImageFrameParts() {
    m_settings.toneCurveOn = 0;
}

CVxImageFrameParts::CVxImageFrameParts(const CVxImageFrameParts& other) : CVxImageParts(other) {
    m_settings.toneCurveOn = 0;
}

CVxImageParts* CVxImageFrameParts::Clone(int share) const {
    auto* copy = new (std::nothrow) CVxImageFrameParts(*this);
    if (copy != nullptr) {
        CopyPicturesInto(*copy, share);
    }
    return copy;
}

void CVxImageFrameParts::SetFrameRect(const DRect& r) {
    // Without two points there is nowhere to store the corners, so the rectangle is ignored.
    if (m_pointCount < 2) {
        return;
    }
    m_points[0] = DPoint{r.left, r.top};
    m_points[1] = DPoint{r.right, r.bottom};
    UpdateDrawPoints();
}
