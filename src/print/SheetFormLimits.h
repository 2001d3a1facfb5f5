// The most a paper form may hold. Forms come from outside (form files, documents), so every
// count is checked against these before anything is added; real sheets stay far below them.
#pragma once

#include "platform/base/WinTypes.h"
#include "print/UserSheetLimits.h"

#include <algorithm>

constexpr int kMaxFormItems = 10000;      // label groups, free labels or paper decorations
constexpr int kMaxFormPositions = 1000;   // columns or rows of one label group
constexpr int kMaxFormDecorations = 1000; // decorations of one label

// The longest paper or label side, in 0.1 mm: ten metres of banner. The printer settings hold
// paper sizes in 16 bits, and every later conversion to pixels assumes a finite size.
constexpr double kMaxFormLength = 100000.0;
// The longest label side taken on any paper, in 0.1 mm: the user sheet editor's longest label,
// which it lets the user keep past a smaller paper. A longer label must fit its paper's longer
// side, as a banner's does: the pictures made of a label grow with its whole size.
constexpr double kMaxUserLabelSide = 10.0 * std::max(kUserLabelWidthMax, kUserLabelHeightMax);
// How far from the paper's corner, either way, a label or a decoration may lie, in 0.1 mm: as far
// as the user sheet editor places its labels (a form turned sideways measures them from the other
// edge, so either way). Only where a label lies grows with it, not the work of drawing it.
constexpr double kMaxFormReach = 10.0 * kUserSheetReach;
// The widest margin a label may have around its cell, in 0.1 mm: the width of the A4 sheets
// labels come on. Printing renders every label grown by its margin on each side, so the work
// grows with the margin's square; a wider one reaches past the sheet from any label, and a
// margin of metres keeps a print busy for hours.
constexpr double kMaxLabelMargin = 2100.0;

// A paper size in the form's unit (millimetres, inches or 0.1 mm): positive, finite and within
// kMaxFormLength once in 0.1 mm.
bool IsFormPaperLength(double value, int unit);
// A print offset in the form's unit: finite and within kMaxFormLength either way once in 0.1 mm.
bool IsFormCoordinate(double value, int unit);
// A label's or a decoration's place in the form's unit: finite and within kMaxFormReach either
// side of the paper's corner once in 0.1 mm.
bool IsFormPlace(double value, int unit);
// A label's side in the form's unit: finite and, once in 0.1 mm, no longer than
// kMaxUserLabelSide or the longer side of its paper.
bool IsFormLabelSide(double value, int unit, double longerPaperSide);
// A label's margin in hundredths of the form's unit: within kMaxLabelMargin once in 0.1 mm.
bool IsLabelMargin(UINT hundredths, int unit);
