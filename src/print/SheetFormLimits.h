// The most a paper form may hold. Forms come from outside (form files, documents), so every
// count is checked against these before anything is added; real sheets stay far below them.
#pragma once

#include "platform/base/WinTypes.h"

constexpr int kMaxFormItems = 10000;      // label groups, free labels or paper decorations
constexpr int kMaxFormPositions = 1000;   // columns or rows of one label group
constexpr int kMaxFormDecorations = 1000; // decorations of one label

// The longest paper or label side, in 0.1 mm: ten metres of banner. The printer settings hold
// paper sizes in 16 bits, and every later conversion to pixels assumes a finite size.
constexpr double kMaxFormLength = 100000.0;
// The widest margin a label may have around its cell, in 0.1 mm: the width of the A4 sheets
// labels come on. Printing renders every label grown by its margin on each side, so the work
// grows with the margin's square; a wider one reaches past the sheet from any label, and a
// margin of metres keeps a print busy for hours.
constexpr double kMaxLabelMargin = 2100.0;

// A paper size in the form's unit (millimetres, inches or 0.1 mm): positive, finite and within
// kMaxFormLength once in 0.1 mm.
bool IsFormPaperLength(double value, int unit);
// A label's size or position in the form's unit: finite and within kMaxFormLength either side
// of the paper's corner once in 0.1 mm.
bool IsFormCoordinate(double value, int unit);
// A label's margin in hundredths of the form's unit: within kMaxLabelMargin once in 0.1 mm.
bool IsLabelMargin(UINT hundredths, int unit);
