/*
 * Defines four dialogs for choosing, inspecting, editing and changing paper forms, and the
 * messages that go with them. Control tables built from a few shared style sets feed the
 * templates, and one function registers the templates and then the strings. The order within a
 * table carries meaning: it sets the Tab order, pairs spinners with edits and bounds the radio
 * groups. Some control ids occur in more than one dialog, such as 1075 and 1636, so a control has
 * to be looked up in its own dialog.
 */
#include "resources/PaperFormResources.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// Used for the preview box, which thus gets no border from its style and is skipped by Tab.
constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
// ES_AUTOHSCROLL lets the text grow beyond the width of the box; without it typing would stop at
// the right edge.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// UDS_AUTOBUDDY ties a spinner to the control created just before it, so each spinner must
// directly follow its edit in the tables. UDS_ALIGNRIGHT then places it inside the edit's right
// end. UDS_SETBUDDYINT is absent, so a click writes nothing into the edit and the dialog has to
// update the text itself.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
// WS_GROUP opens a new radio group here and closes the one before. Checking an automatic radio
// button clears the others in its group, so a group that lacks this start would merge with its
// predecessor.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE;
// Belongs to the group opened by the nearest WS_GROUP above it, so moving such an entry in a table
// can change its group.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// The button that Enter presses while no other push button has the focus.
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// The preview box is a window the dialogs paint themselves.
constexpr const char* kPreviewClass = "VxFormPreview";

// The maker edit has neither WS_VISIBLE nor WS_TABSTOP and lies under the product edit at 70, 7,
// so it starts hidden but can still hold text under its id. WS_GROUP on the paper size list ends
// the radio group of the sheet kinds. The width spinner is entered at 80 to 89, across the mm
// label at 84, but it moves into its edit, which ends at 80. In Win32 the preview's window class
// must be registered before the dialog is created, or the creation fails.
const DialogItemTemplate kUserSheetEditItems[] = {
    {IDC_USEREDIT_MAKER, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER, 70, 7, 120, 12},
    {IDC_STATIC, "STATIC", "用紙名（型番）", kLabel, 7, 9, 60, 8},
    {IDC_USEREDIT_PRODUCT, "EDIT", "", kEdit, 70, 7, 127, 12},
    {IDC_STATIC, "STATIC", "用途", kLabel, 7, 25, 60, 8},
    {IDC_USEREDIT_USE, "EDIT", "", kEdit, 70, 23, 127, 12},
    {IDC_STATIC, "BUTTON", "用紙の種類", kGroup, 7, 40, 190, 26},
    {IDC_USEREDIT_PLAIN, "BUTTON", "定形(&G)", kFirstRadio, 15, 51, 55, 10},
    {IDC_USEREDIT_GRID, "BUTTON", "繰り返しラベル(&J)", kRadio, 80, 51, 90, 10},
    {IDC_STATIC, "BUTTON", "用紙サイズ", kGroup, 7, 70, 190, 46},
    {IDC_STATIC, "STATIC", "サイズ", kLabel, 15, 82, 40, 8},
    {IDC_USEREDIT_PAPER_SIZE, "COMBOBOX", "", kDropList | WS_GROUP, 60, 80, 130, 150},
    {IDC_STATIC, "STATIC", "幅", kLabel, 15, 99, 18, 8},
    {IDC_USEREDIT_PAPER_WIDTH, "EDIT", "", kEdit, 35, 97, 45, 12},
    {IDC_USEREDIT_PAPER_WIDTH_SPIN, "msctls_updown32", "", kSpin, 80, 97, 9, 12},
    {IDC_STATIC, "STATIC", "mm", kLabel, 84, 99, 12, 8},
    {IDC_STATIC, "STATIC", "高さ", kLabel, 102, 99, 20, 8},
    {IDC_USEREDIT_PAPER_HEIGHT, "EDIT", "", kEdit, 125, 97, 45, 12},
    {IDC_USEREDIT_PAPER_HEIGHT_SPIN, "msctls_updown32", "", kSpin, 170, 97, 9, 12},
    {IDC_STATIC, "STATIC", "mm", kLabel, 174, 99, 12, 8},
    {IDC_STATIC, "BUTTON", "ラベル", kGroup, 7, 120, 190, 98},
    {IDC_STATIC, "STATIC", "形状", kLabel, 15, 133, 40, 8},
    {IDC_USEREDIT_SHAPE, "COMBOBOX", "", kDropList, 60, 131, 60, 60},
    {IDC_STATIC, "STATIC", "横の面数", kLabel, 15, 150, 42, 8},
    {IDC_USEREDIT_COLUMNS, "EDIT", "", kEdit, 60, 148, 30, 12},
    {IDC_USEREDIT_COLUMNS_SPIN, "msctls_updown32", "", kSpin, 90, 148, 9, 12},
    {IDC_STATIC, "STATIC", "縦の面数", kLabel, 105, 150, 42, 8},
    {IDC_USEREDIT_ROWS, "EDIT", "", kEdit, 150, 148, 30, 12},
    {IDC_USEREDIT_ROWS_SPIN, "msctls_updown32", "", kSpin, 180, 148, 9, 12},
    {IDC_STATIC, "STATIC", "ラベルの幅", kLabel, 15, 167, 42, 8},
    {IDC_USEREDIT_LABEL_WIDTH, "EDIT", "", kEdit, 60, 165, 30, 12},
    {IDC_USEREDIT_LABEL_WIDTH_SPIN, "msctls_updown32", "", kSpin, 90, 165, 9, 12},
    {IDC_STATIC, "STATIC", "ラベルの高さ", kLabel, 105, 167, 44, 8},
    {IDC_USEREDIT_LABEL_HEIGHT, "EDIT", "", kEdit, 150, 165, 30, 12},
    {IDC_USEREDIT_LABEL_HEIGHT_SPIN, "msctls_updown32", "", kSpin, 180, 165, 9, 12},
    {IDC_STATIC, "STATIC", "左余白", kLabel, 15, 184, 42, 8},
    {IDC_USEREDIT_LEFT_MARGIN, "EDIT", "", kEdit, 60, 182, 30, 12},
    {IDC_USEREDIT_LEFT_MARGIN_SPIN, "msctls_updown32", "", kSpin, 90, 182, 9, 12},
    {IDC_STATIC, "STATIC", "上余白", kLabel, 105, 184, 42, 8},
    {IDC_USEREDIT_TOP_MARGIN, "EDIT", "", kEdit, 150, 182, 30, 12},
    {IDC_USEREDIT_TOP_MARGIN_SPIN, "msctls_updown32", "", kSpin, 180, 182, 9, 12},
    {IDC_STATIC, "STATIC", "左右間隔", kLabel, 15, 201, 42, 8},
    {IDC_USEREDIT_COLUMN_GAP, "EDIT", "", kEdit, 60, 199, 30, 12},
    {IDC_USEREDIT_COLUMN_GAP_SPIN, "msctls_updown32", "", kSpin, 90, 199, 9, 12},
    {IDC_STATIC, "STATIC", "上下間隔", kLabel, 105, 201, 42, 8},
    {IDC_USEREDIT_ROW_GAP, "EDIT", "", kEdit, 150, 199, 30, 12},
    {IDC_USEREDIT_ROW_GAP_SPIN, "msctls_updown32", "", kSpin, 180, 199, 9, 12},
    {1075, kPreviewClass, "", kVisible, 205, 7, 118, 186},
    {IDOK, "BUTTON", "OK", kDefault, 205, 200, 55, 16},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 268, 200, 55, 16},
};

