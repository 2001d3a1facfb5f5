// Writes the shipped quick decorated-text presets, data/ZelnarTextStyle.dat, through the
// program's own style library, so that the file is exactly what the program writes.
// Usage: make_text_styles <output file>
#include "platform/base/CodePage.h"
#include "text/TextStyleLibrary.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Turns a table of presets into text styles and saves them as one library file. Solid and Gradient
// build the letter fills inside the table, MakeStyle expands each row into a full TextStyle, and
// main adds the results to a TextStyleLibrary in table order. The file is written once, after all
// the styles have been added.
TextFillRecord Solid(COLORREF colour) {
    TextFillRecord fill;
    fill.type = 1;
    fill.colour1 = colour;
    return fill;
}

// A straight gradient from top to bottom through the given stops (percent, colour).
TextFillRecord Gradient(std::initializer_list<std::pair<int, COLORREF>> stops) {
    TextFillRecord fill;
    fill.type = 3;
    fill.gradientAngle = 90.0;
    // The count covers the leading entries of two parallel arrays, filled below: the gold preset's
    // three stops put 0, 50 and 100 at indexes 0 to 2, with their colours at the same indexes.
    fill.stopCount = static_cast<std::uint16_t>(stops.size());
    int i = 0;
    for (const auto& [position, colour] : stops) {
        fill.stopPositions[i] = static_cast<std::uint16_t>(position);
        fill.stopColours[i] = colour;
        ++i;
    }
    // The end colours are also kept in the two plain colour fields. This needs at least one stop,
    // because an empty list has no first or last element.
    fill.colour1 = stops.begin()->second;
    fill.colour2 = (stops.end() - 1)->second;
    fill.repeatCount = 1;
    return fill;
}

// One row of the table, holding only what differs between presets; MakeStyle supplies the values
// they share, such as size and alignment.
struct Preset {
    const char* name;
    const char* face;
    int bold;
    TextFillRecord letter;
    COLORREF shadow;      // -1: none
    COLORREF outline;     // -1: none
    int outlineWidthCode; // 1 .. 5
    int vertical;
    int arch;
};

TextStyle MakeStyle(const Preset& p) {
    TextStyle style;
    const CString face = SJ(p.face);
    // Copies the characters without a terminating NUL, so the bytes after the name stay as
    // TextStyle set them up.
    std::memcpy(style.decoration.faceName, face.c_str(), static_cast<size_t>(face.GetLength()));
    style.decoration.size = 480;
    style.decoration.style = static_cast<std::uint16_t>(p.bold ? 1 : 0);
    style.decoration.widthPercent = 100;
    style.decoration.heightPercent = 100;
    style.decoration.letterFill = p.letter;
    // Without a shadow colour the shadow fields keep the values TextStyle gave them.
    if (p.shadow != static_cast<COLORREF>(-1)) {
        style.decoration.shadowOn = 1;
        style.decoration.shadowOffsetX = 7;
        style.decoration.shadowOffsetY = 7;
        style.decoration.shadowFill = Solid(p.shadow);
    }
    if (p.outline != static_cast<COLORREF>(-1)) {
        style.decoration.outlineOn = 1;
        style.decoration.outlineWidthCode = static_cast<std::uint16_t>(p.outlineWidthCode);
        style.decoration.outlineColour = p.outline;
        // The outline is stored twice, in the single outline fields and as the first layer, so a
        // change to one must be made to the other. The layer's width is ten times the code: code 3
        // gives 30.
        style.decoration.outlines.layers[0].colour = p.outline;
        style.decoration.outlines.layers[0].width =
            static_cast<std::int16_t>(10 * p.outlineWidthCode);
    }
    // The sense is reversed: a vertical preset stores 0 and a horizontal one 1.
    style.character.direction = p.vertical ? 0 : 1;
    style.character.alignment = 1;
    style.character.columnSpacing = 0;
    style.character.lineSpacing = 0;
    style.character.adjust = 1;
    // Mode, amount and autoArch are set together, and only for a preset that asks for an arch.
    if (p.arch) {
        style.deformation.mode = 1;
        style.deformation.amount = 50;
        style.autoArch = 1;
    }
    return style;
}

// All 32 bits set, which RGB never yields because it leaves the top byte zero. White, 0x00FFFFFF,
// therefore still counts as a real outline colour.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_text_styles <output file>\n");
        return 2;
    }
    // The last three numbers of a row are the outline width code, vertical and arch. Rows without
    // an outline give a width code of 0, which MakeStyle does not read.
    const Preset presets[] = {
        {"ポップな赤", "ＭＳ ゴシック", 1, Solid(RGB(230, 30, 40)), kNone, RGB(255, 255, 255), 3, 0,
         0},
        {"青のグラデーション", "ＭＳ ゴシック", 1,
         Gradient({{0, RGB(0, 60, 200)}, {100, RGB(120, 220, 255)}}), kNone, kNone, 0, 0, 0},
        {"影付きの黒", "ＭＳ ゴシック", 1, Solid(RGB(0, 0, 0)), RGB(160, 160, 160), kNone, 0, 0, 0},
        {"金色", "ＭＳ 明朝", 1,
         Gradient({{0, RGB(255, 240, 150)}, {50, RGB(210, 160, 30)}, {100, RGB(140, 90, 10)}}),
         RGB(90, 60, 0), kNone, 0, 0, 0},
        {"虹色", "ＭＳ Ｐゴシック", 1,
         Gradient({{0, RGB(230, 30, 30)},
                   {20, RGB(250, 150, 0)},
                   {40, RGB(240, 230, 0)},
                   {60, RGB(30, 180, 60)},
                   {80, RGB(30, 90, 220)},
                   {100, RGB(140, 40, 190)}}),
         kNone, RGB(255, 255, 255), 2, 0, 0},
        {"明朝の縁取り", "ＭＳ 明朝", 0, Solid(RGB(40, 40, 40)), kNone, RGB(230, 200, 120), 2, 0,
         0},
        {"アーチ", "ＭＳ ゴシック", 1, Solid(RGB(20, 110, 200)), kNone, RGB(255, 255, 255), 2, 0,
         1},
        {"縦書きの墨", "ＭＳ 明朝", 0, Solid(RGB(20, 20, 20)), kNone, kNone, 0, 1, 0},
        {"ピンク", "ＭＳ Ｐゴシック", 1, Solid(RGB(255, 110, 170)), RGB(150, 30, 90), kNone, 0, 0,
         0},
        {"若葉", "ＭＳ ゴシック", 1, Gradient({{0, RGB(180, 240, 90)}, {100, RGB(20, 130, 40)}}),
         RGB(200, 230, 190), kNone, 0, 0, 0},
        {"白抜き", "ＭＳ ゴシック", 1, Solid(RGB(255, 255, 255)), kNone, RGB(0, 0, 0), 4, 0, 0},
        {"夜空", "ＭＳ Ｐ明朝", 1, Gradient({{0, RGB(10, 20, 80)}, {100, RGB(60, 90, 200)}}),
         RGB(250, 220, 60), kNone, 0, 0, 0},
    };
    TextStyleLibrary library;
    for (const Preset& p : presets) {
        // Names and faces are UTF-8 literals here and both pass through SJ before they are stored.
        library.Add(SJ(p.name), MakeStyle(p));
    }
    if (!library.SaveFile(argv[1])) {
        std::fprintf(stderr, "make_text_styles: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
