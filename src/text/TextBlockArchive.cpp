/*
 * Stores the character block field by field, in an order that writer and reader must share, and
 * recognises picture fills.
 */
#include "text/TextBlockArchive.h"

namespace {

constexpr int kImageFill = 4;

} // namespace

void WriteCharacterBlock(CArchive& ar, const TextCharacterBlock& c) {
    ar << c.direction << c.alignment << c.lineAlignment << c.columnSpacing << c.lineSpacing
       << c.adjust << c.fullWidth << c.minusException << c.kanjiNumerals;
}

void ReadCharacterBlock(CArchive& ar, TextCharacterBlock& c, bool current) {
    ar >> c.direction >> c.alignment;
    c.lineAlignment = 0;
    // Reading this from the older form would shift every later field by four bytes.
    if (current) {
        ar >> c.lineAlignment;
    }
    ar >> c.columnSpacing >> c.lineSpacing >> c.adjust >> c.fullWidth >> c.minusException >>
        c.kanjiNumerals;
}

bool HasImageFill(const TextFillRecord& fill) {
    // Only the low 16 bits select the kind.
    return (fill.type & 0xFFFF) == kImageFill;
}
