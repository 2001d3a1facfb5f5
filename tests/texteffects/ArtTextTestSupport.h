// Art text for the tests: styles in the Japanese gothic face with solid black letters, and the
// bytes an object writes into an archive.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "texteffects/ArtShared.h"
#include "texteffects/ArtTextStyle.h"

#include <cstring>
#include <utility>
#include <vector>

inline ArtTextStyle ArtStyle(int shape, const char* text, std::uint16_t size = 120) {
    ArtTextStyle s = MakeArtTextStyle();
    s.shapeIndex = static_cast<std::uint16_t>(shape);
    std::strncpy(s.faceName, CArtShared::kFallbackFace, sizeof s.faceName - 1);
    s.size = size;
    std::strncpy(s.text, text, sizeof s.text - 1);
    s.textLength = static_cast<std::uint16_t>(std::strlen(s.text));
    s.charCount = static_cast<std::uint16_t>(CArtShared::CountChars(s.text));
    s.fillKind = 1;
    s.fillColour = RGB(0, 0, 0);
    return s;
}

template <class Store>
std::vector<BYTE> StoredBytes(Store&& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
    }
    const auto n = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(n);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(n));
    return bytes;
}

template <class Load>
void LoadBytes(std::vector<BYTE> bytes, Load&& load) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    load(ar);
}
