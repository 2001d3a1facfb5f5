/*
 * Runs the picker as a modal popup that captures the mouse to notice clicks outside itself.
 * Start-up reads the table's size, and from it come the grid, the button and the window size in
 * turn. The capture is given up over the palette button, during the editor and on destruction, and
 * taken again afterwards where the picker goes on. The result is left in m_color, which is changed
 * only by a click on a colour.
 */
#include "controls/PaletteDialog.h"

#include "controls/ColourTable.h"
#include "controls/PaletteConfigDlg.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/PaletteResources.h"

#include <algorithm>
#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CPaletteDialog, CDialog)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_PALETTE_EDIT, OnPaletteEdit)
END_MESSAGE_MAP()

CPaletteDialog::CPaletteDialog(CWnd* pAnchor, CWnd* pParent) : CDialog(IDD_PALETTE, pParent) {
    RegisterPaletteResources();
    m_layout.columns = 1;
    m_layout.rows = 1;
    pAnchor->GetWindowRect(&m_anchor);
}

CPaletteDialog::~CPaletteDialog() = default;

BOOL CPaletteDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Also fills in the layout's columns and rows, so it must come before the sizes computed from
    // them.
    m_pTable = GetColourTable(m_layout.columns, m_layout.rows);
    const int gridRight = m_nMargin + m_layout.columns * m_layout.cellWidth;
    const int gridBottom = m_nMargin + m_layout.rows * m_layout.cellHeight;
    m_layout.grid = CRect(m_nMargin, m_nMargin, gridRight, gridBottom);
    // Searches for m_color at each call through the current table pointer, so it follows an edited
    // table.
    m_gridWnd.Create(this, &m_layout, [this] {
        return FirstEntryOfColour(m_pTable, m_layout.columns * m_layout.rows, m_color);
    });

    m_button.SubclassDlgItem(IDC_PALETTE_EDIT, this);
    m_button.LoadBitmaps("PALETTEU", "PALETTED");
    const int buttonLeft = gridRight - kPaletteButtonWidth + 1;
    const int buttonTop = gridBottom + m_nMargin + 1;
    m_button.MoveWindow(buttonLeft, buttonTop, kPaletteButtonWidth, kPaletteButtonHeight);
    m_buttonRect = CRect(buttonLeft, buttonTop, buttonLeft + kPaletteButtonWidth,
                         buttonTop + kPaletteButtonHeight);

    // A grid 200 wide with the margin of 4 gives 210. The height counts three margins: above the
    // grid, between grid and button, and below the button.
    const int width = m_layout.grid.Width() + 2 * m_nMargin + 2;
    const int height = m_layout.grid.Height() + 3 * m_nMargin + kPaletteButtonHeight + 2;
    int top = m_anchor.bottom;
    // With the anchor's bottom at 1000, a height of 300 and a screen of 1080, the popup would end
    // at 1300, so it goes above the anchor.
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) {
        top = m_anchor.top - height;
    }
    SetWindowPos(nullptr, m_anchor.left, top, width, height, SWP_NOZORDER);
    return TRUE;
}

// The picker holds the mouse while it is shown, so that a click anywhere else reaches it and
// cancels it. Taken any earlier, the modal run would take it back as the picker appears.
void CPaletteDialog::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialog::OnShowWindow(bShow, nStatus);
    if (bShow) {
        TakeCapture();
    }
}

void CPaletteDialog::TakeCapture() {
    if (GetCapture() != this) {
        SetCapture();
    }
}

void CPaletteDialog::DropCapture() {
    if (GetCapture() == this) {
        ReleaseCapture();
    }
}

void CPaletteDialog::OnMouseMove(UINT, CPoint point) {
    // Over the palette button the capture would swallow its click.
    if (m_buttonRect.PtInRect(point)) {
        // Once released, the button gets its own mouse messages. The next move that reaches the
        // dialog outside the button takes the capture again.
        DropCapture();
    } else {
        TakeCapture();
    }
}

void CPaletteDialog::OnLButtonDown(UINT, CPoint point) {
    // Without a table there is nothing to pick, so the click cancels like one outside the grid.
    const int index = m_pTable ? m_layout.IndexAt(point) : -1;
    if (index < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    // Set before the dialog ends, so the caller finds the choice after IDOK.
    m_color = ColourTableEntry(m_pTable, index);
    EndDialog(IDOK);
}

void CPaletteDialog::OnRButtonUp(UINT, CPoint) {
    EndDialog(IDCANCEL);
}

void CPaletteDialog::OnDestroy() {
    DropCapture();
    CDialog::OnDestroy();
}

void CPaletteDialog::OnPaletteEdit() {
    // The editor needs the mouse for its own controls, so the capture goes first.
    DropCapture();
    std::vector<BYTE> kept;
    if (m_pTable) {
        // The editor writes into the live table, so this copy is what lets its Cancel undo the
        // edits.
        kept.assign(m_pTable, m_pTable + kColourTableBytes);
    }
    CPaletteConfigDlg editor(this);
    if (editor.DoModal() == IDOK) {
        // Fetched again so that the picker uses the table as it stands after the edit.
        m_pTable = GetColourTable(m_layout.columns, m_layout.rows);
        m_gridWnd.Invalidate();
    } else if (!kept.empty()) {
        int columns = 0;
        int rows = 0;
        std::memcpy(GetColourTable(columns, rows), kept.data(), kColourTableBytes);
    }
    // Needed after either result, so that a click outside the picker cancels it again.
    TakeCapture();
}
