// Decorated text parts as the tests make them: a text in the IPA Gothic (under its Windows
// name), black solid letters, in a frame given in world units, stored and read back at a chosen
// file version. Drawing and measuring happen on memory canvases of one pixel per world unit.
#pragma once

#include "engine/ArchiveBytes.h"
#include "platform/base/CodePage.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/gdi/GdiTestSupport.h"
#include "text/VexaTextParts.h"

#include <cstring>
#include <memory>
#include <string>

inline std::unique_ptr<CVexaTextParts> MakeText(const char* utf8, double left, double top,
                                                double width, double height, int size = 120) {
    auto part = std::make_unique<CVexaTextParts>();
    part->m_text = SJ(utf8);
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(part->m_decoration.faceName, face.c_str(), face.GetLength());
    part->m_decoration.size = static_cast<std::uint16_t>(size);
    part->m_decoration.letterFill.type = 1;
    part->m_decoration.letterFill.colour1 = RGB(0, 0, 0);
    part->SetFrame(left, top, left + width, top + height);
    return part;
}

inline std::string StoreText(CVexaTextParts& part) {
    return StoreToBytes([&](CArchive& ar) { part.Serialize(ar); });
}

inline std::unique_ptr<CVexaTextParts> LoadText(const std::string& bytes,
                                                int version = kCurrentFileVersion) {
    CHeldFileVersionScope held(version);
    auto part = std::make_unique<CVexaTextParts>();
    LoadFromBytes(bytes, [&](CArchive& ar) { part->Serialize(ar); });
    return part;
}
