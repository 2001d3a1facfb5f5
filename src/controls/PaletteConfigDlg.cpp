/*
 * Shows the colour table in a grid window and writes changes straight into the table's memory.
 * Start-up fits the frame, which also fixes the grid's place in m_layout, and then creates the
 * grid window from that layout. Mouse clicks move m_nSelected, the buttons edit that entry or
 * replace the table from a file, and each change ends in InvalidateCell so that the grid repaints.
 */
#include "controls/PaletteConfigDlg.h"

#include "controls/ColourTable.h"
#include "engine/ProgramFolders.h"
#include "engine/UserFolders.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "resources/PaletteResources.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPaletteConfigDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_BN_CLICKED(IDC_PALETTE_CHANGE, OnEditColor)
ON_BN_CLICKED(IDC_PALETTE_LOAD, OnLoadPalette)
ON_BN_CLICKED(IDC_PALETTE_SAVE, OnSavePalette)
ON_BN_CLICKED(IDC_PALETTE_DEFAULT, OnDefaultPalette)
END_MESSAGE_MAP()

namespace {

const CString& Filter() {
    return "ﾊﾟﾚｯﾄﾌｧｲﾙ (*.PAL)|*.PAL||"_sj;
}

// Works in the dialog's client coordinates, which MoveWindow expects for a child. A control
// missing from the template is passed over.
void Shift(CWnd* control, CWnd* dialog, int dx, int dy, int grow) {
    if (!control) {
        return;
    }
    CRect r;
    control->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    control->MoveWindow(r.left + dx, r.top + dy, r.Width() + grow, r.Height());
}

} // namespace

CPaletteConfigDlg::CPaletteConfigDlg(CWnd* pParent) : CDialog(IDD_PALETTE_CONFIG, pParent) {
    RegisterPaletteResources();
}

BOOL CPaletteConfigDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Has to run before the grid window is created, which is handed the layout this fills in. The
    // selection goes over as a callback, so it is read at the time of the call.
    FitGridFrame();
    m_gridWnd.Create(this, &m_layout, [this] { return m_nSelected; });
    return TRUE;
}

// The grid is always 256 pixels square: its frame control is fitted around it, and the dialog
// grows, moving its buttons along, where the frame was too small.
void CPaletteConfigDlg::FitGridFrame() {
    CWnd* frame = GetDlgItem(IDC_PALETTE_GRID);
    if (!frame) {
        return;
    }
    CRect r;
    frame->GetWindowRect(&r);
    ScreenToClient(&r);
    // Leaves one pixel of frame on each side, hence 256 + 2 = 258 for the frame itself.
    m_layout.grid = CRect(r.left + 1, r.top + 1, r.left + 257, r.top + 257);
    // A frame 200 wide gives 58 extra pixels. A larger one gives 0: the frame shrinks but the
    // dialog keeps its size.
    const int extraWidth = std::max(0, 258 - r.Width());
    const int extraHeight = std::max(0, 258 - r.Height());
    frame->MoveWindow(r.left, r.top, 258, 258);
    if (extraWidth == 0 && extraHeight == 0) {
        return;
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width() + extraWidth, window.Height() + extraHeight,
                 SWP_NOMOVE | SWP_NOZORDER);
    // OK and Cancel only move right, the next group moves right and down, and the change button
    // moves down and widens by the amount the dialog grew.
    for (const int id : {IDOK, IDCANCEL}) {
        Shift(GetDlgItem(id), this, extraWidth, 0, 0);
    }
    for (const int id :
         {int(ID_HELP), int(IDC_PALETTE_SAVE), int(IDC_PALETTE_LOAD), int(IDC_PALETTE_DEFAULT)}) {
        Shift(GetDlgItem(id), this, extraWidth, extraHeight, 0);
    }
    Shift(GetDlgItem(IDC_PALETTE_CHANGE), this, 0, extraHeight, extraWidth);
}

void CPaletteConfigDlg::InvalidateCell(int index) {
    if (index >= 0 && index < m_nCount) {
        m_gridWnd.InvalidateInParent(m_layout.Cell(index));
    } else {
        m_gridWnd.InvalidateInParent(m_layout.grid);
    }
}

void CPaletteConfigDlg::OnLButtonDown(UINT, CPoint point) {
    const int index = m_layout.IndexAt(point);
    // A press outside the grid gives a negative index and keeps the selection. The old cell must
    // be invalidated before m_nSelected changes, or its mark would stay on screen.
    if (index >= 0 && index != m_nSelected) {
        InvalidateCell(m_nSelected);
        InvalidateCell(index);
        m_nSelected = index;
    }
}

void CPaletteConfigDlg::OnLButtonDblClk(UINT, CPoint) {
    // The point is not needed: the first press of the double click has already selected the cell.
    // Off the grid, the current entry is edited.
    OnEditColor();
}

void CPaletteConfigDlg::OnEditColor() {
    if (m_nSelected < 0 || m_nSelected >= m_nCount) {
        m_nSelected = 0;
    }
    int columns = 0;
    int rows = 0;
    // Each entry takes four bytes, red, green, blue and a fourth, so entry 17 starts at byte 68.
    BYTE* entry = GetColourTable(columns, rows) + m_nSelected * 4;
    // An entry from a foreign file with its fourth byte set is no plain colour.
    const COLORREF initial = entry[3] != 0 ? RGB(0, 0, 0) : RGB(entry[0], entry[1], entry[2]);
    CColorDialog dialog(initial, CC_FULLOPEN | CC_RGBINIT, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const COLORREF chosen = dialog.GetColor();
    entry[0] = GetRValue(chosen);
    entry[1] = GetGValue(chosen);
    entry[2] = GetBValue(chosen);
    // Makes the entry a plain colour, so the next edit starts from it and not from black.
    entry[3] = 0;
    InvalidateCell(m_nSelected);
}

void CPaletteConfigDlg::OnLoadPalette() {
    // OFN_NOCHANGEDIR keeps browsing from changing the program's current directory.
    CFileDialog dialog(TRUE, "PAL", nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       Filter(), this);
    dialog.m_ofn.strTitle = "ﾊﾟﾚｯﾄﾌｧｲﾙの読込"_sj;
    dialog.m_ofn.strInitialDir = GetSettingsFolder();
    if (dialog.DoModal() == IDOK) {
        LoadColourTable(dialog.GetPathName());
        // A file can change many entries at once, so -1 asks for the whole grid. The selected
        // index stays.
        InvalidateCell(-1);
    }
}

void CPaletteConfigDlg::OnSavePalette() {
    CFileDialog dialog(FALSE, "PAL", nullptr,
                       OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, Filter(), this);
    dialog.m_ofn.strTitle = "ﾊﾟﾚｯﾄﾌｧｲﾙの保存"_sj;
    dialog.m_ofn.strInitialDir = GetSettingsFolder();
    if (dialog.DoModal() == IDOK) {
        SaveColourTable(dialog.GetPathName());
    }
}

void CPaletteConfigDlg::OnDefaultPalette() {
    LoadColourTable(JoinPath(GetProgramFolder(), "Default.pal"));
    InvalidateCell(-1);
}
