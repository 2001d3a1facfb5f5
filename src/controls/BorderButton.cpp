/*
 * Paints the sample face, then has m_pHost draw the preset's outlines inside it; without a preset
 * or a host the bare face remains.
 */
#include "controls/BorderButton.h"

#include "controls/BorderPreset.h"
#include "controls/ButtonFace.h"
#include "controls/OutlineSampleDrawer.h"
#include "platform/gdi/CDC.h"

void CBorderButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CRect rect;
    CDC* dc = DrawSampleFace(lpDrawItemStruct, rect, m_bSelected, m_nBorder);
    if (dc == nullptr) {
        return;
    }
    if (m_pPreset == nullptr || m_pHost == nullptr) {
        return;
    }
    // Whatever the host changes in the context is undone after the sample.
    const int saved = dc->SaveDC();
    m_pHost->DrawOutlineSample(dc, rect, m_pPreset->OutlineHead(), m_pPreset->outlines, CString());
    dc->RestoreDC(saved);
}