// The preview sets the width: 205 + 118 plus a margin of 7 makes 330.
const DialogTemplate kUserSheetEdit = {IDD_USER_SHEET_EDIT,
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       "ﾕｰｻﾞｰｼｰﾄの編集",
                                       "ＭＳ Ｐゴシック",
                                       9,
                                       0,
                                       0,
                                       330,
                                       224,
                                       kUserSheetEditItems};

// Four radio groups: twelve makers, four sizes, two orientations and two layouts; WS_GROUP on the
// information button ends the last one. The maker ids have gaps, and the span from 1055 to 1080
// also takes in 1056, the A4 button, and 1075, the preview, so testing for that span is not enough
// to recognise a maker. kSelectFormMakerIds has the exact ids in this table's order. LBS_NOTIFY
// makes the list report selections and double clicks, and LBS_NOINTEGRALHEIGHT keeps its height at
// 84 instead of cutting it to whole rows.
const DialogItemTemplate kSelectFormItems[] = {
    {IDC_STATIC, "BUTTON", "メーカー", kGroup, 7, 4, 150, 110},
    {1055, "BUTTON", "エレコム", kFirstRadio, 14, 16, 66, 10},
    {1057, "BUTTON", "エーワン", kRadio, 14, 31, 66, 10},
    {1058, "BUTTON", "コクヨ", kRadio, 14, 46, 66, 10},
    {1059, "BUTTON", "サンワサプライ", kRadio, 14, 61, 66, 10},
    {1060, "BUTTON", "ナナクリエイト", kRadio, 14, 76, 66, 10},
    {1061, "BUTTON", "ニチバン", kRadio, 14, 91, 66, 10},
    {1062, "BUTTON", "ヒサゴ", kRadio, 84, 16, 66, 10},
    {1063, "BUTTON", "プラス", kRadio, 84, 31, 66, 10},
    {1064, "BUTTON", "定型用紙", kRadio, 84, 46, 66, 10},
    {1065, "BUTTON", "その他", kRadio, 84, 61, 66, 10},
    {1066, "BUTTON", "すべて", kRadio, 84, 76, 66, 10},
    {1080, "BUTTON", "ユーザーシート", kRadio, 84, 91, 66, 10},
    {IDC_STATIC, "BUTTON", "用紙サイズ", kGroup, 7, 118, 150, 28},
    {IDC_SELFORM_SIZE_A4, "BUTTON", "A4", kFirstRadio, 14, 130, 30, 10},
    {IDC_SELFORM_SIZE_A5, "BUTTON", "A5", kRadio, 48, 130, 30, 10},
    {IDC_SELFORM_SIZE_POSTCARD, "BUTTON", "ハガキ", kRadio, 82, 130, 36, 10},
    {IDC_SELFORM_SIZE_ALL, "BUTTON", "全て", kRadio, 122, 130, 30, 10},
    {IDC_STATIC, "STATIC", "用紙一覧", kLabel, 7, 151, 60, 8},
    {IDC_SELFORM_LIST, "LISTBOX", "",
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 161,
     150, 84},
    {IDC_STATIC, "BUTTON", "用紙の向き", kGroup, 165, 4, 84, 28},
    {IDC_SELFORM_PORTRAIT, "BUTTON", "縦置き", kFirstRadio, 172, 16, 36, 10},
    {IDC_SELFORM_LANDSCAPE, "BUTTON", "横置き", kRadio, 210, 16, 36, 10},
    {IDC_STATIC, "BUTTON", "レイアウト方法", kGroup, 253, 4, 92, 28},
    {IDC_SELFORM_SAME_LAYOUT, "BUTTON", "すべて同じ", kFirstRadio, 259, 16, 44, 10},
    {IDC_SELFORM_PER_LABEL, "BUTTON", "ﾗﾍﾞﾙ単位", kRadio, 303, 16, 40, 10},
    {1075, kPreviewClass, "", kVisible, 165, 38, 180, 180},
    {IDC_SELFORM_INFO, "BUTTON", "用紙情報(&I)", kPush | WS_GROUP, 165, 226, 56, 14},
    {IDC_STATIC, "BUTTON", "ユーザーシート", kGroup, 7, 248, 338, 28},
    {IDC_SELFORM_NEW, "BUTTON", "新規作成(&N)", kPush, 14, 259, 60, 14},
    {IDC_SELFORM_DERIVE, "BUTTON", "参照作成(&R)", kPush, 80, 259, 60, 14},
    {IDC_SELFORM_MODIFY, "BUTTON", "修正(&U)", kPush, 146, 259, 60, 14},
    {IDC_SELFORM_DELETE, "BUTTON", "削除(&D)", kPush, 212, 259, 60, 14},
    {IDOK, "BUTTON", "OK", kDefault, 229, 226, 55, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 290, 226, 55, 14},
};

