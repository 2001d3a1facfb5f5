#include "platform/ui/HtmlHelp.h"

#include "platform/ui/QtText.h"

#include <QtWidgets/QWhatsThis>

BOOL HtmlHelp(HWND, LPCSTR, UINT uCommand, DWORD_PTR dwData) {
    const auto* popup = reinterpret_cast<const HH_POPUP*>(dwData);
    if (uCommand != HH_DISPLAY_TEXT_POPUP || popup == nullptr) {
        return FALSE;
    }
    CString text = popup->pszText ? CString(popup->pszText) : CString();
    if (!popup->pszText && popup->idString != 0) {
        text.LoadString(popup->idString);
    }
    if (text.IsEmpty()) {
        return FALSE;
    }
    // Placed by the point alone: given a window, the pop-up would centre itself on that.
    QWhatsThis::showText(QPoint(popup->pt.x, popup->pt.y), ToQString(text));
    return TRUE;
}
