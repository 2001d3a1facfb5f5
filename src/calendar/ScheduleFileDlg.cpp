/*
 * Lets the user choose, add, copy and remove named schedules through a list box. The caller sets
 * name and schedule before showing it and reads name after OK. The selected line and name must
 * always agree, so handlers that change one update the other. Copying and removing act on the
 * files at once, while an added name is only a line until the caller saves under it.
 */
#include "calendar/ScheduleFileDlg.h"

#include "calendar/ScheduleDataArray.h"
#include "calendar/ScheduleNameDlg.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "resources/ScheduleDialogTemplates.h"

IMPLEMENT_DYNAMIC(CScheduleFileDlg, CDialog)

BEGIN_MESSAGE_MAP(CScheduleFileDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SCHEDULE_NAMES, OnSelectName)
ON_BN_CLICKED(IDC_SCHEDULE_ADD, OnAdd)
ON_BN_CLICKED(IDC_SCHEDULE_COPY, OnCopy)
ON_BN_CLICKED(IDC_SCHEDULE_REMOVE, OnRemove)
END_MESSAGE_MAP()

namespace {

// The line holding exactly that name (schedules are told apart byte for byte), or -1.
int FindLine(const CListBox& names, const CString& name) {
    // Each text is compared here because a list box's own string search ignores case.
    for (int i = 0; i < names.GetCount(); ++i) {
        CString line;
        names.GetText(i, line);
        if (line == name) {
            return i;
        }
    }
    return -1;
}

} // namespace

CScheduleFileDlg::CScheduleFileDlg(CWnd* pParent)
    : CDialog((RegisterScheduleFilesDialogTemplate(), IDD_SCHEDULE_FILES), pParent) {}

void CScheduleFileDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Ties name to its control; handlers that change name call UpdateData(FALSE) to show it.
    DDX_Text(pDX, IDC_SCHEDULE_NAME, name);
}

CListBox* CScheduleFileDlg::Names() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_SCHEDULE_NAMES));
}

BOOL CScheduleFileDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CListBox* names = Names();
    // Without a schedule the list stays empty, and OnOK then refuses to close.
    if (names != nullptr && schedule != nullptr) {
        for (INT_PTR i = 0; i < schedule->names.GetSize(); ++i) {
            names->AddString(schedule->names[i]);
        }
        // A schedule that has not been written yet is listed too.
        int line = FindLine(*names, name);
        if (line < 0) {
            line = names->AddString(name);
        }
        names->SetCurSel(line);
    }
    EnableRemove();
    return TRUE;
}

void CScheduleFileDlg::EnableRemove() {
    CListBox* names = Names();
    if (CWnd* remove = GetDlgItem(IDC_SCHEDULE_REMOVE)) {
        // The last name cannot be removed, so there is one left to select.
        remove->EnableWindow(names != nullptr && names->GetCount() > 1);
    }
}

void CScheduleFileDlg::OnSelectName() {
    CListBox* names = Names();
    if (names != nullptr && names->GetCurSel() >= 0) {
        names->GetText(names->GetCurSel(), name);
        UpdateData(FALSE);
    }
}

// Returns an empty string both when the user cancels and when the name is taken. The check runs
// against the lines, so it also covers names that have no file yet.
CString CScheduleFileDlg::AskNewName() {
    CScheduleNameDlg ask(this);
    if (ask.DoModal() != IDOK) {
        return CString();
    }
    CListBox* names = Names();
    if (names != nullptr && FindLine(*names, ask.name) >= 0) {
        AfxMessageBox(SJ("既に同じ名前があります。\n追加できません。"), MB_OK);
        return CString();
    }
    return ask.name;
}

void CScheduleFileDlg::AddChosen(const CString& newName) {
    if (CListBox* names = Names()) {
        names->SetCurSel(names->AddString(newName));
    }
    name = newName;
    UpdateData(FALSE);
    EnableRemove();
}

void CScheduleFileDlg::OnAdd() {
    // The new schedule's file is written when the schedule dialog first saves under it.
    const CString newName = AskNewName();
    if (!newName.IsEmpty()) {
        AddChosen(newName);
    }
}

void CScheduleFileDlg::OnCopy() {
    const CString newName = AskNewName();
    if (newName.IsEmpty() || schedule == nullptr) {
        return;
    }
    try {
        // The source is the name selected so far, so AddChosen, which overwrites name, must wait.
        // A failed copy adds no line.
        schedule->CopySchedule(name, newName);
    } catch (const CException&) {
        AfxMessageBox(SJ("予定表の保存に失敗しました。"), MB_OK);
        return;
    }
    AddChosen(newName);
}

void CScheduleFileDlg::OnRemove() {
    CListBox* names = Names();
    const int line = names != nullptr ? names->GetCurSel() : -1;
    // The order of the tests matters: a missing list gives line -1 and stops before names is used,
    // and the question is asked only when removal is possible.
    if (line < 0 || names->GetCount() <= 1 || schedule == nullptr ||
        AfxMessageBox(SJ("選択されたスケジュールを削除します。\nよろしいですか？"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // A name without a file yet is only a line; a file that cannot be deleted stays listed.
    if (!schedule->DeleteSchedule(name) && schedule->ListedIndex(name) >= 0) {
        AfxMessageBox(SJ("スケジュールを削除できませんでした。"), MB_OK);
        return;
    }
    names->DeleteString(static_cast<UINT>(line));
    names->SetCurSel(0);
    names->GetText(0, name);
    UpdateData(FALSE);
    EnableRemove();
}

void CScheduleFileDlg::OnOK() {
    CListBox* names = Names();
    // Closes directly without reading the controls back, as name already follows the selection.
    if (names == nullptr || names->GetCurSel() < 0) {
        AfxMessageBox(SJ("名前を選択して下さい。"), MB_OK);
        return;
    }
    EndDialog(IDOK);
}
