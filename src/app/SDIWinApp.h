// The application base of the two-template frame layer: one document in one frame, shown
// through several templates whose views all live in that frame. It finds the template behind
// a view or a view class.
#pragma once

#include "platform/ui/WinApp.h"

class CSDIDocTemplate;
class CView;
struct CRuntimeClass;

class CSDIWinApp : public CWinApp {
    DECLARE_DYNAMIC(CSDIWinApp)

public:
    using CWinApp::CWinApp;

    // The first template, in the order added, whose view is that view; null when none.
    CSDIDocTemplate* FindTemplateByView(const CView* pView) const;
    // The first template whose view is of that class or derived from it; null when none.
    CSDIDocTemplate* FindTemplateByViewClass(const CRuntimeClass* pViewClass) const;
    CSDIDocTemplate* GetFirstTemplate() const;
};
