/*
 * Supplies number parsing, number formatting, random numbers and character width mapping whose
 * results do not depend on the process locale. Parsing first measures the accepted text and only
 * then converts it. FormatV walks a format string, collects each directive and hands it to
 * AppendConversion, which takes the matching argument and formats it through the C library, or
 * through FormatFixed for fixed-point doubles. The random generator is kept per thread.
 */
#include "platform/base/CRuntime.h"

#include "platform/base/CLocale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace crt {
namespace {

#include "platform/base/WidthTable.inc"

RandomGenerator& ThreadGenerator() {
    // Each thread has its own sequence, so srand affects only later rand calls on the same thread.
    thread_local RandomGenerator generator;
    return generator;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads [blanks][sign]digits with the value clamped to [low, high].
std::int64_t ReadInteger(const char* s, std::int64_t low, std::int64_t high) {
    if (!s) {
        return 0;
    }
    while (IsBlank(*s)) {
        ++s;
    }
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+') {
        ++s;
    }
    std::int64_t magnitude = 0;
    // Negated in 64 bits, because the magnitude of the lowest 32-bit value does not fit in 32
    // bits.
    const std::int64_t limit = negative ? -low : high;
    for (; IsDigit(*s); ++s) {
        // Clamping at every digit keeps the product small however long the text is: with a limit
        // of 2147483647, "2147483650" stops at the limit and further digits leave it there.
        magnitude = std::min(magnitude * 10 + (*s - '0'), limit);
    }
    return negative ? -magnitude : magnitude;
}

// The length of the number at the start of s (after blanks), 0 when there is none.
size_t NumberLength(const char* s) {
    size_t i = 0;
    if (s[i] == '-' || s[i] == '+') {
        ++i;
    }
    size_t digits = 0;
    for (; IsDigit(s[i]); ++i) {
        ++digits;
    }
    if (s[i] == '.') {
        ++i;
        for (; IsDigit(s[i]); ++i) {
            ++digits;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are numbers, "." and
    // "+" are not.
    if (digits == 0) {
        return 0;
    }
    if (s[i] == 'e' || s[i] == 'E') {
        size_t e = i + 1;
        if (s[e] == '-' || s[e] == '+') {
            ++e;
        }
        // The exponent counts only when it has a digit, so "2e+" has length 1 and parsing ends
        // before the 'e'.
        if (IsDigit(s[e])) {
            while (IsDigit(s[e])) {
                ++e;
            }
            i = e;
        }
    }
    return i;
}

// Adds one to a string of decimal digits ("" counts as 0).
void IncrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached when every digit was 9 or there was none: "99" becomes "100" and "" becomes "1".
    digits.insert(digits.begin(), '1');
}

} // namespace

int rand() {
    return ThreadGenerator().Next();
}

void srand(unsigned seed) {
    ThreadGenerator().Seed(seed);
}

int atoi(const char* s) {
    return static_cast<int>(ReadInteger(s, INT_MIN, INT_MAX));
}

std::int32_t atol(const char* s) {
    return static_cast<std::int32_t>(ReadInteger(s, INT32_MIN, INT32_MAX));
}

double atof(const char* s) {
    return strtod(s, nullptr);
}

// Accepts decimal numbers only. With no number the result is 0 and end points to s itself, before
// any blanks; a null s returns 0 and leaves end untouched.
double strtod(const char* s, char** end) {
    if (!s) {
        return 0.0;
    }
    const char* p = s;
    while (IsBlank(*p)) {
        ++p;
    }
    const size_t length = NumberLength(p);
    if (length == 0) {
        if (end) {
            *end = const_cast<char*>(s);
        }
        return 0.0;
    }
    // Copying just the measured part keeps the library from accepting more, such as hexadecimal:
    // "0x10" gives 0 and end stops at the 'x'.
    const std::string number(p, length);
    double value;
    {
        CLocaleScope cLocale;
        value = std::strtod(number.c_str(), nullptr);
    }
    if (end) {
        *end = const_cast<char*>(p + length);
    }
    return value;
}

// Rounds half away from zero on the 17 significant decimal digits, not on the exact binary value.
// For 0.125 with 2 decimals the digits start "125" with exponent -1, so keep is 2; "12" is
// followed by a 5 and becomes "13", is padded to "013" and comes out as "0.13". Rounding ties to
// even would give "0.12".
std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 340);
    CLocaleScope cLocale;
    if (!std::isfinite(value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%f", value);
        return text;
    }
    // 17 significant digits: d.dddddddddddddddde[+-]xx
    char text[32];
    std::snprintf(text, sizeof text, "%.16e", std::fabs(value));
    // The text has its first digit at 0, the point at 1, sixteen digits from 2, the 'e' at 18 and
    // the signed exponent from 19.
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 16);
    const int exponent = std::atoi(text + 19);

    // digits[i] stands for 10^(exponent - i); keep those down to 10^-decimals.
    const int keep = exponent + decimals + 1;
    std::string scaled; // the value times 10^decimals, as digits
    // Places beyond the 17 digits are filled with zeros.
    if (keep >= static_cast<int>(digits.size())) {
        scaled = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
        scaled = digits.substr(0, static_cast<size_t>(keep));
        if (digits[static_cast<size_t>(keep)] >= '5') {
            IncrementDigits(scaled);
        }
    }
    // Guarantees at least one digit before the point.
    if (scaled.size() < static_cast<size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    }
    // The sign comes from the value, not the rounded digits, so -0.001 with 2 decimals gives
    // "-0.00".
    std::string out = std::signbit(value) ? "-" : "";
    out.append(scaled, 0, scaled.size() - static_cast<size_t>(decimals));
    if (decimals > 0) {
        out += '.';
        out.append(scaled, scaled.size() - static_cast<size_t>(decimals), std::string::npos);
    }
    return out;
}

} // namespace crt

