/*
 * Runs the printer set-up dialog: it fills the printer, paper and orientation controls from the
 * application's shared QPrinter and, on OK, writes the choices back to it. An empty printer name
 * stands for the PDF printer throughout. m_devMode caches a settings record and, while set, also
 * supplies the device name; otherwise m_strDevice does. Code that switches printers therefore sets
 * m_strDevice and drops the record. An installed answerer can take the place of the modal loop,
 * and CreatePrinterDC turns the outcome into a device context.
 */
#include "platform/print/PrintDialog.h"

#include "platform/base/CodePage.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterPaperMap.h"
#include "platform/print/Spooler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"

#include <cstring>

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

// The portrait button carries WS_GROUP and the landscape one does not, which puts the two in one
// radio group; WS_GROUP on OK ends it. There is no IDC_PRINTSETUP_PROPERTIES item here, so with
// this template UpdatePropertiesButton returns early.
const DialogItemTemplate kSetupItems[] = {
    {IDC_STATIC, "BUTTON", "プリンタ", BS_GROUPBOX | WS_VISIBLE, 7, 5, 246, 32},
    {IDC_STATIC, "STATIC", "プリンタ名(&N):", SS_LEFT | WS_VISIBLE, 14, 19, 58, 8},
    {IDC_PRINTSETUP_PRINTER, "COMBOBOX", "",
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 74, 17, 172, 80},
    {IDC_STATIC, "BUTTON", "用紙", BS_GROUPBOX | WS_VISIBLE, 7, 41, 160, 52},
    {IDC_STATIC, "STATIC", "サイズ(&Z):", SS_LEFT | WS_VISIBLE, 14, 55, 46, 8},
    {IDC_PRINTSETUP_SIZE, "COMBOBOX", "",
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 62, 53, 98, 80},
    {IDC_STATIC, "STATIC", "給紙方法(&S):", SS_LEFT | WS_VISIBLE, 14, 73, 46, 8},
    {IDC_PRINTSETUP_SOURCE, "COMBOBOX", "",
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 62, 71, 98, 80},
    {IDC_STATIC, "BUTTON", "印刷の向き", BS_GROUPBOX | WS_VISIBLE, 173, 41, 80, 52},
    {IDC_PRINTSETUP_PORTRAIT, "BUTTON", "縦(&O)",
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 182, 55, 60, 10},
    {IDC_PRINTSETUP_LANDSCAPE, "BUTTON", "横(&A)", BS_AUTORADIOBUTTON | WS_VISIBLE, 182, 71, 60,
     10},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 149, 100, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 203, 100, 50, 14},
};
const DialogTemplate kSetupTemplate = {PRNSETUPDLGORD,
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       "プリンタの設定",
                                       "ＭＳ Ｐゴシック",
                                       9,
                                       0,
                                       0,
                                       260,
                                       121,
                                       kSetupItems};

// Sizes offered for the PDF printer and for printers that name none.
const QPageSize::PageSizeId kCommonSizes[] = {
    QPageSize::A3,    QPageSize::A4,     QPageSize::A5,    QPageSize::JisB4,
    QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal, QPageSize::Postcard,
};

// A function-local static is built on first use, and the reference lets SetAnswerer swap its
// content. An empty answerer means the dialog runs its normal loop.
CPrintDialog::Answerer& PrintAnswerer() {
    static CPrintDialog::Answerer answerer;
    return answerer;
}

// The setup template of its own, unless the program registered one under its id.
void RegisterSetupTemplate() {
    // This runs both through kTemplateFile and from TemplateId, so the check also keeps a later
    // call from registering the template again.
    if (!FindDialogTemplate(PRNSETUPDLGORD)) {
        RegisterDialogTemplate(kSetupTemplate);
    }
}

const DialogTemplateFile kTemplateFile({&RegisterSetupTemplate});

UINT TemplateId(const PRINTDLG& pd) {
    // The name field may hold a number packed into the pointer: a packed 200 gives template 200. A
    // real string name, or a missing flag, falls through to the built-in id.
    if ((pd.Flags & PD_ENABLESETUPTEMPLATE) && pd.lpSetupTemplateName &&
        IS_INTRESOURCE(pd.lpSetupTemplateName)) {
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(pd.lpSetupTemplateName));
    }
    RegisterSetupTemplate();
    return PRNSETUPDLGORD;
}

