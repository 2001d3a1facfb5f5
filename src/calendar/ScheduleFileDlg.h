// The list of schedules ("ファイルの編集"): the user chooses the schedule to edit, adds a new
// name, copies the chosen schedule under a new name or deletes one. It works on the schedule
// dialog's working schedule, whose lists it keeps in step with the files.
#pragma once

#include "platform/ui/Dialog.h"

class CListBox;
class CScheduleDataArray;

class CScheduleFileDlg : public CDialog {
    DECLARE_DYNAMIC(CScheduleFileDlg)

public:
    explicit CScheduleFileDlg(CWnd* pParent = nullptr);

    // The caller sets the current schedule's name and reads the chosen one after OK.
    CString name;
    // Not owned; set by the caller before the dialog is shown.
    CScheduleDataArray* schedule = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnSelectName();
    afx_msg void OnAdd();
    afx_msg void OnCopy();
    afx_msg void OnRemove();

private:
    CListBox* Names() const;
    // A new name from the name dialog, refused when it is listed already; empty when none.
    CString AskNewName();
    // Lists the name, selects it and makes it the chosen one.
    void AddChosen(const CString& newName);
    void EnableRemove();

    DECLARE_MESSAGE_MAP()
};
