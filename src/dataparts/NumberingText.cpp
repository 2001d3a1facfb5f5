#include "dataparts/NumberingText.h"

#include "platform/base/CRuntime.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A signed whole number as its decimal digits, without leading zeros ("0" for zero).
struct DecimalInteger {
    bool negative = false;
    std::string digits = "0";
};

// The leading whole number of a text as the run-time library reads one: white space, a sign,
// then digits.
DecimalInteger ReadInteger(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) {
        ++s;
    }
    DecimalInteger value;
    if (*s == '-' || *s == '+') {
        value.negative = *s == '-';
        ++s;
    }
    std::string digits;
    while (*s >= '0' && *s <= '9') {
        digits += *s++;
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return {};
    }
    value.digits = digits;
    return value;
}

int CompareMagnitude(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        int d = carry;
        d += i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        d += i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        sum += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for |a| >= |b|.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string diff;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = (a[a.size() - 1 - i] - '0') - borrow;
        d -= i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        borrow = d < 0 ? 1 : 0;
        diff += static_cast<char>('0' + (d + 10) % 10);
    }
    while (diff.size() > 1 && diff.back() == '0') {
        diff.pop_back();
    }
    std::reverse(diff.begin(), diff.end());
    return diff;
}

std::string AddExactly(const DecimalInteger& a, const DecimalInteger& b) {
    DecimalInteger sum;
    if (a.negative == b.negative) {
        sum.negative = a.negative;
        sum.digits = AddMagnitudes(a.digits, b.digits);
    } else if (CompareMagnitude(a.digits, b.digits) >= 0) {
        sum.negative = a.negative;
        sum.digits = SubtractMagnitudes(a.digits, b.digits);
    } else {
        sum.negative = b.negative;
        sum.digits = SubtractMagnitudes(b.digits, a.digits);
    }
    return (sum.negative && sum.digits != "0" ? "-" : "") + sum.digits;
}

} // namespace

// Beyond 15 or so digits a double no longer holds every whole number, so whole-number starts and
// steps are added digit by digit, at any length.
CString FormatNumberingValue(const char* start, const char* step, int n) {
    const double increment = n * crt::atof(step);
    const std::string text = crt::FormatFixed(crt::atof(start) + increment, 6);
    const bool whole = std::strchr(start, '.') == nullptr && std::strchr(step, '.') == nullptr;
    if (!whole || text.find('.') < 16) {
        return CString(text);
    }
    const std::string incrementText = crt::FormatFixed(increment, 6);
    return CString(AddExactly(ReadInteger(start), ReadInteger(incrementText.c_str())));
}
