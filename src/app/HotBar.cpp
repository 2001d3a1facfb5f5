#include "app/HotBar.h"

IMPLEMENT_DYNAMIC(CHotBar, CDialogBar)

BEGIN_MESSAGE_MAP(CHotBar, CDialogBar)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSize CHotBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CDialogBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = kHeight;
    return size;
}

BOOL CHotBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID)) {
        return FALSE;
    }
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        CBitmapButton& button = Button(position);
        if (!button.SubclassDlgItem(kHotBarCommands[position], this)) {
            return FALSE;
        }
        const CString caption = [&button] {
            CString text;
            button.GetWindowText(text);
            return text;
        }();
        // A missing picture leaves that state drawn with the up picture.
        button.LoadBitmaps(caption + "U", caption + "D", nullptr, caption + "X");
        button.MoveWindow(kLeft + kPitch * position, kTop, kButtonWidth, kButtonHeight);
    }
    return TRUE;
}

BOOL CHotBar::OnEraseBkgnd(CDC* pDC) {
    return CWnd::OnEraseBkgnd(pDC);
}
