#include "controls/PenStyleComboBox.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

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

void CPenStyleComboBox::DrawItemContent(CDC& dc, DWORD_PTR data, const CRect& rect, COLORREF text,
                                        COLORREF /*back*/) {
    if (data >= static_cast<DWORD_PTR>(kStyleCount)) {
        return;
    }
    if (data == 0) {
        dc.ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, SJ("透明"), nullptr);
        return;
    }
    CPen pen(kPenStyles[data], 1, text);
    CPen* oldPen = dc.SelectObject(&pen);
    const int middle = (rect.top + rect.bottom) / 2;
    dc.MoveTo(rect.left, middle);
    dc.LineTo(rect.right, middle);
    dc.SelectObject(oldPen);
}