unsigned _mbbtombc(unsigned c) {
    // A zero entry means no mapping, and the character comes back unchanged, as do codes from 256
    // up.
    if (c < 256 && crt::kSingleToDouble[c] != 0) {
        return crt::kSingleToDouble[c];
    }
    return c;
}

unsigned _mbctombb(unsigned c) {
    const auto* first = std::begin(crt::kDoubleToSingle);
    const auto* last = std::end(crt::kDoubleToSingle);
    // The binary search relies on the table being sorted by ascending code.
    const auto* it = std::lower_bound(
        first, last, c, [](const crt::DoubleToSingle& e, unsigned code) { return e.code < code; });
    return (it != last && it->code == c) ? it->single : c;
}

namespace crt {
namespace {

// One conversion directive of a printf format, with '*' widths already taken.
struct Directive {
    std::string flags;
    // For width and precision, -1 means not given, which differs from an explicit 0.
    int width = -1;
    int precision = -1;
    std::string length;
    char conversion = 0;

    bool Has(char flag) const { return flags.find(flag) != std::string::npos; }

    // The directive for the C library, widths and precision written out.
    std::string Text() const {
        std::string t = "%" + flags;
        if (width >= 0) {
            t += std::to_string(width);
        }
        if (precision >= 0) {
            t += '.';
            t += std::to_string(precision);
        }
        t += length;
        t += conversion;
        return t;
    }
};

template <typename T>
void AppendC(std::string& out, const Directive& directive, T value) {
    const std::string text = directive.Text();
    // The first call only measures. The second needs room for the terminating zero it writes, so
    // the string grows by one byte more and is then cut back.
    const int n = std::snprintf(nullptr, 0, text.c_str(), value);
    if (n <= 0) {
        return;
    }
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, text.c_str(), value);
    out.resize(at + static_cast<size_t>(n));
}

// Lays out sign, padding and digits itself because FormatFixed returns bare digits. Infinity and
// NaN go to the C library instead.
void AppendFixed(std::string& out, const Directive& directive, double value) {
    if (!std::isfinite(value)) {
        AppendC(out, directive, value);
        return;
    }
    std::string digits = FormatFixed(value, directive.precision < 0 ? 6 : directive.precision);
    std::string sign;
    // The sign is split off so that zero padding lands behind it: -3.14159 under "%08.2f" becomes
    // "-0003.14". As in C, '+' overrides a space and '-' overrides '0'.
    if (digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    } else if (directive.Has('+')) {
        sign = "+";
    } else if (directive.Has(' ')) {
        sign = " ";
    }
    if (directive.precision == 0 && directive.Has('#')) {
        digits += '.';
    }
    const size_t length = sign.size() + digits.size();
    const size_t width = directive.width > 0 ? static_cast<size_t>(directive.width) : 0;
    const size_t pad = width > length ? width - length : 0;
    if (directive.Has('-')) {
        out += sign + digits + std::string(pad, ' ');
    } else if (directive.Has('0')) {
        out += sign + std::string(pad, '0') + digits;
    } else {
        out += std::string(pad, ' ') + sign + digits;
    }
}

template <typename Signed, typename Unsigned>
void AppendInteger(std::string& out, const Directive& directive, va_list& args) {
    const bool isSigned = directive.conversion == 'd' || directive.conversion == 'i';
    if (isSigned) {
        AppendC(out, directive, static_cast<Signed>(va_arg(args, Signed)));
    } else {
        AppendC(out, directive, static_cast<Unsigned>(va_arg(args, Unsigned)));
    }
}

void AppendConversion(std::string& out, const Directive& directive, va_list& args) {
    switch (directive.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (directive.length == "ll" || directive.length == "q" || directive.length == "j") {
            AppendInteger<long long, unsigned long long>(out, directive, args);
        } else if (directive.length == "l" || directive.length == "z" || directive.length == "t") {
            AppendInteger<long, unsigned long>(out, directive, args);
        } else {
            // The h and hh lengths belong here as well, since such arguments arrive promoted to
            // int; the C library narrows them according to the length in the directive.
            AppendInteger<int, unsigned>(out, directive, args);
        }
        break;
    case 'c':
        AppendC(out, directive, va_arg(args, int));
        break;
    case 'f':
    case 'F':
        if (directive.length == "L") {
            AppendC(out, directive, va_arg(args, long double));
        } else {
            AppendFixed(out, directive, va_arg(args, double));
        }
        break;
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (directive.length == "L") {
            AppendC(out, directive, va_arg(args, long double));
        } else {
            AppendC(out, directive, va_arg(args, double));
        }
        break;
    case 's':
        if (directive.length == "l") {
            AppendC(out, directive, va_arg(args, const wchar_t*));
        } else {
            AppendC(out, directive, va_arg(args, const char*));
        }
        break;
    case 'p':
        AppendC(out, directive, va_arg(args, void*));
        break;
    case 'n':
        // The argument is still consumed, so that the directives after it read their own
        // arguments.
        va_arg(args, void*); // never written through
        break;
    // An unknown conversion prints nothing and takes no argument.
    default:
        break;
    }
}

// Reads a width or precision: digits, or '*' taken from the arguments. Counts are bounded so
// that a wild argument cannot ask for gigabytes of padding.
int ReadCount(const char*& p, va_list& args) {
    constexpr int kLimit = 100000;
    if (*p == '*') {
        ++p;
        // The sign is kept because the caller gives a negative width or precision its own meaning.
        return std::clamp(va_arg(args, int), -kLimit, kLimit);
    }
    int n = 0;
    while (IsDigit(*p)) {
        n = std::min(n * 10 + (*p++ - '0'), kLimit);
    }
    // No digits at all give 0, so "%.f" means a precision of 0.
    return n;
}

} // namespace

