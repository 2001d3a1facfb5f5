#include "view/VxTool.h"

#include "engine/VxEventDefine.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/Wnd.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"

// The scroll is a distance, so it is converted as a size: a point conversion would add the
// view's origin to it.
void CVxTool::OnKeyDown(CVxPartsList* /*page*/, UINT virtualKey, UINT /*repeatCount*/,
                        UINT /*keyFlags*/) {
    EditingViewSite* view = toolSet != nullptr ? toolSet->GetView() : nullptr;
    if (view == nullptr) {
        return;
    }
    const POINT before = view->GetScrollPosition();
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (virtualKey) {
    case VK_ESCAPE:
        EndTool(toolSet->pendingSwitch, nullptr, 1);
        break;
    case VK_PRIOR:
        view->ScrollLine(ctrl ? WM_HSCROLL : WM_VSCROLL, ctrl ? SB_LINELEFT : SB_LINEUP);
        break;
    case VK_NEXT:
        view->ScrollLine(ctrl ? WM_HSCROLL : WM_VSCROLL, ctrl ? SB_LINERIGHT : SB_LINEDOWN);
        break;
    default:
        break;
    }
    const POINT after = view->GetScrollPosition();
    if ((before.x != after.x || before.y != after.y) && env != nullptr) {
        DPoint shift{static_cast<double>(before.x - after.x),
                     static_cast<double>(before.y - after.y)};
        env->DeviceToLogicalSize(shift);
        lastPoint.x += shift.x;
        lastPoint.y += shift.y;
    }
}

int CVxTool::EndTool(int /*deletePart*/, CVxPartsList* /*page*/, int /*requestSwitch*/) {
    part = nullptr;
    handle = 0;
    state = 0;
    return 0;
}
