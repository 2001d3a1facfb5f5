/*
 * Holds the application shell's menu bar, shortcuts, texts and two small dialogs, and registers
 * them together with the resources of the hot bar and the tool bar. The menu is a flat list nested
 * by order alone: MF_POPUP opens a submenu and the next unmatched MFR_END closes it, so the 環境設定
 * popup ends before the ファイル popup that holds it. A menu entry and a shortcut meet in the command
 * id they share; the key named after the tab in a menu text is only a label. A change of shortcut
 * therefore touches both tables.
 */
#include "resources/ShellResources.h"

#include "platform/base/StringTable.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/HotBarResources.h"
#include "resources/ShellIds.h"
#include "resources/ToolBarResources.h"

namespace {

// The block editor's menu bar. Items whose command has no handler yet show greyed.
const MenuResource kMainMenu[] = {
    {MF_POPUP, 0, "ファイル(&F)"},
    {MF_STRING, ID_FILE_NEW, "新規作成(&N)\tCtrl+N"},
    {MF_STRING, ID_FILE_OPEN, "開く(&O)...\tCtrl+O"},
    {MF_STRING, ID_FILE_SAMPLE, "サンプルを開く(&M)..."},
    {MF_STRING, ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"},
    {MF_STRING, ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, "印刷(&P)...\tCtrl+P"},
    {MF_STRING, ID_FILE_PRINT_SETUP_SHELL, "プリンタの設定(&R)..."},
    {MF_STRING, ID_PAPER_CHANGE, "用紙の設定(&U)..."},
    {MF_POPUP, 0, "環境設定(&E)"},
    {MF_STRING, ID_ENVIRONMENT, "環境設定(&E)..."},
    {MF_STRING, ID_TWAIN_SOURCE, "TWAIN設定(&T)..."},
    {MFR_END, 0, nullptr},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "最近使ったファイル"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "終了(&X)"},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "編集(&E)"},
    {MF_STRING, 57643, "元に戻す(&U)\tCtrl+Z"},
    {MF_STRING, 57644, "やり直す(&R)\tCtrl+Y"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 57635, "切り取り(&T)\tCtrl+X"},
    {MF_STRING, 57634, "コピー(&C)\tCtrl+C"},
    {MF_STRING, 57637, "貼り付け(&P)\tCtrl+V"},
    {MF_STRING, 32876, "削除(&D)\tDelete"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32801, "全てを選択(&A)\tCtrl+A"},
    {MF_STRING, 32802, "選択解除(&N)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32791, "再表示(&R)\tCtrl+R"},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "配置(&A)"},
    {MF_STRING, 32843, "最前面へ(&T)"},
    {MF_STRING, 32844, "前面へ(&F)"},
    {MF_STRING, 32845, "背面へ(&B)"},
    {MF_STRING, 32846, "最背面へ(&G)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32847, "左右反転(&H)"},
    {MF_STRING, 32848, "上下反転(&V)"},
    {MF_STRING, 32849, "右 90度(&R)"},
    {MF_STRING, 32850, "左 90度(&L)"},
    {MF_STRING, 32851, "任意回転&A)"},
    {MF_STRING, 32852, "回転の解除(&N)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32853, "左右中央(&Y)"},
    {MF_STRING, 32854, "上下中央(&T)"},
    {MF_STRING, 32855, "水平等間隔(&H)"},
    {MF_STRING, 32856, "垂直等間隔(&V)"},
    {MF_STRING, 32857, "位置合わせ(&P)..."},
    {MF_STRING, 32858, "ブロック合わせ(&B)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32859, "ロック(&L)\tCtrl+L"},
    {MF_STRING, 32860, "ロック解除(&F)"},
    {MF_STRING, 32861, "グループ化(&G)\tCtrl+G"},
    {MF_STRING, 32862, "グループ化を解除(&X)"},
    {MF_STRING, 32863, "標準の比率に戻す"},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "図形(&O)"},
    {MF_STRING, 32803, "ブロック編集"},
    {MF_STRING, 33231, "ハンドツール"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32806, "直線"},
    {MF_STRING, 32807, "四角形"},
    {MF_STRING, 32808, "角丸四角形"},
    {MF_STRING, 32809, "多角形"},
    {MF_STRING, 32810, "円形"},
    {MF_STRING, 32811, "扇形"},
    {MF_STRING, 32812, "弓形"},
    {MF_STRING, 32813, "円弧"},
    {MF_STRING, 32814, "連続直線"},
    {MF_STRING, 32815, "自由線"},
    {MF_STRING, 32816, "ベジェ曲線"},
    {MF_STRING, 32817, "レイアウトBOX"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32994, "表罫線(&G)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32910, "図形の設定"},
    {MF_STRING, 32885, "アーチ"},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "表示(&V)"},
    {MF_STRING, ID_VIEW_LAYOUT, "レイアウト表示(&L)\tCtrl+Q"},
    {MF_STRING, ID_VIEW_SHEET, "シート表示(&S)\tCtrl+W"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32877, "拡大して表示"},
    {MF_STRING, 32878, "縮小して表示"},
    {MF_POPUP, 0, "表示倍率(&Z)"},
    {MF_STRING, 32780, "25%"},
    {MF_STRING, 32781, "50%"},
    {MF_STRING, 32782, "75%"},
    {MF_STRING, 32783, "100%"},
    {MF_STRING, 32784, "150%"},
    {MF_STRING, 32785, "200%"},
    {MF_STRING, 32786, "300%"},
    {MF_STRING, 32787, "400%"},
    {MFR_END, 0, nullptr},
    {MF_STRING, 32788, "幅で調整(&W)"},
    {MF_STRING, 32789, "高さで調整(&H)"},
    {MF_STRING, 32790, "全体表示(&A)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_RULER_CENTRE, "目盛りの基準を用紙中央に設定(&C)"},
    {MF_STRING, ID_VIEW_OBJECT_LIST, "オブジェクトリスト(&O)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32831, "ガイドライン表示"},
    {MF_STRING, 32832, "ガイドバーに吸着(&L)"},
    {MF_STRING, 33056, "ガイドバー消去(&D)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32797, "グリッド表示"},
    {MF_STRING, 32798, "グリッドに吸着(&K)"},
    {MF_STRING, 32799, "グリッド設定(&G)"},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "シート(&S)"},
    {MF_STRING, ID_SHEET_ADD, "シートの追加(&A)..."},
    {MF_STRING, ID_SHEET_COPY, "シートのコピー(&C)..."},
    {MF_STRING, ID_SHEET_DELETE, "シートの削除(&D)"},
    {MF_STRING, ID_SHEET_MOVE, "シートの移動(&M)..."},
    {MF_STRING, ID_SHEET_RENAME, "シート名の変更(&R)..."},
    {MFR_END, 0, nullptr},
    {MF_POPUP, 0, "ヘルプ(&H)"},
    {MF_STRING, ID_SHOW_MANUAL, "マニュアルを見る(&M)"},
    {MF_STRING, ID_MAKER_WEB_PAGE, "HALVEK ホームページ(&W)"},
    {MFR_END, 0, nullptr},
};

// FVIRTKEY makes 'N' a key code instead of a character, so Caps Lock does not affect the match.
// The modifiers must match exactly: Delete alone sends 32876, the menu's delete, while
// Shift+Delete sends 57635, its cut. Undo, cut, copy and paste each have a second key pair that
// sends the same id as the first. Ctrl+L sends ID_LOCK_KEY and not the 32859 of the menu's lock
// entry, because the key's meaning depends on the view. Alt+Enter and Escape send commands that
// kMainMenu does not list.
const ACCEL kMainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},   {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', 57643},          {FVIRTKEY | FALT, VK_BACK, 57643},
    {FVIRTKEY | FCONTROL, 'Y', 57644},          {FVIRTKEY | FCONTROL, 'X', 57635},
    {FVIRTKEY | FSHIFT, VK_DELETE, 57635},      {FVIRTKEY | FCONTROL, 'C', 57634},
    {FVIRTKEY | FCONTROL, VK_INSERT, 57634},    {FVIRTKEY | FCONTROL, 'V', 57637},
    {FVIRTKEY | FSHIFT, VK_INSERT, 57637},      {FVIRTKEY, VK_DELETE, 32876},
    {FVIRTKEY | FCONTROL, 'A', 32801},          {FVIRTKEY | FCONTROL, 'R', 32791},
    {FVIRTKEY | FCONTROL, 'G', 32861},          {FVIRTKEY | FCONTROL, 'L', ID_LOCK_KEY},
    {FVIRTKEY | FALT, VK_RETURN, 32871},        {FVIRTKEY, VK_ESCAPE, 32768},
    {FVIRTKEY | FCONTROL, 'Q', ID_VIEW_LAYOUT}, {FVIRTKEY | FCONTROL, 'W', ID_VIEW_SHEET},
};

// The IDR_MAINFRAME entry packs seven fields split by line feeds, in the order MFC uses for a
// document template: window title, document name, name of a new file, filter text, extension,
// registry type and type name. They are told apart by position, so the second field keeps its line
// feed although it has no text; without it .zn5 would slip from fifth place to fourth.
const StringResource kStrings[] = {
    {IDR_MAINFRAME, "Vexarin\n\nVexarin\nゼルナー５ヴァントラ形式(*.zn5)\n.zn5\n"
                    "MorvikanZelnar5V.Document\nゼルナー５ヴァントラ ドキュメント"},
    {IDS_APP_TITLE, "Vexarin"},
    {IDS_MANUAL_FILE, "ユーザーズガイド.html"},
    {IDS_MANUAL_FAILED, "ユーザーズガイドを開けませんでした。"},
    {IDS_TEXT_BAR_TITLE, "文字"},
    {IDS_EDIT_BAR_TITLE, "編集"},
    {IDS_BROWSER_FAILED, "ブラウザプログラムの起動ができませんでした。"},
    {IDS_SYSTEM_FORM_FILE, "Zelnar5V.SFT"},
    {IDS_USER_FORM_FILE, "USER.SFT"},
    {IDS_FORMS_UNREADABLE, "用紙情報が読み込めませんでした。"},
    {IDS_WEB_FORM_FILE, "WEB.SFT"},
    {IDS_DEFAULT_FORM_FILE, "DEFAULT.SFT"},
    {IDS_PICTURE_IMPORT_FAILED, "イメージの取り込みに失敗しました。"},
    {IDS_NEEDS_16BIT_COLOUR,
     "このアプリケーションを動作させるには､\n16ビットカラー以上の環境が必要です。"},
    {IDS_OPEN_CAPTION, "開く"},
    {IDS_OPEN_SAMPLE_CAPTION, "サンプルを開く"},
    // Status bar panes: the width text sets each pane's width.
    {ID_INDICATOR_FORMS, "                                                   "},
    {ID_INDICATOR_SPARE, "                                                   "},
    {ID_INDICATOR_POSITION, "                 "},
    {ID_INDICATOR_ZOOM, "                 "},
    {ID_INDICATOR_KANA, "カナ"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

// The opening dialog: a new design, a saved one, or the end of the run. The buttons carry
// their commands' names until the layer has picture buttons for them.
const DialogItemTemplate kOpeningItems[] = {
    {IDC_OPEN_NEW, "BUTTON", "新規作成(&N)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 8, 8, 70,
     54},
    {IDC_OPEN_FILE, "BUTTON", "開く(&O)...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 84, 8, 70,
     54},
    {IDC_OPEN_EXIT, "BUTTON", "終了(&X)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 160, 8, 70, 54},
};
// Sized to its buttons: each is 70 wide with a gap of 6, so they run from 8 to 78, 84 to 154 and
// 160 to 230, and the width of 238 leaves a margin of 8 on the right as on the left. The close box
// and Escape send IDCANCEL, an id that none of the three buttons carries.
const DialogTemplate kOpeningDialog = {
    IDD_OPENING, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    "Vexarin",   "ＭＳ Ｐゴシック",
    9,           0,
    0,           238,
    70,          kOpeningItems};

// The message line has its own id instead of IDC_STATIC, so that code can find it and set its
// text.
const DialogItemTemplate kWaitItems[] = {
    {IDC_WAIT_MESSAGE, "STATIC", "", SS_CENTER | WS_VISIBLE, 7, 14, 146, 10},
};
// Without WS_SYSMENU and without a button the user has no close box or command to end it, so the
// code that shows the dialog has to take it down.
const DialogTemplate kWaitDialog = {IDD_WAIT,
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                    "しばらくおまちください",
                                    "ＭＳ Ｐゴシック",
                                    9,
                                    0,
                                    0,
                                    160,
                                    38,
                                    kWaitItems};

} // namespace

// Passes each table to the registry of its kind. These two dialogs are not handed to a
// DialogTemplateFile object as the page templates are, so they are missing until this call has
// run.
void RegisterShellResources() {
    RegisterDialogTemplate(kOpeningDialog);
    RegisterDialogTemplate(kWaitDialog);
    RegisterHotBarResources();
    RegisterToolBarResources();
    RegisterStringTable(kStrings);
    // IDR_MAINFRAME names the menu, the shortcut table and the document strings alike; each kind
    // is registered through its own function.
    RegisterMenuResource(IDR_MAINFRAME, kMainMenu);
    RegisterAcceleratorResource(IDR_MAINFRAME, kMainAccelerators);
}
