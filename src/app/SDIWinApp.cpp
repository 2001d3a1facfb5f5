/*
 * Searches the application's templates in order for the one behind a view or a view class, passing
 * over templates that are not a CSDIDocTemplate.
 */
#include "app/SDIWinApp.h"

#include "app/SDIDocTemplate.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/ui/View.h"

IMPLEMENT_DYNAMIC(CSDIWinApp, CWinApp)

CSDIDocTemplate* CSDIWinApp::FindTemplateByView(const CView* pView) const {
    // Templates whose view is not made yet hold null too, so a null view would match one of them.
    if (!pView) {
        return nullptr;
    }
    for (int i = 0; i < GetDocTemplateCount(); ++i) {
        auto* t = dynamic_cast<CSDIDocTemplate*>(GetDocTemplate(i));
        if (t && t->m_pView == pView) {
            return t;
        }
    }
    return nullptr;
}

CSDIDocTemplate* CSDIWinApp::FindTemplateByViewClass(const CRuntimeClass* pViewClass) const {
    if (!pViewClass) {
        return nullptr;
    }
    for (int i = 0; i < GetDocTemplateCount(); ++i) {
        auto* t = dynamic_cast<CSDIDocTemplate*>(GetDocTemplate(i));
        // A base class matches the first template with a view derived from it.
        if (t && t->m_pView && t->m_pView->IsKindOf(pViewClass)) {
            return t;
        }
    }
    return nullptr;
}

CSDIDocTemplate* CSDIWinApp::GetFirstTemplate() const {
    return dynamic_cast<CSDIDocTemplate*>(GetDocTemplate(0));
}
