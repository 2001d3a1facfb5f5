/*
 * Builds the resources of the quick-command bar: a child dialog of owner-drawn buttons, their
 * prompt texts and a drawn picture for each state of each button. A glyph's caption ties the parts
 * together, being both the button's text in the dialog and the stem of its picture names. The
 * pictures are composed as SVG text on the first registration, kept in one static object and
 * passed on by reference. The tables of glyphs, buttons and prompts share one index with
 * kHotBarCommands, so a new button or a new order has to be made in all of them.
 */
#include "resources/HotBarResources.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/SvgText.h"

#include <array>
#include <string>

namespace {

// The size of a button picture in pixels. ButtonSvg has 72 and 38 written out in its text, and its
// edge paths and glyph offsets follow from them, so a new size has to be carried over there too.
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 38;

// Each picture is a glyph on a 24 × 24 grid; "%M" is its main colour, "%A" its accent.
struct Glyph {
    // Must differ from glyph to glyph, as it is the stem of the picture names: HB_QR yields
    // HB_QRU, HB_QRD and HB_QRX.
    const char* caption;
    // A fragment without an svg element of its own; ButtonSvg wraps it. Parts painted plain white
    // stay white in the disabled look, since just the two colour markers are replaced.
    const char* svg;
};

// Entry i belongs to kHotBarCommands[i]. A list that is too short would still compile, but the
// null caption of the last entry would then go into a std::string, which is undefined.
const Glyph kGlyphs[kHotBarButtonCount] = {
    {"HB_LAYOUT", "<rect x='3' y='6' width='13' height='16' fill='white' stroke='%M' "
                  "stroke-width='1.5'/><rect x='8' y='2' width='13' height='16' fill='white' "
                  "stroke='%M' stroke-width='1.5'/><path d='M11 7h7M11 10h7M11 13h5' "
                  "stroke='%A' stroke-width='1.5'/>"},
    {"HB_TEXT", "<path d='M4 21L12 3L20 21M7.5 14h9' fill='none' stroke='%M' stroke-width='2.5' "
                "stroke-linejoin='round'/>"},
    {"HB_ILLUST", "<rect x='2' y='4' width='20' height='16' fill='white' stroke='%M' "
                  "stroke-width='1.5'/><path d='M3 19l6-7 4 5 3-3 5 5z' fill='%A'/>"
                  "<circle cx='16' cy='8.5' r='2' fill='%A'/>"},
    {"HB_STAMP", "<circle cx='12' cy='6' r='4' fill='%M'/><rect x='10' y='9' width='4' "
                 "height='5' fill='%M'/><rect x='4' y='14' width='16' height='4' rx='1' "
                 "fill='%M'/><rect x='3' y='20' width='18' height='2' fill='%A'/>"},
    {"HB_FRAME", "<rect x='2' y='3' width='20' height='18' fill='%A' stroke='%M' "
                 "stroke-width='1.5'/><rect x='6.5' y='7.5' width='11' height='9' fill='white' "
                 "stroke='%M' stroke-width='1.5'/>"},
    {"HB_BACK", "<rect x='2' y='3' width='20' height='18' fill='%A' stroke='%M' "
                "stroke-width='1.5'/><path d='M3 12L11 4M3 20L19 4M11 20L21 10' stroke='white' "
                "stroke-width='2'/>"},
    {"HB_NUM", "<path d='M10 3L8 21M17 3L15 21M4 9h17M3 15h17' stroke='%M' stroke-width='2.2'/>"},
    {"HB_BAR", "<path d='M3.5 3v15M6.5 3v15M8.5 3v15M12 3v15M15 3v15M17 3v15M20.5 3v15' "
               "stroke='%M' stroke-width='1.6'/><path d='M3 21h18' stroke='%A' "
               "stroke-width='2'/>"},
    {"HB_QR", "<path d='M2 2h8v8H2zM14 2h8v8h-8zM2 14h8v8H2z' fill='%M'/><path "
              "d='M4 4h4v4H4zM16 4h4v4h-4zM4 16h4v4H4z' fill='white'/><path "
              "d='M14 14h3v3h-3zM19 14h3v3h-3zM16.5 16.5h3v3h-3zM14 19h3v3h-3zM19 19h3v3h-3z' "
              "fill='%A'/>"},
    {"HB_UNDO", "<path d='M9 4L3 10l6 6' fill='none' stroke='%M' stroke-width='2.5' "
                "stroke-linejoin='round'/><path d='M4 10h10a5.5 5.5 0 0 1 0 11h-5' fill='none' "
                "stroke='%M' stroke-width='2.5'/>"},
    {"HB_CHANGE", "<path d='M3 8h15M14 4l4 4-4 4' fill='none' stroke='%M' stroke-width='2.2'/>"
                  "<path d='M21 16H6M10 12l-4 4 4 4' fill='none' stroke='%A' "
                  "stroke-width='2.2'/>"},
    {"HB_COPY", "<rect x='3' y='2' width='12' height='15' fill='white' stroke='%M' "
                "stroke-width='1.5'/><rect x='9' y='7' width='12' height='15' fill='white' "
                "stroke='%M' stroke-width='1.5'/><path d='M12 12h6M12 15h6M12 18h4' "
                "stroke='%A' stroke-width='1.5'/>"},
    {"HB_SAMPLE", "<path d='M12 6C9 4 5 4 2 5v15c3-1 7-1 10 1 3-2 7-2 10-1V5c-3-1-7-1-10 1z' "
                  "fill='white' stroke='%M' stroke-width='1.5' stroke-linejoin='round'/>"
                  "<path d='M12 6v15' stroke='%M' stroke-width='1.5'/><path "
                  "d='M4.5 9c2-.5 4-.5 5.5.3M4.5 12c2-.5 4-.5 5.5.3M14 9.3c1.5-.8 3.5-.8 5.5-.3' "
                  "fill='none' stroke='%A' stroke-width='1.2'/>"},
    {"HB_PRINT", "<rect x='6' y='2' width='12' height='7' fill='white' stroke='%M' "
                 "stroke-width='1.5'/><rect x='2' y='9' width='20' height='9' rx='1.5' "
                 "fill='%M'/><rect x='6' y='14' width='12' height='8' fill='white' stroke='%M' "
                 "stroke-width='1.5'/><circle cx='18.5' cy='12' r='1' fill='%A'/>"},
};

// Disabled differs from Up in the glyph's colours alone; its edge stays raised.
enum class Look { Up, Down, Disabled };

// The button's face with a raised or sunken edge, the glyph centred on it (pressed: one pixel
// down and right), greyed when disabled.
std::string ButtonSvg(const Glyph& glyph, Look look) {
    const bool down = look == Look::Down;
    const bool grey = look == Look::Disabled;
    // The names fit the raised state: lightEdge colours the top and left line, darkEdge the bottom
    // and right one. Swapping the two colours is what makes the pressed button look sunken.
    const char* lightEdge = down ? "#404040" : "#FFFFFF";
    const char* darkEdge = down ? "#FFFFFF" : "#404040";
    const char* innerDark = "#808080";
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='72' height='38' "
                      "viewBox='0 0 72 38'>"
                      "<rect width='72' height='38' fill='#D4D0C8'/>";
    // The half-pixel coordinates put a line one pixel wide exactly on one row or column of pixels;
    // on whole numbers it would straddle two.
    svg += std::string("<path d='M0.5 37V0.5H71' fill='none' stroke='") + lightEdge + "'/>";
    svg += std::string("<path d='M0 37.5H71.5V0' fill='none' stroke='") + darkEdge + "'/>";
    // The softer second line lies just inside the dark outer one: at the top and left when
    // pressed, at the bottom and right otherwise.
    if (down) {
        svg += std::string("<path d='M1.5 36V1.5H70' fill='none' stroke='") + innerDark + "'/>";
    } else {
        svg += std::string("<path d='M1 36.5H70.5V1' fill='none' stroke='") + innerDark + "'/>";
    }
    // Scaled by 1.25 the 24 unit glyph measures 30 pixels, so (72 - 30) / 2 = 21 and (38 - 30) / 2
    // = 4 centre it. The pressed offsets are these plus one.
    svg += down ? "<g transform='translate(22 5) scale(1.25)'>"
                : "<g transform='translate(21 4) scale(1.25)'>";
    // The colours put in contain no percent sign, so the second pass cannot touch what the first
    // one inserted.
    std::string body = ReplaceAll(glyph.svg, "%M", grey ? "#A0A0A0" : "#1F4E8C");
    body = ReplaceAll(body, "%A", grey ? "#C0C0C0" : "#D2691E");
    svg += body + "</g></svg>";
    return svg;
}

// The three arrays run in parallel with three slots per button; a bitmap entry points to the
// characters of the name and the SVG text at its own index.
struct Pictures {
    std::array<std::string, kHotBarButtonCount * 3> names;
    std::array<std::string, kHotBarButtonCount * 3> svgs;
    std::array<BitmapResource, kHotBarButtonCount * 3> bitmaps;
};

// Registration keeps pointers: the pictures live as long as the program.
Pictures& HotBarPictures() {
    // The lambda runs on the first call only. Later calls return the same object, so a repeated
    // registration passes on the same elements and draws nothing anew.
    static Pictures pictures = [] {
        Pictures p;
        const std::pair<Look, const char*> looks[] = {
            {Look::Up, "U"}, {Look::Down, "D"}, {Look::Disabled, "X"}};
        for (int i = 0; i < kHotBarButtonCount; ++i) {
            for (int k = 0; k < 3; ++k) {
                // For button 6 (HB_NUM) and k = 1 this is 19, the slot of HB_NUMD. The last slot
                // is 13 * 3 + 2 = 41, which just fits the 42 places.
                const size_t at = static_cast<size_t>(i * 3 + k);
                p.names[at] = std::string(kGlyphs[i].caption) + looks[k].second;
                p.svgs[at] = ButtonSvg(kGlyphs[i], looks[k].first);
                // The number is 0 for all of these pictures, so the name is what tells them apart.
                p.bitmaps[at] = BitmapResource{0, p.svgs[at].c_str(), kButtonWidth, kButtonHeight,
                                               p.names[at].c_str()};
            }
        }
        return p;
    }();
    return pictures;
}

// BS_OWNERDRAW leaves the painting to the parent window, which is why the caption can serve as a
// picture key. Without WS_TABSTOP the Tab key passes the buttons by.
constexpr DWORD kButtonStyle = BS_OWNERDRAW | WS_VISIBLE;

// Placed here in dialog units; the bar puts the buttons at their pixel places itself.
const DialogItemTemplate kHotBarItems[kHotBarButtonCount] = {
    {int(kHotBarCommands[0]), "BUTTON", kGlyphs[0].caption, kButtonStyle, 0, 2, 48, 24},
    {int(kHotBarCommands[1]), "BUTTON", kGlyphs[1].caption, kButtonStyle, 49, 2, 48, 24},
    {int(kHotBarCommands[2]), "BUTTON", kGlyphs[2].caption, kButtonStyle, 98, 2, 48, 24},
    {int(kHotBarCommands[3]), "BUTTON", kGlyphs[3].caption, kButtonStyle, 147, 2, 48, 24},
    {int(kHotBarCommands[4]), "BUTTON", kGlyphs[4].caption, kButtonStyle, 196, 2, 48, 24},
    {int(kHotBarCommands[5]), "BUTTON", kGlyphs[5].caption, kButtonStyle, 245, 2, 48, 24},
    {int(kHotBarCommands[6]), "BUTTON", kGlyphs[6].caption, kButtonStyle, 294, 2, 48, 24},
    {int(kHotBarCommands[7]), "BUTTON", kGlyphs[7].caption, kButtonStyle, 343, 2, 48, 24},
    {int(kHotBarCommands[8]), "BUTTON", kGlyphs[8].caption, kButtonStyle, 392, 2, 48, 24},
    {int(kHotBarCommands[9]), "BUTTON", kGlyphs[9].caption, kButtonStyle, 441, 2, 48, 24},
    {int(kHotBarCommands[10]), "BUTTON", kGlyphs[10].caption, kButtonStyle, 490, 2, 48, 24},
    {int(kHotBarCommands[11]), "BUTTON", kGlyphs[11].caption, kButtonStyle, 539, 2, 48, 24},
    {int(kHotBarCommands[12]), "BUTTON", kGlyphs[12].caption, kButtonStyle, 588, 2, 48, 24},
    {int(kHotBarCommands[13]), "BUTTON", kGlyphs[13].caption, kButtonStyle, 637, 2, 48, 24},
};
// The size follows from the buttons: 48 wide with a gap of 1, the fourteenth starts at 13 * 49 =
// 637 and ends at 685, one unit short of 686. Two units above and below the height of 24 give 28.
const DialogTemplate kHotBar = {IDD_HOTBAR, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0,
                                0,          686,      28,      kHotBarItems};

// What each button does: the status bar prompt, then after a line feed its tooltip.
const StringResource kHotBarTips[] = {
    {kHotBarCommands[0], "文字枠を続けて作成します\n連続作成切り替え"},
    {kHotBarCommands[1], "文字を入力します\n文字"},
    {kHotBarCommands[2], "イメージを挿入します\nイメージ"},
    {kHotBarCommands[3], "スタンプを挿入します\nスタンプ"},
    {kHotBarCommands[4], "イメージの枠を作成します\n枠"},
    {kHotBarCommands[5], "背景を選択します\n背景"},
    {kHotBarCommands[6], "ナンバリングを挿入します\nナンバリング"},
    {kHotBarCommands[7], "バーコードを挿入します\nバーコード"},
    {kHotBarCommands[8], "QRコードを挿入します\nQRコード"},
    {kHotBarCommands[9], "直前の操作を元に戻します\n元に戻す"},
    {kHotBarCommands[10], "レイアウト表示とシート表示を切り替えます\n表示切り替え"},
    {kHotBarCommands[11], "シートをコピーします\nシートのコピー"},
    {kHotBarCommands[12], "サンプルを開きます\nサンプル"},
    {kHotBarCommands[13], "印刷します\n印刷"},
};

// Stands below the tables because it must be initialised after them; kHotBarItems reads its
// captions from kGlyphs.
const DialogTemplateFile kTemplateFile({&RegisterHotBarResources});

} // namespace

void RegisterHotBarResources() {
    RegisterDialogTemplate(kHotBar);
    // The prompts are filed under the same command numbers that serve as the button ids.
    RegisterStringTable(kHotBarTips);
    // Taken by reference, so that the element of the static object is registered and not a loop
    // copy that is gone one step later.
    for (const BitmapResource& bitmap : HotBarPictures().bitmaps) {
        RegisterBitmapResource(bitmap);
    }
}
