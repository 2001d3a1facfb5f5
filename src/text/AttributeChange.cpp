/*
 * Applies a list of id and value pairs to a character style, one after another. Each value is
 * copied out of an untyped pointer in the type its id calls for, converted where the field is
 * narrower, and stored only if it differs. The results tell the caller whether anything changed
 * and whether the text must be measured again.
 */
#include "text/AttributeChange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Rounds half away from zero, clamped into the field's range so a wild value cannot overflow.
template <typename T>
T Rounded(const void* value) {
    double v = 0.0;
    std::memcpy(&v, value, sizeof v);
    // NaN has to go first: clamp would pass it through, and converting it to an integer is
    // undefined.
    if (std::isnan(v)) {
        return T{0};
    }
    const double lo = double(std::numeric_limits<T>::min());
    const double hi = double(std::numeric_limits<T>::max());
    // Clamping comes before the cast, so for a uint16 field 70000 gives 65535, -3 gives 0 and 2.5
    // gives 3.
    return static_cast<T>(std::round(std::clamp(v, lo, hi)));
}

template <typename T>
bool Set(T& field, T v) {
    if (field == v) {
        return false;
    }
    field = v;
    return true;
}

template <typename T>
T As(const void* value) {
    T v{};
    std::memcpy(&v, value, sizeof v);
    return v;
}

bool SetBit(std::uint16_t& bits, std::uint16_t bit, const void* value) {
    // A nonzero value sets the bit and zero clears it; the other style bits are kept.
    const std::uint16_t next =
        As<std::int32_t>(value) != 0 ? std::uint16_t(bits | bit) : std::uint16_t(bits & ~bit);
    return Set(bits, next);
}

bool SetFace(char (&face)[32], const char* name) {
    // The zeroed buffer and the 31-byte limit guarantee a terminator, and they make the tail after
    // a short name zero, so the 32-byte comparison below does not see leftovers of a longer name.
    char next[32] = {};
    std::strncpy(next, name, sizeof next - 1);
    if (std::memcmp(face, next, sizeof next) == 0) {
        return false;
    }
    std::memcpy(face, next, sizeof next);
    return true;
}

// Returns whether the field changed; measured tells whether the field is one of the measured.
bool ApplyOne(CharStyle& s, const AttributeChange& c, bool& measured) {
    // This range test relies on the measured ids being contiguous, 1 to 7. A new id that affects
    // the advances needs a number inside the range or a test of its own.
    measured = c.id >= kChangeFace && c.id <= kChangeBold;
    const void* v = c.value;
    switch (c.id) {
    case kChangeFace:
        return SetFace(s.faceName, static_cast<const char*>(v));
    case kChangeSize:
        return Set(s.size, As<std::uint16_t>(v));
    case kChangeWidthMode:
        return Set(s.widthMode, As<std::int32_t>(v));
    case kChangeWidthPercent:
        // The percentages and the second size arrive as doubles, unlike the uint16 of the main
        // size above.
        return Set(s.widthPercent, Rounded<std::uint16_t>(v));
    case kChangeHeightPercent:
        return Set(s.heightPercent, Rounded<std::uint16_t>(v));
    case kChangeSecondSize:
        return Set(s.secondSize, Rounded<std::uint16_t>(v));
    case kChangeBold:
        return SetBit(s.styleBits, kStyleBold, v);
    case kChangeItalic:
        return SetBit(s.styleBits, kStyleItalic, v);
    case kChangeUnderline:
        return SetBit(s.styleBits, kStyleUnderline, v);
    case kChangeCustomSlant:
        return Set(s.customSlant, As<std::int32_t>(v));
    case kChangeSlantAngle:
        return Set(s.slantAngle, As<double>(v));
    case kChangeLetterFillType:
        return Set(s.letterFillType, As<std::int32_t>(v));
    case kChangeLetterHatch:
        return Set(s.letterHatch, As<std::int32_t>(v));
    case kChangeLetterColour:
        return Set(s.letterColour, As<COLORREF>(v));
    case kChangeLetterHatchBack:
        return Set(s.letterHatchBack, As<COLORREF>(v));
    case kChangeKept80:
        return Set(s.kept80, As<std::int32_t>(v));
    case kChangeOutlineOn:
        // The flag is reduced to 0 or 1 before comparing, so a value of 5 over a stored 1 counts
        // as no change.
        return Set(s.outlineOn, std::int16_t(As<std::int32_t>(v) != 0 ? 1 : 0));
    case kChangeKept88:
        return Set(s.kept88, As<std::int32_t>(v));
    case kChangeOutlineWidth:
        return Set(s.outlineWidth, Rounded<std::uint16_t>(v));
    case kChangeOutlineColour:
        return Set(s.outlineColour, As<COLORREF>(v));
    case kChangeShadowOn:
        return Set(s.shadowOn, std::int16_t(As<std::int32_t>(v) != 0 ? 1 : 0));
    case kChangeShadowOffsetX:
        return Set(s.shadowOffsetX, Rounded<std::int16_t>(v));
    case kChangeShadowOffsetY:
        return Set(s.shadowOffsetY, Rounded<std::int16_t>(v));
    case kChangeShadowFillType:
        return Set(s.shadowFillType, As<std::int32_t>(v));
    case kChangeShadowHatch:
        return Set(s.shadowHatch, As<std::int32_t>(v));
    case kChangeShadowColour:
        return Set(s.shadowColour, As<COLORREF>(v));
    case kChangeShadowHatchBack:
        return Set(s.shadowHatchBack, As<COLORREF>(v));
    case kChangeKept128:
        return Set(s.kept128, As<std::int32_t>(v));
    default:
        return false;
    }
}

} // namespace

// Entries apply in order, so the last one for an id wins. A size going from 10 to 12 and back to
// 10 still returns true. The measure flag is only ever raised, so the caller sets it to false
// beforehand.
bool ApplyChangesToStyle(CharStyle& style, const AttributeChange* changes, std::size_t count,
                         bool* measure) {
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (changes[i].value == nullptr) {
            continue;
        }
        bool measured = false;
        if (ApplyOne(style, changes[i], measured)) {
            changed = true;
            if (measured && measure != nullptr) {
                *measure = true;
            }
        }
    }
    return changed;
}
