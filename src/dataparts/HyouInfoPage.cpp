/*
 * Edits the counts and line and fill attributes of a whole table on a property page, and supplies
 * the default record and count check for it. OnInitDialog turns the record into texts and field
 * values. OnKillActive reads them back, and only when counts and widths both pass does it write
 * them into the record. Picked colours enter the record at once through the shared fields.
 */
#include "dataparts/HyouInfoPage.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/TableDialogTemplates.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CHyouInfoPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CHyouInfoPage, CPropertyPage)
ON_BN_CLICKED(IDC_HYOU_FILL, OnFillClicked)
ON_CBN_SELCHANGE(IDC_HYOU_FRAME_STYLE, OnStyleChanged)
ON_CBN_SELCHANGE(IDC_HYOU_LINE_STYLE, OnStyleChanged)
ON_CONTROL_RANGE(BN_CLICKED, IDC_HYOU_LINE_COLOUR, IDC_HYOU_FILL_COLOUR, OnColour)
END_MESSAGE_MAP()

HyouAttrRecord DefaultHyouAttrRecord() {
    HyouAttrRecord r;
    r.rows = 2;
    r.cols = 2;
    // cellCount must equal rows times cols; OnKillActive keeps the same rule.
    r.cellCount = 4;
    ArrowAttr arrow;
    // The call also fills an arrow record, which a table does not need and which is dropped here.
    DefaultAttributeRecords(&r.outerLine, &arrow, &r.defaultFill);
    r.innerLine = r.outerLine;
    return r;
}

bool CheckHyouCounts(const CString& rows, const CString& cols, int& rowCount, int& colCount) {
    // Empty or non-numeric text becomes 0 and is refused by the lower limit. Both outputs are
    // written even when the check fails, so callers must look at the result first.
    rowCount = std::atoi(rows.c_str());
    colCount = std::atoi(cols.c_str());
    if (rowCount >= 1 && rowCount <= kHyouMaxCount && colCount >= 1 && colCount <= kHyouMaxCount) {
        return true;
    }
    CString text;
    text.Format("行数は%d～%d,列数は%d～%dの範囲で指定して下さい。"_sj.c_str(), 1, kHyouMaxCount, 1,
                kHyouMaxCount);
    AfxMessageBox(text, MB_OK);
    return false;
}

CHyouInfoPage::CHyouInfoPage() : CPropertyPage(IDD_HYOU_INFO), record(DefaultHyouAttrRecord()) {
    RegisterTableDialogTemplates();
}

void CHyouInfoPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HYOU_ROWS, rowsText);
    DDX_Text(pDX, IDC_HYOU_COLS, colsText);
    fields.Exchange(pDX);
}

BOOL CHyouInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    rowsText.Format("%d", record.rows);
    colsText.Format("%d", record.cols);
    fields.Load(record);
    for (const int id : {IDC_HYOU_ROWS_SPIN, IDC_HYOU_COLS_SPIN}) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            // The up-downs take the same upper limit as CheckHyouCounts, but typed text can bypass
            // them, so the check is still needed.
            spin->SetRange(1, kHyouMaxCount);
        }
    }
    // The fields must be loaded by now, since the up-downs start from their widths.
    fields.InitControls(*this);
    fields.Enable(*this);
    UpdateData(FALSE);
    return TRUE;
}

void CHyouInfoPage::OnFillClicked() {
    fields.OnFillClicked(*this);
}

void CHyouInfoPage::OnColour(UINT id) {
    fields.PickColour(*this, static_cast<int>(id), record);
}

void CHyouInfoPage::OnStyleChanged() {
    fields.OnStyleChanged(*this);
}

// The sheet calls this when the page is left or OK is pressed; FALSE keeps the page active.
BOOL CHyouInfoPage::OnKillActive() {
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    int rows = 0;
    int cols = 0;
    if (!CheckHyouCounts(rowsText, colsText, rows, cols)) {
        return FALSE;
    }
    if (!fields.WidthsAllowed()) {
        ShowHyouWidthMessage();
        return FALSE;
    }
    // Nothing is written before all checks pass. Texts 8 and 5 give a cellCount of 40.
    record.rows = rows;
    record.cols = cols;
    record.cellCount = rows * cols;
    // With false, a mixed fill check leaves the record's fill type untouched instead of writing
    // the mixed marker.
    fields.Store(record, false);
    return CPropertyPage::OnKillActive();
}
