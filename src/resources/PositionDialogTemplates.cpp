/*
 * Lays out a page for an object's position, size, rotation and printing, and two popups for
 * picking an anchor point. The popups share one macro for their nine common buttons, and the
 * second adds a diagonal choice below them. One function registers the three templates, and its
 * address is passed to a file-scope object.
 */
#include "resources/PositionDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// The page makes every step itself, so the spinners write nothing into their edits.
constexpr DWORD kStepper = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// BS_PUSHLIKE makes a radio button look like a push button that stays pressed while it is the
// chosen one.
constexpr DWORD kAnchor = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP | WS_VISIBLE;

// The width and height texts cover the same place as their edits but lack WS_VISIBLE, so they
// start hidden and can be shown instead of the edits. They come after the spinners, since one
// placed between edit and spinner would become the spinner's partner. The angle spinner differs
// from the others in writing its number into the edit itself. The rotation row's labels have ids
// of their own and so can be reached singly, unlike the IDC_STATIC ones. The 0 and 359 beside the
// slider are plain text; its range has to be set separately.
const DialogItemTemplate kPageItems[] = {
    {IDC_STATIC, "BUTTON", "位置", BS_GROUPBOX | WS_VISIBLE, 7, 7, 236, 36},
    {IDC_STATIC, "STATIC", "左", kLabel, 16, 22, 14, 8},
    {IDC_POSITION_LEFT, "EDIT", "", kEdit, 34, 20, 46, 13},
    {IDC_POSITION_LEFT_SPIN, "msctls_updown32", "", kStepper, 80, 20, 10, 13},
    {IDC_STATIC, "STATIC", "mm", kLabel, 93, 22, 14, 8},
    {IDC_STATIC, "STATIC", "上", kLabel, 126, 22, 14, 8},
    {IDC_POSITION_TOP, "EDIT", "", kEdit, 144, 20, 46, 13},
    {IDC_POSITION_TOP_SPIN, "msctls_updown32", "", kStepper, 190, 20, 10, 13},
    {IDC_STATIC, "STATIC", "mm", kLabel, 203, 22, 14, 8},

    {IDC_STATIC, "BUTTON", "サイズ", BS_GROUPBOX | WS_VISIBLE, 7, 48, 236, 36},
    {IDC_STATIC, "STATIC", "幅", kLabel, 16, 63, 14, 8},
    {IDC_POSITION_WIDTH, "EDIT", "", kEdit, 34, 61, 46, 13},
    {IDC_POSITION_WIDTH_SPIN, "msctls_updown32", "", kStepper, 80, 61, 10, 13},
    {IDC_POSITION_WIDTH_TEXT, "STATIC", "", SS_RIGHT, 34, 63, 46, 8},
    {IDC_STATIC, "STATIC", "mm", kLabel, 93, 63, 14, 8},
    {IDC_STATIC, "STATIC", "高さ", kLabel, 120, 63, 22, 8},
    {IDC_POSITION_HEIGHT, "EDIT", "", kEdit, 144, 61, 46, 13},
    {IDC_POSITION_HEIGHT_SPIN, "msctls_updown32", "", kStepper, 190, 61, 10, 13},
    {IDC_POSITION_HEIGHT_TEXT, "STATIC", "", SS_RIGHT, 144, 63, 46, 8},
    {IDC_STATIC, "STATIC", "mm", kLabel, 203, 63, 14, 8},

    {IDC_POSITION_ANGLE_GROUP, "BUTTON", "回転", BS_GROUPBOX | WS_VISIBLE, 7, 89, 236, 40},
    {IDC_POSITION_ANGLE_LABEL, "STATIC", "回転", kLabel, 16, 106, 20, 8},
    {IDC_POSITION_ANGLE, "EDIT", "", kEdit, 38, 104, 30, 13},
    {IDC_POSITION_ANGLE_SPIN, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS |
         WS_VISIBLE,
     68, 104, 10, 13},
    {IDC_POSITION_DEGREES, "STATIC", "度", kLabel, 81, 106, 12, 8},
    {IDC_POSITION_ANGLE_MIN, "STATIC", "0", SS_RIGHT | WS_VISIBLE, 96, 106, 8, 8},
    {IDC_POSITION_ANGLE_SLIDER, "msctls_trackbar32", "",
     TBS_AUTOTICKS | TBS_BOTH | WS_TABSTOP | WS_VISIBLE, 106, 100, 112, 22},
    {IDC_POSITION_ANGLE_MAX, "STATIC", "359", kLabel, 220, 106, 18, 8},

    {IDC_POSITION_NO_PRINT, "BUTTON", "印刷しない", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 10,
     137, 80, 10},
};

