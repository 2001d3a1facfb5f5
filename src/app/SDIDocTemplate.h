// A single-document template that remembers the view made for it inside the one shared frame.
#pragma once

#include "platform/ui/DocTemplate.h"

class CView;

class CSDIDocTemplate : public CSingleDocTemplate {
    DECLARE_DYNAMIC(CSDIDocTemplate)

public:
    using CSingleDocTemplate::CSingleDocTemplate;

    // Null until the shared frame has made it; the frame owns the window.
    CView* m_pView = nullptr;
};
