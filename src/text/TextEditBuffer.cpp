/*
 * Converts between the fixed arrays used for editing and a packed block of three counts followed
 * by six arrays, and keeps the style table small. Sections gives loading, saving and clearing the
 * same array order and lengths, which come from the counts, so the counts must be right before it
 * is called. Validation runs before any load touches the buffer.
 */
#include "text/TextEditBuffer.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

// The block's counts and doubles are little-endian; they are copied as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

std::uint16_t ReadCount(const BYTE* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void WriteCount(BYTE* p, std::uint16_t v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}

// A length in world units no page comes near; beyond it a stored value is damage, and drawing
// it would overflow the device's integer coordinates.
constexpr double kMaxLength = 1e9;

bool IsLength(double v) {
    return std::abs(v) <= kMaxLength; // false for NaN too
}

bool AllLengths(const BYTE* p, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0.0;
        // The 6-byte header leaves the doubles unaligned in the block, so they are copied rather
        // than read through a pointer.
        std::memcpy(&v, p + 8 * i, sizeof v);
        if (!IsLength(v)) {
            return false;
        }
    }
    return true;
}

// The six arrays in their stored order, each with the length it has in the block.
template <typename Buffer>
auto Sections(Buffer& b) {
    using Pointer = std::conditional_t<std::is_const_v<Buffer>, const void*, void*>;
    struct Section {
        Pointer data;
        std::size_t bytes;
    };
    const std::size_t n = b.byteCount;
    return std::array<Section, 6>{{{b.text, n},
                                   {b.styleIndex, n},
                                   {b.styles, sizeof(CharStyle) * b.styleCount},
                                   {b.lines, sizeof(TextLineRecord) * b.lineCount},
                                   {b.advances, sizeof(double) * n},
                                   {b.positions, sizeof(double) * n}}};
}

} // namespace

bool TextEditBuffer::IsValidBlock(const BYTE* block, std::size_t size) {
    if (block == nullptr || size < 6) {
        return false;
    }
    const std::size_t n = ReadCount(block);
    const std::size_t s = ReadCount(block + 2);
    const std::size_t l = ReadCount(block + 4);
    // The size must match exactly before anything past the header is read. Five bytes, one style
    // and one line need 6 + 90 + 136 + 48 = 280.
    if (n > kMaxBytes || s > kMaxStyles || l > kMaxLines || size != BlockSize(n, s, l)) {
        return false;
    }
    const BYTE* indexes = block + 6 + n;
    for (std::size_t i = 0; i < n; ++i) {
        if (indexes[i] >= s) {
            return false;
        }
    }
    // Text and style indexes take n bytes each. In the 280-byte example the lines start at 6 + 10
    // + 136 = 152.
    const BYTE* lineBytes = block + 6 + 2 * n + 136 * s;
    for (std::size_t i = 0; i < l; ++i) {
        TextLineRecord line;
        std::memcpy(&line, lineBytes + 48 * i, sizeof line);
        // The sum is formed in size_t so that it cannot wrap in a narrower type and pass the test.
        if (std::size_t{line.firstByte} + line.byteCount > n || !IsLength(line.offset) ||
            !IsLength(line.position) || !IsLength(line.thickness) || !IsLength(line.extent) ||
            !IsLength(line.letterSpacing)) {
            return false;
        }
    }
    // Advances and positions lie next to each other, so one pass checks both: 80 bytes from offset
    // 200 in the example.
    return AllLengths(lineBytes + 48 * l, 2 * n);
}

bool TextEditBuffer::ReadStyles(const BYTE* block, std::size_t size,
                                std::vector<CharStyle>& styles) {
    if (!IsValidBlock(block, size) || ReadCount(block) == 0) {
        return false;
    }
    // With text present there is at least one style, since every index was checked against the
    // style count.
    styles.resize(ReadCount(block + 2));
    std::memcpy(static_cast<void*>(styles.data()), block + 6 + 2 * std::size_t{ReadCount(block)},
                sizeof(CharStyle) * styles.size());
    return true;
}

void TextEditBuffer::Empty() {
    // A fresh buffer assigned over this one would write its 200 KB twice, and every part reads
    // its text on every paint.
    static_assert(std::is_trivially_copyable_v<TextEditBuffer>);
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

void TextEditBuffer::EmptyUnchanged() {
    for (const auto& section : Sections(*this)) {
        std::memset(section.data, 0, section.bytes);
    }
    // The counts are cleared last because Sections takes its lengths from them.
    byteCount = 0;
    styleCount = 0;
    lineCount = 0;
}

bool TextEditBuffer::ReadBlock(const BYTE* block, std::size_t size) {
    Empty();
    return ReadIntoEmpty(block, size);
}

bool TextEditBuffer::ReadIntoEmpty(const BYTE* block, std::size_t size) {
    if (!IsValidBlock(block, size)) {
        return false;
    }
    // The counts must be set before Sections is called, or it would describe empty arrays and
    // nothing would be copied.
    byteCount = ReadCount(block);
    styleCount = ReadCount(block + 2);
    lineCount = ReadCount(block + 4);
    const BYTE* p = block + 6;
    for (const auto& section : Sections(*this)) {
        std::memcpy(section.data, p, section.bytes);
        p += section.bytes;
    }
    return true;
}

void TextEditBuffer::WriteBlock(BYTE* block) const {
    WriteCount(block, byteCount);
    WriteCount(block + 2, styleCount);
    WriteCount(block + 4, lineCount);
    BYTE* p = block + 6;
    for (const auto& section : Sections(*this)) {
        std::memcpy(p, section.data, section.bytes);
        p += section.bytes;
    }
}

int TextEditBuffer::FindOrAddStyle(const CharStyle& style) {
    for (int i = 0; i < styleCount; ++i) {
        // Whole records are compared as bytes, so two styles match only if any padding is equal
        // too.
        if (std::memcmp(&styles[i], &style, sizeof style) == 0) {
            return i;
        }
    }
    // This may renumber the table, so indexes the caller noted earlier can go stale. A style added
    // by a previous call is dropped here unless some byte already refers to it.
    CompactStyles();
    if (styleCount >= kMaxStyles) {
        return -1;
    }
    styles[styleCount] = style;
    // The last possible index is 255, which still fits the 8-bit style index.
    return styleCount++;
}

void TextEditBuffer::CompactStyles() {
    bool used[kMaxStyles] = {};
    for (std::size_t i = 0; i < byteCount; ++i) {
        used[styleIndex[i]] = true;
    }
    BYTE renumber[kMaxStyles] = {};
    std::uint16_t kept = 0;
    for (std::size_t i = 0; i < styleCount; ++i) {
        if (used[i]) {
            // Moving records down in place works because kept never exceeds i. If the bytes use
            // styles 0, 2, 2 of three, style 2 moves to slot 1 and the bytes become 0, 1, 1.
            styles[kept] = styles[i];
            renumber[i] = static_cast<BYTE>(kept++);
        }
    }
    // Old records stay behind beyond the new count, so EmptyUnchanged no longer suffices to clear
    // the buffer after styles were dropped. Without text, every style goes.
    styleCount = kept;
    for (std::size_t i = 0; i < byteCount; ++i) {
        styleIndex[i] = renumber[styleIndex[i]];
    }
}
