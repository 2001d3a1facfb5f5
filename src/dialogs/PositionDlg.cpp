/*
 * Places a picker beside its opener and ends it on the first valid click. The constructor records
 * the opener's rectangle, and OnInitDialog uses it once the window exists and its own size is
 * known.
 */
#include "dialogs/PositionDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/PositionDialogTemplates.h"

IMPLEMENT_DYNAMIC(CPositionDlg, CDialog)

BEGIN_MESSAGE_MAP(CPositionDlg, CDialog)
ON_COMMAND_RANGE(IDC_ANCHOR_FIRST, IDC_ANCHOR_DIAGONAL, OnAnchor)
END_MESSAGE_MAP()

CPoint AnchorPickerOrigin(const CRect& anchor, CSize size, int screenHeight) {
    // With a screen height of 1080, a control ending at 1000 and a picker 120 high, 1120 is too
    // far, so it opens above; ending exactly at 1080 still fits below.
    if (anchor.bottom + size.cy > screenHeight) {
        return {anchor.left, anchor.top - size.cy};
    }
    return {anchor.left, anchor.bottom};
}

CPositionDlg::CPositionDlg(CWnd* pOpener, CWnd* pParent)
    : CPositionDlg(IDD_POSITION_ANCHOR, 9, pOpener, pParent) {}

CPositionDlg::CPositionDlg(UINT nIDTemplate, int anchorCount, CWnd* pOpener, CWnd* pParent)
    : CDialog((RegisterPositionDialogTemplates(), nIDTemplate), pParent),
      m_anchorCount(anchorCount) {
    if (pOpener && pOpener->GetSafeHwnd()) {
        pOpener->GetWindowRect(&anchorRect);
    }
}

void CPositionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ANCHOR_FIRST, selectedAnchor);
}

BOOL CPositionDlg::OnInitDialog() {
    // Must precede the base call, which checks the radio button from selectedAnchor.
    if (selectedAnchor < 0 || selectedAnchor >= m_anchorCount) {
        selectedAnchor = 0;
    }
    CDialog::OnInitDialog();
    CRect own;
    GetWindowRect(&own);
    const CPoint origin =
        AnchorPickerOrigin(anchorRect, own.Size(), ::GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPositionDlg::OnAnchor(UINT nID) {
    // The message range includes the diagonal button, which counts only when there are ten
    // anchors.
    if (static_cast<int>(nID) - IDC_ANCHOR_FIRST < m_anchorCount) {
        OnOK();
    }
}
