/*
 * Runs the printer set-up dialog on two printer holders of its own, of which holderMode names the
 * one in use. The hook starts it from the application's holders, and later commands check whether
 * another printer was chosen and open the holder that accepts it. Choices in the driver's combos
 * go straight to that holder, and the lists are filled from it again when a choice can change
 * them. Because reading, writing and showing all branch on holderMode, it has to change together
 * with the holder that is opened. OnOK passes the mode and the holder on to the application.
 */
#include "print/PrintSetupDlg.h"

#include "platform/base/CodePage.h"
#include "platform/print/Spooler.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "print/AppPrinters.h"
#include "resources/PrintDialogTemplates.h"

IMPLEMENT_DYNAMIC(CPrintSetupDlg, CPrintDialog)

namespace {

constexpr int kStandardSize = 1137;
constexpr int kStandardSource = 1138;
constexpr int kPropertiesButton = 1025;

CComboBox* Combo(const CWnd* dialog, int id) {
    return dynamic_cast<CComboBox*>(dialog->GetDlgItem(id));
}

} // namespace

// Returning 0 lets the dialog's standard handling go on, and non-zero ends the message here. A
// window that is not a CPrintSetupDlg gets the standard handling throughout.
UINT_PTR PrintSetupHook(HWND window, UINT message, WPARAM wParam, LPARAM) {
    auto* dialog = dynamic_cast<CPrintSetupDlg*>(CWnd::FromHandle(window));
    if (!dialog) {
        return 0;
    }
    if (message == WM_INITDIALOG) {
        dialog->InitFromApplication();
        return 0;
    }
    // Code 0 is BN_CLICKED, so other notifications of the same buttons, such as focus changes, are
    // passed over.
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == 0) {
        const UINT id = LOWORD(static_cast<DWORD>(wParam));
        if (id == kPropertiesButton) {
            return static_cast<UINT_PTR>(dialog->OnProperties());
        }
        // The click still returns 0 afterwards, so the standard dialog keeps its own orientation
        // in step with the holder's.
        if (id == IDC_PRINTSETUP_PORTRAIT || id == IDC_PRINTSETUP_LANDSCAPE) {
            dialog->SetOrientation(id);
        }
    }
    return 0;
}

CPrintSetupDlg::CPrintSetupDlg(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd) {
    // The template is registered before its name is put in m_pd. The two ENABLE flags are what
    // make the system use the template name and the hook set below.
    RegisterPrintDialogResources();
    m_pd.Flags |= PD_NONETWORKBUTTON | PD_ENABLESETUPHOOK | PD_ENABLESETUPTEMPLATE;
    m_pd.lpSetupTemplateName = MAKEINTRESOURCE(IDD_PRINT_SETUP);
    m_pd.lpfnSetupHook = PrintSetupHook;
}

CPrintSetupDlg::~CPrintSetupDlg() = default;

void CPrintSetupDlg::InitFromApplication() {
    AppPrinters* printers = GetAppPrinters();
    if (printers) {
        printers->SelectPrinter(this);
        holderMode = printers->PrinterHolderMode;
        extensionMediaKey = printers->extensionMediaKey;
        inkjetMediaKey = printers->inkjetMediaKey;
    }
    // Read after SelectPrinter has worked on the dialog. CheckPrinterChange compares against this
    // name, and an older one would make the first command look like a change of printer.
    deviceName = GetDeviceName();
    if (printers && holderMode == kHolderExtension) {
        extension.OpenLike(&printers->printerExtension);
        extension.RefreshLists();
    } else if (printers && holderMode == kHolderInkjet) {
        inkjet.OpenLike(&printers->printerInfo);
    }
    FillDriverControls();
}

// Runs after nearly every command, so the early return matters: without it each click would reopen
// the holder and lose the driver settings chosen so far. The extension holder is tried first and
// the inkjet holder only when that one refuses; a printer neither accepts gets the plain mode.
void CPrintSetupDlg::CheckPrinterChange() {
    const CString device = GetDeviceName();
    if (device == deviceName) {
        return;
    }
    deviceName = device;
    if (extension.OpenFromDialog(this)) {
        holderMode = kHolderExtension;
        // The media key taken from the application is applied to the newly opened holder before
        // its lists are read, so that the controls filled below start from it.
        extension.ApplyMedia(extensionMediaKey, FALSE);
        extension.RefreshLists();
    } else if (inkjet.OpenFromDialog(this)) {
        holderMode = kHolderInkjet;
        inkjet.ApplyMedia(inkjetMediaKey);
    } else {
        holderMode = kHolderPlain;
    }
    FillDriverControls();
}

