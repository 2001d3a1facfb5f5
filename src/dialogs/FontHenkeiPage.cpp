/*
 * Lets the user choose how text is deformed: per character or as a whole block, with a pattern
 * clicked in a scrolling grid of pictures and an amount set on a slider. The page works on its
 * members mode and block; KindFromBlock turns the mode into the checked radio, and a click on a
 * radio turns it back and also writes the mode to the sheet's record. Clicks and slider moves go
 * into block at once and redraw the preview, while Collect settles the rest when the tab is left.
 * The kind must be known before UpdateScrollRange counts its patterns, and that count before the
 * grid is scrolled, hit or drawn.
 */
#include "dialogs/FontHenkeiPage.h"

#include "dialogs/FontSheet.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontHenkeiPageTemplate.h"
#include "resources/FontInputPageTemplate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

IMPLEMENT_DYNAMIC(CFontHenkeiPage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontHenkeiPage, CFontSheetPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_HENKEI_CHARACTER, IDC_HENKEI_BLOCK, OnKindClicked)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// The page's share of the record is one run of bytes from patternIndex up to archSide. The
// assertion stops the build if a changed layout moves either end.
constexpr std::size_t kFirstPageByte = offsetof(TextDeformationBlock, patternIndex);
constexpr std::size_t kPageBytes = 272;
static_assert(kFirstPageByte + kPageBytes == offsetof(TextDeformationBlock, archSide));

// The grid window lies over the frame it replaces.
constexpr int kGridWindowId = IDC_HENKEI_GRID + 10000;
// In pixels, added to the right of the grid and not taken from its width.
constexpr int kGridBarWidth = 16;
constexpr int kAmountTicks = 10;
constexpr COLORREF kSelectionBlue = RGB(0, 0, 255);

// The reverse of KindFromBlock for modes 0, 2 and 3. It never yields 1, the arch mode, which this
// page can't choose.
int ModeOfKind(int kind) {
    switch (kind) {
    case CFontHenkeiPage::kPerCharacter:
        return 2;
    case CFontHenkeiPage::kWholeBlock:
        return 3;
    default:
        return 0;
    }
}

// A control the template lacks is passed over.
void Enable(CWnd* page, int id, bool enable) {
    if (CWnd* control = page->GetDlgItem(id)) {
        control->EnableWindow(enable);
    }
}

} // namespace

// The comma expression registers the template before the base constructor receives its id.
CFontHenkeiPage::CFontHenkeiPage()
    : CFontSheetPage((RegisterFontHenkeiPageTemplate(), IDD_FONT_HENKEI_PAGE)) {}

// Fields outside the page's run of bytes keep their values in the target.
void CFontHenkeiPage::CopyPageBytes(TextDeformationBlock& to, const TextDeformationBlock& from) {
    std::memcpy(reinterpret_cast<char*>(&to) + kFirstPageByte,
                reinterpret_cast<const char*>(&from) + kFirstPageByte, kPageBytes);
}

int CFontHenkeiPage::PatternCount(int kind) {
    switch (kind) {
    case kPerCharacter:
        return kCharacterPatterns;
    case kWholeBlock:
        return kBlockPatterns;
    default:
        return 0;
    }
}

// A partly filled last row counts as a whole one. If there were 5 columns, 12 patterns would take
// (12 + 4) / 5 = 3 rows, and with 2 visible the highest first row would be 1. When everything fits
// the result is 0.
int CFontHenkeiPage::HighestFirstRow(int count, int visibleRows) {
    const int rows = (count + kColumns - 1) / kColumns;
    return std::max(0, rows - visibleRows);
}

void CFontHenkeiPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The radio exchange stores the position of the checked button within its group, so the kind
    // values must follow the order of the radios.
    DDX_Radio(pDX, IDC_HENKEI_NONE, kind);
    DDX_Slider(pDX, IDC_HENKEI_AMOUNT, amountSlider);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
}

// Opening ------------------------------------------------------------------------------------

BOOL CFontHenkeiPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    BuildGrid();
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_HENKEI_AMOUNT))) {
        // The same limits to which Collect and OnHScroll clamp the amount.
        slider->SetRange(0, 100);
        slider->SetTicFreq(kAmountTicks);
    }
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    TakeSheetFlags();
    // UpdateScrollRange counts patterns by kind, so the kind has to be settled first.
    KindFromBlock();
    UpdateScrollRange();
    // The box is out of use on this page but still exists, so the data exchange carries autoArch
    // through it unchanged.
    if (CWnd* arch = GetDlgItem(IDC_FONT_AUTO_ARCH)) {
        arch->EnableWindow(FALSE);
        arch->ShowWindow(SW_HIDE);
    }
    amountSlider = block.amount;
    UpdateEnabling();
    UpdateData(FALSE);
    // Set last, so that OnKindClicked ignores anything sent while the controls are being filled.
    m_created = 1;
    return TRUE;
}

