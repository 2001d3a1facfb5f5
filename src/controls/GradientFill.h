// Turning a gradient record into the fill the swatches, previews and colour bars of the
// gradient controls draw with, and drawing such a fill over a rectangle.
#pragma once

#include "engine/AttributeRecords.h"
#include "platform/base/CRect.h"

class CDC;

// A gradient fill (type 3, pattern 0) of the gradient: colour 1 its first stop's colour,
// colour 2 its last stop's, the angle negated (the drawing turns the other way), the given
// resolution and a repeat count of 1. A stop count outside 2..8 takes the end colours of the
// two fixed slots.
FillAttr& MakeGradientFill(FillAttr& out, GradientAttr gradient, int resolution);

// Fills the rectangle with the fill and no outline, unturned about its rounded middle.
void DrawFillInRect(CDC& dc, const CRect& rect, const FillAttr& fill);
