// The working form of a plain text: fixed-capacity arrays every text operation works in, and the
// conversion to and from the compact block stored in documents.
#pragma once

#include "text/TextRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct TextEditBuffer {
    static constexpr std::size_t kMaxBytes = 8192;
    static constexpr std::size_t kMaxStyles = 256; // an 8-bit style index
    static constexpr std::size_t kMaxLines = 512;

    // The size of the stored block of n bytes, s styles and l lines.
    static constexpr std::size_t BlockSize(std::size_t n, std::size_t s, std::size_t l) {
        return 6 + 18 * n + 136 * s + 48 * l;
    }
    // True when the block's counts fit this buffer, its size matches them, every style index
    // names a stored style, every line lies inside the text and every advance, position and line
    // measure is a finite length within 1e9 world units: documents are outside input and nothing
    // later checks them again.
    static bool IsValidBlock(const BYTE* block, std::size_t size);

    // The styles of a block IsValidBlock accepts that holds text; false, leaving styles alone,
    // for any other block.
    static bool ReadStyles(const BYTE* block, std::size_t size, std::vector<CharStyle>& styles);
    // Every field as a new buffer has it, in place.
    void Empty();
    // Empty() for a buffer nothing has changed since Empty() or ReadBlock(): only the entries
    // within its counts can differ from a new buffer's, so only they are cleared.
    void EmptyUnchanged();
    // Replaces the contents with the block's; false, with the buffer emptied, for a block
    // IsValidBlock refuses.
    bool ReadBlock(const BYTE* block, std::size_t size);
    // ReadBlock for a buffer that is empty already.
    bool ReadIntoEmpty(const BYTE* block, std::size_t size);
    std::size_t StoredSize() const { return BlockSize(byteCount, styleCount, lineCount); }
    // Writes StoredSize() bytes.
    void WriteBlock(BYTE* block) const;

    // The index of the first style equal to style, else of the style appended after the unused
    // styles were dropped; -1 when the table is still full.
    int FindOrAddStyle(const CharStyle& style);
    // Drops the styles no byte uses, keeping the order of the others, and renumbers the bytes.
    void CompactStyles();

    std::uint16_t byteCount = 0;
    std::uint16_t styleCount = 0;
    std::uint16_t lineCount = 0;
    BYTE text[kMaxBytes] = {};
    BYTE styleIndex[kMaxBytes] = {};
    CharStyle styles[kMaxStyles] = {};
    TextLineRecord lines[kMaxLines] = {};
    double advances[kMaxBytes] = {};
    // One more than the bytes: the layout writes the end of the last line after them.
    double positions[kMaxBytes + 1] = {};
};
