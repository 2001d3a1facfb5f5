// The printing steps of a view that the print loop calls; views override what they need.
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/View.h"

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*) {
    OnEndPrinting(pDC, pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo->m_bDirect || pInfo->m_bPreview || !pInfo->m_strOutputFile.IsEmpty()) {
        return TRUE;
    }
    return AfxRunPrintDialog(pInfo);
}
