/*
 * Shows the loaded shapes as a scrolling grid and lets the user pick one. LoadShapes has to come
 * before the dialog opens, because OnInitDialog derives the scroll range from the shape count.
 * Painting and clicks both turn a cell into a shape through ShapeAt, so a change of m_position
 * moves them together. A click stores m_selection, which the painting, the OK button and
 * GetSelectedShape then follow.
 */
#include "dialogs/SelectPartsDialog.h"

#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/SelectPartsDialogTemplate.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSelectPartsDialog, CDialog)

BEGIN_MESSAGE_MAP(CSelectPartsDialog, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// A page of the scroll bar moves two rows.
constexpr int kPageRows = 2;
// The gap between the grid, the scroll bar, the buttons and the dialog's edges.
constexpr int kGap = 20;

const COLORREF kChosenColour = RGB(0, 255, 255);
const COLORREF kCellColour = RGB(255, 255, 255);

CRect ClientRectOf(const CWnd& parent, CWnd* control) {
    CRect r;
    if (control != nullptr) {
        control->GetWindowRect(&r);
        parent.ScreenToClient(&r);
    }
    return r;
}

} // namespace

CSelectPartsDialog::CSelectPartsDialog(CWnd* pParent)
    : CDialog((RegisterSelectPartsDialogTemplate(), IDD_SELECT_PARTS), pParent) {}

CRect CSelectPartsDialog::GridRect() {
    return {kGridLeft, kGridTop, kGridLeft + kCell * kColumns, kGridTop + kCell * kRows};
}

// The old selection is dropped first, since its index could name another shape in the new list.
BOOL CSelectPartsDialog::LoadShapes() {
    m_shapes.clear();
    m_selection = -1;
    // The file ships beside the program; the current folder is wherever the user started it.
    if (!ReadFigurePartFile(PathInFolder(GetProgramFolder(), kFigurePartFileName), m_shapes)) {
        m_shapes.clear();
        AfxMessageBox("図形部品ファイルを読み込めません！"_sj.c_str(), MB_OK);
        return FALSE;
    }
    return TRUE;
}

bool CSelectPartsDialog::IsValid(int index) const {
    return index >= 0 && index < GetShapeCount();
}

// The pointer reaches into m_shapes, so it holds only until the next LoadShapes or the end of the
// dialog object.
const FigurePartShape* CSelectPartsDialog::GetSelectedShape() const {
    return IsValid(m_selection) ? &m_shapes[static_cast<size_t>(m_selection)] : nullptr;
}

// m_position counts whole rows, so after scrolling by 3 the cell in row 0, column 2 shows shape (0
// + 3) * 5 + 2 = 17. Cells past the last shape give -1.
int CSelectPartsDialog::ShapeAt(int row, int column) const {
    const int index = (row + m_position) * kColumns + column;
    return IsValid(index) ? index : -1;
}

CScrollBar* CSelectPartsDialog::ScrollBar() const {
    return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_PARTS_SCROLL));
}

BOOL CSelectPartsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(FALSE);
    }
    // Rounds the rows up and takes off the 5 visible ones: 25 shapes give 29 / 5 - 5 = 0, 26 give
    // 30 / 5 - 5 = 1. The 4 is kColumns - 1 and has to change with it.
    m_maximum = std::max(0, (GetShapeCount() + 4) / kColumns - kRows);
    m_position = 0;
    if (CScrollBar* bar = ScrollBar()) {
        bar->SetScrollRange(0, m_maximum, FALSE);
        bar->SetScrollPos(0, TRUE);
    }
    m_grid.Create(this, GridRect(), 0, [this](CDC& dc) { PaintGrid(dc); });
    LayOut();
    return TRUE;
}

