/*
 * Asks for a year and month and accepts them only within the fixed year range. OnInitDialog turns
 * the caller's values into the control fields, and OnOK turns the fields back, keeping the dialog
 * open until the year fits.
 */
#include "calendar/InputYearDlg.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/InputYearDialogTemplate.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kFirstYear = 2001;
constexpr int kLastYear = 2037;

// The leading number of the text; out of the int range it stays out of the accepted range.
int ReadYear(const CString& text) {
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good year. Text without a leading number gives 0, which is rejected too.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

CInputYearDlg::CInputYearDlg(CWnd* pParent) : CDialog(IDD_INPUT_YEAR, pParent) {
    RegisterInputYearDialogTemplate();
}

void CInputYearDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INPUT_YEAR, yearText);
    DDX_Radio(pDX, IDC_INPUT_MONTH_FIRST, monthIndex);
}

BOOL CInputYearDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_INPUT_YEAR_SPIN))) {
        spin->SetRange(kFirstYear, kLastYear);
        spin->SetPos(year);
    }
    yearText.Format("%d", year);
    // The radio buttons count from 0, the months from 1.
    monthIndex = month - 1;
    UpdateData(FALSE);
    return TRUE;
}

void CInputYearDlg::OnOK() {
    // A failed exchange leaves the dialog open with year and month unchanged.
    if (!UpdateData(TRUE)) {
        return;
    }
    year = ReadYear(yearText);
    if (year < kFirstYear || year > kLastYear) {
        CString message;
        message.Format("年は %d ～ %d までの間で指定して下さい。"_sj.c_str(), kFirstYear,
                       kLastYear);
        AfxMessageBox(message, MB_OK);
        if (CWnd* edit = GetDlgItem(IDC_INPUT_YEAR)) {
            edit->SetFocus();
        }
        return;
    }
    month = monthIndex + 1;
    EndDialog(IDOK);
}
