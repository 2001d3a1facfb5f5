// The first tab of the text settings sheet: the text of a decorated text, or the year or month
// of a label with its display format, the two style buttons and the preview.
#pragma once

#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"

class CFontSheet;

class CFontInputPage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontInputPage)

public:
    static constexpr int kFirstYear = 2001;
    static constexpr int kLastYear = 2037;

    CFontInputPage();

    // False (after the message, with the focus on the text) for an empty text unless that is
    // allowed, and for a text beyond the sheet's limit.
    BOOL ValidateText(int emptyAllowed);
    // Shows the members again and repaints the preview (after a style was applied).
    void Reload();
    void InvalidatePreview();
    bool IsCreated() const { return m_created != 0; }
    // The first bytes of a text that fit limit, ending between two characters.
    static CString ClipText(const CString& text, int limit);

    CString text;
    CString previewText;
    CString yearText;
    int formatIndex = 0;
    int monthIndex = 0;
    int labelKind = 0;
    int labelValue = -1;
    // The text while the quick picker is open.
    CString rememberedText;
    // Set when the caret should go to the end of the text after the next preview.
    int caretRequest = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnTextChange();
    afx_msg void OnTextFocus();
    afx_msg void OnYearChange();
    afx_msg void OnFormatChange();
    afx_msg void OnMonthClicked(UINT id);
    afx_msg void OnActualSize();
    afx_msg void OnSplitEnds();
    afx_msg void OnQuickStyle();
    afx_msg void OnAddStyle();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void SetUpLabelKind();
    void Relabel();
    void PutCaretAtEnd();
    void PaintPreview(CDC& dc, const RECT& area);

    TextPreviewFrame m_preview;
    int m_created = 0;

    DECLARE_MESSAGE_MAP()
};
