// Rounding, angles, rotation and bounding boxes in world coordinates, and the cheap periodic
// profiles of the gradient and image fills.
//
// Angles are radians, measured from the positive x axis counter-clockwise as seen on the screen.
// Because y grows downwards, the angle of a vector (dx, dy) is the mathematical angle of
// (dx, -dy), and turning a point by a positive angle moves it counter-clockwise on the screen.
//
// Corner arrays hold four points in clockwise screen order: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left; after a turn the indices keep their meaning.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3. Values beyond the 32-bit range
// saturate; NaN gives 0.
int RoundHalfAway(double x);
// Toward zero, with the same saturation and NaN rule.
int TruncateToInt(double x);

// Each coordinate toward zero, saturating as TruncateToInt does, so a far-off world rectangle
// never becomes an undefined conversion.
RECT DRectToRect(const DRect& r);

// Copies p into out, rounding each coordinate: mode 0 to a whole number, mode 2 to two decimals
// and any other mode to one decimal, the decimals as printf's "%.2f" and "%.1f" round them.
DPoint* RoundDPoint(DPoint* out, DPoint p, int mode);

// Fold into [0, 2 pi) and [0, 360). Infinities and NaN give 0.
double NormalizeAngle2Pi(double a);
double NormalizeAngle360(double a);

// In [0, 2 pi); a vector with dy == 0 gives 0 (dx >= 0, the zero vector too) or pi.
double VectorAngle(double dx, double dy);
// The direction from the first point to the second.
double PointsAngle(double x1, double y1, double x2, double y2);

// Turns p about (cx, cy) through its polar form, so the centre itself stays where it is.
void RotatePoint(double angle, double cx, double cy, DPoint& p);
void RotatePoints(double angle, double cx, double cy, DPoint* pts, int n);

DPoint* RectToCorners(double left, double top, double right, double bottom, DPoint out[4]);
// The corners turned about the rectangle's centre.
void RotatedRectCorners(double angle, double left, double top, double right, double bottom,
                        DPoint out[4]);
// The corners of the rectangle whose sides run along angle and angle + pi/2 and whose diagonal
// joins pair[0] and pair[1]: they become corners 0 and 2, or 1 and 3.
void RotatedRectFromDiagonal(double angle, const DPoint pair[2], DPoint out[4], bool diagonalIs02);
// The largest rectangle with r's centre and proportions whose bounding box, turned by angle,
// fits r in its narrower dimension; all zero when the governing cosine is exactly 0.
DRect* InscribeRotatedRect(DRect* out, double angle, DRect r);
// The smallest normal rectangle holding the n points; all zero for n <= 0.
DRect* GetPointsBoundingBox(DRect* out, const DPoint* pts, int n);

// A piecewise-linear sine of period 2 pi: 0, 1, 0, -1 at 0, pi/2, pi, 3 pi/2.
double TriangleWave(double x);
double TriangleWaveCos(double x);
// Rises from -1 to 1 over each period of 2 pi, counted from -pi/2; odd about -pi/2.
double SawtoothWave(double x);
double SawtoothWaveCos(double x);
