/*
 * Describes dialog 7's neighbour in the sheet with a drawn shape grid on the left and a drawn
 * preview on the right, above four percentage edits for width, height and the two offsets.
 * Registering it also registers the shape icons and the sheet view resources, so one call brings
 * in what the page draws with.
 */
#include "resources/DibFramePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"
#include "resources/FrameShapeIcons.h"
#include "resources/SheetViewResources.h"

namespace {

using namespace dialog_styles;

// The grid and the preview are drawn by the page.
constexpr const char* kDrawn = "VxDibArea";

// The four edits have no up-downs, so values are typed. Captions use IDC_STATIC because nothing
// needs to look them up. The buttons line up with the areas above: the free line button ends at
// 178 like the grid, and reset at 353 like the preview.
const DialogItemTemplate kItems[] = {
    {IDC_FRAME_GRID, kDrawn, "", WS_VISIBLE, 7, 7, 171, 164},
    {IDC_FRAME_FREE_LINE, "BUTTON", "自由曲線で指定", kPush, 100, 176, 78, 14},
    {IDC_FRAME_PREVIEW, kDrawn, "", WS_VISIBLE, 190, 7, 163, 164},
    {IDC_STATIC, "STATIC", "幅", kLabel, 190, 178, 16, 8},
    {IDC_FRAME_WIDTH, "EDIT", "", kEdit, 208, 176, 26, 13},
    {IDC_STATIC, "STATIC", "%", kLabel, 236, 178, 10, 8},
    {IDC_STATIC, "STATIC", "高さ", kLabel, 248, 178, 18, 8},
    {IDC_FRAME_HEIGHT, "EDIT", "", kEdit, 268, 176, 26, 13},
    {IDC_STATIC, "STATIC", "%", kLabel, 296, 178, 10, 8},
    {IDC_STATIC, "STATIC", "横", kLabel, 190, 194, 16, 8},
    {IDC_FRAME_OFFSET_X, "EDIT", "", kEdit, 208, 192, 26, 13},
    {IDC_STATIC, "STATIC", "%", kLabel, 236, 194, 10, 8},
    {IDC_STATIC, "STATIC", "縦", kLabel, 248, 194, 18, 8},
    {IDC_FRAME_OFFSET_Y, "EDIT", "", kEdit, 268, 192, 26, 13},
    {IDC_STATIC, "STATIC", "%", kLabel, 296, 194, 10, 8},
    {IDC_FRAME_RESET, "BUTTON", "リセット", kPush, 310, 176, 43, 14},
};

const DialogTemplate kDialog = {
    IDD_DIB_FRAME, WS_CHILD | WS_CAPTION, " 型抜き ", "ＭＳ Ｐゴシック", 9, 0, 0, 360, 212, kItems};

// Stands after kDialog, since statics in a file are built in written order.
const DialogTemplateFile kTemplateFile({&RegisterDibFramePageTemplate});

} // namespace

void RegisterDibFramePageTemplate() {
    RegisterDialogTemplate(kDialog);
    RegisterFrameShapeIcons();
    // The move cursor is the label drag's.
    RegisterSheetViewResources();
}
