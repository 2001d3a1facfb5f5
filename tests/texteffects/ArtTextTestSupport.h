// Art text for the tests: styles in the Japanese gothic face with solid black letters, and the
// bytes an object writes into an archive.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "texteffects/ArtShared.h"
#include "texteffects/ArtTextStyle.h"
#include "texteffects/TTBezier.h"
#include "texteffects/Text3D.h"

#include <cstring>
#include <string>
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

// A text of as many '%' as take 301 contours of their glyphs in the style's font: one more than
// an extruded outline may hold. Empty when a glyph has no contours or the text would not fit.
inline std::string TooManyContoursText(CDC& dc, const ArtTextStyle& style) {
    CFont font;
    if (!CArtShared(254.0).CreateArtFont(font, &style, 0.0)) {
        return {};
    }
    CFont* old = dc.SelectObject(&font);
    CTTBezier glyph;
    BezierContour* contours = nullptr;
    const int per = glyph.LoadGlyph(&dc, '%', &contours);
    glyph.FreeBuffer();
    dc.SelectObject(old);
    const int n = per > 0 ? (CText3D::kMaxContours + per) / per : 0;
    return n > 0 && n < ArtTextStyle::kTextBytes ? std::string(static_cast<size_t>(n), '%')
                                                 : std::string();
}
