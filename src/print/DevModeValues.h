// Printer settings hold sizes, copies and codes in 16 bits. A value of a design or a form that
// does not fit (a banner longer than 3276.7 mm) takes the nearest value that does, rather than
// wrapping to a negative size; what is not a number becomes 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

inline short DevModeShort(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<short>::min();
    constexpr double hi = std::numeric_limits<short>::max();
    return static_cast<short>(std::clamp(value, lo, hi));
}
