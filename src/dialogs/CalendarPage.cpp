/*
 * Gives the pages of the calendar sheet their common ground: the way from a page to the sheet's
 * working calendar, the preview pane and the colour picker. The pane asks for its picture through
 * PaintPane, which hands the preview frame on to the derived page's PaintPreview;
 * DrawWholeCalendar serves pages whose preview is the entire calendar. The sheet is looked up at
 * each call and may be null, so the drawing tests the result first.
 */
#include "dialogs/CalendarPage.h"

#include "calendar/VxCalendarParts.h"
#include "controls/ColorButton.h"
#include "controls/ColorTextButton.h"
#include "controls/PageFunctions.h"
#include "controls/PaletteDialog.h"
#include "dialogs/CalendarSheet.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/UiDefs.h"

IMPLEMENT_DYNAMIC(CCalendarPage, CPropertyPage)

namespace {

constexpr int kCalendarInset = 10;

} // namespace

CCalendarSheet* CCalendarPage::Sheet() const {
    return dynamic_cast<CCalendarSheet*>(GetSheet());
}

CVxCalendarParts* CCalendarPage::Working() const {
    CCalendarSheet* sheet = Sheet();
    return sheet != nullptr ? &sheet->Working() : nullptr;
}

bool CCalendarPage::Hidden() const {
    return GetSafeHwnd() == nullptr || !IsWindowVisible();
}

void CCalendarPage::Notify() {
    NotifySheetModified(*this);
}

void CCalendarPage::AttachPreview() {
    m_preview.Attach(*this, IDC_PAGE_PREVIEW, this);
}

void CCalendarPage::PaintPane(CDC& dc, int id) {
    if (id == IDC_PAGE_PREVIEW) {
        PaintPreview(dc);
    }
}

void CCalendarPage::InvalidatePreview() {
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
}

CRect CCalendarPage::PreviewArea() {
    CRect area;
    if (CWnd* frame = GetDlgItem(IDC_PAGE_PREVIEW)) {
        frame->GetWindowRect(&area);
        ScreenToClient(&area);
        area.DeflateRect(1, 1);
        area.NormalizeRect();
    }
    return area;
}

void CCalendarPage::DrawWholeCalendar(CDC& dc) {
    const CRect area = PreviewArea();
    dc.FillSolidRect(&area, RGB(255, 255, 255));
    CVxCalendarParts* working = Working();
    if (working == nullptr) {
        return;
    }
    // The transparency is 0 just for this drawing and is put back afterwards, because the same
    // working calendar is later applied to the edited part.
    const int transparency = working->transparency;
    working->transparency = 0;
    working->DrawTransparent(&dc, area.left + kCalendarInset, area.top + kCalendarInset,
                             area.right - kCalendarInset, area.bottom - kCalendarInset);
    working->transparency = transparency;
}

bool CCalendarPage::PickColour(CButton& button, COLORREF& colour) {
    CPaletteDialog picker(&button, this);
    picker.m_color = colour;
    if (picker.DoModal() != IDOK) {
        return false;
    }
    // Compared before colour is overwritten: confirming the picker with the same colour gives
    // false, so the caller reports no change.
    const bool changed = picker.m_color != colour;
    colour = picker.m_color;
    if (auto* swatch = dynamic_cast<CColorButton*>(&button)) {
        swatch->m_color = colour;
    } else if (auto* text = dynamic_cast<CColorTextButton*>(&button)) {
        text->m_color = colour;
    }
    button.Invalidate();
    return changed;
}
