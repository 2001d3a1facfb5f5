/*
 * Supplies the two mouse cursors of a label drag and the sheet view's context menu, and registers
 * them under their ids. The cursors are SVG texts joined from shared pieces at compile time; the
 * menu is a flat list nested by order.
 */
#include "resources/SheetViewResources.h"

#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"

namespace {

#define VX_SVG_OPEN                                                                                \
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
#define VX_SVG_CLOSE "</svg>"
#define VX_ARROW                                                                                   \
    "<path d='M2 2v18l5-5 4 8 3-1-4-8h7z' fill='black' stroke='white' stroke-width='1.2' "         \
    "stroke-linejoin='round'/>"
// A label card under the arrow: with a plus it is copied, with an arrow it is moved.
#define VX_LABEL "<rect x='15' y='17' width='15' height='11' rx='2' fill='white' stroke='black'/>"

constexpr const char kLabelCopy[] = VX_SVG_OPEN VX_ARROW VX_LABEL
    "<path d='M22.5 19.5v6M19.5 22.5h6' stroke='black' stroke-width='2'/>" VX_SVG_CLOSE;
constexpr const char kLabelMove[] =
    VX_SVG_OPEN VX_ARROW VX_LABEL "<path d='M18 22.5h7M22.5 20l3 2.5-3 2.5' fill='none' "
                                  "stroke='black' stroke-width='1.5'/>" VX_SVG_CLOSE;

#undef VX_SVG_OPEN
#undef VX_SVG_CLOSE
#undef VX_ARROW
#undef VX_LABEL

// The pair 2, 2 is the arrow's tip, the point M2 2 where VX_ARROW starts; if one moves, the other
// must follow.
const CursorResource kCursors[] = {
    {IDC_VX_LABEL_COPY, kLabelCopy, 2, 2},
    {IDC_VX_LABEL_MOVE, kLabelMove, 2, 2},
};

// The numbers are the shell's command ids, such as 32879 for ID_VIEW_LAYOUT, and must stay equal
// to them.
const MenuResource kSheetMenu[] = {
    {MF_POPUP, 0, "シート"},
    {MF_STRING, 32879, "レイアウト表示(&L)\tCtrl+L"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 33043, "シートの追加(&A)..."},
    {MF_STRING, 33044, "シートの削除(&D)..."},
    {MF_STRING, 33045, "シートのコピー(&C)..."},
    {MFR_END, 0, nullptr},
};

} // namespace

void RegisterSheetViewResources() {
    for (const CursorResource& cursor : kCursors) {
        RegisterCursorResource(cursor);
    }
    RegisterMenuResource(IDR_VX_SHEET_MENU, kSheetMenu);
}
