#include "controls/BorderButton.h"

#include "controls/BorderPreset.h"
#include "controls/OutlineSampleDrawer.h"
#include "platform/gdi/CDC.h"

void CBorderButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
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
    if (m_pPreset == nullptr || m_pHost == nullptr) {
        return;
    }
    const int saved = dc->SaveDC();
    m_pHost->DrawOutlineSample(dc, rect, m_pPreset->OutlineHead(), m_pPreset->outlines, CString());
    dc->RestoreDC(saved);
}
