/*
 * Describes three dialogs for table settings as static control lists and registers them. The lists
 * are assembled from macros for a fill, a frame and an inner-line group, each placed by a vertical
 * offset, so a change to a macro reaches every dialog that uses it. Control ids recur across the
 * dialogs, which works because an id is looked up within one dialog.
 */
#include "resources/TableDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// BS_3STATE has a third, undecided state and is not the automatic kind: a click only notifies the
// dialog, whose code must set the new state.
constexpr DWORD kCheck3 = BS_3STATE | WS_TABSTOP | WS_VISIBLE;
// UDS_AUTOBUDDY ties the spinner to the control just before it in the list, and UDS_SETBUDDYINT
// writes the number there, so a spinner must directly follow its edit.
constexpr DWORD kSpin =
    UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT | WS_VISIBLE;
constexpr DWORD kSwatch = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;

// Each group of controls sits at a vertical offset y; the three dialogs stack them differently.
#define VX_FILL_GROUP(y)                                                                           \
    {IDC_STATIC, "BUTTON", "塗りつぶし", kGroup, 7, (y), 186, 30},                                 \
        {IDC_HYOU_FILL, "BUTTON", "セルを塗りつぶす", kCheck3, 15, (y) + 13, 80, 10},              \
        {IDC_HYOU_FILL_COLOUR_LABEL, "STATIC", "色", kLabel, 120, (y) + 14, 12, 8}, {              \
        IDC_HYOU_FILL_COLOUR, "BUTTON", "", kSwatch, 136, (y) + 11, 44, 14                         \
    }

// Takes 48 units of height. With y at 66 the style box starts at 78 and the width edit runs from
// 95 to 108, inside a group that ends at 114. The last item has no comma after it; the list that
// uses the macro adds one.
#define VX_LINE_GROUP(y, title, style, widthLabel, width, spin, points, colourLabel, colour)       \
    {IDC_STATIC, "BUTTON", title, kGroup, 7, (y), 186, 48},                                        \
        {IDC_STATIC, "STATIC", "種類", kLabel, 15, (y) + 14, 20, 8},                               \
        {style, "COMBOBOX", "", kDropList, 40, (y) + 12, 70, 80},                                  \
        {colourLabel, "STATIC", "色", kLabel, 120, (y) + 14, 12, 8},                               \
        {colour, "BUTTON", "", kSwatch, 136, (y) + 11, 44, 14},                                    \
        {widthLabel, "STATIC", "太さ", kLabel, 15, (y) + 31, 20, 8},                               \
        {width, "EDIT", "", kEdit | ES_NUMBER, 40, (y) + 29, 34, 13},                              \
        {spin, "msctls_updown32", "", kSpin, 74, (y) + 29, 9, 13}, {                               \
        points, "STATIC", "ﾎﾟｲﾝﾄ", kLabel, 88, (y) + 31, 24, 8                                     \
    }

#define VX_FRAME_GROUP(y)                                                                          \
    VX_LINE_GROUP((y), "外枠", IDC_HYOU_FRAME_STYLE, IDC_HYOU_FRAME_WIDTH_LABEL,                   \
                  IDC_HYOU_FRAME_WIDTH, IDC_HYOU_FRAME_WIDTH_SPIN, IDC_HYOU_FRAME_POINTS,          \
                  IDC_HYOU_FRAME_COLOUR_LABEL, IDC_HYOU_FRAME_COLOUR)
#define VX_INNER_GROUP(y, title)                                                                   \
    VX_LINE_GROUP((y), title, IDC_HYOU_LINE_STYLE, IDC_HYOU_LINE_WIDTH_LABEL, IDC_HYOU_LINE_WIDTH, \
                  IDC_HYOU_LINE_WIDTH_SPIN, IDC_HYOU_LINE_POINTS, IDC_HYOU_LINE_COLOUR_LABEL,      \
                  IDC_HYOU_LINE_COLOUR)

// The groups are stacked with gaps of 6: fill from 30 to 60, frame from 66 to 114, lines from 120
// to 168. A taller group means moving those below it and raising the page height of 176 in
// kDialogs.
const DialogItemTemplate kInfoItems[] = {
    {IDC_STATIC, "STATIC", "行数", kLabel, 15, 11, 20, 8},
    {IDC_HYOU_ROWS, "EDIT", "", kEdit | ES_NUMBER, 40, 9, 34, 13},
    {IDC_HYOU_ROWS_SPIN, "msctls_updown32", "", kSpin, 74, 9, 9, 13},
    {IDC_STATIC, "STATIC", "列数", kLabel, 100, 11, 20, 8},
    {IDC_HYOU_COLS, "EDIT", "", kEdit | ES_NUMBER, 125, 9, 34, 13},
    {IDC_HYOU_COLS_SPIN, "msctls_updown32", "", kSpin, 159, 9, 9, 13},
    VX_FILL_GROUP(30),
    VX_FRAME_GROUP(66),
    VX_INNER_GROUP(120, "罫線"),
};

const DialogItemTemplate kCellItems[] = {
    VX_FILL_GROUP(7),
    VX_FRAME_GROUP(43),
    VX_INNER_GROUP(97, "罫線"),
    {IDOK, "BUTTON", "OK", kDefPush, 86, 153, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 143, 153, 50, 14},
};

const DialogItemTemplate kKeisenItems[] = {
    VX_INNER_GROUP(7, ""),
    {IDOK, "BUTTON", "OK", kDefPush, 86, 63, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 143, 63, 50, 14},
};

#undef VX_FILL_GROUP
#undef VX_LINE_GROUP
#undef VX_FRAME_GROUP
#undef VX_INNER_GROUP

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The first entry is a child page and has no OK or Cancel of its own, unlike the two popups.
const DialogTemplate kDialogs[] = {
    {IDD_HYOU_INFO, WS_CHILD | WS_CAPTION, "表罫線", "ＭＳ Ｐゴシック", 9, 0, 0, 200, 176,
     kInfoItems},
    {IDD_HYOU_CELL, kModal, "罫線とセルの設定", "ＭＳ Ｐゴシック", 9, 0, 0, 200, 174, kCellItems},
    {IDD_HYOU_KEISEN, kModal, "罫線の設定", "ＭＳ Ｐゴシック", 9, 0, 0, 200, 84, kKeisenItems},
};

// Must stay below kDialogs: objects of one source file are initialised in order, so the tables are
// ready even if the function is called during this construction.
const DialogTemplateFile kTemplateFile({&RegisterTableDialogTemplates});

} // namespace

void RegisterTableDialogTemplates() {
    for (const DialogTemplate& dialog : kDialogs) {
        RegisterDialogTemplate(dialog);
    }
}