// The grid takes the left half of the page from the frame's corner down to the slider, in
// whole cells of the pictures' shape.
void CFontHenkeiPage::BuildGrid() {
    RECT grid{0, 0, 0, 0};
    if (CWnd* frame = GetDlgItem(IDC_HENKEI_GRID)) {
        frame->GetWindowRect(&grid);
        ScreenToClient(&grid);
        frame->ShowWindow(SW_HIDE);
    }
    RECT page;
    GetClientRect(&page);
    // Half the page less 25 pixels: a client width of 500 gives a grid of 225, before it is cut to
    // whole cells.
    grid.right = grid.left + (page.right - page.left) / 2 - 25;
    if (CWnd* slider = GetDlgItem(IDC_HENKEI_AMOUNT)) {
        RECT r;
        slider->GetWindowRect(&r);
        ScreenToClient(&r);
        grid.bottom = r.top - 10;
    }
    // The width is made even by dropping an odd pixel. Starting from at least 2, it can't reach 0,
    // which matters because OnLButtonDown divides by it.
    m_cellWidth = std::max(2, static_cast<int>(grid.right - grid.left) / kColumns);
    m_cellWidth -= m_cellWidth % 2;
    grid.right = grid.left + m_cellWidth * kColumns;
    // Keeps the pictures' proportions; at least 1, since the row count and the hit test divide by
    // it.
    m_cellHeight =
        std::max(1, m_cellWidth * DeformPatternPictures::kHeight / DeformPatternPictures::kWidth);
    // One row is kept even when the space above the slider is too small, and the bottom edge then
    // moves to fit the rows.
    m_visibleRows = std::max(1, static_cast<int>(grid.bottom - grid.top) / m_cellHeight);
    grid.bottom = grid.top + m_visibleRows * m_cellHeight;
    // Kept in page client coordinates, which both the drawing and the hit test use.
    m_grid = grid;
    // The cells' outlines share their lines, so the last ones end one pixel beyond the grid.
    m_gridWnd.Create(this, CRect(grid.left, grid.top, grid.right + 1, grid.bottom + 1),
                     kGridWindowId, [this](CDC& dc) { DrawGrid(dc); });
    // Starts one pixel further right because the grid window is that much wider than its cells.
    m_gridBar.Create(SBS_VERT | WS_CHILD | WS_VISIBLE,
                     RECT{grid.right + 1, grid.top, grid.right + 1 + kGridBarWidth, grid.bottom},
                     this, IDC_HENKEI_GRID_SCROLL);
}

// An arched text, mode 1, shows as no deformation here, since the page has no radio for it.
void CFontHenkeiPage::KindFromBlock() {
    switch (mode) {
    case 2:
        kind = kPerCharacter;
        break;
    case 3:
        kind = kWholeBlock;
        break;
    default:
        kind = kNoDeformation;
        break;
    }
    // An index the drawing does not know draws as the first pattern, so that one is shown.
    selectedPattern =
        kind != kNoDeformation && block.patternIndex < PatternCount(kind) ? block.patternIndex : 0;
}

BOOL CFontHenkeiPage::OnSetActive() {
    if (m_created) {
        // Comes before the scrolling, which needs the fresh pattern count and a bar that already
        // has its new range.
        UpdateScrollRange();
        // Brings the row of the selected pattern to the top, or as near as the end of the list
        // allows: row 5 with a highest first row of 3 scrolls to 3.
        ScrollGridTo(
            std::min(selectedPattern / kColumns, HighestFirstRow(m_patternCount, m_visibleRows)));
        amountSlider = block.amount;
        UpdateEnabling();
        TakeSheetFlags();
        UpdateData(FALSE);
        if (CFontSheet* sheet = Sheet()) {
            sheet->TextPage().caretRequest = 1;
        }
    }
    return CPropertyPage::OnSetActive();
}

