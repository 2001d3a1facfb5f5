// Where the editing grid's lines fall over a label cell and which of them are coloured: the line
// through the centre (when the grid is laid out from the cell's centre) and every 10th or 5th
// line of a fine grid.
#pragma once

#include "platform/base/CString.h"

#include <functional>
#include <vector>

enum GridLineKind { gridLinePlain = 0, gridLineMajor = 1, gridLineCentre = 2 };

struct GridAxis {
    std::vector<int> positions;
    std::vector<GridLineKind> kinds;
};

// The step between drawn lines: the pitch, or with skipping the smallest multiple of it (at
// most 10 times) that spans 10 device pixels. devicePixels converts a logical width.
int GridStep(int pitch, bool skip, const std::function<int(int)>& devicePixels);

// The lines of one axis of the cell [low, high): from low + step, or with fromCentre so that a
// line runs through the centre. A step below 1 gives no lines.
GridAxis LayOutGridAxis(int low, int high, int step, bool fromCentre);

// The radius of the grid's dots in logical units from the zoom text of the status bar ("100% ").
int GridDotRadius(const CString& zoomText);