void CSelectPartsDialog::LayOut() {
    const CRect grid = GridRect();
    CWnd* bar = GetDlgItem(IDC_PARTS_SCROLL);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (bar == nullptr || ok == nullptr || cancel == nullptr) {
        return;
    }
    const CRect barRect = ClientRectOf(*this, bar);
    bar->MoveWindow(grid.right + 1, grid.top, barRect.Width(), grid.Height());
    // The buttons move together, keeping their places to each other.
    const CRect okRect = ClientRectOf(*this, ok);
    const CRect cancelRect = ClientRectOf(*this, cancel);
    // dx puts OK's left edge kGap past the scroll bar and dy puts its top level with the grid;
    // Cancel gets the same shift. With a bar 17 pixels wide OK lands at 330 + 1 + 17 + 20 = 368.
    const int dx = grid.right + 1 + barRect.Width() + kGap - okRect.left;
    const int dy = grid.top - okRect.top;
    ok->MoveWindow(okRect.left + dx, okRect.top + dy, okRect.Width(), okRect.Height());
    cancel->MoveWindow(cancelRect.left + dx, cancelRect.top + dy, cancelRect.Width(),
                       cancelRect.Height());
    // The client area ends 20 pixels beyond the buttons and the grid; the window adds its frame
    // (caption and borders) to that, as far as the window manager has given it one yet.
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    const int width =
        std::max(okRect.right, cancelRect.right) + dx + kGap + window.Width() - client.Width();
    const int height = grid.bottom + kGap + window.Height() - client.Height();
    MoveWindow((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height);
}

void CSelectPartsDialog::PaintGrid(CDC& dc) const {
    const CRect grid = GridRect();
    dc.FillSolidRect(&grid, GetSysColor(COLOR_BTNFACE));
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = ShapeAt(row, column);
            if (index < 0) {
                continue;
            }
            CRect cell(grid.left + kCell * column, grid.top + kCell * row, 0, 0);
            cell.right = cell.left + kCell;
            cell.bottom = cell.top + kCell;
            dc.FillSolidRect(&cell, index == m_selection ? kChosenColour : kCellColour);
            cell.DeflateRect(1, 1);
            DrawFigurePartShape(dc, m_shapes[static_cast<size_t>(index)], cell);
        }
    }
}

void CSelectPartsDialog::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    // PtInRect leaves out the right and bottom edges, so the divisions below give 0 to 4: x = 329
    // is column 309 / 62 = 4. Without the test, points just left of the grid would round to column
    // 0.
    if (!GridRect().PtInRect(point)) {
        return;
    }
    const int index = ShapeAt((point.y - kGridTop) / kCell, (point.x - kGridLeft) / kCell);
    if (index < 0) {
        return;
    }
    m_selection = index;
    m_grid.Invalidate(FALSE);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(TRUE);
        GotoDlgCtrl(ok);
    }
}

void CSelectPartsDialog::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {
    if (IsValid(m_selection)) {
        OnOK();
    }
}

// Holds the dialog open while nothing is chosen, so after IDOK GetSelectedShape is not null.
void CSelectPartsDialog::OnOK() {
    if (IsValid(m_selection)) {
        CDialog::OnOK();
    }
}

void CSelectPartsDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollBar* bar = ScrollBar();
    if (bar == nullptr || reinterpret_cast<CWnd*>(pScrollBar) != bar) {
        return;
    }
    const auto position = ScrolledPosition(nSBCode, nPos, m_position, kPageRows, 0, m_maximum);
    if (!position || *position == m_position) {
        return;
    }
    m_position = *position;
    bar->SetScrollPos(m_position, TRUE);
    m_grid.Invalidate(FALSE);
}

void DrawFigurePartShape(CDC& dc, const FigurePartShape& shape, const CRect& cell) {
    int count = static_cast<int>(shape.points.size());
    if (shape.bezier == 1) {
        // A Bezier chain is one start point plus three points a segment: 6 points give 1 + 5 / 3 *
        // 3 = 4, 7 give 7. Fewer than 4 give 0 and so draw nothing.
        count = count >= 4 ? 1 + (count - 1) / 3 * 3 : 0;
    }
    if (count < 2) {
        return;
    }
    const int saved = dc.SaveDC();
    // cell is added to the origin dc already has, so a dc shifted by its caller still gets the
    // shape in the right place.
    const CPoint origin = dc.GetViewportOrg();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(kFigurePartBox, kFigurePartBox);
    dc.SetViewportOrg(origin.x + cell.left, origin.y + cell.top);
    dc.SetViewportExt(cell.Width(), cell.Height());
    // Width 0 gives a one-pixel line however the box is scaled. RestoreDC takes the pen out of dc
    // before the pen's destructor runs.
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(BLACK_BRUSH);
    const POINT* points = shape.points.data();
    if (shape.bezier == 1) {
        if (shape.closed != 0) {
            // PolyBezier only strokes, so a closed shape goes through a path to be filled; Polygon
            // closes and fills by itself.
            dc.BeginPath();
            dc.PolyBezier(points, count);
            dc.CloseFigure();
            dc.EndPath();
            dc.StrokeAndFillPath();
        } else {
            dc.PolyBezier(points, count);
        }
    } else if (shape.closed != 0) {
        dc.Polygon(points, count);
    } else {
        dc.Polyline(points, count);
    }
    dc.RestoreDC(saved);
}
