/*
 * Creates the style record and moves it to and from an archive as one block of bytes. The gradient
 * goes through memcpy because its bytes in the packed record need not be aligned for a
 * GradientAttr.
 */
#include "texteffects/ArtTextStyle.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "texteffects/ArtShared.h"

#include <cstring>

ArtTextStyle MakeArtTextStyle() {
    ArtTextStyle s{};
    s.SetGradient(GradientAttr{});
    s.horizontal = 1;
    return s;
}

GradientAttr ArtTextStyle::Gradient() const {
    GradientAttr g;
    std::memcpy(&g, gradient, sizeof g);
    return g;
}

void ArtTextStyle::SetGradient(const GradientAttr& g) {
    std::memcpy(gradient, &g, sizeof g);
}

void WriteArtTextStyle(CArchive& ar, const ArtTextStyle& style) {
    ar.Write(&style, sizeof style);
}

void ReadArtTextStyle(CArchive& ar, ArtTextStyle& style) {
    // Reading into a local record leaves the caller's style unchanged when the archive ends early
    // and the exception is thrown.
    ArtTextStyle read;
    if (ar.Read(&read, sizeof read) != sizeof read) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // Both terminators must be in place before strlen and CountChars run over the text.
    read.text[ArtTextStyle::kTextBytes - 1] = '\0';
    read.faceName[sizeof read.faceName - 1] = '\0';
    read.textLength = static_cast<std::uint16_t>(std::strlen(read.text));
    read.charCount = static_cast<std::uint16_t>(CArtShared::CountChars(read.text));
    style = read;
}
