/*
 * Shrinks a size by one common factor so its proportions hold, then places the result by halving
 * the space left over.
 */
#include "print/FitRect.h"

#include "engine/Geometry.h"

#include <algorithm>

CSize FitSizeInside(int boxWidth, int boxHeight, int width, int height) {
    if (boxWidth <= 0 || boxHeight <= 0 || width <= 0 || height <= 0 ||
        (width <= boxWidth && height <= boxHeight)) {
        return CSize(width, height);
    }
    // A 400 by 100 size in a 200 by 200 box takes min(0.5, 2.0) and becomes 200 by 50.
    const double scale =
        std::min(static_cast<double>(boxWidth) / width, static_cast<double>(boxHeight) / height);
    return CSize(RoundHalfAway(width * scale), RoundHalfAway(height * scale));
}

CRect FitRectCentered(const CRect& box, CSize size) {
    const CSize fitted = FitSizeInside(box.Width(), box.Height(), size.cx, size.cy);
    const int left = box.left + (box.Width() - fitted.cx) / 2;
    const int top = box.top + (box.Height() - fitted.cy) / 2;
    return CRect(left, top, left + fitted.cx, top + fitted.cy);
}
