// Placing a label cell for drawing: the block of a cell is drawn with the cell's centre at the
// logical origin, so the window origin is moved to where that centre lies on the paper.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/CPoint.h"

class CDC;

// Sets the window origin to point - trunc(size / 2 + a + b) on each axis, where a + b is the
// cell's top-left corner (a is usually the paper's top-left corner, b the cell's place on the
// paper); answers the previous origin.
CPoint OffsetOriginForCell(CDC* dc, CPoint point, DPoint a, DPoint b, DPoint size);
