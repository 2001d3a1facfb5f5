/*
 * Resizes one dialog control about its centre.
 */
#include "platform/ui/DialogButtons.h"

#include "platform/base/CRect.h"
#include "platform/ui/Wnd.h"

BOOL ResizeDialogButton(CWnd* pDialog, UINT nID) {
    CWnd* button = pDialog ? pDialog->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!button) {
        return FALSE;
    }
    CRect r;
    button->GetWindowRect(&r);
    pDialog->ScreenToClient(&r);
    // A 75 by 23 button gives dx 6 and dy 4 and ends 87 by 31; a larger one gives negative values
    // and shrinks.
    const int dx = (88 - r.Width()) / 2;
    const int dy = (32 - r.Height()) / 2;
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
    button->MoveWindow(&r);
    return TRUE;
}
