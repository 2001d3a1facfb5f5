/*
 * Carries two numbers and a shape choice between the caller and the controls. OnInitDialog forces
 * the caller's values into range and turns the numbers into texts; OnOK reads the texts back and
 * closes with IDOK only when both numbers are in range.
 */
#include "dialogs/PolyDlg.h"

#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/PolyDialogTemplate.h"

#include <algorithm>

namespace {

void SetSpinRange(CWnd* control, int lower, int upper) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
        spin->SetRange32(lower, upper);
    }
}

} // namespace

CPolyDlg::CPolyDlg(CWnd* pParent) : CDialog(IDD_POLY, pParent) {
    RegisterPolyDialogTemplate();
}

void CPolyDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_POLY_CORNERS, cornerText);
    DDX_Radio(pDX, IDC_POLY_POLYGON, polyShape);
    DDX_Text(pDX, IDC_POLY_RATIO, ratioText);
}

BOOL CPolyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // A caller's 0 becomes 3 corners, and 80 becomes 60.
    cornerCount = std::clamp(cornerCount, kMinCorners, kMaxCorners);
    cornerText.Format("%d", cornerCount);
    SetSpinRange(GetDlgItem(IDC_POLY_CORNERS_SPIN), kMinCorners, kMaxCorners);
    starRatio = std::clamp(starRatio, 0, kMaxRatio);
    ratioText.Format("%d", starRatio);
    SetSpinRange(GetDlgItem(IDC_POLY_RATIO_SPIN), 0, kMaxRatio);
    // The figure draws a star for any non-zero flag; a stored value other than 0 or 1 would
    // otherwise leave both buttons unchecked and come back as no shape at all.
    polyShape = polyShape != 0 ? 1 : 0;
    // Repeats the exchange because the base call ran before the texts were made.
    UpdateData(FALSE);
    return TRUE;
}

void CPolyDlg::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    cornerCount = crt::atoi(cornerText.c_str());
    starRatio = crt::atoi(ratioText.c_str());
    // The spinners' ranges do not bind typed text, so it is checked here. A refused number stays
    // in its member while the dialog remains open.
    if (cornerCount < kMinCorners || cornerCount > kMaxCorners) {
        AfxMessageBox("角数は３～６０の間で指定してください。"_sj, MB_OK);
        return;
    }
    if (starRatio < 0 || starRatio > kMaxRatio) {
        AfxMessageBox("比率は０～１００の間で指定してください。"_sj, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