// The user sheet box at the bottom sets the width: 7 + 338 + 7 = 352.
const DialogTemplate kSelectForm = {IDD_SELECT_FORM,
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "用紙の設定",
                                    "ＭＳ Ｐゴシック",
                                    9,
                                    0,
                                    0,
                                    352,
                                    282,
                                    kSelectFormItems};

// Read-only rather than disabled, so the text can still be selected and copied. There is no
// WS_TABSTOP, so Tab passes these boxes by.
constexpr DWORD kShown = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_VISIBLE;

// The close button has the id IDCANCEL and the default style, so Enter, Esc and a click all arrive
// as the same command. It is also the one tab stop of the dialog. The label sizes get a multi-line
// box with a scroll bar; as it lacks ES_AUTOHSCROLL, long lines wrap.
const DialogItemTemplate kSheetInfoItems[] = {
    {IDC_STATIC, "STATIC", "グループ", kLabel, 7, 9, 50, 8},
    {IDC_SHEETINFO_GROUP, "EDIT", "", kShown, 60, 7, 150, 12},
    {IDC_STATIC, "STATIC", "用途", kLabel, 7, 25, 50, 8},
    {IDC_SHEETINFO_USE, "EDIT", "", kShown, 60, 23, 150, 12},
    {IDC_STATIC, "STATIC", "メーカー", kLabel, 7, 41, 50, 8},
    {IDC_SHEETINFO_MAKER, "EDIT", "", kShown, 60, 39, 150, 12},
    {IDC_STATIC, "STATIC", "型番", kLabel, 7, 57, 50, 8},
    {IDC_SHEETINFO_MODEL, "EDIT", "", kShown, 60, 55, 150, 12},
    {IDC_STATIC, "STATIC", "用紙サイズ", kLabel, 7, 73, 50, 8},
    {IDC_SHEETINFO_SIZE, "EDIT", "", kShown, 60, 71, 150, 12},
    {IDC_STATIC, "STATIC", "面付け", kLabel, 7, 89, 50, 8},
    {IDC_SHEETINFO_SURFACES, "EDIT", "", kShown, 60, 87, 150, 12},
    {IDC_STATIC, "STATIC", "ラベルサイズ", kLabel, 7, 105, 50, 8},
    {IDC_SHEETINFO_LABELS, "EDIT", "",
     ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_VISIBLE, 60, 103, 150, 48},
    {IDCANCEL, "BUTTON", "閉じる", kDefault, 160, 158, 50, 14},
};

