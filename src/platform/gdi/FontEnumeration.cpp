/*
 * Turns the installed font families into the LOGFONT and metric records that a font list callback
 * receives. EnumFontFamilies refreshes the shared FontEnumerator, walks its entries and has
 * Describe fill a pair of records for each before calling the callback. Describe takes its numbers
 * from TablesOf, whose cache lives as long as the enumerator's generation number stays the same.
 * The same number is what InstalledFontsGeneration hands out.
 */
#include "platform/gdi/FontEnumeration.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/FontEnumerator.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/SfntTables.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Copies a code page 932 string into a fixed field, cut before a character that would not fit
// whole, NUL-terminated.
void CopyName(char* field, size_t size, std::string_view name) {
    size_t n = 0;
    while (n < name.size()) {
        const size_t step = cp932::IsLeadByte(static_cast<unsigned char>(name[n])) ? 2 : 1;
        // One byte is kept for the NUL, so a 64-byte field holds 63: after 62 single bytes a
        // double-byte character no longer fits and the name ends at 62. The second test stops at a
        // lead byte that ends the name without its partner.
        if (n + step > size - 1 || n + step > name.size()) {
            break;
        }
        n += step;
    }
    std::memset(field, 0, size);
    std::memcpy(field, name.data(), n);
}

// The tables of a face file, read once while the font configuration stays the same: lists
// enumerate all faces often. Only the few values listed are read; the face itself opens when it
// is first drawn.
const FaceTables& TablesOf(const FontFile& file, int generation) {
    static std::map<std::pair<std::string, int>, FaceTables> known;
    static int knownGeneration = -1;
    // A new generation drops the whole cache, since a file may have changed under the same path.
    // References returned earlier end here; within one generation they stay valid, as map nodes do
    // not move.
    if (knownGeneration != generation) {
        known.clear();
        knownGeneration = generation;
    }
    const auto key = std::make_pair(file.path, file.index);
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    FaceTables t;
    ReadSfntTables(file.path, file.index, t);
    return known.emplace(key, t).first->second;
}

void Describe(const FontFaceEntry& entry, int generation, ENUMLOGFONT& elf, NEWTEXTMETRIC& ntm) {
    elf = ENUMLOGFONT{};
    ntm = NEWTEXTMETRIC{};
    const FontFamily& family = *entry.family;
    // The regular upright face speaks for the whole family, even when the family also has bold or
    // italic files.
    const FontFile& file = FontEnumerator::ChooseFile(family, FW_NORMAL, false);
    const FaceTables& t = TablesOf(file, generation);
    ntm.tmAscent = t.winAscent;
    ntm.tmDescent = t.winDescent;
    ntm.tmHeight = t.winAscent + t.winDescent;
    // In design units: ascent 1900 and descent 500 over an em of 2048 give a height of 2400 and an
    // internal leading of 352.
    ntm.tmInternalLeading = ntm.tmHeight - t.unitsPerEm;
    ntm.tmAveCharWidth = t.xAvgCharWidth;
    ntm.tmMaxCharWidth = t.xMax - t.xMin;
    ntm.tmWeight = FW_NORMAL;
    ntm.tmDigitizedAspectX = 96;
    ntm.tmDigitizedAspectY = 96;
    const bool japanese = family.charSet == SHIFTJIS_CHARSET;
    ntm.tmFirstChar = japanese ? 0x20 : 0x1E;
    ntm.tmLastChar = japanese ? 0xFC : 0xFF;
    ntm.tmDefaultChar = japanese ? 0x81 : 0x1F;
    ntm.tmBreakChar = 0x20;
    // The low bit set means variable pitch; outline faces are vector (2) and TrueType (4).
    const bool fixed = (family.pitchAndFamily & 3) == FIXED_PITCH;
    // The family sits in the high four bits. A proportional FF_SWISS face gives 0x20 | 0x06 | 1 =
    // 0x27, a fixed FF_MODERN one 0x30 | 0x06 = 0x36.
    ntm.tmPitchAndFamily =
        static_cast<BYTE>((family.pitchAndFamily & 0xF0) | 0x06 | (fixed ? 0 : 1));
    ntm.tmCharSet = family.charSet;
    ntm.ntmFlags = NTM_REGULAR;
    ntm.ntmSizeEM = static_cast<UINT>(t.unitsPerEm);
    ntm.ntmCellHeight = static_cast<UINT>(ntm.tmHeight);
    ntm.ntmAvgWidth = static_cast<UINT>(t.xAvgCharWidth);

    LOGFONT& lf = elf.elfLogFont;
    lf.lfHeight = ntm.tmHeight;
    lf.lfWidth = ntm.tmAveCharWidth;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = family.charSet;
    constexpr BYTE kStrokePrecision = 3; // what an outline face reports for both
    constexpr BYTE kStrokeClipping = 2;
    lf.lfOutPrecision = kStrokePrecision;
    lf.lfClipPrecision = kStrokeClipping;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = family.pitchAndFamily;
    CopyName(lf.lfFaceName, LF_FACESIZE, entry.faceName);
    CopyName(elf.elfFullName, LF_FULLFACESIZE, entry.faceName);
    CopyName(elf.elfStyle, LF_FACESIZE, "Regular");
}

} // namespace

int EnumFontFamilies(HDC, LPCSTR family, FONTENUMPROC proc, LPARAM data) {
    if (!proc) {
        return 0;
    }
    int result = 1;
    FontEnumerator& fonts = FontEnumerator::Instance();
    // Must come before the walk: a reload rebuilds the family list that the entries point into.
    fonts.Refresh();
    fonts.Enumerate(family ? family : "", [&](const FontFaceEntry& entry) {
        // Both records live only for this one call, so proc has to copy what it wants to keep.
        ENUMLOGFONT elf;
        NEWTEXTMETRIC ntm;
        Describe(entry, fonts.Generation(), elf, ntm);
        result = proc(&elf.elfLogFont, &ntm, TRUETYPE_FONTTYPE, data);
        return result != 0;
    });
    return result;
}

int InstalledFontsGeneration() {
    FontEnumerator& fonts = FontEnumerator::Instance();
    fonts.Refresh();
    return fonts.Generation();
}
