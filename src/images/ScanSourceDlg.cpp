/*
 * Lists the devices by label and gives back the name of the picked one in chosen, which also
 * brings the starting choice in. List entries and m_devices share one order, so the list box must
 * not sort.
 */
#include "images/ScanSourceDlg.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/MessageMap.h"
#include "resources/ScannerDialogTemplates.h"

#include <utility>

IMPLEMENT_DYNAMIC(CScanSourceDlg, CDialog)

BEGIN_MESSAGE_MAP(CScanSourceDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SCAN_SOURCES, OnSourceChange)
ON_LBN_DBLCLK(IDC_SCAN_SOURCES, OnOK)
END_MESSAGE_MAP()

CScanSourceDlg::CScanSourceDlg(std::vector<ScannerDevice> devices, const CString& current,
                               CWnd* pParent)
    : CDialog(IDD_SCAN_SOURCE, pParent), chosen(current), m_devices(std::move(devices)) {
    RegisterScannerDialogTemplates();
}

BOOL CScanSourceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCAN_SOURCES));
    if (list) {
        int selected = m_devices.empty() ? -1 : 0;
        for (size_t i = 0; i < m_devices.size(); ++i) {
            list->AddString(m_devices[i].label);
            if (m_devices[i].name == chosen) {
                selected = static_cast<int>(i);
            }
        }
        list->SetCurSel(selected);
    }
    // SetCurSel sends no selection notice, so the state of the OK button has to be set here for
    // the opening selection.
    OnSourceChange();
    return TRUE;
}

void CScanSourceDlg::OnSourceChange() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCAN_SOURCES));
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(list && list->GetCurSel() >= 0);
    }
}

void CScanSourceDlg::OnOK() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SCAN_SOURCES));
    const int index = list ? list->GetCurSel() : -1;
    // A double click arrives here without passing the OK button, so the index is checked again;
    // with nothing selected the dialog stays open and chosen is unchanged.
    if (index < 0 || index >= static_cast<int>(m_devices.size())) {
        return;
    }
    chosen = m_devices[static_cast<size_t>(index)].name;
    EndDialog(IDOK);
}
