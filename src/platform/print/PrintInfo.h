// The state of one print run as the views see it: pages, the page being printed, whether the
// run goes on, and whether it is a preview.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include <memory>

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo() = default;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetFromPage(UINT n) { m_nFromPage = n; }
    void SetToPage(UINT n) { m_nToPage = n; }

    BOOL m_bDirect = FALSE;  // print without the print dialog
    BOOL m_bPreview = FALSE; // a preview rather than a print
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw; // the printable area of the page, in logical units
    int m_nCopies = 1;
    BOOL m_bCollate = FALSE;
    CString m_strOutputFile; // print to this PDF file instead of a printer when set
    // The job's print dialog when the view's preparation made one; the job prints on its
    // printer context when it holds one, else on the application's printer.
    std::shared_ptr<CPrintDialog> m_pPD;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};
