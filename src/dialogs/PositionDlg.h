// The anchor picker: a small borderless grid of nine push-like buttons that pops up under the
// button that opened it (above it when there is no room below) and closes as soon as an anchor
// is clicked. The calendar pages use it to choose where an element sits in its box.
#pragma once

#include "platform/base/CRect.h"
#include "platform/ui/Dialog.h"

// Where a picker of the given size opens for an opening control at anchor: under its left
// edge, or with its bottom on the control's top when it would run past the screen's bottom.
CPoint AnchorPickerOrigin(const CRect& anchor, CSize size, int screenHeight);

class CPositionDlg : public CDialog {
    DECLARE_DYNAMIC(CPositionDlg)

public:
    CPositionDlg(CWnd* pOpener, CWnd* pParent);

    // In and out: 0 top left .. 8 bottom right in reading order.
    int selectedAnchor = 0;
    // The opening control's window rectangle, on the screen.
    CRect anchorRect;

protected:
    CPositionDlg(UINT nIDTemplate, int anchorCount, CWnd* pOpener, CWnd* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAnchor(UINT nID);

private:
    int m_anchorCount;

    DECLARE_MESSAGE_MAP()
};
