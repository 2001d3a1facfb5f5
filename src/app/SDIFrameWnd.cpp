/*
 * Makes a view for each CSDIDocTemplate when the frame's client is created, then swaps them by
 * changing control ids and visibility. The active view is the only record of which template is
 * shown, so a switch starts from it and ends by setting it. Each switch also applies the
 * template's resources before the layout is done again.
 */
#include "app/SDIFrameWnd.h"

#include "app/SDIDocTemplate.h"
#include "app/SDIWinApp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"

IMPLEMENT_DYNCREATE(CSDIFrameWnd, CFrameWnd)

namespace {

CSDIWinApp* SDIApp() {
    return dynamic_cast<CSDIWinApp*>(AfxGetApp());
}

} // namespace

CSDIFrameWnd::CSDIFrameWnd() = default;
CSDIFrameWnd::~CSDIFrameWnd() = default;

BOOL CSDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    CSDIWinApp* app = SDIApp();
    if (!app || !pContext) {
        return TRUE;
    }
    for (int i = 0; i < app->GetDocTemplateCount(); ++i) {
        auto* t = dynamic_cast<CSDIDocTemplate*>(app->GetDocTemplate(i));
        if (!t) {
            continue;
        }
        pContext->m_pNewViewClass = t->m_pViewClass;
        auto* view = dynamic_cast<CView*>(CreateView(pContext, AFX_IDW_PANE_FIRST));
        // Null when the view could not be made; the search by view class then passes this template
        // over.
        t->m_pView = view;
        if (view) {
            // Not laid out and not shown until it is switched in.
            view->SetDlgCtrlID(0);
            view->ShowWindow(SW_HIDE);
        }
    }
    // With no active view the switch below finds no current template, so it cannot return early as
    // if the first view were shown already.
    SetActiveView(nullptr);
    if (CSDIDocTemplate* first = app->GetFirstTemplate()) {
        SwitchTemplateView(first->m_pViewClass);
    }
    return TRUE;
}

void CSDIFrameWnd::SwitchTemplateView(CRuntimeClass* pViewClass) {
    CSDIWinApp* app = SDIApp();
    if (!app) {
        return;
    }
    // A template found by either search has a view, so the m_pView uses below need no null check.
    CSDIDocTemplate* shown = app->FindTemplateByViewClass(pViewClass);
    CSDIDocTemplate* current = app->FindTemplateByView(GetActiveView());
    if (!shown || shown == current) {
        return;
    }
    if (current) {
        // The old view gives up the pane id before the new one takes it, so two views never hold
        // it together.
        current->m_pView->SetDlgCtrlID(0);
        current->m_pView->ShowWindow(SW_HIDE);
    }
    shown->m_pView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    shown->m_pView->ShowWindow(SW_SHOW);
    ApplyTemplateResources(shown);
    SetActiveView(shown->m_pView);
    RecalcLayout();
}

void CSDIFrameWnd::ApplyTemplateResources(CSDIDocTemplate* pTemplate) {
    if (!pTemplate) {
        return;
    }
    auto menu = std::make_unique<CMenu>();
    if (menu->LoadMenu(pTemplate->m_nIDResource)) {
        // The frame gets the new menu before the assignment destroys the old one, so it never
        // shows a destroyed menu.
        SetMenu(menu.get());
        m_pTemplateMenu = std::move(menu);
    } else {
        SetMenu(CMenu::FromHandle(m_hMenuDefault));
        m_pTemplateMenu.reset();
    }
    if (!LoadAccelTable(pTemplate->m_nIDResource)) {
        CSDIWinApp* app = SDIApp();
        // A template without its own accelerators uses the first template's.
        if (CSDIDocTemplate* first = app ? app->GetFirstTemplate() : nullptr) {
            LoadAccelTable(first->m_nIDResource);
        }
    }
    m_nIDHelp = pTemplate->m_nIDResource;
    CString title;
    if (pTemplate->GetDocString(title, CDocTemplate::windowTitle)) {
        SetTitle(title);
    }
    OnUpdateFrameTitle(TRUE);
}
