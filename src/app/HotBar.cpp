/*
 * Lays out a row of picture buttons and wraps it when the bar's edge is too short. Create makes
 * the dialog bar, then binds each button to its command's dialog item, and the layout methods
 * later move those same buttons.
 */
#include "app/HotBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CHotBar, CDialogBar)

BEGIN_MESSAGE_MAP(CHotBar, CDialogBar)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSize CHotBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CDialogBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = kHeight;
    return size;
}

CSize CHotBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    if (!(dwMode & LM_HORZDOCK)) {
        return CalcFixedLayout(TRUE, (dwMode & LM_HORZ) != 0);
    }
    // Integer division counts the whole pitches that fit: a length of 400 gives (400 - 1) / 73 = 5
    // buttons a row. The lower bound of 1 keeps the divisions below from dividing by zero on a
    // very short edge.
    const int perRow = std::clamp((nLength - kLeft) / kPitch, 1, kHotBarButtonCount);
    const int rows = (kHotBarButtonCount + perRow - 1) / perRow;
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        // A layout may come before Create has attached the buttons, so those without a window are
        // passed over.
        if (Button(position).GetSafeHwnd()) {
            Button(position).MoveWindow(kLeft + kPitch * (position % perRow),
                                        kTop + kHeight * (position / perRow), kButtonWidth,
                                        kButtonHeight);
        }
    }
    const int width = rows > 1 ? kLeft + kPitch * perRow : CalcFixedLayout(TRUE, TRUE).cx;
    return CSize(width, kHeight * rows);
}

BOOL CHotBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID)) {
        return FALSE;
    }
    // The frame hands the bar its edge's length, so that the buttons can wrap.
    SetBarStyle(GetBarStyle() | CBRS_SIZE_DYNAMIC);
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        CBitmapButton& button = Button(position);
        // Attaching comes first, since the caption read below names the pictures.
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
