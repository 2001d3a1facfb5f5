// The transforms that take a contour of glyph points (y up, origin on the baseline) into device
// pixels: to the character's device origin, mirrored about the frame centre, offset by the
// frame's device corner. The integer forms round halves away from zero.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiplusTypes.h"

// x = ox + x, y = oy - y.
void GlyphPointsToDevice(POINT* pts, int n, int ox, int oy);
void GlyphPointsToDevice(Gdiplus::PointF* pts, int n, float ox, float oy);
// Bit 0: x = 2 cx - x; bit 1: y = 2 cy - y.
void MirrorGlyphPoints(POINT* pts, int n, double cx, double cy, WORD flags);
void MirrorGlyphPoints(Gdiplus::PointF* pts, int n, float cx, float cy, WORD flags);
void OffsetGlyphPoints(POINT* pts, int n, double dx, double dy);
void OffsetGlyphPoints(Gdiplus::PointF* pts, int n, float dx, float dy);
