// The print set-up dialog over the application's printer settings: the printer, the paper
// size, the paper source and the orientation. It is a dialog built from a template with the
// standard control ids (printer 1136, size 1137, source 1138, portrait 1056, landscape 1057,
// properties 1025); a caller may give its own template with PD_ENABLESETUPTEMPLATE and a hook
// with PD_ENABLESETUPHOOK that sees WM_INITDIALOG and every WM_COMMAND first (a nonzero answer
// takes the command). The properties button shows the chosen printer's settings dialog and is
// grey for a printer without one. OK writes the choice into the application's printer. Tests
// answer the live dialog through an answerer instead of the modal loop.
//
// Only the set-up form exists: the print run's own dialog (pages, copies) is the print loop's.
// The dialog also carries a print job's printer: its settings record (the application's printer
// defaults once GetDefaults filled it) and the printer device context the job prints on.
#pragma once

#include "platform/print/DevMode.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <memory>

struct HINSTANCE__;

enum : DWORD {
    PD_ALLPAGES = 0x00000000,
    PD_SELECTION = 0x00000001,
    PD_PAGENUMS = 0x00000002,
    PD_NOSELECTION = 0x00000004,
    PD_NOPAGENUMS = 0x00000008,
    PD_COLLATE = 0x00000010,
    PD_PRINTTOFILE = 0x00000020,
    PD_PRINTSETUP = 0x00000040,
    PD_NOWARNING = 0x00000080,
    PD_RETURNDC = 0x00000100,
    PD_RETURNDEFAULT = 0x00000400,
    PD_SHOWHELP = 0x00000800,
    PD_ENABLEPRINTHOOK = 0x00001000,
    PD_ENABLESETUPHOOK = 0x00002000,
    PD_ENABLEPRINTTEMPLATE = 0x00004000,
    PD_ENABLESETUPTEMPLATE = 0x00008000,
    PD_USEDEVMODECOPIES = 0x00040000,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000,
    PD_DISABLEPRINTTOFILE = 0x00080000,
    PD_HIDEPRINTTOFILE = 0x00100000,
    PD_NONETWORKBUTTON = 0x00200000,
};

// The control ids of the set-up template.
enum : int {
    IDC_PRINTSETUP_PRINTER = 1136,
    IDC_PRINTSETUP_SIZE = 1137,
    IDC_PRINTSETUP_SOURCE = 1138,
    IDC_PRINTSETUP_PORTRAIT = 1056,
    IDC_PRINTSETUP_LANDSCAPE = 1057,
    IDC_PRINTSETUP_PROPERTIES = 1025,
};
// The layer's own set-up template.
inline constexpr UINT PRNSETUPDLGORD = 1539;

using LPSETUPHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE__* hInstance = nullptr;
    LPARAM lCustData = 0;
    LPSETUPHOOKPROC lpfnSetupHook = nullptr;
    LPCSTR lpSetupTemplateName = nullptr; // MAKEINTRESOURCE(id) of a registered template
};
using LPPRINTDLG = PRINTDLG*;

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    ~CPrintDialog() override;
    INT_PTR DoModal() override;

    // The application's printer and its settings record; FALSE when it has none.
    BOOL GetDefaults();
    // The dialog's settings record; null before GetDefaults or a run.
    DEVMODE* GetDevMode() const { return m_devMode.get(); }
    // Makes the job's printer context from the device and the settings record: the
    // application's printer, which takes the record, when the dialog names it. Null on failure.
    CDC* CreatePrinterDC();
    CDC* GetPrinterDC() const { return m_printerDC.get(); }
    // Replaces (and deletes) the job's printer context; the dialog owns the new one.
    void SetPrinterDC(CDC* dc);

    // The printer chosen (empty for the PDF file printer); the driver and port of a printer
    // on this system are the print system's, so both are empty.
    CString GetDeviceName() const;
    CString GetDriverName() const { return CString(); }
    CString GetPortName() const { return CString(); }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }

    PRINTDLG m_pd;

    // A test's answer: called on the live dialog after its initialisation; it may change the
    // controls. IDOK runs OnOK, anything else OnCancel.
    using Answerer = std::function<int(CPrintDialog&)>;
    static Answerer SetAnswerer(Answerer answerer);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RunModalLoop() override;

private:
    void FillSizes();
    void UpdatePropertiesButton();
    // The chosen printer's settings dialog over the paper and orientation the dialog shows;
    // what the user keeps there comes back into those controls.
    void ShowPrinterProperties();
    CString m_strDevice;
    DevModeBlock m_devMode;
    std::unique_ptr<CDC> m_printerDC;
};
