/*
 * Holds the layouts and Japanese texts of the printing dialogs as constant tables and enters them
 * in the program's dialog and string tables. Each item table lists one dialog's controls,
 * kTemplates joins those tables to an id, style, caption, font and size, and kStrings pairs
 * message ids with texts. RegisterPrintDialogResources walks kTemplates and kStrings once, however
 * often it is called, and kTemplateFile is given its address. The code that opens a dialog finds
 * its controls by the ids in the header, so an id must change in both places.
 */
#include "resources/PrintDialogTemplates.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
// Leaves out WS_GROUP and WS_TABSTOP on purpose of use: the first button of a set adds both, and
// the later ones belong to its group, so one tab stop serves the whole set.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// UDS_AUTOBUDDY takes the control created just before the spin as its partner, so every spin must
// directly follow its edit in the tables. UDS_SETBUDDYINT then writes the spin's position into
// that edit.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// For a combo box with this style the height in the table includes the dropped list, which is why
// heights such as 60 or 80 appear beside edits of 13.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// Positions and sizes are in dialog units. The three range buttons form one radio group that
// starts at 全て; the edits between them carry no WS_GROUP, so they do not split it. Adding WS_GROUP
// to one of them would let two ranges be chosen at once.
const DialogItemTemplate kOptionItems[] = {
    // Owner-drawn: the page draws the tiles into it and hears its clicks.
    {IDC_OPT_PREVIEW, "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 7, 7, 178, 270},
    {IDC_STATIC, "STATIC", "プリンタ機種名", kLabel, 192, 9, 80, 8},
    {IDC_OPT_PRINTER, "STATIC", "", kLabel | SS_SUNKEN, 192, 20, 156, 11},
    {IDC_STATIC, "STATIC", "印刷部数", kLabel, 192, 40, 36, 8},
    {IDC_OPT_COPIES, "EDIT", "1", kEdit | ES_NUMBER, 230, 38, 34, 13},
    {IDC_OPT_COPIES_SPIN, "msctls_updown32", "", kSpin, 256, 38, 9, 13},
    {IDC_OPT_SHEETS, "COMBOBOX", "", kList, 270, 38, 78, 60},
    {IDC_OPT_BLEED, "BUTTON", "塗り足しをする", kCheck, 192, 57, 100, 10},
    {IDC_STATIC, "BUTTON", "分割印刷", kGroup, 192, 72, 156, 92},
    {IDC_OPT_SPLIT, "BUTTON", "分割印刷をする", kCheck, 200, 84, 100, 10},
    {IDC_OPT_ROWS_LABEL, "STATIC", "縦", kLabel, 200, 102, 10, 8},
    {IDC_OPT_ROWS, "EDIT", "1", kEdit | ES_NUMBER, 212, 100, 28, 13},
    {IDC_OPT_ROWS_SPIN, "msctls_updown32", "", kSpin, 232, 100, 9, 13},
    {IDC_OPT_ROWS_UNIT, "STATIC", "枚", kLabel, 244, 102, 10, 8},
    {IDC_OPT_COLUMNS_LABEL, "STATIC", "横", kLabel, 270, 102, 10, 8},
    {IDC_OPT_COLUMNS, "EDIT", "1", kEdit | ES_NUMBER, 282, 100, 28, 13},
    {IDC_OPT_COLUMNS_SPIN, "msctls_updown32", "", kSpin, 302, 100, 9, 13},
    {IDC_OPT_COLUMNS_UNIT, "STATIC", "枚", kLabel, 314, 102, 10, 8},
    {IDC_OPT_FRAME, "BUTTON", "枠を印刷する", kCheck, 200, 120, 120, 10},
    {IDC_OPT_CROP_MARKS, "BUTTON", "トンボをつける", kCheck, 200, 134, 120, 10},
    {IDC_OPT_OVERLAP, "BUTTON", "重ね領域を有効とする", kCheck, 200, 148, 130, 10},
    {IDC_STATIC, "BUTTON", "印刷範囲", kGroup, 192, 170, 156, 100},
    {IDC_OPT_RANGE_ALL, "BUTTON", "全て", kRadio | WS_GROUP | WS_TABSTOP, 200, 183, 60, 10},
    {IDC_OPT_RANGE_PAGES, "BUTTON", "ページ指定", kRadio, 200, 198, 70, 10},
    {IDC_OPT_FROM, "EDIT", "1", kEdit | ES_NUMBER, 212, 212, 26, 13},
    {IDC_OPT_FROM_SPIN, "msctls_updown32", "", kSpin, 230, 212, 9, 13},
    {IDC_OPT_FROM_LABEL, "STATIC", "ページから", kLabel, 242, 214, 40, 8},
    {IDC_OPT_TO, "EDIT", "1", kEdit | ES_NUMBER, 284, 212, 26, 13},
    {IDC_OPT_TO_SPIN, "msctls_updown32", "", kSpin, 302, 212, 9, 13},
    {IDC_OPT_TO_LABEL, "STATIC", "ページまで", kLabel, 312, 214, 34, 8},
    {IDC_OPT_RANGE_SELECTED, "BUTTON", "選択した部分", kRadio, 200, 232, 80, 10},
    {IDC_OPT_SELECT_ALL, "BUTTON", "全て選択", kPush, 212, 248, 60, 14},
    {IDC_OPT_CLEAR_ALL, "BUTTON", "全て解除", kPush, 280, 248, 60, 14},
};

// The scroll bars touch the preview's edges: it spans x 7 to 157 and y 7 to 162, so the vertical
// bar starts at x 157 and the horizontal one at y 162. Resizing the preview means moving both
// bars.
const DialogItemTemplate kOffsetItems[] = {
    {1075, "VxFormPreview", "", WS_VISIBLE | WS_BORDER, 7, 7, 150, 155},
    {IDC_OFFSET_VERTICAL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 157, 7, 10, 155},
    {IDC_OFFSET_HORIZONTAL, "SCROLLBAR", "", SBS_HORZ | WS_VISIBLE, 7, 162, 150, 10},
    {IDC_OFFSET_Y_TEXT, "STATIC", "0.0mm", kLabel, 173, 76, 60, 20},
    {IDC_OFFSET_X_TEXT, "STATIC", "0.0mm", SS_CENTER | WS_VISIBLE, 57, 177, 50, 20},
    {IDC_OFFSET_RESET, "BUTTON", "リセット", kPush, 213, 177, 50, 14},
};

// The plain numbers are the ids of the standard controls, which the header does not name. Ids need
// to be unique only within a dialog: 1137 is the paper size list here and the reset button on the
// offset page. The driver size and source lists have exactly the rectangles of 1137 and 1138, and
// all four are created visible, so the choice of which to show lies outside this table. The help
// button lacks WS_VISIBLE and starts hidden.
const DialogItemTemplate kSetupItems[] = {
    {1075, "BUTTON", "プリンタ", kGroup, 7, 5, 286, 80},
    {1093, "STATIC", "プリンタ名(&N):", kLabel, 14, 19, 58, 8},
    {1136, "COMBOBOX", "", kList | WS_GROUP, 74, 17, 150, 80},
    {1025, "BUTTON", "プロパティ(&P)...", kPush, 230, 16, 56, 14},
    {1095, "STATIC", "状態:", kLabel, 14, 36, 40, 8},
    {IDC_SETUP_STATUS, "STATIC", "", kLabel, 60, 36, 226, 8},
    {1094, "STATIC", "種類:", kLabel, 14, 48, 40, 8},
    {IDC_SETUP_TYPE, "STATIC", "", kLabel, 60, 48, 226, 8},
    {1097, "STATIC", "場所:", kLabel, 14, 60, 40, 8},
    {IDC_SETUP_WHERE, "STATIC", "", kLabel, 60, 60, 226, 8},
    {1096, "STATIC", "コメント:", kLabel, 14, 72, 40, 8},
    {IDC_SETUP_COMMENT, "STATIC", "", kLabel, 60, 72, 226, 8},
    {1073, "BUTTON", "用紙", kGroup, 7, 89, 180, 52},
    {1089, "STATIC", "サイズ(&Z):", kLabel, 14, 103, 46, 8},
    {1137, "COMBOBOX", "", kList | WS_GROUP, 62, 101, 118, 80},
    {IDC_SETUP_DRIVER_SIZE, "COMBOBOX", "", kList, 62, 101, 118, 80},
    {1090, "STATIC", "給紙方法(&S):", kLabel, 14, 121, 46, 8},
    {1138, "COMBOBOX", "", kList | WS_GROUP, 62, 119, 118, 80},
    {IDC_SETUP_DRIVER_SOURCE, "COMBOBOX", "", kList, 62, 119, 118, 80},
    {1072, "BUTTON", "印刷の向き", kGroup, 193, 89, 100, 52},
    {1084, "STATIC", "", SS_ICON | WS_VISIBLE, 202, 105, 20, 20},
    {1056, "BUTTON", "縦(&O)", kRadio | WS_GROUP | WS_TABSTOP, 232, 103, 54, 10},
    {1057, "BUTTON", "横(&A)", kRadio, 232, 121, 54, 10},
    {IDC_STATIC, "BUTTON", "印刷設定", kGroup, 7, 145, 286, 52},
    {IDC_STATIC, "STATIC", "カートリッジ(&K):", kLabel, 14, 159, 62, 8},
    {IDC_SETUP_CARTRIDGE, "COMBOBOX", "", kList, 78, 157, 100, 80},
    {IDC_STATIC, "STATIC", "用紙種類(&M):", kLabel, 14, 177, 62, 8},
    {IDC_SETUP_MEDIA, "COMBOBOX", "", kList, 78, 175, 100, 80},
    {IDC_SETUP_QUALITY_LABEL, "STATIC", "印刷品質(&Q):", kLabel, 186, 159, 100, 8},
    {IDC_SETUP_QUALITY, "COMBOBOX", "", kList, 186, 175, 100, 80},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 133, 203, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 187, 203, 50, 14},
    {IDC_SETUP_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP, 241, 203, 50, 14},
};