const DialogTemplate kPage = {
    IDD_POSITION_PAGE, WS_CHILD | WS_CAPTION, " 位置 ", "ＭＳ Ｐゴシック", 9, 0, 0, 250, 155,
    kPageItems};

// Ids run row by row, IDC_ANCHOR_FIRST + row * 3 + column, so right centre is 1 * 3 + 2 = 5. The
// rows start at 0, 30 and 59; the last overlaps its neighbour by one unit and ends at 89. WS_GROUP
// stands on the first button alone, which makes the whole grid one radio group.
#define VX_ANCHOR_GRID                                                                             \
    {IDC_ANCHOR_FIRST, "BUTTON", "左上", kAnchor | WS_GROUP, 0, 0, 35, 30},                        \
        {IDC_ANCHOR_FIRST + 1, "BUTTON", "中央上", kAnchor, 35, 0, 35, 30},                        \
        {IDC_ANCHOR_FIRST + 2, "BUTTON", "右上", kAnchor, 70, 0, 35, 30},                          \
        {IDC_ANCHOR_FIRST + 3, "BUTTON", "左中央", kAnchor, 0, 30, 35, 30},                        \
        {IDC_ANCHOR_FIRST + 4, "BUTTON", "中央", kAnchor, 35, 30, 35, 30},                         \
        {IDC_ANCHOR_FIRST + 5, "BUTTON", "右中央", kAnchor, 70, 30, 35, 30},                       \
        {IDC_ANCHOR_FIRST + 6, "BUTTON", "左下", kAnchor, 0, 59, 35, 30},                          \
        {IDC_ANCHOR_FIRST + 7, "BUTTON", "中央下", kAnchor, 35, 59, 35, 30}, {                     \
        IDC_ANCHOR_FIRST + 8, "BUTTON", "右下", kAnchor, 70, 59, 35, 30                            \
    }

const DialogItemTemplate kAnchorItems[] = {VX_ANCHOR_GRID};
// Without a WS_GROUP the diagonal button joins the grid's group, so choosing it releases the nine
// others.
const DialogItemTemplate kAnchor5WeekItems[] = {
    VX_ANCHOR_GRID,
    {IDC_ANCHOR_DIAGONAL, "BUTTON", "対角", kAnchor, 0, 89, 105, 30},
};

#undef VX_ANCHOR_GRID

// Three columns of 35 give the width of 105. There is no OK button, so the dialog has to act on
// the choice of an anchor itself.
const DialogTemplate kAnchorDialog = {
    IDD_POSITION_ANCHOR, WS_POPUP | WS_BORDER, "", "ＭＳ Ｐゴシック", 9, 0, 0, 105, 89,
    kAnchorItems};
// The extra row runs from 89 to 119, hence the greater height of 120.
const DialogTemplate kAnchor5WeekDialog = {
    IDD_POSITION_ANCHOR_5WEEK, WS_POPUP | WS_BORDER, "", "ＭＳ Ｐゴシック", 9, 0, 0, 105, 120,
    kAnchor5WeekItems};

const DialogTemplateFile kTemplateFile({&RegisterPositionDialogTemplates});

} // namespace

// A new template has to be added here too, as nothing else in this file passes templates on.
void RegisterPositionDialogTemplates() {
    RegisterDialogTemplate(kPage);
    RegisterDialogTemplate(kAnchorDialog);
    RegisterDialogTemplate(kAnchor5WeekDialog);
}
