/*
 * Describes two modal dialogs, one to pick a scanning source and one to set mode and resolution,
 * and registers both in a single call. The lists and the device label are empty here and get their
 * contents at run time.
 */
#include "resources/ScannerDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// LBS_NOTIFY makes the list report selection changes and double clicks to the dialog; without it
// the dialog would hear neither.
const DialogItemTemplate kSourceItems[] = {
    {IDC_STATIC, "STATIC", "ソース:", kLabel, 7, 7, 150, 8},
    {IDC_SCAN_SOURCES, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
     7, 18, 150, 70},
    {IDOK, "BUTTON", "選択", kDefPush, 165, 18, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 165, 36, 50, 14},
};

const DialogTemplate kSourceDialog = {IDD_SCAN_SOURCE,
                                      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "ソースの選択",
                                      "ＭＳ Ｐゴシック",
                                      9,
                                      0,
                                      0,
                                      222,
                                      95,
                                      kSourceItems};

// The combo heights include the dropped list, so they may exceed the dialog: the resolution list
// reaches 40 + 100 = 140 in a dialog 62 high.
const DialogItemTemplate kScanItems[] = {
    {IDC_SCAN_DEVICE, "STATIC", "", kLabel, 7, 7, 150, 8},
    {IDC_STATIC, "STATIC", "読み取りモード", kLabel, 7, 24, 56, 8},
    {IDC_SCAN_MODE, "COMBOBOX", "", kDropList, 66, 22, 91, 80},
    {IDC_STATIC, "STATIC", "解像度 (dpi)", kLabel, 7, 42, 56, 8},
    {IDC_SCAN_RESOLUTION, "COMBOBOX", "", kDropList, 66, 40, 91, 100},
    {IDOK, "BUTTON", "取り込み", kDefPush, 165, 20, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 165, 38, 50, 14},
};

const DialogTemplate kScanDialog = {IDD_SCAN,   DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "スキャナ", "ＭＳ Ｐゴシック",
                                    9,          0,
                                    0,          222,
                                    62,         kScanItems};

// Must stay below both templates, which are then initialised first.
const DialogTemplateFile kTemplateFile({&RegisterScannerDialogTemplates});

} // namespace

// A further scanner dialog needs its own call here, since the single address in kTemplateFile
// covers whatever this function registers.
void RegisterScannerDialogTemplates() {
    RegisterDialogTemplate(kSourceDialog);
    RegisterDialogTemplate(kScanDialog);
}