// The printers a run can use: the print system's, and the PDF file printer (no name), which
// is always there as the spooler lists it.
QStringList PrinterNames() {
    // The printer box is filled in this order and its selection is later used as an index into a
    // newly built list, so the order must stay the same. With two system printers, index 2 is the
    // PDF entry.
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << QString();
    return names;
}

// The label is for display; the rest of the code keeps working with the empty name.
QString PrinterLabel(const QString& name) {
    return name.isEmpty() ? QStringLiteral("PDF") : name;
}

} // namespace

// The base class gets template id 0 as a placeholder; DoModal sets the real one from m_pd.
CPrintDialog::CPrintDialog(BOOL, DWORD dwFlags, CWnd* pParentWnd) : CDialog(0, pParentWnd) {
    m_pd.Flags = dwFlags | PD_PRINTSETUP;
}

CPrintDialog::~CPrintDialog() = default;

CString CPrintDialog::GetDeviceName() const {
    if (m_devMode) {
        // A 32-byte device name may fill its field with no terminator, so the copy has one more
        // byte, which stays zero.
        char device[CCHDEVICENAME + 1] = {};
        std::memcpy(device, m_devMode->dmDeviceName, CCHDEVICENAME);
        return CString(device);
    }
    return m_strDevice;
}

BOOL CPrintDialog::GetDefaults() {
    const QPrinter& printer = AfxGetAppPrinter();
    m_devMode = DevModeOfPrinter(printer);
    // Clearing the name for PDF output makes GetDeviceName return the empty name that
    // CreatePrinterDC compares with.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        std::memset(m_devMode->dmDeviceName, 0, CCHDEVICENAME);
    }
    // This has to follow the clearing above, since GetDeviceName reads the name from the record
    // once there is one.
    m_strDevice = GetDeviceName();
    return m_devMode != nullptr;
}

// Builds the record from the application's printer if no earlier step left one. m_printerDC takes
// the new DC and the caller gets a plain pointer to it, which a later call or SetPrinterDC
// replaces.
CDC* CPrintDialog::CreatePrinterDC() {
    if (!m_devMode && !GetDefaults()) {
        return nullptr;
    }
    QPrinter& app = AfxGetAppPrinter();
    const QString appName =
        app.outputFormat() == QPrinter::PdfFormat ? QString() : app.printerName();
    CPrinterDC* dc = nullptr;
    // If the chosen device is the application's own printer, the record is applied to the shared
    // QPrinter, so its settings also hold for later print runs. Another device gets a DC from its
    // name and record, and this method leaves the shared printer alone.
    if (ToQString(GetDeviceName()) == appName) {
        ApplyDevModeToPrinter(*m_devMode, app);
        dc = CPrinterDC::CreateForAppPrinter();
    } else {
        dc = CPrinterDC::Create(GetDeviceName(), m_devMode.get());
    }
    m_printerDC.reset(dc);
    return dc;
}

void CPrintDialog::SetPrinterDC(CDC* dc) {
    m_printerDC.reset(dc);
}

// Hands back the previous answerer, so a caller can restore it afterwards.
CPrintDialog::Answerer CPrintDialog::SetAnswerer(Answerer answerer) {
    return std::exchange(PrintAnswerer(), std::move(answerer));
}

INT_PTR CPrintDialog::DoModal() {
    // The template is picked at this point rather than in the constructor, so that changes made to
    // m_pd before the call count.
    m_nIDTemplate = TemplateId(m_pd);
    return CDialog::DoModal();
}

void CPrintDialog::RunModalLoop() {
    if (!PrintAnswerer()) {
        CDialog::RunModalLoop();
        return;
    }
    const int answer = PrintAnswerer()(*this);
    // The answerer may already have ended the dialog itself; the check keeps OnOK or OnCancel from
    // running a second time. A result other than IDOK counts as cancel.
    if (!IsEnded()) {
        if (answer == IDOK) {
            OnOK();
        } else {
            OnCancel();
        }
    }
}

