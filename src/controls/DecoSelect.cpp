/*
 * Shows two grids of text styles and keeps a selection for each, where picking in one clears the
 * other. OnInitDialog sizes each grid from its frame control and creates the window that paints
 * it; clicks come back from those windows in dialog coordinates and reach OnLButtonDown, which
 * records the selection, repaints and applies the style to the sheet. Previews are rendered when a
 * cell is first painted and then kept by style index, so style count, previews and layout must
 * change together, as OnDelete does.
 */
#include "controls/DecoSelect.h"

#include "document/DocumentHost.h"
#include "engine/FontList.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/DecoSelectDialogTemplate.h"
#include "text/TextStyleLibrary.h"
#include "text/TextStyleSheet.h"
#include "text/VexaTextParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

BEGIN_MESSAGE_MAP(CDecoSelect, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_DECO_DELETE, OnDelete)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectionFrame = RGB(0, 0, 0);
constexpr COLORREF kSelectionInner = RGB(0, 255, 255);
constexpr COLORREF kLightBackground = RGB(160, 160, 160);
constexpr int kPreviewInset = 2;
constexpr int kPreviewPointSize = 320; // 32.0 points
constexpr UINT kGridWindowIdOffset = 0x100;

// Only the low 16 bits decide; whatever the high half of the type holds is ignored.
bool IsSolidFill(const TextFillRecord& fill) {
    return (fill.type & 0xFFFF) == 1;
}

// The colour the preview's background must stand apart from.
COLORREF ReferenceColour(const TextDecorationBlock& d) {
    // A solid fill counts only without an outline, since the outline is what borders the
    // background. Letters with another kind of fill and no outline fall through to a solid shadow,
    // and then to black, which gives a white background.
    if (IsSolidFill(d.letterFill) && d.outlineOn == 0) {
        return d.letterFill.colour1;
    }
    if (d.outlineOn != 0) {
        return d.outlineColour;
    }
    if (d.shadowOn != 0 && IsSolidFill(d.shadowFill)) {
        return d.shadowFill.colour1;
    }
    return RGB(0, 0, 0);
}

// Pale letters are drawn on grey so they stay visible.
COLORREF PreviewBackground(COLORREF reference) {
    // All three channels must be high: RGB(255, 255, 200) gets the grey, while pure yellow, with
    // blue at 0, stays on white.
    return GetRValue(reference) >= 200 && GetGValue(reference) >= 200 && GetBValue(reference) >= 200
               ? kLightBackground
               : RGB(255, 255, 255);
}

int RoundHalfAway(double v) {
    return static_cast<int>(std::lround(v));
}

const FontList& ApplicationFonts() {
    // An empty list that outlives the call, so the returned reference stays valid when there is no
    // document host.
    static const FontList none;
    IDocumentHost* host = GetDocumentHost();
    return host != nullptr ? host->AppData().installedFonts : none;
}

} // namespace

CDecoSelect::CDecoSelect(CWnd* pParent)
    : CDialog(IDD_DECO_SELECT, pParent), m_pSheet(dynamic_cast<TextStyleSheet*>(pParent)) {
    RegisterDecoSelectDialogTemplate();
    m_quick.frameId = IDC_DECO_QUICK_FRAME;
    m_quick.scrollId = IDC_DECO_QUICK_SCROLL;
    m_my.frameId = IDC_DECO_MY_FRAME;
    m_my.scrollId = IDC_DECO_MY_SCROLL;
}

CDecoSelect::~CDecoSelect() = default;

BOOL CDecoSelect::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pFontList == nullptr) {
        m_pFontList = &ApplicationFonts();
    }
    SetUpGrid(m_quick, m_pQuickStyles);
    SetUpGrid(m_my, m_pMyStyles);
    UpdateButtons();
    return TRUE;
}

// The order matters: the layout needs the count for its scroll range, and the window needs the
// inner rectangle that the layout works out. The paint callback keeps a reference to the grid, so
// the grid must live as long as its window; both are members of this dialog.
void CDecoSelect::SetUpGrid(Grid& grid, TextStyleLibrary* library) {
    grid.library = library;
    grid.layout.count = library != nullptr ? static_cast<int>(library->GetCount()) : 0;
    grid.previews.clear();
    grid.previews.resize(static_cast<std::size_t>(grid.layout.count));
    grid.layout.frame = GetDlgItemRect(static_cast<int>(grid.frameId));
    LayoutGrid(grid, true);
    grid.wnd.Create(this, grid.layout.inner, grid.frameId + kGridWindowIdOffset,
                    [this, &grid](CDC& dc) { PaintGrid(grid, dc); });
}

// Tells the grids apart by address, so it must be given m_quick or m_my itself and not a copy.
int CDecoSelect::Selected(const Grid& grid) const {
    return &grid == &m_quick ? m_nQuickSel : m_nMySel;
}

