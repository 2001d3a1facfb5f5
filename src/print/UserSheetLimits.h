// What the user sheet editor lets a sheet hold, in millimetres. Its fields, spins and checks on
// OK keep to these, and it lets the user keep labels past a smaller paper; a form read back from
// the user file or from a design is taken up to them (see SheetFormLimits.h).
#pragma once

#include <algorithm>

inline constexpr double kUserPaperWidthMin = 55.0;
inline constexpr double kUserPaperWidthMax = 1030.0;
inline constexpr double kUserPaperHeightMin = 90.0;
inline constexpr double kUserPaperHeightMax = 1456.0;
inline constexpr double kUserRollHeightMax = 1000.0;
inline constexpr double kUserLabelMin = 3.0;
inline constexpr double kUserLabelWidthMax = 1030.0;
inline constexpr double kUserLabelHeightMax = 1456.0;
inline constexpr double kUserLeftMarginMax = 1027.0;
inline constexpr double kUserTopMarginMax = 1453.0;
inline constexpr double kUserColumnGapMax = 2054.0;
inline constexpr double kUserRowGapMax = 2906.0;
inline constexpr int kUserColumnsMax = 16;
inline constexpr int kUserRowsMax = 32;

// The farthest edge of a label of the editor's from the paper's corner: the last of the most
// columns (rows), each as wide (high) and as far apart as allowed, after the widest margin.
inline constexpr double kUserSheetReach =
    std::max(kUserLeftMarginMax + (kUserColumnsMax - 1) * (kUserLabelWidthMax + kUserColumnGapMax) +
                 kUserLabelWidthMax,
             kUserTopMarginMax + (kUserRowsMax - 1) * (kUserLabelHeightMax + kUserRowGapMax) +
                 kUserLabelHeightMax);