// The resolution edit has no ES_NUMBER, so it takes any text and its reader must cope with input
// that is not a number. The range label starts empty.
const DialogItemTemplate kSaveImageItems[] = {
    {IDC_STATIC, "STATIC", "保存解像度(&H)", kLabel, 7, 1, 56, 8},
    {IDC_SAVE_RESOLUTION, "EDIT", "", kEdit, 66, 0, 49, 12},
    {IDC_SAVE_RANGE, "STATIC", "", kLabel, 123, 3, 100, 8},
};

// Sizes follow from the items plus a margin: in the set-up dialog the buttons end at 203 + 14 =
// 217, and 7 more gives the height of 224. The WS_CHILD entries are made to sit inside another
// window, while the set-up dialog is a popup of its own.
const DialogTemplate kTemplates[] = {
    {IDD_OPTION_PRINT, WS_CHILD | WS_CAPTION, "印刷オプション", "ＭＳ Ｐゴシック", 9, 0, 0, 355,
     284, kOptionItems},
    {IDD_OPTION_OFFSET, WS_CHILD | WS_CAPTION, " 印刷位置微調整 ", "ＭＳ Ｐゴシック", 9, 0, 0, 270,
     202, kOffsetItems},
    {IDD_PRINT_SETUP, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "プリンタの設定",
     "ＭＳ Ｐゴシック", 9, 0, 0, 300, 224, kSetupItems},
    {IDD_SAVE_IMAGE_STRIP, WS_CHILD | WS_VISIBLE, "", "ＭＳ Ｐゴシック", 9, 0, 0, 285, 16,
     kSaveImageItems},
};

