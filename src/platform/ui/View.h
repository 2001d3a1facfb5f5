// A view: a child window of a frame that shows a document. It draws in OnDraw (on the screen
// and on the printer), hears of document changes in OnUpdate, and takes commands before its
// document does.
#pragma once

#include "platform/ui/Wnd.h"

class CDC;
class CDocument;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT, CFrameWnd*) {}

    // Printing (the print loop of the printing layer drives these).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView);
    // Shows the print dialog (or takes the defaults when the info says so).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Draws through OnPrepareDC and OnDraw into the paint's context.
    afx_msg void OnPaint();
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};
