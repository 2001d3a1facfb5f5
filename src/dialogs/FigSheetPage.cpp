/*
 * Gives the pages of the figure sheet a shared preview with scroll bars, a shared actual-size
 * setting and a common way to refuse an entry. Scale, pan and pan range are fields of the sheet,
 * so what one page changes holds on the next, whose check box and bars OnSetActive brings up to
 * date. Until a page has called AttachPreview, scrolling and bar updates do nothing. Painting
 * tries the sheet's sample first and falls back to the page's own drawing.
 */
#include "dialogs/FigSheetPage.h"

#include "dialogs/FigureSheet.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageBox.h"
#include "resources/FigureSheetTemplates.h"

IMPLEMENT_DYNAMIC(CFigSheetPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFigSheetPage, CPropertyPage)
ON_BN_CLICKED(IDC_FIG_ACTUAL_SIZE, OnActualSize)
END_MESSAGE_MAP()

CFigureSheet* CFigSheetPage::Sheet() const {
    return dynamic_cast<CFigureSheet*>(GetSheet());
}

void CFigSheetPage::AttachPreview() {
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    UpdateBars();
}

void CFigSheetPage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

void CFigSheetPage::UpdateBars() {
    if (const CFigureSheet* sheet = Sheet(); sheet != nullptr && m_preview.IsAttached()) {
        m_preview.UpdatePreviewScrollBars(sheet->actualSize, sheet->panRange, sheet->pan);
    }
}

void CFigSheetPage::PaintPreview(CDC& dc, const RECT& area) {
    dc.FillSolidRect(&area, RGB(255, 255, 255));
    const RECT inner{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    CFigureSheet* sheet = Sheet();
    // With kinds 0 the defaults are edited and no part is sampled; the sheet also answers FALSE
    // when it holds no sample.
    if (sheet != nullptr && sheet->kinds != 0 && sheet->DrawSamplePreview(&dc, inner)) {
        // Drawing the sample recomputes the sheet's pan range, so the bars can follow it only
        // afterwards.
        UpdateBars();
        return;
    }
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(inner.left, inner.top, inner.right, inner.bottom);
    DrawOwnPreview(dc, inner);
    dc.RestoreDC(saved);
}

bool CFigSheetPage::ScrollPreview(CScrollBar* bar, UINT code, UINT pos) {
    CFigureSheet* sheet = Sheet();
    // The scroll changes the sheet's pan in place, which the next sample drawing reads.
    if (sheet == nullptr || !m_preview.IsAttached() ||
        !m_preview.Scroll(bar, code, pos, sheet->pan, CFigureSheet::kPanLineStep,
                          CFigureSheet::kPanPageStep)) {
        return false;
    }
    m_preview.InvalidatePreview();
    return true;
}

BOOL CFigSheetPage::OnSetActive() {
    if (const CFigureSheet* sheet = Sheet(); sheet != nullptr && m_preview.IsAttached()) {
        CheckDlgButton(IDC_FIG_ACTUAL_SIZE, sheet->actualSize);
        UpdateBars();
        InvalidatePreview();
    }
    return CPropertyPage::OnSetActive();
}

void CFigSheetPage::OnActualSize() {
    if (CFigureSheet* sheet = Sheet()) {
        sheet->actualSize = IsDlgButtonChecked(IDC_FIG_ACTUAL_SIZE) != 0 ? 1 : 0;
        UpdateBars();
        InvalidatePreview();
    }
}

void CFigSheetPage::Refuse(const CString& message, int focusId) {
    if (CPropertySheet* sheet = GetSheet()) {
        // The refusing page need not be the active one, since OK collects from several pages; it
        // has to be in front before its field can take the focus.
        sheet->SetActivePage(this);
    }
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* field = GetDlgItem(focusId)) {
        field->SetFocus();
    }
}
