// Fitting a picture or a form into a box: never enlarged, centred.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CSize.h"

// The size scaled down to fit the box, each side rounded half away from zero; a size that fits,
// or any side not above 0, comes back unchanged.
CSize FitSizeInside(int boxWidth, int boxHeight, int width, int height);
// That size centred in the box (integer halves).
CRect FitRectCentered(const CRect& box, CSize size);
