// The one frame of the two-template layer: it makes the view of every template when it is
// created and shows one at a time. The shown view carries the pane id and is laid out; the
// others have id 0 and stay hidden. Switching applies the shown template's menu, accelerators,
// help id and title.
#pragma once

#include "platform/ui/FrameWnd.h"

#include <memory>

class CMenu;
class CSDIDocTemplate;

class CSDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CSDIFrameWnd)

public:
    CSDIFrameWnd();
    ~CSDIFrameWnd() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Shows the view of the template whose view is of that class; nothing when no template has
    // one or it is shown already.
    void SwitchTemplateView(CRuntimeClass* pViewClass);
    void ApplyTemplateResources(CSDIDocTemplate* pTemplate);

private:
    // The menu of a template other than the frame's default one.
    std::unique_ptr<CMenu> m_pTemplateMenu;
};
