#include "controls/GradButton.h"

#include "controls/GradientFill.h"
#include "platform/gdi/CDC.h"

void CGradButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (dc == nullptr) {
        return;
    }
    CRect rect(lpDrawItemStruct->rcItem);
    if (m_bSelected) {
        dc->FillSolidRect(&rect, RGB(0, 0, 0));
        CRect inside = rect;
        inside.DeflateRect(m_nBorder, m_nBorder);
        dc->FillSolidRect(&inside, RGB(255, 255, 255));
    } else {
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
    }
    rect.DeflateRect(m_nBorder + 1, m_nBorder + 1);
    if (m_pGradient == nullptr || m_nDrawMode != kGradientSwatch || rect.IsRectEmpty()) {
        return;
    }
    FillAttr fill;
    MakeGradientFill(fill, *m_pGradient, rect.Height());
    const int saved = dc->SaveDC();
    DrawFillInRect(*dc, rect, fill);
    dc->RestoreDC(saved);
}
