/*
 * Draws the button face and fills the rectangle that DrawSampleFace hands back with the gradient;
 * without a gradient or with an empty rectangle only the face remains.
 */
#include "controls/GradButton.h"

#include "controls/ButtonFace.h"
#include "controls/GradientFill.h"
#include "platform/gdi/CDC.h"

void CGradButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CRect rect;
    CDC* dc = DrawSampleFace(lpDrawItemStruct, rect, m_bSelected, m_nBorder);
    if (dc == nullptr) {
        return;
    }
    if (m_pGradient == nullptr || m_nDrawMode != kGradientSwatch || rect.IsRectEmpty()) {
        return;
    }
    FillAttr fill;
    MakeGradientFill(fill, *m_pGradient, rect.Height());
    // Whatever the fill selects into the DC is undone afterwards.
    const int saved = dc->SaveDC();
    DrawFillInRect(*dc, rect, fill);
    dc->RestoreDC(saved);
}
