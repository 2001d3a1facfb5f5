// The parts of an address label as the printing tests and the drawing benchmarks build them: a
// line of Japanese text and a JAN-13 symbol.
#pragma once

#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/VxBarcodeParts.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "text/VxTextParts.h"

#include <cstring>
#include <string>

// One line of black text in ＭＳ ゴシック at height world units, its frame's top-left at (x, y).
inline CVxTextParts* AddressLine(const char* utf8, double x, double y, double height) {
    auto* part = new CVxTextParts;
    TextLayoutSettings settings;
    settings.direction = 1;
    part->SetLayoutSettings(nullptr, settings);
    part->SetFrameRect(x, y, x + 600, y + height);
    part->UpdateDrawPoints();
    CharStyle style;
    std::strcpy(style.faceName, cp932::FromUtf8("ＭＳ ゴシック").c_str());
    style.sizeUnit = 2;
    style.size = static_cast<std::uint16_t>(height);
    style.letterFillType = 1;
    const std::string text = cp932::FromUtf8(utf8);
    part->OpenEditBuffer();
    TextEditBuffer& b = *part->GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = 1;
    b.styles[0] = style;
    std::memcpy(b.text, text.data(), text.size());
    ScreenInfoDC dc;
    part->MeasureText(&dc);
    part->Reflow(0);
    part->FitCrossExtent(true);
    part->CloseEditBuffer();
    return part;
}

// A symbol of the kind with the kind's default sizes, its digits, check character and quiet
// zones, at its natural size with its top-left at (x, y); heightText (cm) replaces the kind's
// bar height when given.
inline CVxBarcodeParts* SymbolAt(int kind, const char* data, double x, double y,
                                 const char* heightText = nullptr) {
    auto* part = new CVxBarcodeParts;
    const BarcodeKindRow& row = BarcodeKindTable[static_cast<size_t>(kind)];
    part->kind = kind;
    part->data = data;
    part->heightText = heightText ? heightText : row.heightText;
    part->moduleText = row.moduleText;
    part->ratioText = row.ratioText;
    part->checkDigit = 1;
    part->sideMargins = 1;
    part->showText = 1;
    ScreenInfoDC dc;
    part->UpdateNaturalSize(&dc);
    const DPoint pts[2] = {{x, y}, {x + part->naturalWidth, y + part->naturalHeight}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

// A JAN-13 symbol of the twelve digits, 15 mm high with its digits and its check digit, its
// top-left at (x, y).
inline CVxBarcodeParts* AddressCode(const char* digits, double x, double y) {
    return SymbolAt(kBarcodeJan13, digits, x, y, "1.50");
}
