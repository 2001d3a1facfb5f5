// The " 線 " page of the figure sheet: style, colour and width (millimetres, one decimal, up
// to 20) of the line. An undecided value of a selection is -1 or an empty text and stays
// undecided unless the user sets it.
#pragma once

#include "controls/ColorButton.h"
#include "controls/PenStyleComboBox.h"
#include "dialogs/FigSheetPage.h"
#include "engine/AttributeRecords.h"

struct FigPropFlags;

class CFigLinePage : public CFigSheetPage {
    DECLARE_DYNAMIC(CFigLinePage)

public:
    // Tenths of a millimetre.
    static constexpr int kMaxWidth = 200;

    CFigLinePage();

    // Entries 0..2 and the line; FALSE when the width is out of range (quiet: never refused,
    // the width then left undecided).
    BOOL Collect(FigPropFlags& flags, LineAttr& line, bool quiet);

    CString widthText;
    int style = -1;
    COLORREF colour = static_cast<COLORREF>(-1);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DrawOwnPreview(CDC& dc, const RECT& area) override;

    afx_msg void OnStyleChange();
    afx_msg void OnColour();
    afx_msg void OnWidthChange();
    afx_msg void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void ShowLineControls();
    void SetWidthControls(int tenths);

    CPenStyleComboBox m_styleCombo;
    CColorButton m_colourButton;

    DECLARE_MESSAGE_MAP()
};
