#include "controls/PenStyleComboBox.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/SystemMetrics.h"

namespace {

// The pen of each style that draws a line; style 0 draws none.
constexpr int kPenStyles[CPenStyleComboBox::kStyleCount] = {PS_NULL, PS_SOLID,   PS_DOT,
                                                            PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};

} // namespace

void CPenStyleComboBox::AddStyleItems(BOOL all) {
    const int count = all ? kStyleCount : kBasicStyleCount;
    for (int style = 0; style < count; ++style) {
        // Without stored strings the value added is the item's data.
        AddString(reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(style)));
    }
    SetCurSel(0);
}

void CPenStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

void CPenStyleComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const DRAWITEMSTRUCT& dis = *lpDrawItemStruct;
    CDC* dc = CDC::FromHandle(dis.hDC);
    if (dc == nullptr) {
        return;
    }
    COLORREF text = GetSysColor(COLOR_MENUTEXT);
    COLORREF back = dc->GetBkColor();
    if (dis.itemState & ODS_SELECTED) {
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
    }
    CRect rect(dis.rcItem);
    CBrush brush(back);
    dc->FillRect(&rect, &brush);
    const DWORD_PTR style = dis.itemData;
    if (dis.itemID == static_cast<UINT>(-1) || style >= static_cast<DWORD_PTR>(kStyleCount)) {
        return;
    }
    rect.DeflateRect(1, 1);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    if (style == 0) {
        dc->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, SJ("透明"), nullptr);
    } else {
        CPen pen(kPenStyles[style], 1, text);
        CPen* oldPen = dc->SelectObject(&pen);
        const int middle = (rect.top + rect.bottom) / 2;
        dc->MoveTo(rect.left, middle);
        dc->LineTo(rect.right, middle);
        dc->SelectObject(oldPen);
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
}
