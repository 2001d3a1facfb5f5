// The frame picture laid over a whole label cell, a calendar photo or a decorated text: a
// picture part whose tone curve is off from the start, so that an untouched frame takes the
// fill that recolours its drawn pixels. The mouse never hits it; it is chosen through the
// object list and the frame commands, and the document keeps the first one on its cell.
#pragma once

#include "images/VxImageParts.h"

class CVxImageFrameParts : public CVxImageParts {
    DECLARE_SERIAL(CVxImageFrameParts)

public:
    CVxImageFrameParts();
    CVxImageFrameParts(const CVxImageFrameParts& other);

    bool HitTestRect(const DRect& /*r*/, CVxEventDefine* /*env*/, int /*whole*/) override {
        return false;
    }
    bool HitTest(double /*x*/, double /*y*/, CVxEventDefine* /*env*/) override { return false; }
    using CVxImageParts::Clone;
    CVxImageParts* Clone(int share) const override;

    // The frame covers the rectangle (logical units).
    void SetFrameRect(const DRect& r);
};