BOOL CFontHenkeiPage::OnKillActive() {
    // If the base class refuses to leave, neither the block nor the sheet's flags are touched.
    if (!CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    Collect();
    GiveSheetFlags();
    return TRUE;
}

// May run before the dialog exists; then only the flags, the kind and the selection are renewed,
// and OnInitDialog fills the controls later.
void CFontHenkeiPage::ReloadFromBlock() {
    TakeSheetFlags();
    KindFromBlock();
    if (!m_created) {
        return;
    }
    amountSlider = block.amount;
    UpdateEnabling();
    UpdateScrollRange();
    // Keeps the current scroll position where the new kind has that many rows, unlike OnSetActive,
    // which goes to the selection.
    ScrollGridTo(std::min(firstRow, HighestFirstRow(m_patternCount, m_visibleRows)));
    UpdateData(FALSE);
    // ScrollGridTo redraws only when the first row changes, but the kind or selection may have
    // changed without that.
    InvalidateGrid();
    InvalidatePreview();
}

// Without a created dialog the members are used as they stand. A deformation needs only its amount
// stored here, as the pattern index was written when it was clicked; without one the index is
// marked as no pattern and the amount stays.
void CFontHenkeiPage::Collect() {
    if (m_created) {
        UpdateData(TRUE);
    }
    if (kind != kNoDeformation) {
        block.amount = static_cast<std::uint16_t>(std::clamp(amountSlider, 0, 100));
    } else {
        block.patternIndex = kNoPattern;
    }
}

// Controls -----------------------------------------------------------------------------------

void CFontHenkeiPage::UpdateEnabling() {
    // Arched text locks all three radios. Whole-block deformation also needs text direction 1,
    // which is assumed when there is no sheet to ask.
    const bool arch = mode == 1;
    const CFontSheet* sheet = Sheet();
    const bool horizontal = sheet == nullptr || sheet->GetCharacterBlock().direction == 1;
    Enable(this, IDC_HENKEI_NONE, !arch);
    Enable(this, IDC_HENKEI_CHARACTER, !arch);
    Enable(this, IDC_HENKEI_BLOCK, !arch && horizontal);
    // Arch mode shows as no deformation, so these controls are disabled for it too.
    const bool deformed = kind != kNoDeformation;
    Enable(this, IDC_HENKEI_GRID, deformed);
    Enable(this, IDC_HENKEI_AMOUNT, deformed);
    if (m_gridBar.GetSafeHwnd() != nullptr) {
        m_gridBar.EnableWindow(deformed);
    }
}

void CFontHenkeiPage::UpdateScrollRange() {
    // Set even without a scroll bar, because drawing and hit testing rely on it.
    m_patternCount = PatternCount(kind);
    if (m_gridBar.GetSafeHwnd() == nullptr) {
        return;
    }
    m_gridBar.SetScrollRange(0, HighestFirstRow(m_patternCount, m_visibleRows), TRUE);
    // The bar is shown even when all rows fit and its range is 0 to 0.
    m_gridBar.ShowWindow(SW_SHOW);
}

void CFontHenkeiPage::ScrollGridTo(int row) {
    // Only the lower end is checked here; callers must keep the row within HighestFirstRow.
    row = std::max(0, row);
    if (m_gridBar.GetSafeHwnd() != nullptr) {
        // The bar is set even for an unchanged row, since its range may just have changed.
        m_gridBar.SetScrollPos(row, TRUE);
    }
    if (row != firstRow) {
        firstRow = row;
        InvalidateGrid();
    }
}

void CFontHenkeiPage::OnKindClicked(UINT /*id*/) {
    if (!m_created) {
        return;
    }
    // Reads the clicked radio into kind, from which the mode is then derived.
    UpdateData(TRUE);
    mode = ModeOfKind(kind);
    // The character page enables its controls by the mode the sheet's record holds.
    if (CFontSheet* sheet = Sheet()) {
        sheet->settings.deformation.mode = static_cast<std::uint16_t>(mode);
    }
    // An index chosen for the old kind may not exist in the new one, so the selection starts again
    // at the first pattern.
    block.patternIndex = 0;
    selectedPattern = 0;
    ScrollGridTo(0);
    amountSlider = block.amount;
    UpdateEnabling();
    UpdateScrollRange();
    UpdateData(FALSE);
    InvalidateGrid();
    InvalidatePreview();
}

void CFontHenkeiPage::OnActualSize() {
    // PaintPreview reads actualSize, so the box has to be taken before the redraw.
    UpdateData(TRUE);
    InvalidatePreview();
}

void CFontHenkeiPage::OnLButtonDown(UINT nFlags, CPoint point) {
    CPropertyPage::OnLButtonDown(nFlags, point);
    // The right and bottom edges don't count as hits, so column and row always fall on a visible
    // cell.
    if (kind == kNoDeformation || point.x < m_grid.left || point.x >= m_grid.right ||
        point.y < m_grid.top || point.y >= m_grid.bottom) {
        return;
    }
    const int column = (point.x - m_grid.left) / m_cellWidth;
    const int row = (point.y - m_grid.top) / m_cellHeight;
    // The scrolled rows are added first: with firstRow 2, a click on the second visible row in
    // column 0 gives 3 * kColumns.
    const int index = (firstRow + row) * kColumns + column;
    // The grey cells after the last pattern can't be chosen, and a click on the current pattern
    // causes no redraw.
    if (index >= m_patternCount || index == selectedPattern) {
        return;
    }
    selectedPattern = index;
    block.patternIndex = static_cast<std::uint16_t>(index);
    InvalidateGrid();
    InvalidatePreview();
}

void CFontHenkeiPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    // The preview's bars are tried first, and what they don't take may belong to the slider.
    // OnVScroll passes its messages here too, so this serves both directions.
    if (m_preview.Scroll(pScrollBar, nSBCode, nPos, sheet->settings.scrollOffset)) {
        InvalidatePreview();
        return;
    }
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_HENKEI_AMOUNT));
    if (slider == nullptr || static_cast<CWnd*>(pScrollBar) != slider) {
        return;
    }
    // The position is read from the slider because the message carries one only for thumb
    // movements, not for keys or clicks on the track.
    const int amount = std::clamp(slider->GetPos(), 0, 100);
    amountSlider = amount;
    // Several messages can arrive for the same position; the preview is redrawn only when the
    // amount changes.
    if (amount != block.amount) {
        block.amount = static_cast<std::uint16_t>(amount);
        InvalidatePreview();
    }
}

void CFontHenkeiPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar != &m_gridBar) {
        OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    const int highest = HighestFirstRow(m_patternCount, m_visibleRows);
    // An empty result leaves the grid where it is; otherwise the row already lies between 0 and
    // highest, as ScrollGridTo requires.
    if (const auto row = ScrolledPosition(nSBCode, nPos, firstRow, m_visibleRows, 0, highest)) {
        ScrollGridTo(*row);
    }
}

// Drawing ------------------------------------------------------------------------------------

void CFontHenkeiPage::DrawGrid(CDC& dc) {
    // One pixel more than the cells each way, to cover the closing outlines on the right and
    // bottom.
    dc.FillSolidRect(m_grid.left, m_grid.top, m_grid.right - m_grid.left + 1,
                     m_grid.bottom - m_grid.top + 1, GetSysColor(COLOR_BTNFACE));
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    if (kind == kNoDeformation) {
        dc.Rectangle(m_grid.left, m_grid.top, m_grid.right + 1, m_grid.bottom + 1);
    } else {
        const int patternMode = ModeOfKind(kind);
        CPen blue(PS_SOLID, 2, kSelectionBlue);
        for (int row = 0; row < m_visibleRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int index = (firstRow + row) * kColumns + column;
                const RECT cell{m_grid.left + column * m_cellWidth, m_grid.top + row * m_cellHeight,
                                m_grid.left + (column + 1) * m_cellWidth,
                                m_grid.top + (row + 1) * m_cellHeight};
                const bool pattern = index < m_patternCount;
                if (pattern) {
                    // The picture goes in first so that the outline and the selection mark lie on
                    // top of it.
                    m_pictures.Draw(dc, patternMode, index, cell);
                }
                // Chosen again for each cell, because the previous one may have left the blue pen
                // selected.
                dc.SelectStockObject(BLACK_PEN);
                // A hollow brush leaves the picture visible; cells beyond the last pattern are
                // filled grey.
                dc.SelectStockObject(pattern ? NULL_BRUSH : LTGRAY_BRUSH);
                // Rectangle leaves out its right and bottom edges, so the extra pixel makes
                // neighbouring cells share a line.
                dc.Rectangle(cell.left, cell.top, cell.right + 1, cell.bottom + 1);
                if (index == selectedPattern) {
                    const int rop = dc.SetROP2(R2_COPYPEN);
                    dc.SelectObject(&blue);
                    dc.SelectStockObject(NULL_BRUSH);
                    // Drawn inside the black outline, so both remain visible.
                    dc.Rectangle(cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1);
                    dc.SetROP2(rop);
                }
            }
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CFontHenkeiPage::InvalidateGrid() {
    if (m_gridWnd.GetSafeHwnd() != nullptr) {
        // No erasing is needed, since DrawGrid fills the whole background itself.
        m_gridWnd.Invalidate(FALSE);
    }
}

void CFontHenkeiPage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

void CFontHenkeiPage::PaintPreview(CDC& dc, const RECT& area) {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    // The sheet does the drawing; the page adds only its size choice and the preview frame with
    // the scroll bars.
    sheet->PaintPagePreview(dc, area, actualSize, m_preview);
}
