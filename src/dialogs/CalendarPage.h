// What the four pages of the calendar sheet share: the sheet and its working calendar, the
// rule that a hidden page ignores its controls' notices (they fire while it is being filled),
// the preview of the whole calendar and the colour picker on a colour button.
#pragma once

#include "calendar/CalendarPane.h"
#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

class CButton;
class CCalendarSheet;
class CDC;
class CVxCalendarParts;

class CCalendarPage : public CPropertyPage, public ICalendarPaneOwner {
    DECLARE_DYNAMIC(CCalendarPage)

public:
    using CPropertyPage::CPropertyPage;

    // The sheet the page is on; null before it is added.
    CCalendarSheet* Sheet() const;
    // The sheet's working calendar; null without a sheet.
    CVxCalendarParts* Working() const;

    // Draws the preview frame's picture; the page's coordinates.
    virtual void PaintPreview(CDC& dc) = 0;
    void PaintPane(CDC& dc, int id) override;

protected:
    // Takes over the preview frame; called from the page's OnInitDialog.
    void AttachPreview();
    bool Hidden() const;
    void Notify();
    // Has the preview frame (control 1075) drawn again.
    void InvalidatePreview();
    // The preview frame in page coordinates, shrunk by one pixel and normalised.
    CRect PreviewArea();
    // White, then the working calendar shrunk by 10 pixels, drawn without its transparency.
    void DrawWholeCalendar(CDC& dc);
    // The colour picker under the button with its colour; on a choice the button shows it and
    // colour takes it. True when the colour changed.
    bool PickColour(CButton& button, COLORREF& colour);

    CCalendarPane m_preview;
};
