/*
 * Holds the align dialog's layout as constant tables: two sets of radio buttons, one for the
 * horizontal and one for the vertical position, the push buttons and a preview window. The item
 * table is tied to the dialog's frame data, and the register function passes the whole to the
 * dialog registry. A static object is given that function, so the template is announced by linking
 * this code in.
 */
#include "resources/ArrangeDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kVisible = WS_VISIBLE;
// WS_GROUP opens a new radio group that lasts until the next control with that style. It keeps a
// choice in one direction from clearing the other.
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | kVisible;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | kVisible;
// The preview paints itself, black frame included, so it is a window of its own class.
constexpr const char* kPreviewClass = "VxArrangePreview";

// The order matters: OK carries WS_GROUP and so closes the vertical radios' group.
const DialogItemTemplate kItems[] = {
    {IDC_ARRANGE_LEFT, "BUTTON", "左端", kFirstRadio, 10, 25, 27, 10},
    {IDC_ARRANGE_HCENTRE, "BUTTON", "中央", kRadio, 40, 25, 27, 10},
    {IDC_ARRANGE_RIGHT, "BUTTON", "右端", kRadio, 70, 25, 27, 10},
    {IDC_ARRANGE_HNONE, "BUTTON", "なし", kRadio, 100, 25, 27, 10},
    {IDC_ARRANGE_TOP, "BUTTON", "上端", kFirstRadio, 15, 60, 27, 10},
    {IDC_ARRANGE_VCENTRE, "BUTTON", "中央", kRadio, 15, 75, 27, 10},
    {IDC_ARRANGE_BOTTOM, "BUTTON", "下端", kRadio, 15, 90, 27, 10},
    {IDC_ARRANGE_VNONE, "BUTTON", "なし", kRadio, 15, 105, 27, 10},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | kVisible, 145, 10, 50, 18},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | kVisible, 145, 30, 50, 18},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP | kVisible, 145, 50, 50, 18},
    {IDC_STATIC, "BUTTON", "水平方向", BS_GROUPBOX | kVisible, 5, 10, 130, 30},
    {IDC_STATIC, "BUTTON", "垂直方向", BS_GROUPBOX | kVisible, 5, 45, 45, 75},
    {IDC_ARRANGE_PREVIEW, kPreviewClass, "", kVisible, 60, 50, 75, 70},
};

const DialogTemplate kDialog = {IDD_ARRANGE, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "",          "ＭＳ Ｐゴシック",
                                10,          0,
                                0,           202,
                                128,         kItems};

// Defined after kDialog, so the table is initialised before this object.
const DialogTemplateFile kTemplateFile({&RegisterArrangeDialogTemplate});

} // namespace

void RegisterArrangeDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