// Run with force after the count changes, as the scroll range depends on it. A forced layout also
// scrolls back to the selected style, or to the top when none is selected.
void CDecoSelect::LayoutGrid(Grid& grid, bool force) {
    grid.layout.Layout(grid.layout.frame, Selected(grid), force);
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(static_cast<int>(grid.scrollId)));
    if (bar == nullptr) {
        return;
    }
    bar->SetScrollRange(grid.layout.scrollMin, grid.layout.scrollMax, FALSE);
    bar->SetScrollPos(grid.layout.scrollPos);
    bar->ShowScrollBar(grid.layout.NeedsScrollBar());
}

CBitmap* CDecoSelect::Preview(Grid& grid, int index, CDC& dc) {
    // The index must be below the size of previews, which SetUpGrid makes equal to the style
    // count.
    auto& slot = grid.previews[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = std::make_unique<CBitmap>();
        RenderPreview(*grid.library, index, dc, *slot);
    }
    return slot.get();
}

void CDecoSelect::PaintGrid(Grid& grid, CDC& dc) {
    const DecoStyleGrid& g = grid.layout;
    const int selected = Selected(grid);
    if (g.count == 0 || grid.library == nullptr) {
        dc.FillSolidRect(&g.inner, GetSysColor(COLOR_MENU));
        return;
    }
    dc.FillSolidRect(&g.inner, RGB(255, 255, 255));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            // With 4 columns and firstVisible at 8, row 1, column 2 shows style 8 + 4 + 2 = 14.
            const int index = g.firstVisible + row * g.columns + column;
            if (index >= g.count) {
                // Indexes only rise from here on, so no later cell has a style; the white fill
                // already covers the rest.
                return;
            }
            CRect cell = g.CellRect(row, column);
            // Skipping cells outside the area being repainted also puts off rendering their
            // previews.
            if (!dc.RectVisible(&cell)) {
                continue;
            }
            if (index == selected) {
                dc.FillSolidRect(&cell, kSelectionFrame);
                CRect inside = cell;
                // The preview starts 6 pixels into the cell, so a selected cell shows 2 pixels of
                // black and then 4 of the inner colour around it.
                inside.DeflateRect(2, 2);
                dc.FillSolidRect(&inside, kSelectionInner);
            }
            CBitmap* preview = Preview(grid, index, dc);
            CBitmap* old = memory.SelectObject(preview);
            dc.BitBlt(cell.left + 6, cell.top + 6, kCellWidth, kCellHeight, &memory, 0, 0, SRCCOPY);
            // The preview must leave the memory DC before that DC is destroyed, as a bitmap can be
            // selected into only one DC at a time.
            memory.SelectObject(old);
        }
    }
}

void CDecoSelect::RenderPreview(const TextStyleLibrary& library, int index, CDC& dc,
                                CBitmap& bitmap) {
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // Made from dc and not from memory: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    bitmap.CreateCompatibleBitmap(&dc, kCellWidth, kCellHeight);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);

    const TextStyleRecord* entry = library.GetEntry(index);
    CVexaTextParts part;
    if (entry != nullptr) {
        part.m_text = entry->name;
        part.SetDecoration(entry->style.decoration, entry->letterImage, entry->shadowImage);
        part.m_deformation = entry->style.deformation;
        part.m_character = entry->style.character;
        part.m_autoArch = entry->style.autoArch;
    }
    // A style whose face is not in the font list is drawn in a stock face. Only the local part
    // changes; the library's entry keeps its own name.
    if (m_pFontList == nullptr || m_pFontList->FindIndex(part.m_decoration.faceName) < 0) {
        const CString fallback = SJ("ＭＳ ゴシック");
        // The array is zeroed first because the copy below leaves out the terminating null.
        std::memset(part.m_decoration.faceName, 0, sizeof(part.m_decoration.faceName));
        std::memcpy(part.m_decoration.faceName, fallback.c_str(),
                    static_cast<std::size_t>(fallback.GetLength()));
    }
    // Every style is shown flat and at one size, so that the cells compare.
    part.m_decoration.size = kPreviewPointSize;
    part.m_deformation.mode = 0;
    part.m_autoArch = 0;

    memory.FillSolidRect(0, 0, kCellWidth, kCellHeight,
                         PreviewBackground(ReferenceColour(part.m_decoration)));
    if (!part.m_text.IsEmpty()) {
        CRect area(0, 0, kCellWidth, kCellHeight);
        area.DeflateRect(kPreviewInset, kPreviewInset);
        // Brackets the clipping and mapping changes, so that RestoreDC undoes them together.
        memory.SaveDC();
        // Clipped while one logical unit is still one pixel; after the mapping change the same
        // numbers would mean another area.
        memory.IntersectClipRect(&area);
        part.SetFrame(0.0, 0.0, 1.0, 1.0);
        double width = 0.0;
        double height = 0.0;
        part.MeasureText(&memory, &width, &height);
        const double areaAspect = static_cast<double>(area.Width()) / area.Height();
        double windowWidth = 0.0;
        double windowHeight = 0.0;
        // The window takes the shape of the 116 x 56 area, aspect about 2.07, so the text is
        // scaled without distortion. Text of 3000 x 1000 gives 3.3, so its width decides: the
        // window becomes 3600 x about 1738. Text of 1000 x 1000 gives 1.1, so its height decides:
        // 1200 high and about 2486 wide.
        if (width / height * 1.1 >= areaAspect) {
            windowWidth = width * 1.2;
            windowHeight = windowWidth / areaAspect;
        } else {
            windowHeight = height * 1.2;
            windowWidth = windowHeight * areaAspect;
        }
        // The mode comes before the extents, which Windows ignores in the fixed mapping modes.
        memory.SetMapMode(MM_ANISOTROPIC);
        memory.SetWindowOrg(0, 0);
        // An extent of 0 is not valid, hence the lower limit of 1.
        memory.SetWindowExt(std::max(1, RoundHalfAway(windowWidth)),
                            std::max(1, RoundHalfAway(windowHeight)));
        memory.SetViewportOrg(area.left, area.top);
        memory.SetViewportExt(area.Width(), area.Height());
        // Measured again under the mapping that Draw will use, so the centring below rests on
        // matching sizes. A width of 3000 in a window of 3600 leaves 300 on each side.
        part.MeasureText(&memory, &width, &height);
        const double left = (windowWidth - width) / 2.0;
        const double top = (windowHeight - height) / 2.0;
        part.SetFrame(left, top, left + width, top + height);
        part.Draw(&memory, nullptr);
        memory.RestoreDC(-1);
    }
    // Releases the bitmap so that the caller can select it into a DC of its own.
    memory.SelectObject(oldBitmap);
}