const DialogTemplate kSheetInfo = {IDD_SHEET_INFO,
                                   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   "用紙情報",
                                   "ＭＳ Ｐゴシック",
                                   9,
                                   0,
                                   0,
                                   218,
                                   179,
                                   kSheetInfoItems};

// A template cannot say which radio button is checked, so the dialog has to choose one when it
// opens. WS_GROUP on the hint below ends the pair. The yes and no captions belong to IDOK and
// IDCANCEL, so the answer does not come back as IDYES or IDNO.
const DialogItemTemplate kAskPaperChangeItems[] = {
    {IDC_STATIC, "STATIC", "編集中の用紙を変更します。よろしいですか？", kLabel, 10, 8, 250, 10},
    {IDC_ASKPAPER_SCALE, "BUTTON", "新しい用紙のサイズに合わせて、現在のデザインを拡大縮小する",
     kFirstRadio, 18, 26, 250, 10},
    {IDC_ASKPAPER_KEEP, "BUTTON", "現在のデザインの大きさを変えずに、用紙だけ変更する", kRadio, 18,
     42, 250, 10},
    {IDC_STATIC, "STATIC", "選んだ用紙によっては、デザインのバランスが崩れる場合があります",
     kLabel | WS_GROUP, 10, 62, 260, 10},
    {IDOK, "BUTTON", "はい", kDefault, 150, 80, 55, 14},
    {IDCANCEL, "BUTTON", "いいえ", kPush, 212, 80, 55, 14},
};

// WS_SYSMENU adds a close box, which in Win32 sends IDCANCEL and so counts as the no button.
const DialogTemplate kAskPaperChange = {IDD_ASK_PAPER_CHANGE,
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        "用紙の変更",
                                        "ＭＳ Ｐゴシック",
                                        9,
                                        0,
                                        0,
                                        276,
                                        101,
                                        kAskPaperChangeItems};

// Four of these are questions, on saving separately, overlap, overflow and deletion, and need a
// message box that offers a choice; the other three merely inform. The \n in the duplicate name
// message starts a second line in the box.
const StringResource kStrings[] = {
    {IDS_ASK_SAVE_AS_NEW, "ﾒｰｶｰ名／型番が変更されています。別シートで保存しますか？"},
    {IDS_DUPLICATE_FORM_NAME,
     "同じメーカー名と型番の用紙があります。\n同じ名前は使えませんので、名前を変更してください。"},
    {IDS_LABELS_OVERLAP, "ラベルが重なっています。このまま終了してよろしいですか？"},
    {IDS_LABELS_OVERFLOW, "ラベルがはみ出しています。このまま終了してよろしいですか？"},
    {IDS_ASK_DELETE_FORM, "選択されている用紙を削除します。よろしいですか？"},
    {IDS_FORMS_NOT_SAVED, "用紙情報が保存できませんでした。"},
    {IDS_NO_LABELS, "ラベルが1枚もありません。"},
};

// The templates and strings are declared above it, so within this file they are initialised first.
const DialogTemplateFile kTemplateFile({&RegisterPaperFormResources});

} // namespace

void RegisterPaperFormResources() {
    // The list holds pointers because a braced list of templates would copy them into a temporary
    // array, and registration would then see the copies. A fifth template would have to be added
    // here as well.
    for (const DialogTemplate* t : {&kUserSheetEdit, &kSelectForm, &kSheetInfo, &kAskPaperChange}) {
        RegisterDialogTemplate(*t);
    }
    RegisterStringTable(kStrings);
}