BOOL CPrintDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const QPrinter& printer = AfxGetAppPrinter();
    const QString current =
        printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_PRINTER))) {
        const QStringList names = PrinterNames();
        for (const QString& name : names) {
            combo->AddString(FromQString(PrinterLabel(name)));
        }
        const auto at = names.indexOf(current);
        // indexOf gives -1 when the current printer is not in the list, and the first entry is
        // selected instead.
        combo->SetCurSel(at >= 0 ? static_cast<int>(at) : 0);
    }
    // The name is set and the old record dropped before UpdatePropertiesButton asks GetDeviceName.
    // FillSizes likewise needs the printer box filled and selected, because it reads the selection
    // from there.
    m_strDevice = FromQString(current);
    m_devMode.reset();
    FillSizes();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_SOURCE))) {
        combo->AddString(SJ("自動選択"));
        combo->SetCurSel(0);
    }
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    CheckRadioButton(IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE,
                     landscape ? IDC_PRINTSETUP_LANDSCAPE : IDC_PRINTSETUP_PORTRAIT);
    UpdatePropertiesButton();
    if ((m_pd.Flags & PD_ENABLESETUPHOOK) && m_pd.lpfnSetupHook) {
        // The hook is called last so that it finds the controls filled and can adjust them. Its
        // result is not used here, unlike in OnCommand.
        m_pd.lpfnSetupHook(m_hWnd, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&m_pd));
    }
    return TRUE;
}

void CPrintDialog::UpdatePropertiesButton() {
    CWnd* button = GetDlgItem(IDC_PRINTSETUP_PROPERTIES);
    if (!button) {
        return;
    }
    HANDLE printer = nullptr;
    // If the printer cannot be opened, the record stays as constructed and the button follows that
    // state.
    PrinterRecord record;
    if (OpenPrinter(GetDeviceName(), &printer, nullptr)) {
        GetPrinterRecord(printer, record);
        ClosePrinter(printer);
    }
    button->EnableWindow(record.settingsDialog);
}

void CPrintDialog::ShowPrinterProperties() {
    const CString device = GetDeviceName();
    HANDLE printer = nullptr;
    if (!OpenPrinter(device, &printer, nullptr)) {
        return;
    }
    // The driver's dialog starts from a fresh record carrying the paper and orientation now shown
    // in the controls, not from m_devMode, so choices not yet confirmed with OK are passed on too.
    DevModeBlock settings = MakeDevMode();
    auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_SIZE));
    if (sizes && sizes->GetCurSel() >= 0) {
        const auto id = static_cast<QPageSize::PageSizeId>(sizes->GetItemData(sizes->GetCurSel()));
        settings->dmPaperSize = PaperCodeOfPageSize(QPageSize(id));
        settings->dmFields |= DM_PAPERSIZE;
    }
    settings->dmOrientation = static_cast<short>(
        IsDlgButtonChecked(IDC_PRINTSETUP_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    settings->dmFields |= DM_ORIENTATION;
    // The same record serves as input and output. Of the answer, paper size and orientation are
    // carried back to the controls; the shared printer does not change until OnOK.
    const LONG answer =
        DocumentProperties(GetSafeHwnd(), printer, device, settings.get(), settings.get(),
                           DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    ClosePrinter(printer);
    if (answer != IDOK) {
        return;
    }
    if (sizes) {
        for (int i = 0; i < sizes->GetCount(); ++i) {
            const auto id = static_cast<QPageSize::PageSizeId>(sizes->GetItemData(i));
            // The list holds Qt page ids while the driver answers with a paper code, so each id is
            // converted for the comparison. A returned 9 (DMPAPER_A4) selects the first entry that
            // maps to 9; without a match the selection stays.
            if (PaperCodeOfPageSize(QPageSize(id)) == settings->dmPaperSize) {
                sizes->SetCurSel(i);
                break;
            }
        }
    }
    CheckRadioButton(IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE,
                     settings->dmOrientation == DMORIENT_LANDSCAPE ? IDC_PRINTSETUP_LANDSCAPE
                                                                   : IDC_PRINTSETUP_PORTRAIT);
}

void CPrintDialog::FillSizes() {
    auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_SIZE));
    auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_PRINTER));
    if (!sizes) {
        return;
    }
    const QStringList names = PrinterNames();
    const int chosen = printers ? printers->GetCurSel() : -1;
    const QString name = chosen >= 0 && chosen < names.size() ? names[chosen] : QString();
    std::vector<QPageSize::PageSizeId> ids;
    if (!name.isEmpty()) {
        for (const QPageSize& size : QPrinterInfo::printerInfo(name).supportedPageSizes()) {
            // Custom sizes all share one id, and the list stores just the id, so such an entry
            // could not be turned back into its dimensions.
            if (size.id() != QPageSize::Custom) {
                ids.push_back(size.id());
            }
        }
    }
    if (ids.empty()) {
        ids.assign(std::begin(kCommonSizes), std::end(kCommonSizes));
    }
    // The preselected size is the shared printer's, so switching printers in the dialog discards a
    // size picked but not yet confirmed. If the new list lacks that size, the first entry is
    // selected.
    const QPageSize::PageSizeId current = AfxGetAppPrinter().pageLayout().pageSize().id();
    sizes->ResetContent();
    int select = 0;
    for (QPageSize::PageSizeId id : ids) {
        const int index = sizes->AddString(FromQString(QPageSize::name(id)));
        // The id travels as item data, from which OnOK and ShowPrinterProperties read it back
        // without parsing the displayed name.
        sizes->SetItemData(index, static_cast<DWORD_PTR>(id));
        if (id == current) {
            select = index;
        }
    }
    sizes->SetCurSel(select);
}

