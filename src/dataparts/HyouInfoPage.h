// The table page: row and column counts, cell fill, frame line and inner line of a whole table.
// It edits the attribute record its caller fills; a refused count or width keeps it open.
#pragma once

#include "dataparts/HyouAttrFields.h"
#include "platform/ui/PropertyPage.h"

class CHyouInfoPage : public CPropertyPage {
    DECLARE_DYNAMIC(CHyouInfoPage)

public:
    CHyouInfoPage();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CString rowsText{"2"};
    CString colsText{"2"};
    HyouAttrFields fields;
    HyouAttrRecord record;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnFillClicked();
    afx_msg void OnStyleChanged();
    afx_msg void OnColour(UINT id);

    DECLARE_MESSAGE_MAP()
};

// The counts typed must both lie in 1..64; else the message naming the range is shown.
bool CheckHyouCounts(const CString& rows, const CString& cols, int& rowCount, int& colCount);
// A record for a new table: 2 x 2, solid frame and inner lines of width 0 in black, no fill.
HyouAttrRecord DefaultHyouAttrRecord();