// Shows the driver's own properties dialog on the settings of the holder in use. FALSE leaves the
// button to the standard handling, which also happens when there are no settings or the printer
// cannot be opened.
BOOL CPrintSetupDlg::OnProperties() {
    // No driver here shows a properties dialog of its own: the plain dialog's handling stays.
    if (holderMode == kHolderPlain) {
        return FALSE;
    }
    DevModeBlock dm =
        holderMode == kHolderExtension ? extension.GetDevModeBlock() : inkjet.CopyDevMode();
    HANDLE printer = nullptr;
    // The settings are tested first, so a printer is opened only when there is something to show,
    // and no handle is left open on the early return.
    if (!dm || !OpenPrinter(deviceName, &printer, nullptr)) {
        return FALSE;
    }
    // The same block is input and output: the driver starts from the present settings and writes
    // the user's changes over them.
    const LONG answer = DocumentProperties(GetSafeHwnd(), printer, deviceName, dm.get(), dm.get(),
                                           DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    ClosePrinter(printer);
    if (answer == IDOK) {
        // The holder is opened again from the changed block, and the controls are refilled only
        // when that succeeds. After a cancel the holder is not reopened.
        if (holderMode == kHolderExtension && extension.OpenFromDialog(this, dm.get())) {
            extension.RefreshLists();
            FillDriverControls();
        } else if (holderMode == kHolderInkjet && inkjet.OpenFromDialog(this, dm.get())) {
            FillDriverControls();
        }
    }
    // TRUE after a cancel too, or the standard handling would bring up a second properties dialog.
    return TRUE;
}

// Any button other than landscape counts as portrait. In plain mode nothing is stored here, as the
// standard dialog keeps the orientation itself.
void CPrintSetupDlg::SetOrientation(UINT buttonId) {
    const int orientation =
        buttonId == IDC_PRINTSETUP_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (holderMode == kHolderExtension) {
        extension.SetOrientation(orientation);
    } else if (holderMode == kHolderInkjet) {
        inkjet.SetOrientation(orientation);
    }
}

// Empty when the control is missing or nothing is selected, for which GetCurSel gives a negative
// index.
CString CPrintSetupDlg::SelectedText(int id) const {
    CString text;
    if (CComboBox* combo = Combo(this, id); combo && combo->GetCurSel() >= 0) {
        combo->GetLBText(combo->GetCurSel(), text);
    }
    return text;
}

void CPrintSetupDlg::SelectText(int id, const CString& text) {
    if (CComboBox* combo = Combo(this, id)) {
        // Starting at -1 searches the list from its first entry.
        combo->SelectString(-1, text);
    }
}

void CPrintSetupDlg::ShowPrinterFacts() {
    HANDLE printer = nullptr;
    PrinterRecord record;
    if (OpenPrinter(GetDeviceName(), &printer, nullptr)) {
        GetPrinterRecord(printer, record);
        ClosePrinter(printer);
    }
    // Set even when the printer could not be opened, so the driver and port of the printer shown
    // before do not linger.
    SetDlgItemText(IDC_SETUP_TYPE, record.driver);
    SetDlgItemText(IDC_SETUP_WHERE, record.port);
}

// Rebuilds the driver's lists and selects in each what the holder reports as current. Choices must
// therefore be stored in the holder before this is called, or the refill puts the old ones back.
void CPrintSetupDlg::FillDriverControls() {
    ShowPrinterFacts();
    // All five are emptied whatever the mode, since a mode may leave some unfilled: the extension
    // has no cartridges, and the plain mode fills none.
    for (const int id : {IDC_SETUP_DRIVER_SIZE, IDC_SETUP_DRIVER_SOURCE, IDC_SETUP_CARTRIDGE,
                         IDC_SETUP_MEDIA, IDC_SETUP_QUALITY}) {
        if (CComboBox* combo = Combo(this, id)) {
            combo->ResetContent();
        }
    }
    if (holderMode == kHolderExtension) {
        extension.ShowPaperSizes(Combo(this, IDC_SETUP_DRIVER_SIZE));
        extension.ShowSources(Combo(this, IDC_SETUP_DRIVER_SOURCE));
        extension.ShowMedia(Combo(this, IDC_SETUP_MEDIA));
        CString size = extension.GetCurrentPaperSize();
        // A holder with no current size is given A4, and is told so, to keep the holder and the
        // combo in agreement. An empty media type below falls back on code 1 in the same way.
        if (size.IsEmpty()) {
            size = extension.GetPaperSizeName(DMPAPER_A4);
            extension.SelectPaperSize(size);
        }
        SelectText(IDC_SETUP_DRIVER_SIZE, size);
        SelectText(IDC_SETUP_DRIVER_SOURCE, extension.GetCurrentSource());
        CString media = extension.GetCurrentMedia();
        if (media.IsEmpty()) {
            media = extension.GetMediaName(1);
            extension.SelectMedia(media);
        }
        SelectText(IDC_SETUP_MEDIA, media);
        // Otherwise the quality combo stays empty, and UpdateDriverControls disables it.
        if (extension.fastQualityAllowed) {
            CPrinterExtension::ShowQualities(Combo(this, IDC_SETUP_QUALITY));
            SelectText(IDC_SETUP_QUALITY, extension.GetCurrentQuality());
        }
    } else if (holderMode == kHolderInkjet) {
        inkjet.FillPaperList(Combo(this, IDC_SETUP_DRIVER_SIZE));
        inkjet.FillSourceList(Combo(this, IDC_SETUP_DRIVER_SOURCE));
        inkjet.FillCartridgeList(Combo(this, IDC_SETUP_CARTRIDGE));
        inkjet.FillMediaList(Combo(this, IDC_SETUP_MEDIA));
        inkjet.FillQualityList(Combo(this, IDC_SETUP_QUALITY));
        CString paper = inkjet.GetCurrentPaperName();
        if (paper.IsEmpty()) {
            paper = inkjet.GetPaperName(DMPAPER_A4);
            inkjet.SelectPaper(paper);
        }
        SelectText(IDC_SETUP_DRIVER_SIZE, paper);
        SelectText(IDC_SETUP_DRIVER_SOURCE, inkjet.GetCurrentSource());
        SelectText(IDC_SETUP_CARTRIDGE, inkjet.GetCurrentCartridge());
        CString media = inkjet.GetCurrentMedia();
        if (media.IsEmpty()) {
            media = inkjet.GetMediaName(1);
            inkjet.SelectMedia(media);
        }
        SelectText(IDC_SETUP_MEDIA, media);
        SelectText(IDC_SETUP_QUALITY, inkjet.GetCurrentQuality());
    }
    if (holderMode != kHolderPlain) {
        const int orientation =
            holderMode == kHolderExtension ? extension.GetOrientation() : inkjet.GetOrientation();
        const UINT button =
            orientation == DMORIENT_LANDSCAPE ? IDC_PRINTSETUP_LANDSCAPE : IDC_PRINTSETUP_PORTRAIT;
        if (CWnd* radio = GetDlgItem(static_cast<int>(button))) {
            // Imitates a click on the radio button, so the standard dialog takes over the holder's
            // orientation. As it is posted, it is handled after this fill has ended; the hook then
            // stores the same orientation in the holder again.
            PostMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(button), BN_CLICKED),
                        reinterpret_cast<LPARAM>(radio->GetSafeHwnd()));
        }
    }
    UpdateDriverControls();
}

