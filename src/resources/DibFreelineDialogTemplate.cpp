/*
 * Describes, in constant tables, a popup dialog with a drawing area and three buttons plus a
 * pencil cursor drawn as SVG, and registers both from one function whose address is handed to a
 * static DialogTemplateFile object.
 */
#include "resources/DibFreelineDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

const DialogItemTemplate kItems[] = {
    {IDC_FREE_LINE_AREA, "VxDibArea", "", WS_VISIBLE, 7, 7, 180, 180},
    {IDOK, "BUTTON", "OK", kDefPush, 195, 7, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 195, 25, 50, 14},
    {IDC_FREE_LINE_EDIT, "BUTTON", "編集", kPush, 195, 55, 50, 14},
};

// The size leaves 7 units of margin at the right and bottom: the buttons end at 195 + 50 = 245 of
// 252, the area at 7 + 180 = 187 of 194.
const DialogTemplate kDialog = {IDD_DIB_FREE_LINE,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "自由曲線",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                252,
                                194,
                                kItems};

// A pencil writing toward the lower left, its tip the hot spot.
constexpr const char kPen[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
    "<path d='M2 30l2-7L22 5l5 5L9 28z' fill='white' stroke='black' stroke-width='1.5' "
    "stroke-linejoin='round'/>"
    "<path d='M2 30l2-7 5 5z' fill='black'/>"
    "<path d='M19 8l5 5' stroke='black' stroke-width='1.5'/></svg>";

// The hot spot (2, 30) is the point where the pencil's path starts, so it has to move with the
// drawing.
const CursorResource kPenCursor = {IDC_PEN_CURSOR, kPen, 2, 30};

const DialogTemplateFile kTemplateFile({&RegisterDibFreelineDialogTemplate});

} // namespace

void RegisterDibFreelineDialogTemplate() {
    RegisterDialogTemplate(kDialog);
    RegisterCursorResource(kPenCursor);
}
