// The most a paper form may hold. Forms come from outside (form files, documents), so every
// count is checked against these before anything is added; real sheets stay far below them.
#pragma once

constexpr int kMaxFormItems = 10000;      // label groups, free labels or paper decorations
constexpr int kMaxFormPositions = 1000;   // columns or rows of one label group
constexpr int kMaxFormDecorations = 1000; // decorations of one label

// The longest paper or label side, in 0.1 mm: ten metres of banner. The printer settings hold
// paper sizes in 16 bits, and every later conversion to pixels assumes a finite size.
constexpr double kMaxFormLength = 100000.0;

// A paper size in the form's unit (millimetres, inches or 0.1 mm): positive, finite and within
// kMaxFormLength once in 0.1 mm.
bool IsFormPaperLength(double value, int unit);
// A label's size or position in the form's unit: finite and within kMaxFormLength either side
// of the paper's corner once in 0.1 mm.
bool IsFormCoordinate(double value, int unit);
