/*
 * Prompts for a schedule name and closes with OK only once the name is not empty. The constructor
 * registers the dialog template while evaluating the base class argument, so the template is
 * registered before CDialog receives its id.
 */
#include "calendar/ScheduleNameDlg.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/ScheduleDialogTemplates.h"

IMPLEMENT_DYNAMIC(CScheduleNameDlg, CDialog)

CScheduleNameDlg::CScheduleNameDlg(CWnd* pParent)
    : CDialog((RegisterScheduleNameDialogTemplate(), IDD_SCHEDULE_NAME), pParent) {}

void CScheduleNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCHEDULE_NAME, name);
}

void CScheduleNameDlg::OnOK() {
    // Runs DoDataExchange, so name holds the typed text before it is tested.
    if (!UpdateData(TRUE)) {
        return;
    }
    if (name.IsEmpty()) {
        AfxMessageBox(SJ("名前を入力して下さい。"), MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_SCHEDULE_NAME));
        return;
    }
    EndDialog(IDOK);
}
