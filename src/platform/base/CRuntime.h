// Behaviours of the Windows C run-time library that documents and results depend on, and that
// glibc does differently. The C library's own functions (rand, atoi, printf ...) stay untouched.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace crt {

// The run-time library's linear congruential generator: state = state * 214013 + 2531011, each
// value (state >> 16) & 0x7FFF, so 0..32767. The same seed gives the same sequence as on Windows.
class RandomGenerator {
public:
    static constexpr int kMax = 0x7FFF;

    explicit RandomGenerator(unsigned seed = 1) : m_state(seed) {}
    void Seed(unsigned seed) { m_state = seed; }
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state;
};

// The run-time library's rand and srand: one generator per thread, seeded with 1 until srand.
int rand();
void srand(unsigned seed);

// Number reading with the run-time library's prefix rules, in the C locale whatever the process
// locale is: leading white space is skipped, then an optional sign and as many characters as
// form a number are read; text without a leading number reads as 0.
// atoi and atol read decimal digits and clamp to the 32-bit range on overflow.
int atoi(const char* s);
std::int32_t atol(const char* s);
// atof and strtod read digits, an optional '.' and digits, and an optional exponent ('e' or 'E',
// sign, digits). Hexadecimal numbers, "inf" and "nan" are not numbers here (glibc reads them).
// strtod stores the end of the number in end (s itself when there is none).
double atof(const char* s);
double strtod(const char* s, char** end);

// "%.*f" as the run-time library prints it. That library first takes the value to 17 significant
// digits and then rounds the decimal digits half away from zero, so ties and values a hair below a
// tie round up in magnitude: 1.25 prints "1.3" and 1.45 "1.5", where glibc prints "1.2" and "1.4".
// Numbers the system rounds through text (and then stores) use this, so that they come out as
// they did in documents made on Windows.
std::string FormatFixed(double value, int decimals);

// printf formatting in the C locale, with "%f" rounded as FormatFixed rounds; every other
// conversion is the C library's. "%n" writes nothing.
std::string FormatV(const char* format, va_list args);

} // namespace crt

// The run-time library's conversions between single-byte characters and their double-byte forms
// in code page 932. _mbbtombc gives the double-byte form (lead * 256 + trail) of printable ASCII
// and half-width katakana, and c itself for every other value. _mbctombb gives the single-byte
// form of a double-byte character (a voiced or semi-voiced katakana gives its unvoiced half-width
// kana), and c itself when there is none.
unsigned _mbbtombc(unsigned c);
unsigned _mbctombb(unsigned c);