void CDecoSelect::RepaintGrids() {
    m_quick.wnd.Invalidate(FALSE);
    m_my.wnd.Invalidate(FALSE);
}

// Also runs after a deletion, when the index of the user's style is -1.
void CDecoSelect::ApplySelection() {
    if (m_pSheet != nullptr) {
        m_pSheet->ApplyTextStyle(m_nQuickSel, m_nMySel, m_bUseStyleFont, FALSE);
    }
}

void CDecoSelect::UpdateButtons() {
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(m_nQuickSel >= 0 || m_nMySel >= 0);
    }
    if (CWnd* remove = GetDlgItem(IDC_DECO_DELETE)) {
        remove->EnableWindow(m_nMySel >= 0);
    }
}

void CDecoSelect::OnLButtonDown(UINT, CPoint point) {
    const int quick = m_quick.layout.HitTest(point);
    const int mine = quick < 0 ? m_my.layout.HitTest(point) : -1;
    // A click that hits no cell leaves the selection as it was. A hit stores both results, and
    // since one of them is -1, the other grid loses its selection.
    if (quick >= 0 || mine >= 0) {
        m_nQuickSel = quick;
        m_nMySel = mine;
        RepaintGrids();
        m_bUseStyleFont = IsDlgButtonChecked(IDC_DECO_USE_FONT) != 0;
        ApplySelection();
    }
    UpdateButtons();
}

void CDecoSelect::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    Grid* grid = nullptr;
    if (pScrollBar != nullptr && pScrollBar->GetDlgCtrlID() == static_cast<int>(m_quick.scrollId)) {
        grid = &m_quick;
    } else if (pScrollBar != nullptr &&
               pScrollBar->GetDlgCtrlID() == static_cast<int>(m_my.scrollId)) {
        grid = &m_my;
    } else {
        // Messages from other scroll bars, or with no control at all, are left alone.
        return;
    }
    DecoStyleGrid& g = grid->layout;
    const auto position =
        ScrolledPosition(nSBCode, nPos, g.scrollPos, g.rows, g.scrollMin, g.scrollMax);
    // ScrollTo clamps the position and reports whether it moved, so pushing against either end
    // causes no repaint.
    if (position && g.ScrollTo(*position)) {
        pScrollBar->SetScrollPos(g.scrollPos);
        RepaintGrids();
    }
}

void CDecoSelect::OnOK() {
    // With nothing chosen the dialog stays open.
    if (m_nQuickSel < 0 && m_nMySel < 0) {
        return;
    }
    // Read again because the box may have been switched since the last click on a style.
    m_bUseStyleFont = IsDlgButtonChecked(IDC_DECO_USE_FONT) != 0;
    EndDialog(IDOK);
}

void CDecoSelect::OnDelete() {
    if (m_nMySel < 0 || m_pMyStyles == nullptr) {
        return;
    }
    if (AfxMessageBox(SJ("選択されているマイ飾り文字を削除して良いですか？").c_str(),
                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    m_pMyStyles->Delete(m_nMySel);
    if (m_nMySel < static_cast<int>(m_my.previews.size())) {
        // Later previews move down with their styles: after style 2 is deleted, the former style 3
        // and its preview are both at index 2.
        m_my.previews.erase(m_my.previews.begin() + m_nMySel);
    }
    m_my.layout.count = static_cast<int>(m_pMyStyles->GetCount());
    // Cleared before the layouts below, which scroll to the selection; the user's grid therefore
    // returns to its top.
    m_nMySel = -1;
    LayoutGrid(m_quick, true);
    LayoutGrid(m_my, true);
    RepaintGrids();
    ApplySelection();
    UpdateButtons();
}
