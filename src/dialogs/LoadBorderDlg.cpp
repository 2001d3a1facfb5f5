/*
 * Shows the presets both as a grid of drawn samples and as a list of names, and lets the user
 * choose, delete or take one. m_nSel indexes the whole list while m_nFirst is the preset on the
 * first button, so scrolling does not change the choice. Clicks, name changes and deletions end in
 * Choose, which refreshes the buttons, current and the frame from m_nSel. One index is used for
 * both the list box and m_presets, so their order must agree.
 */
#include "dialogs/LoadBorderDlg.h"

#include "dialogs/FontSheet.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/LoadBorderDialogTemplate.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLoadBorderDlg, CDialog)

BEGIN_MESSAGE_MAP(CLoadBorderDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BORDER_FIRST, IDC_BORDER_LAST, OnPreset)
ON_LBN_SELCHANGE(IDC_BORDER_NAMES, OnNameChange)
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_BORDER_DELETE, OnDelete)
ON_BN_CLICKED(IDC_BORDER_LOAD, OnLoad)
END_MESSAGE_MAP()

namespace {

// A page of the scroll bar is one screen of samples; a line is one row of them.
constexpr int kPageRows = 4;

} // namespace

// The comma expression registers the template before the CDialog base is constructed with its id.
CLoadBorderDlg::CLoadBorderDlg()
    : CDialog((RegisterLoadBorderDialogTemplate(), IDD_LOAD_BORDER), nullptr) {}

// False for an empty list too, where m_nSel can still be 0.
bool CLoadBorderDlg::HasChoice() const {
    return m_nSel >= 0 && m_nSel < m_presets.GetCount();
}

BOOL CLoadBorderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_frame.SubclassFrame(this, IDC_BORDER_FRAME, [this](CDC& dc) { PaintFrame(dc); });
    for (int i = 0; i < kButtons; ++i) {
        CBorderButton& button = m_buttons[static_cast<size_t>(i)];
        button.SubclassDlgItem(IDC_BORDER_FIRST + i, this);
        button.m_pHost = m_pHost;
    }
    // Loaded first, because the names, current and the buttons are all filled from it.
    m_presets.Load();
    if (auto* names = dynamic_cast<CListBox*>(GetDlgItem(IDC_BORDER_NAMES))) {
        for (int i = 0; i < m_presets.GetCount(); ++i) {
            names->AddString(m_presets.GetAt(i)->name);
        }
    }
    m_presets.CopyAt(0, &current);
    m_nFirst = 0;
    m_nSel = 0;
    SetUpScroll();
    FillButtons();
    EnableButtons();
    return TRUE;
}

void CLoadBorderDlg::SetUpScroll() {
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(IDC_BORDER_SCROLL));
    if (bar == nullptr) {
        return;
    }
    const int count = m_presets.GetCount();
    const bool needed = count > kButtons;
    // The last scroll position is the number of rows less the four visible ones: 17 presets make
    // five rows and (17 - 13) / 4 = 1, 21 make six rows and give 2.
    const int last = needed ? (count - 13) / kColumns : 0;
    bar->SetScrollRange(0, last, FALSE);
    // After deletions the old first row may lie past the end: with 20 presets last is 1, so an
    // m_nFirst of 8 is pulled back to 4.
    const int position = std::clamp(m_nFirst / kColumns, 0, last);
    bar->SetScrollPos(position, TRUE);
    m_nFirst = position * kColumns;
    bar->ShowScrollBar(needed);
}

void CLoadBorderDlg::FillButtons() {
    for (int i = 0; i < kButtons; ++i) {
        CBorderButton& button = m_buttons[static_cast<size_t>(i)];
        const int index = m_nFirst + i;
        // The buttons take their pointers from m_presets, so they must be refilled whenever it
        // changes. An index without a preset gives null, which hides the button.
        button.m_pPreset = m_presets.GetAt(index);
        button.m_bSelected = button.m_pPreset != nullptr && index == m_nSel;
        button.ShowWindow(button.m_pPreset != nullptr ? SW_SHOW : SW_HIDE);
        button.Invalidate();
    }
}

void CLoadBorderDlg::EnableButtons() {
    const BOOL enable = HasChoice();
    for (const int id : {IDC_BORDER_LOAD, IDC_BORDER_DELETE}) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(enable);
        }
    }
}

void CLoadBorderDlg::RedrawFrame() {
    m_frame.Invalidate();
}

void CLoadBorderDlg::Choose(int index) {
    m_nSel = index;
    FillButtons();
    m_presets.CopyAt(m_nSel, &current);
    EnableButtons();
    RedrawFrame();
}

void CLoadBorderDlg::OnPreset(UINT id) {
    const int index = m_nFirst + static_cast<int>(id) - IDC_BORDER_FIRST;
    if (m_presets.GetAt(index) != nullptr) {
        Choose(index);
    }
}

// A line chosen in the list chooses that preset, so that deleting takes the one the user sees
// chosen.
void CLoadBorderDlg::OnNameChange() {
    auto* names = dynamic_cast<CListBox*>(GetDlgItem(IDC_BORDER_NAMES));
    if (names != nullptr && names->GetCurSel() >= 0) {
        Choose(names->GetCurSel());
    }
}

void CLoadBorderDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(IDC_BORDER_SCROLL));
    if (bar == nullptr || reinterpret_cast<CWnd*>(pScrollBar) != bar) {
        return;
    }
    int low = 0;
    int high = 0;
    bar->GetScrollRange(&low, &high);
    const auto position =
        ScrolledPosition(nSBCode, nPos, bar->GetScrollPos(), kPageRows, low, high);
    if (!position || *position == bar->GetScrollPos()) {
        return;
    }
    // The bar counts rows, not presets: row 2 starts at preset 8.
    bar->SetScrollPos(*position, TRUE);
    m_nFirst = *position * kColumns;
    FillButtons();
}

void CLoadBorderDlg::OnDelete() {
    if (!HasChoice() ||
        AfxMessageBox(SJ("選択されているフチ取りを削除します。\n削除したフチ取りは元に戻せません。"
                         "\n削除しますか？"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    m_presets.RemoveAt(m_nSel);
    if (auto* names = dynamic_cast<CListBox*>(GetDlgItem(IDC_BORDER_NAMES))) {
        names->DeleteString(static_cast<UINT>(m_nSel));
    }
    const int count = m_presets.GetCount();
    // Deleting the last preset moves the choice to the one before it. With none left m_nSel stays
    // 0 and HasChoice turns false, so Choose disables both buttons.
    if (count > 0 && m_nSel >= count) {
        m_nSel = count - 1;
    }
    // Fewer presets may need fewer rows to scroll through.
    SetUpScroll();
    // Must follow SetUpScroll, since the buttons are filled from the m_nFirst corrected there; it
    // also replaces their pointers from before the removal.
    Choose(m_nSel);
}

void CLoadBorderDlg::OnLoad() {
    m_presets.Save();
    EndDialog(IDOK);
}

void CLoadBorderDlg::OnOK() {
    m_presets.Save();
    // Deletions are saved, but IDCANCEL sets this way of closing apart from the IDOK of OnLoad.
    EndDialog(IDCANCEL);
}

void CLoadBorderDlg::PaintFrame(CDC& dc) {
    RECT r;
    m_frame.GetWindowRect(&r);
    ScreenToClient(&r);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&r, &black);
    // One pixel smaller on each side, so that the fill leaves the black border standing.
    const RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillSolidRect(&inside, HasChoice() ? kChosenFrame : GetSysColor(COLOR_BTNFACE));
}
