// Integer scaling a * b / c without intermediate overflow, as the system's pixel and percent
// arithmetic expects it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>

// The product is taken in 64 bits and the quotient rounded to the nearest integer, halves away
// from zero. A zero divisor or a quotient outside the 32-bit range gives -1.
constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // |product| is below 2^62 and |denominator| at most 2^31, so these stay in range.
    const std::uint64_t magnitude =
        product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor =
        denominator < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(denominator))
                        : static_cast<std::uint64_t>(denominator);
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1
                 : static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (quotient > limit) {
        return -1;
    }
    return negative ? static_cast<int>(-static_cast<std::int64_t>(quotient))
                    : static_cast<int>(quotient);
}
