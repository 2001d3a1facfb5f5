// The base of the figure sheet's pages: the sheet they belong to, the colour buttons they share
// the palette with, and the preview of the line, fill and shape pages, which shows the edited
// part while there is one and the page's own drawing otherwise.
#pragma once

#include "dialogs/TextPreviewFrame.h"
#include "platform/ui/PropertyPage.h"

class CFigureSheet;
class CScrollBar;

class CFigSheetPage : public CPropertyPage {
    DECLARE_DYNAMIC(CFigSheetPage)

public:
    using CPropertyPage::CPropertyPage;

    bool IsCreated() const { return m_created != 0; }
    void InvalidatePreview();

protected:
    CFigureSheet* Sheet() const;
    // Puts the bars over the preview frame; the pages with a preview call it in OnInitDialog.
    void AttachPreview();
    // The page's own drawing in the preview rectangle, when there is no edited part.
    virtual void DrawOwnPreview(CDC& /*dc*/, const RECT& /*area*/) {}
    // A scroll message of a preview bar; true when it was one.
    bool ScrollPreview(CScrollBar* bar, UINT code, UINT pos);
    // Shows the message, brings this page up and focuses the control.
    void Refuse(const CString& message, int focusId);
    // The actual-size check and the bars follow the sheet.
    BOOL OnSetActive() override;

    afx_msg void OnActualSize();

    // Set once OnInitDialog has moved the values into the controls; change handlers of the
    // controls read nothing back before.
    int m_created = 0;

private:
    void PaintPreview(CDC& dc, const RECT& area);
    void UpdateBars();

    TextPreviewFrame m_preview;

    DECLARE_MESSAGE_MAP()
};
