/*
 * Describes the dialog for loading and deleting outline presets and hands it to the template
 * registry. Sixteen owner-drawn sample buttons in a grid of four by four sit beside a scroll bar,
 * a list of names and three command buttons. A local macro works out the id and place of each
 * sample from its index.
 */
#include "resources/LoadBorderDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// BS_PUSHBUTTON is zero, so the load button can add BS_DEFPUSHBUTTON to this without a clash.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kSample = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;

// Columns are 51 units apart and rows 43, which leaves gaps of 3 between samples of 48 by 40.
// Sample 6 gets id 2282 at x = 12 + 2 * 51 = 114 and y = 12 + 1 * 43 = 55.
#define VX_SAMPLE(i)                                                                               \
    {                                                                                              \
        IDC_BORDER_FIRST + (i), "BUTTON", "", kSample, 12 + ((i) % 4) * 51, 12 + ((i) / 4) * 43,   \
            48, 40                                                                                 \
    }

// The scroll bar lacks WS_VISIBLE and so starts hidden. The button labelled OK is IDC_BORDER_LOAD,
// while id 1 belongs to the one labelled as cancel, so a handler must go by the ids and not by the
// captions.
const DialogItemTemplate kItems[] = {
    // Painted by the dialog under the samples: light while a preset is chosen.
    {IDC_BORDER_FRAME, "VxBorderFrame", "", WS_VISIBLE, 7, 7, 211, 179},
    VX_SAMPLE(0),
    VX_SAMPLE(1),
    VX_SAMPLE(2),
    VX_SAMPLE(3),
    VX_SAMPLE(4),
    VX_SAMPLE(5),
    VX_SAMPLE(6),
    VX_SAMPLE(7),
    VX_SAMPLE(8),
    VX_SAMPLE(9),
    VX_SAMPLE(10),
    VX_SAMPLE(11),
    VX_SAMPLE(12),
    VX_SAMPLE(13),
    VX_SAMPLE(14),
    VX_SAMPLE(15),
    {IDC_BORDER_SCROLL, "SCROLLBAR", "", SBS_VERT, 220, 7, 10, 179},
    {IDC_BORDER_NAMES, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
     236, 7, 60, 118},
    {IDC_BORDER_LOAD, "BUTTON", "OK", kButton | BS_DEFPUSHBUTTON, 236, 134, 60, 14},
    {IDC_BORDER_DELETE, "BUTTON", "削除(&D)", kButton, 236, 152, 60, 14},
    {IDC_BORDER_CLOSE, "BUTTON", "キャンセル(&C)", kButton, 236, 172, 60, 14},
};

#undef VX_SAMPLE

const DialogTemplate kDialog = {IDD_LOAD_BORDER,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                "フチ取り読み込み・削除",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                303,
                                193,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterLoadBorderDialogTemplate});

} // namespace

void RegisterLoadBorderDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
