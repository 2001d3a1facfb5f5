// The most a paper form may hold. Forms come from outside (form files, documents), so every
// count is checked against these before anything is added; real sheets stay far below them.
#pragma once

constexpr int kMaxFormItems = 10000;      // label groups, free labels or paper decorations
constexpr int kMaxFormPositions = 1000;   // columns or rows of one label group
constexpr int kMaxFormDecorations = 1000; // decorations of one label
