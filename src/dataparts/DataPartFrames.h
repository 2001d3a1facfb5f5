// Frame behaviour the barcode and numbering parts share: the corners of a turned, mirrored
// frame, the crossed placeholder box, and the context they measure on when no view is at hand.
#pragma once

#include "engine/DPoint.h"
#include "platform/gdi/CDC.h"

class CVxRectParts;

// The frame box grown by margin, turned about its centre by the part's angle, where a left-right
// mirror uses 180 - angle and a top-bottom mirror 360 - angle.
void MirroredFrameCorners(CVxRectParts& part, DPoint out[4], double margin);

// The four corners joined and both diagonals, in the context's current pen, with a null brush.
void DrawCrossedBox(CDC* dc, const DPoint corners[4]);

// An information context of the screen, for measuring texts and symbols in logical units taken
// as 0.1 mm.
class MeasuringDC : public CDC {
public:
    MeasuringDC();
};