// The two readiness questions tell the user that はい goes on regardless, so the box that shows them
// has to offer that answer. Adjacent literals join into one text, and line breaks come only from
// the \n inside them.
const StringResource kStrings[] = {
    {IDS_PRINT_CAPTION, "印刷"},
    {IDS_PRINTER_SETUP, "プリンタ設定"},
    {IDS_START_PRINT, "印刷開始"},
    {IDS_CONFIRM, "確定"},
    {IDS_NO_PRINTER_INFORMATION, "プリンタドライバから情報を取得できませんでした。"},
    {IDS_BLOCK_EFFECTS_OFF,
     "[環境設定]ダイアログで[ビットマップにして印刷する]にチェックが入っていません。\n"
     "すべてのブロック効果は無効になりますが、よろしいですか?"},
    {IDS_LONG_PAPER_READY,
     "長尺印刷の準備ができていますか？\n（「プリンタ設定」－「プロパティ」で、給紙方法が”ロール紙”"
     "、"
     "ロール紙オプションが”長尺モード”\nに設定されているか確認してください。\n"
     "但し、できていなくても「はい」選択で先へ進むことができます）"},
    {IDS_BANNER_READY,
     "バナー印刷の準備ができていますか？\n（「プリンタ設定」－「プロパティ」で、"
     "ページ設定－印刷の種類が”バナー印刷”\nに設定されているか確認してください。\n"
     "但し、できていなくても「はい」選択で先へ進むことができます）"},
};

// Stands below the tables because objects in one source file are initialised in order: the tables
// are ready even if this constructor calls the function at once.
const DialogTemplateFile kTemplateFile({&RegisterPrintDialogResources});

} // namespace

// The initialiser of the local static runs on the first call only, so later calls do no work. If a
// registration throws, the static stays uninitialised and the next call starts over.
void RegisterPrintDialogResources() {
    static const bool registered = [] {
        for (const DialogTemplate& t : kTemplates) {
            RegisterDialogTemplate(t);
        }
        // The strings share the guard with the templates, so one call brings in both.
        RegisterStringTable(kStrings);
        return true;
    }();
    (void)registered;
}
