#include "view/VxTool.h"

#include "engine/VxEventDefine.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/Wnd.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"

// A page scrolled during a drag takes the drag's outline with it, so the tool's points stay where
// they are on the page: the next move takes the outline away where it went.
void CVxTool::OnKeyDown(CVxPartsList* /*page*/, UINT virtualKey, UINT /*repeatCount*/,
                        UINT /*keyFlags*/) {
    EditingViewSite* view = toolSet != nullptr ? toolSet->GetView() : nullptr;
    if (view == nullptr) {
        return;
    }
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (virtualKey) {
    case VK_ESCAPE:
        EndTool(toolSet->pendingSwitch, nullptr, 1);
        break;
    case VK_PRIOR:
        view->ScrollLine(ctrl ? WM_HSCROLL : WM_VSCROLL, ctrl ? SB_LINELEFT : SB_LINEUP);
        view->PaintScrolled();
        break;
    case VK_NEXT:
        view->ScrollLine(ctrl ? WM_HSCROLL : WM_VSCROLL, ctrl ? SB_LINERIGHT : SB_LINEDOWN);
        view->PaintScrolled();
        break;
    default:
        break;
    }
}

int CVxTool::EndTool(int /*deletePart*/, CVxPartsList* /*page*/, int /*requestSwitch*/) {
    part = nullptr;
    handle = 0;
    state = 0;
    return 0;
}
