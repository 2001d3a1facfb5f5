// The printer set-up dialog: the standard printer, paper and orientation controls and, for a
// printer of a driver family with its own settings, the driver's paper sizes, sources,
// cartridges, media types and qualities, read and set through the dialog's own two printer
// holders. The holders reach the application only on OK.
#pragma once

#include "platform/print/PrintDialog.h"
#include "print/PrinterExtension.h"
#include "print/PrinterInfo.h"

class CPrintSetupDlg : public CPrintDialog {
    DECLARE_DYNAMIC(CPrintSetupDlg)

public:
    CPrintSetupDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd = nullptr);
    ~CPrintSetupDlg() override;

    void InitFromApplication();
    void CheckPrinterChange();
    // Non-zero when it handled the properties button.
    BOOL OnProperties();
    void SetOrientation(UINT buttonId);
    void FillDriverControls();
    void UpdateDriverControls();

    CString deviceName;
    int holderMode = 0;
    CString extensionMediaKey;
    CString inkjetMediaKey;
    CPrinterExtension extension;
    CPrinterInfo inkjet;

protected:
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnDriverChoice(int id);
    // The printer's driver and port beside its name.
    void ShowPrinterFacts();
    CString SelectedText(int id) const;
    void SelectText(int id, const CString& text);
};

UINT_PTR PrintSetupHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
