/*
 * UpdateData runs the exchange that copies the edit box into name and checks its length, and only
 * a non-empty name then closes the dialog with IDOK.
 */
#include "dialogs/SampleText.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/SampleTextDialogTemplate.h"

IMPLEMENT_DYNAMIC(CSampleText, CDialog)

CSampleText::CSampleText(CWnd* pParent)
    : CDialog((RegisterSampleTextDialogTemplate(), IDD_SAMPLE_TEXT), pParent) {}

void CSampleText::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SAMPLE_TEXT, name);
    DDV_MaxChars(pDX, name, kMaxNameBytes);
}

void CSampleText::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    if (name.IsEmpty()) {
        AfxMessageBox(SJ("最低１文字は指定してください。"), MB_OK);
        // The focus goes back to the edit box so the user can type at once.
        if (CWnd* edit = GetDlgItem(IDC_SAMPLE_TEXT)) {
            edit->SetFocus();
        }
        return;
    }
    EndDialog(IDOK);
}
