#include "resources/EditingResources.h"

#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"

namespace {

#define VX_SVG_OPEN                                                                                \
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
#define VX_SVG_CLOSE "</svg>"
// A black shape with a white rim reads on any background.
#define VX_RIM "stroke='white' stroke-width='1.2' stroke-linejoin='round'"

// An open hand and a closed one: the hand tool idle and dragging.
constexpr const char kHand[] = VX_SVG_OPEN
    "<path d='M9 15V8a1.5 1.5 0 0 1 3 0v6V5a1.5 1.5 0 0 1 3 0v9V6a1.5 1.5 0 0 1 3 "
    "0v8V9a1.5 1.5 0 0 1 3 0v10c0 4-3 7-7 7h-1c-3 0-5-2-6-4l-3-5a1.5 1.5 0 0 1 2.6-1.5z' "
    "fill='black' " VX_RIM "/>" VX_SVG_CLOSE;
constexpr const char kHandDrag[] =
    VX_SVG_OPEN "<path d='M9 14v-2a1.5 1.5 0 0 1 3 0v1-2a1.5 1.5 0 0 1 3 0v2-2a1.5 1.5 0 0 1 3 "
                "0v2-1a1.5 1.5 0 0 1 3 0v7c0 4-3 7-7 7h-1c-3 0-5-2-6-4l-1-4a2 2 0 0 1 3-2z' "
                "fill='black' " VX_RIM "/>" VX_SVG_CLOSE;
// A magnifier with a plus or a minus.
constexpr const char kZoomIn[] =
    VX_SVG_OPEN "<circle cx='12' cy='12' r='8' fill='white' stroke='black' stroke-width='2'/>"
                "<path d='M18 18l9 9' stroke='black' stroke-width='3'/>"
                "<path d='M8 12h8M12 8v8' stroke='black' stroke-width='2'/>" VX_SVG_CLOSE;
constexpr const char kZoomOut[] =
    VX_SVG_OPEN "<circle cx='12' cy='12' r='8' fill='white' stroke='black' stroke-width='2'/>"
                "<path d='M18 18l9 9' stroke='black' stroke-width='3'/>"
                "<path d='M8 12h8' stroke='black' stroke-width='2'/>" VX_SVG_CLOSE;
// An arrow with a small cell grid: picking table cells.
constexpr const char kFineSelect[] = VX_SVG_OPEN
    "<path d='M2 2v18l5-5 4 8 3-1-4-8h7z' fill='black' " VX_RIM "/>"
    "<path d='M18 18h12v12H18zM24 18v12M18 24h12' fill='white' stroke='black'/>" VX_SVG_CLOSE;
// The arrow with a plus (copy) or with a four-way cross (move).
constexpr const char kCopyDrag[] =
    VX_SVG_OPEN "<path d='M2 2v18l5-5 4 8 3-1-4-8h7z' fill='black' " VX_RIM "/>"
                "<rect x='18' y='18' width='12' height='12' fill='white' stroke='black'/>"
                "<path d='M24 20v8M20 24h8' stroke='black' stroke-width='2'/>" VX_SVG_CLOSE;
constexpr const char kMove[] = VX_SVG_OPEN
    "<path d='M2 2v18l5-5 4 8 3-1-4-8h7z' fill='black' " VX_RIM "/>"
    "<path d='M24 17l3 3h-2v3h3v-2l3 3-3 3v-2h-3v3h2l-3 3-3-3h2v-3h-3v2l-3-3 3-3v2h3v-3h-2z' "
    "fill='black' stroke='white' stroke-width='0.6'/>" VX_SVG_CLOSE;
// A thin cross with a small frame: drawing a new part.
constexpr const char kCreate[] = VX_SVG_OPEN
    "<path d='M16 2v28M2 16h28' stroke='white' stroke-width='3'/>"
    "<path d='M16 2v28M2 16h28' stroke='black' stroke-width='1'/>"
    "<rect x='19' y='19' width='9' height='7' fill='none' stroke='black'/>" VX_SVG_CLOSE;
// A circular arrow: turning a part.
constexpr const char kRotate[] =
    VX_SVG_OPEN "<path d='M24 16a8 8 0 1 1-3-6.2' fill='none' stroke='white' stroke-width='5'/>"
                "<path d='M24 16a8 8 0 1 1-3-6.2' fill='none' stroke='black' stroke-width='2.5'/>"
                "<path d='M17 4l8 2-3 7z' fill='black' " VX_RIM "/>" VX_SVG_CLOSE;
// A diamond: the part's adjustment handle.
constexpr const char kExtraHandle[] =
    VX_SVG_OPEN "<path d='M16 6l10 10-10 10L6 16z' fill='black' " VX_RIM "/>"
                "<circle cx='16' cy='16' r='2' fill='white'/>" VX_SVG_CLOSE;

#undef VX_SVG_OPEN
#undef VX_SVG_CLOSE
#undef VX_RIM

const CursorResource kCursors[] = {
    {IDC_VX_HAND_DRAG, kHandDrag, 15, 16},
    {IDC_VX_HAND, kHand, 15, 16},
    {IDC_VX_ZOOM_IN, kZoomIn, 12, 12},
    {IDC_VX_FINE_SELECT, kFineSelect, 2, 2},
    {IDC_VX_COPY_DRAG, kCopyDrag, 2, 2},
    {IDC_VX_MOVE, kMove, 2, 2},
    {IDC_VX_CREATE, kCreate, 16, 16},
    {IDC_VX_ROTATE, kRotate, 16, 16},
    {IDC_VX_EXTRA_HANDLE, kExtraHandle, 16, 16},
    {IDC_VX_ZOOM_OUT, kZoomOut, 12, 12},
};

// The context menus: the parts menu (the view appends the selection's items) and the menu of a
// table whose cells are being edited.
const MenuResource kPartsMenu[] = {
    {MF_POPUP, 0, "パーツ"},
    {MF_STRING, 32876, "削除(&D)"},
    {MF_STRING, 57635, "切り取り(&T)"},
    {MF_STRING, 57634, "コピー(&C)"},
    {MF_STRING, 57637, "貼り付け(&P)"},
    {MFR_END, 0, nullptr},
};
const MenuResource kTableCellMenu[] = {
    {MF_POPUP, 0, "セル"},
    {MF_STRING, 33011, "セルの結合"},
    {MF_STRING, 33023, "セルの結合解除"},
    {MF_STRING, 33031, "罫線編集終了"},
    {MF_STRING, 32871, "プロパティ..."},
    {MFR_END, 0, nullptr},
};

} // namespace

void RegisterEditingResources() {
    for (const CursorResource& cursor : kCursors) {
        RegisterCursorResource(cursor);
    }
    RegisterMenuResource(IDR_VX_PARTS_MENU, kPartsMenu);
    RegisterMenuResource(IDR_VX_TABLE_CELL_MENU, kTableCellMenu);
}
