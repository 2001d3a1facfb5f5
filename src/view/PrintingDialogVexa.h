// The dialog a sheet's print job shows: the job and its sheet, the printer, where the output
// goes and the page being printed. Its Cancel either stops a run of several sheets after the
// sheet printing now (the run's cancel flag) or, without a flag, aborts the job itself.
#pragma once

#include "platform/ui/Dialog.h"

class CPrintingDialogVexa : public CDialog {
    DECLARE_DYNAMIC(CPrintingDialogVexa)

public:
    // Modeless over the parent; clears the job's user-abort flag.
    CPrintingDialogVexa(int* cancelFlag, CWnd* parent);
    ~CPrintingDialogVexa() override;

    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;

private:
    int* m_cancelFlag;
};