BOOL CPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The hook sees the command first, and a nonzero result ends its handling, OK and Cancel
    // included.
    if ((m_pd.Flags & PD_ENABLESETUPHOOK) && m_pd.lpfnSetupHook &&
        m_pd.lpfnSetupHook(m_hWnd, WM_COMMAND, wParam, lParam) != 0) {
        return TRUE;
    }
    if (LOWORD(static_cast<DWORD>(wParam)) == IDC_PRINTSETUP_PRINTER &&
        HIWORD(static_cast<DWORD>(wParam)) == CBN_SELCHANGE) {
        const QStringList names = PrinterNames();
        const int chosen = static_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_PRINTER))->GetCurSel();
        m_strDevice = FromQString(chosen >= 0 && chosen < names.size() ? names[chosen] : QString());
        // GetDeviceName prefers the record, so a record kept from the previous printer would hide
        // the new name from UpdatePropertiesButton. After these steps the command still goes on to
        // the base class.
        m_devMode.reset();
        FillSizes();
        UpdatePropertiesButton();
    }
    if (LOWORD(static_cast<DWORD>(wParam)) == IDC_PRINTSETUP_PROPERTIES &&
        HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
        ShowPrinterProperties();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Writes the choices to the shared printer, which is what later print runs use. A template may
// leave controls out, and the setting of a missing control is then not touched.
void CPrintDialog::OnOK() {
    QPrinter& printer = AfxGetAppPrinter();
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_PRINTER))) {
        const QStringList names = PrinterNames();
        const int chosen = combo->GetCurSel();
        const QString name = chosen >= 0 && chosen < names.size() ? names[chosen] : QString();
        // The printer is switched before size and orientation, so that those are set on the device
        // that will print. For a valid printer name, setPrinterName also returns Qt to native
        // output after PDF.
        if (name.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer.setPrinterName(name);
        }
        m_strDevice = FromQString(name);
        m_devMode.reset();
    }
    if (auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINTSETUP_SIZE));
        sizes && sizes->GetCurSel() >= 0) {
        const auto id = static_cast<QPageSize::PageSizeId>(sizes->GetItemData(sizes->GetCurSel()));
        printer.setPageSize(QPageSize(id));
    }
    // Without this check, a template lacking the landscape button would read as unchecked and
    // force portrait.
    if (GetDlgItem(IDC_PRINTSETUP_LANDSCAPE)) {
        printer.setPageOrientation(IsDlgButtonChecked(IDC_PRINTSETUP_LANDSCAPE)
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    }
    // The record is read back after all the changes, so m_devMode and m_strDevice describe the
    // printer as it now stands when the base class ends the dialog.
    GetDefaults();
    CDialog::OnOK();
}
