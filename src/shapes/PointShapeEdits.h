// Edits the polygon and curve parts share: they keep every point in world coordinates, so
// scaling and mirroring move the points themselves, and a gradient fill turns and mirrors with
// them.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

#include <vector>

// Scales the points' bounding box about the anchor by the signed factors and places every
// point in the new box by the factors' sizes: a negative factor moves the shape to the mirrored
// place without mirroring it.
void ScalePointsInBox(DPoint* pts, int n, double sx, double sy, double ax, double ay);
// The points placed in the rectangle as their bounding box is stretched onto it, in device
// units; empty when the box has no width or no height.
std::vector<POINT> MapPointsIntoRect(const DPoint* pts, int n, int left, int top, int right,
                                     int bottom);
// Mirrors every point inside the points' bounding box.
void FlipPointsInBox(DPoint* pts, int n, int horizontal);
// Mirrors a gradient with its part: flags bit 0 left-right, bit 1 top-bottom.
void FlipGradient(GradientAttr& gradient, int flags);
// The attribute exchange the two kinds share: the face-name query (id 1, nothing to
// substitute), the fill (10), its two colours by index in and out of one int (12), the line
// (20) and, on setting, the arrowheads (30). 0 for any other id.
int GetPointShapeParam(int id, void* value, const FillAttr& fill, const LineAttr& line);
int SetPointShapeParam(int id, const void* value, FillAttr& fill, LineAttr& line, ArrowAttr& arrow);
