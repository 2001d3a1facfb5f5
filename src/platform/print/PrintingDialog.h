// The dialog shown while a job prints (the class library's template 30722): the document,
// the printer, where the output goes and the page being printed, with a Cancel button that
// sets the thread's user-abort flag, so that the abort procedure ends the job after its
// current page. Modeless; it is shown and painted at once, since the job does not pump
// messages except through the abort procedure.
#pragma once

#include "platform/ui/Dialog.h"

inline constexpr UINT AFX_IDD_PRINTDLG = 30722;
enum : int {
    AFX_IDC_PRINT_DOCNAME = 201,
    AFX_IDC_PRINT_PRINTERNAME = 202,
    AFX_IDC_PRINT_PORTNAME = 203,
    AFX_IDC_PRINT_PAGENUM = 204,
};

// Registers the layer's template 30722 unless the program registered its own.
void AfxRegisterPrintingDialogTemplate();

class CPrintingDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintingDialog)

public:
    // Creates the window from the template (registered by the layer unless the program
    // registers its own) and clears the user-abort flag.
    explicit CPrintingDialog(CWnd* pParent);
    ~CPrintingDialog() override;

protected:
    void OnCancel() override;
};
