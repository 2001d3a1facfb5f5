/*
 * Defines a modal-style settings dialog of check boxes, an undo count, a default folder and a
 * group of printing options, with three texts about the print choices. The registration function
 * enters the template first and the texts second, and a static object receives its address.
 */
#include "resources/EnvEtcDialogTemplate.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;

// Order matters here. UDS_AUTOBUDDY attaches the undo spin to the control just before it, so the
// spin must directly follow its edit. WS_GROUP on the normal print radio starts a group that the
// fine one joins by coming next without that style, which makes the two exclusive. The printing
// group box spans y 146 to 238, and its controls are placed inside by coordinates alone.
const DialogItemTemplate kItems[] = {
    {IDC_ENV_PRINT_CHECK, "BUTTON", "印刷時に用紙のチェックをする", kCheck, 10, 8, 180, 10},
    {IDC_ENV_CHECK_POLY_STYLE, "BUTTON", "多角形の形状を毎回指定する", kCheck, 10, 22, 180, 10},
    {IDC_ENV_GRID_SKIP, "BUTTON", "表示倍率に応じて、グリッドを間引いて表示する", kCheck, 10, 36,
     200, 10},
    {IDC_ENV_LABEL_REVERSE, "BUTTON", "横置きの用紙の回転方向を逆にする", kCheck, 10, 50, 180, 10},
    {IDC_ENV_SAVE_ALBUM, "BUTTON", "イメージ選択用のサムネイルを保存する", kCheck, 10, 64, 180, 10},
    {IDC_ENV_TRANSPARENT_ILLUST, "BUTTON", "イラスト挿入時はデフォルトで白を透明にする", kCheck, 10,
     78, 200, 10},
    {IDC_STATIC, "STATIC", "取り消しの回数", SS_LEFT | WS_VISIBLE, 10, 96, 60, 8},
    {IDC_ENV_UNDO, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 74,
     93, 30, 13},
    {IDC_ENV_UNDO_SPIN, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE, 104, 93, 9, 13},
    {IDC_STATIC, "STATIC", "デフォルトのフォルダ", SS_LEFT | WS_VISIBLE, 10, 114, 80, 8},
    {IDC_ENV_DEFAULT_FOLDER, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 10,
     125, 196, 13},
    {IDC_ENV_BROWSE, "BUTTON", "参照...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 210, 124, 40,
     15},
    {IDC_STATIC, "BUTTON", "印刷", BS_GROUPBOX | WS_VISIBLE, 4, 146, 252, 92},
    {IDC_ENV_PRINT_INVERT, "BUTTON", "イメージの印刷方法を変更する", kCheck, 10, 158, 180, 10},
    {IDC_ENV_PRINT_AS_BITMAP, "BUTTON", "ビットマップにして印刷する", kCheck, 10, 172, 180, 10},
    {IDC_ENV_PRINT_NORMAL, "BUTTON", "通常印刷",
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 22, 186, 60, 10},
    {IDC_ENV_PRINT_FINE, "BUTTON", "高精細印刷", BS_AUTORADIOBUTTON | WS_VISIBLE, 90, 186, 60, 10},
    {IDC_ENV_PRINT_INFO, "STATIC", "", SS_LEFT | WS_VISIBLE, 22, 200, 228, 34},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 150, 246, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 206, 246, 50, 14},
};

const DialogTemplate kDialog = {IDD_ENV_ETC, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "環境設定",  "ＭＳ Ｐゴシック",
                                9,           0,
                                0,           260,
                                266,         kItems};

// The bracketed words quote captions from kItems: the bitmap check box in the first text and the
// normal print radio in the third. If a caption changes, the text that names it has to change as
// well.
const StringResource kStrings[] = {
    {IDS_ENV_PRINT_NEEDS_BITMAP,
     "[ビットマップにして印刷する]にチェックが入っていない場合は､指定できません"},
    {IDS_ENV_PRINT_NORMAL_INFO, "標準的なパフォーマンスで印刷します"},
    {IDS_ENV_PRINT_FINE_INFO, "使用するメモリや印刷開始までの時間が大きくなりますが､"
                              "プリンタによっては[通常印刷]より綺麗に印刷できます"},
};

const DialogTemplateFile kTemplateFile({&RegisterEnvEtcDialogTemplate});

} // namespace

void RegisterEnvEtcDialogTemplate() {
    RegisterDialogTemplate(kDialog);
    RegisterStringTable(kStrings);
}
