// The eight handles of a frame, numbered clockwise on the screen from the top-left corner, on
// the four corners of Geometry.h's corner order: 0 corner 0, 1 middle of the top edge, 2 corner
// 1, 3 middle of the right edge, 4 corner 2, 5 middle of the bottom edge, 6 corner 3, 7 middle
// of the left edge.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

class CDC;

// Any number other than 1..7 gives handle 0.
DPoint FrameHandlePoint(const DPoint corners[4], int handle);

// Replaces the corners by those of their axis-aligned bounding box.
void BoundingBoxCorners(DPoint corners[4]);

// A handle of a frame part: one of the eight when the frame can be edited freely, else one of
// the four corners (0..3) of its bounding box.
DPoint FrameOrCornerHandlePoint(DPoint corners[4], bool freely, int handle);

// The corners truncated to integers, closed by a fifth point repeating the first.
void ClosedFramePoints(const DPoint corners[4], POINT out[5]);

// The closed outline and the orientation mark: from corner 3 to the middle of the top edge and
// on to corner 2, so that the top of a turned frame can be told.
void DrawFrameOutline(CDC* dc, const POINT pts[5]);
