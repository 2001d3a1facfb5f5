/*
 * Fills two combo boxes from the scanner source and writes the picked entries back to it on OK.
 * OnInitDialog keeps the offered modes and resolutions in vectors, in the order in which it adds
 * them to the boxes. OnOK uses the selected index to look the value up in the same vector, so
 * neither box may sort its entries.
 */
#include "images/ScanDlg.h"

#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "resources/ScannerDialogTemplates.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CScanDlg, CDialog)

CScanDlg::CScanDlg(ScannerSource& source, const CString& deviceLabel, CWnd* pParent)
    : CDialog(IDD_SCAN, pParent), m_source(source), m_deviceLabel(deviceLabel) {
    RegisterScannerDialogTemplates();
}

CString CScanDlg::ModeLabel(const CString& mode) {
    if (mode == "Color") {
        return "カラー"_sj;
    }
    if (mode == "Gray") {
        return "グレー"_sj;
    }
    if (mode == "Lineart") {
        return "白黒"_sj;
    }
    return mode;
}

BOOL CScanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_SCAN_DEVICE, m_deviceLabel);
    m_modes = m_source.Modes();
    if (auto* modes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCAN_MODE))) {
        const CString current = m_source.Mode();
        // Entry 0 is the fallback when the current mode is not among those offered; -1 selects
        // nothing when the list is empty.
        int selected = m_modes.empty() ? -1 : 0;
        for (size_t i = 0; i < m_modes.size(); ++i) {
            // Only the shown text is translated; m_modes keeps the scanner's own name, which OnOK
            // hands back.
            modes->AddString(ModeLabel(m_modes[i]));
            if (m_modes[i] == current) {
                selected = static_cast<int>(i);
            }
        }
        modes->SetCurSel(selected);
        modes->EnableWindow(!m_modes.empty());
    }
    m_resolutions = m_source.Resolutions();
    if (auto* resolutions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCAN_RESOLUTION))) {
        // The scanner's own setting, or the nearest value offered.
        const int current = m_source.Resolution();
        int selected = m_resolutions.empty() ? -1 : 0;
        for (size_t i = 0; i < m_resolutions.size(); ++i) {
            CString text;
            text.Format("%d", m_resolutions[i]);
            resolutions->AddString(text);
            // With 75, 150 and 300 offered and 200 set, the distances are 125, 50 and 100, so 150
            // is selected. On a tie the earlier entry stays, because the comparison is strict.
            if (std::abs(m_resolutions[i] - current) <
                std::abs(m_resolutions[static_cast<size_t>(selected)] - current)) {
                selected = static_cast<int>(i);
            }
        }
        resolutions->SetCurSel(selected);
        resolutions->EnableWindow(!m_resolutions.empty());
    }
    return TRUE;
}

void CScanDlg::OnOK() {
    auto* modes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCAN_MODE));
    const int mode = modes ? modes->GetCurSel() : -1;
    // The index is negative when the box is missing or nothing is selected; the source then keeps
    // its mode.
    if (mode >= 0 && mode < static_cast<int>(m_modes.size())) {
        m_source.SetMode(m_modes[static_cast<size_t>(mode)]);
    }
    auto* resolutions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCAN_RESOLUTION));
    const int resolution = resolutions ? resolutions->GetCurSel() : -1;
    if (resolution >= 0 && resolution < static_cast<int>(m_resolutions.size())) {
        m_source.SetResolution(m_resolutions[static_cast<size_t>(resolution)]);
    }
    EndDialog(IDOK);
}
