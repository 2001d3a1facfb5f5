/*
 * Runs the grid settings dialog. The pitch travels as text between the edit box and pitchText, and
 * only OnOK turns it into a number and checks its range; the other settings are exchanged
 * directly.
 */
#include "view/GridDialog.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/GridDialogTemplate.h"
#include "resources/ViewStrings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CGridDialog, CDialog)
ON_BN_CLICKED(IDC_GRID_SHOW, OnShowClicked)
END_MESSAGE_MAP()

CGridDialog::CGridDialog(CWnd* pParent) : CDialog(IDD_GRID, pParent) {
    RegisterGridDialogTemplate();
    RegisterViewStrings();
}

void CGridDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GRID_PITCH, pitchText);
    DDX_Check(pDX, IDC_GRID_SNAP, snap);
    DDX_Check(pDX, IDC_GRID_SHOW, show);
    DDX_Radio(pDX, IDC_GRID_LINES, displayMethod);
}

BOOL CGridDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_GRID_PITCH_SPIN))) {
        spin->SetRange(1, 100);
    }
    // The text has to be formatted before UpdateData(FALSE) copies the members into the controls.
    pitchText.Format("%d", pitch);
    EnableMethod();
    UpdateData(FALSE);
    return TRUE;
}

void CGridDialog::EnableMethod() {
    for (const int id : {IDC_GRID_METHOD, IDC_GRID_LINES, IDC_GRID_DOTS}) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(show != 0);
        }
    }
}

void CGridDialog::OnShowClicked() {
    // EnableMethod reads the show member, not the check box, so the new state is fetched first.
    UpdateData(TRUE);
    EnableMethod();
}

void CGridDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    pitch = ReadGridPitch(pitchText);
    if (pitch >= 1 && pitch <= 100) {
        EndDialog(IDOK);
        return;
    }
    // A refused pitch leaves the dialog open for another try.
    const CString* message = FindStringResource(IDS_GRID_PITCH_RANGE);
    AfxMessageBox(message != nullptr ? message->c_str() : "", MB_OK);
}

// Very long numbers are held at the ends of the int range, which the range check refuses.
int ReadGridPitch(const CString& text) {
    // strtol reports overflow through errno but never clears it, hence the reset. "30 mm" gives 30
    // and "abc" gives 0, which OnOK refuses.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
