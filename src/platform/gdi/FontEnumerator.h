// The installed faces, as the font list and the font mapper see them: every scalable TrueType or
// OpenType family that fontconfig knows, one entry per family, plus the Windows face names of
// FontAliases.h. Families that cover Japanese get character set 128 and an "@" twin for vertical
// writing. Face names are code page 932.
#pragma once

#include "platform/base/WinTypes.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FontFile {
    std::string path;
    int index = 0;
    int weight = 400; // 100..900
    bool italic = false;
    int width = 100; // fontconfig width: 100 is normal
};

struct FontFamily {
    std::string faceName;                // code page 932, as enumerated
    std::vector<std::string> otherNames; // code page 932 names it also answers to
    BYTE charSet = 0;
    BYTE pitchAndFamily = 0;
    bool listed = true;
    std::vector<FontFile> files;
};

// One enumerated face: a family, or the "@" twin of a Japanese family.
struct FontFaceEntry {
    const FontFamily* family;
    bool vertical;
    std::string faceName; // with the "@" of a vertical twin
};

class FontEnumerator {
public:
    static FontEnumerator& Instance();

    // Enumerates the listed faces in name order, each "@" twin right after its family. The
    // callback returns false to stop. A non-empty face name enumerates only that face.
    void Enumerate(std::string_view faceName,
                   const std::function<bool(const FontFaceEntry&)>& callback) const;

    // The family of a face name (an "@" prefix selects the vertical twin), aliases and other
    // names of the family included; family null when nothing answers to it.
    FontFaceEntry Find(std::string_view faceName) const;

    // The family the font mapper uses for a face that is not installed.
    const FontFamily* Fallback(BYTE charSet) const;

    // The file of a family nearest to a weight and slant.
    static const FontFile& ChooseFile(const FontFamily& family, int weight, bool italic);

    // Reads the font configuration again when it changed since the last read. Asking costs a
    // look at every font folder, and a page of text enumerates the faces for each part it
    // draws: the question is put at most once a second.
    void Refresh();
    // Counts the reads: what was learnt from the font files holds while it stays the same.
    int Generation() const { return m_generation; }

private:
    FontEnumerator();
    void Load();

    std::vector<FontFamily> m_families;
    int m_generation = 0;
    std::chrono::steady_clock::time_point m_checked;
};