// Shows either the standard size and source combos or the driver's, never both pairs. It has to
// follow the filling of the lists, because it counts the cartridges.
void CPrintSetupDlg::UpdateDriverControls() {
    const bool driver = holderMode != kHolderPlain;
    const auto show = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
        }
    };
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(on);
        }
    };
    show(kStandardSize, !driver);
    show(kStandardSource, !driver);
    show(IDC_SETUP_DRIVER_SIZE, driver);
    show(IDC_SETUP_DRIVER_SOURCE, driver);
    enable(IDC_SETUP_CARTRIDGE, holderMode == kHolderInkjet);
    enable(IDC_SETUP_MEDIA, driver);
    SetDlgItemText(IDC_SETUP_QUALITY_LABEL,
                   holderMode == kHolderExtension ? SJ("モード設定(&Q):") : SJ("印刷品質(&Q):"));
    enable(IDC_SETUP_QUALITY, holderMode == kHolderInkjet ||
                                  (holderMode == kHolderExtension && extension.fastQualityAllowed));
    if (holderMode == kHolderInkjet) {
        // One cartridge leaves nothing to choose.
        enable(IDC_SETUP_CARTRIDGE, Combo(this, IDC_SETUP_CARTRIDGE) &&
                                        Combo(this, IDC_SETUP_CARTRIDGE)->GetCount() > 1);
    }
}

