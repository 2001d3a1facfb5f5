/*
 * Paints an item in a fixed order: choose the colours, fill the back, then let the derived class
 * draw the content through DrawItemContent.
 */
#include "controls/OwnerDrawnComboBox.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/SystemMetrics.h"

void COwnerDrawnComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void COwnerDrawnComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    CDC* dc = CDC::FromHandle(dis.hDC);
    if (dc == nullptr) {
        return;
    }
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    // An unselected item takes the background colour already set in the device context.
    COLORREF back = dc->GetBkColor();
    if (dis.itemState & ODS_SELECTED) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
    }
    CRect rect(dis.rcItem);
    CBrush brush(back);
    dc->FillRect(&rect, &brush);
    // Windows passes -1 when there is no item to draw. The back is already filled, and the item
    // data must not be used.
    if (dis.itemID == static_cast<UINT>(-1)) {
        return;
    }
    rect.DeflateRect(1, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    DrawItemContent(*dc, dis.itemData, rect, text, back);
    // Put back so that the next user of this device context finds its own text settings.
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}
