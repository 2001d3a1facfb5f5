/*
 * Builds the page that holds a drawn graph, a drawn preview, a channel list and a reset button,
 * together with two SVG cursors for the graph's points, and registers them all in one call.
 */
#include "resources/DibToneCurvePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The graph and the preview are drawn by the page.
constexpr const char* kDrawn = "VxDibArea";

// The four labels take consecutive ids from IDC_TONE_LABEL_FIRST, 1879 to 1882, so those numbers
// must stay free for them. The combo box's height of 60 includes its dropped list, which is why
// 178 + 60 = 238 may exceed the page height of 198.
const DialogItemTemplate kItems[] = {
    {IDC_TONE_LABEL_FIRST, "STATIC", "明↑", kLabel, 7, 7, 20, 8},
    {IDC_TONE_LABEL_FIRST + 1, "STATIC", "明るさ", kLabel, 7, 82, 24, 8},
    {IDC_TONE_LABEL_FIRST + 2, "STATIC", "↓暗", kLabel, 7, 160, 20, 8},
    {IDC_TONE_GRAPH, kDrawn, "", WS_VISIBLE, 32, 7, 150, 164},
    {IDC_TONE_PREVIEW, kDrawn, "", WS_VISIBLE, 192, 7, 130, 100},
    {IDC_TONE_LABEL_FIRST + 3, "STATIC", "カラー", kLabel, 32, 180, 26, 8},
    {IDC_TONE_CHANNEL, "COMBOBOX", "", kDropList, 60, 178, 50, 60},
    {IDC_TONE_RESET, "BUTTON", "リセット", kPush, 124, 177, 58, 14},
};

const DialogTemplate kDialog = {IDD_DIB_TONE_CURVE,
                                WS_CHILD | WS_CAPTION,
                                "色調補正",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                330,
                                198,
                                kItems};

// Adjacent string literals join at compile time, so this shared opening tag and the path after it
// form one constant string.
#define VX_SVG_OPEN                                                                                \
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
// A point that moves every way: a cross of four arrows.
constexpr const char kInner[] = VX_SVG_OPEN
    "<path d='M16 2l4 5h-3v7h7v-3l5 5-5 5v-3h-7v7h3l-4 5-4-5h3v-7H8v3l-5-5 5-5v3h7V7h-3z' "
    "fill='white' stroke='black' stroke-width='1.2' stroke-linejoin='round'/></svg>";
// An end point that only moves up and down.
constexpr const char kEnd[] =
    VX_SVG_OPEN "<path d='M16 2l6 7h-4v14h4l-6 7-6-7h4V9h-4z' fill='white' stroke='black' "
                "stroke-width='1.2' stroke-linejoin='round'/></svg>";
#undef VX_SVG_OPEN

// Both drawings are symmetric about the middle of the 32 by 32 box, so (16, 16) puts the hot spot
// on the point being dragged.
const CursorResource kCursors[] = {
    {IDC_TONE_INNER_CURSOR, kInner, 16, 16},
    {IDC_TONE_END_CURSOR, kEnd, 16, 16},
};

const DialogTemplateFile kTemplateFile({&RegisterDibToneCurvePageTemplate});

} // namespace

void RegisterDibToneCurvePageTemplate() {
    RegisterDialogTemplate(kDialog);
    for (const CursorResource& cursor : kCursors) {
        RegisterCursorResource(cursor);
    }
}