std::string FormatV(const char* format, va_list args) {
    CLocaleScope cLocale;
    va_list ap;
    // Works on a copy, so the caller's list is not advanced.
    va_copy(ap, args);
    std::string out;
    for (const char* p = format ? format : ""; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += *p++;
            continue;
        }
        Directive directive;
        // The test for the end of the text is needed because strchr also finds the terminating
        // zero, and the loop would run past the format.
        while (*p && std::strchr("-+ #0", *p)) {
            directive.flags += *p++;
        }
        if (*p == '*' || IsDigit(*p)) {
            directive.width = ReadCount(p, ap);
            if (directive.width < 0) { // a negative '*' width means left-justified
                directive.flags += '-';
                directive.width = -directive.width;
            }
        }
        if (*p == '.') {
            ++p;
            // A negative '*' precision counts as not given, as in C.
            directive.precision = std::max(ReadCount(p, ap), -1);
        }
        while (*p && std::strchr("hlLqjzt", *p)) {
            directive.length += *p++;
        }
        // A format that ends inside a directive drops the unfinished piece and returns the text
        // built so far.
        if (!*p) {
            break;
        }
        directive.conversion = *p++;
        AppendConversion(out, directive, ap);
    }
    va_end(ap);
    return out;
}

} // namespace crt
