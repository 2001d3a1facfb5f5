/*
 * Supplies a colour popup and a palette editor as dialog templates, together with the two pictures
 * of the popup's owner-drawn button. The pictures are SVG literals put together by a macro at
 * compile time, so their text lasts as long as the program. One function registers the templates
 * and the pictures, and its address is handed to a file-scope object.
 */
#include "resources/PaletteResources.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// A raised (or, pressed, sunken) face with a painter's palette and a brush on it.
#define VX_PALETTE_FACE(LIGHT, DARK, SHIFT)                                                        \
    "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20' viewBox='0 0 60 20'>"          \
    "<rect width='60' height='20' fill='#D4D0C8'/>"                                                \
    "<path d='M0.5 19V0.5H59' fill='none' stroke='" LIGHT "'/>"                                    \
    "<path d='M0 19.5H59.5V0' fill='none' stroke='" DARK "'/>"                                     \
    "<g transform='translate(" SHIFT ")'>"                                                         \
    "<path d='M20 3c-6 0-10 3-10 7s4 7 9 7c2 0 2-2 1-3s0-3 2-3h3c3 0 5-2 5-4 0-2-4-4-10-4z' "      \
    "fill='#F4E4C4' stroke='#6B4F2A'/>"                                                            \
    "<circle cx='15' cy='8' r='1.6' fill='#E02020'/><circle cx='19.5' cy='6' r='1.6' "             \
    "fill='#F0C000'/><circle cx='24.5' cy='7' r='1.6' fill='#20A040'/>"                            \
    "<circle cx='14.5' cy='12.5' r='1.6' fill='#2050E0'/>"                                         \
    "<path d='M33 15l12-11' stroke='#6B4F2A' stroke-width='2'/>"                                   \
    "<path d='M31 17l3-3' stroke='#202020' stroke-width='2.5'/></g></svg>"

// The pressed picture swaps the two bevel colours and moves the drawing by 1 1. The macro joins
// its arguments to neighbouring literals, so they must be string literals themselves. The 60 × 20
// written in the macro has to agree with the two size constants.
const BitmapResource kPictures[] = {
    {0, VX_PALETTE_FACE("#FFFFFF", "#404040", "0 0"), kPaletteButtonWidth, kPaletteButtonHeight,
     "PALETTEU"},
    {0, VX_PALETTE_FACE("#404040", "#FFFFFF", "1 1"), kPaletteButtonWidth, kPaletteButtonHeight,
     "PALETTED"},
};
#undef VX_PALETTE_FACE

// The caption is not drawn by the system, as the button is owner-drawn; it is also the stem of the
// names PALETTEU and PALETTED. The area above y = 180 holds no control, so whatever appears there
// has to be painted by the popup.
const DialogItemTemplate kPaletteItems[] = {
    {IDC_PALETTE_EDIT, "BUTTON", "PALETTE", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 4, 180, 40, 13},
};
// The popup has a border but no title bar, so it needs no caption.
const DialogTemplate kPalette = {
    IDD_PALETTE, WS_POPUP | WS_BORDER, nullptr, "ＭＳ Ｐゴシック", 9, 0, 0, 180,
    196,         kPaletteItems};

// Table order is Tab order, so the change button comes last although it stands on the left. The
// grid is just a black frame that marks out an area; in Win32 a static control without SS_NOTIFY
// lets mouse clicks through to the dialog.
const DialogItemTemplate kConfigItems[] = {
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 7, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 25, 50, 14},
    {IDC_PALETTE_SAVE, "BUTTON", "保存(&S)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 112, 50,
     14},
    {IDC_PALETTE_LOAD, "BUTTON", "読み込み(&L)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 130,
     50, 14},
    {IDC_PALETTE_DEFAULT, "BUTTON", "標準に戻す(&D)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186,
     148, 50, 14},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 166, 50, 14},
    {IDC_PALETTE_GRID, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 7, 7, 170, 158},
    {IDC_PALETTE_CHANGE, "BUTTON", "変更(&E)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 170, 170,
     14},
};
// The width comes from the button column: 186 + 50 plus a margin of 7 makes 243.
const DialogTemplate kConfig = {IDD_PALETTE_CONFIG,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "パレットの編集",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                243,
                                190,
                                kConfigItems};

const DialogTemplateFile kTemplateFile({&RegisterPaletteResources});

} // namespace

void RegisterPaletteResources() {
    RegisterDialogTemplate(kPalette);
    RegisterDialogTemplate(kConfig);
    // Both pictures have 0 as their number, so their names are what tells them apart.
    for (const BitmapResource& picture : kPictures) {
        RegisterBitmapResource(picture);
    }
}
