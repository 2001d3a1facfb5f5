// The decorated text's attribute blocks in archives: the blocks as their bytes, the character
// block field by field (the old form without the alignment across the lines), and whether a
// fill is a picture fill whose picture follows.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <bit>

// The blocks' layout is fixed by the offsets asserted with them, and the byte order of the
// file is the machine's.
static_assert(std::endian::native == std::endian::little);

template <class Block>
void WriteTextBlock(CArchive& ar, const Block& block) {
    ar.Write(&block, sizeof block);
}

template <class Block>
void ReadTextBlock(CArchive& ar, Block& block) {
    if (ar.Read(&block, sizeof block) != sizeof block) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

void WriteCharacterBlock(CArchive& ar, const TextCharacterBlock& c);
// current: the 24-byte form; otherwise the 20-byte one, read with the alignment across 0.
void ReadCharacterBlock(CArchive& ar, TextCharacterBlock& c, bool current);
bool HasImageFill(const TextFillRecord& fill);