void CPrintSetupDlg::OnDriverChoice(int id) {
    // Selection changes reported before the dialog is on screen are not the user's, and must not
    // overwrite the holder's settings.
    if (!IsWindowVisible()) {
        return;
    }
    const CString text = SelectedText(id);
    const bool extensionMode = holderMode == kHolderExtension;
    const bool inkjetMode = holderMode == kHolderInkjet;
    switch (id) {
    case IDC_SETUP_DRIVER_SIZE:
        if (extensionMode) {
            extension.SelectPaperSize(text);
        } else if (inkjetMode) {
            inkjet.SelectPaper(text);
        }
        break;
    case IDC_SETUP_CARTRIDGE:
        if (inkjetMode) {
            inkjet.SelectCartridge(text);
        }
        break;
    case IDC_SETUP_MEDIA:
        if (extensionMode) {
            extension.SelectMedia(text);
        } else if (inkjetMode) {
            inkjet.SelectMedia(text);
        }
        // The refill comes after the media type is stored, and brings the other lists in line with
        // it.
        FillDriverControls();
        break;
    case IDC_SETUP_QUALITY:
        if (extensionMode) {
            extension.SelectQuality(text);
        } else if (inkjetMode) {
            inkjet.SelectQuality(text);
        }
        break;
    case IDC_SETUP_DRIVER_SOURCE:
        if (extensionMode) {
            extension.SelectSource(text);
            // The size still shown is selected again under the new source. This must precede the
            // refill, which empties the combo the text is read from.
            extension.SelectPaperSize(SelectedText(IDC_SETUP_DRIVER_SIZE));
            FillDriverControls();
        } else if (inkjetMode) {
            inkjet.SelectSource(text);
        }
        break;
    default:
        break;
    }
}

BOOL CPrintSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<DWORD>(wParam));
    // The test takes the driver combos as one range of ids, with the size as the lowest and the
    // source as the highest. An id in the range without a case of its own is ignored by
    // OnDriverChoice.
    if (HIWORD(static_cast<DWORD>(wParam)) == CBN_SELCHANGE && id >= IDC_SETUP_DRIVER_SIZE &&
        id <= IDC_SETUP_DRIVER_SOURCE) {
        OnDriverChoice(id);
        return TRUE;
    }
    // The base class goes first, so that GetDeviceName already gives the newly chosen printer when
    // the change is checked.
    const BOOL handled = CPrintDialog::OnCommand(wParam, lParam);
    // A printer chosen in the list changes the device the holders serve.
    if (!deviceName.IsEmpty() || id == IDC_PRINTSETUP_PRINTER) {
        CheckPrinterChange();
    }
    return handled;
}

void CPrintSetupDlg::OnOK() {
    UpdateData(TRUE);
    if (AppPrinters* printers = GetAppPrinters()) {
        // The application's holder is closed by its old mode, before that mode is overwritten.
        // Going from extension to inkjet, printerExtension is closed and printerInfo opened; going
        // to plain, the old one is closed and none opened.
        if (printers->PrinterHolderMode == kHolderExtension) {
            printers->printerExtension.Close();
        } else if (printers->PrinterHolderMode == kHolderInkjet) {
            printers->printerInfo.Close();
        }
        printers->PrinterHolderMode = holderMode;
        if (holderMode == kHolderExtension) {
            printers->printerExtension.OpenLike(&extension);
        } else if (holderMode == kHolderInkjet) {
            printers->printerInfo.OpenLike(&inkjet);
        }
    }
    CPrintDialog::OnOK();
}
