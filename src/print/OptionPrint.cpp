/*
 * Holds the print options and lets a form be split over a grid of pages, of which all, a range or
 * single ones can be chosen. The handlers read the controls into the members, then adjust the page
 * count and range, the enabled controls and the tiles, and repaint. The tile selection is the
 * shared result: UpdateTiles derives it from the range, clicks and the select buttons edit it, and
 * DrawPreview shows it. TileCell serves both drawing and hit testing, so the two agree. CheckPaper
 * compares the printer's paper with the form and asks the user when they differ.
 */
#include "print/OptionPrint.h"

#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "print/AppPrinters.h"
#include "print/PrintSetupDlg.h"
#include "resources/PrintDialogTemplates.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(COptionPrint, CPropertyPage)

BEGIN_MESSAGE_MAP(COptionPrint, CPropertyPage)
ON_WM_DRAWITEM()
ON_BN_CLICKED(IDC_OPT_PREVIEW, OnPreviewClicked)
ON_BN_CLICKED(IDC_OPT_SPLIT, OnSplitClicked)
ON_BN_CLICKED(IDC_OPT_FRAME, OnTakeValues)
ON_BN_CLICKED(IDC_OPT_CROP_MARKS, OnTakeValues)
ON_BN_CLICKED(IDC_OPT_OVERLAP, OnTakeValues)
ON_BN_CLICKED(IDC_OPT_RANGE_ALL, OnRangeAllOrSelected)
ON_BN_CLICKED(IDC_OPT_RANGE_SELECTED, OnRangeAllOrSelected)
ON_BN_CLICKED(IDC_OPT_RANGE_PAGES, OnRangePages)
ON_EN_CHANGE(IDC_OPT_ROWS, OnRowsChanged)
ON_EN_CHANGE(IDC_OPT_COLUMNS, OnColumnsChanged)
ON_EN_CHANGE(IDC_OPT_FROM, OnPageEditChanged)
ON_EN_CHANGE(IDC_OPT_TO, OnPageEditChanged)
ON_BN_CLICKED(IDC_OPT_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_OPT_CLEAR_ALL, OnClearAll)
ON_CBN_SELCHANGE(IDC_OPT_SHEETS, OnSheetChoiceChanged)
END_MESSAGE_MAP()

namespace {

// Pairs a Windows paper code with the form's paper class. CheckPaper measures the page instead
// when no pair fits both the printer and the form.
struct PaperMatch {
    short code;
    int paperClass;
};
constexpr PaperMatch kPaperMatches[] = {
    {DMPAPER_A3, 1}, {DMPAPER_A4, 2}, {DMPAPER_A5, 3},
    {DMPAPER_B4, 4}, {DMPAPER_B5, 5}, {DMPAPER_JAPANESE_POSTCARD, 6},
    {DMPAPER_A2, 8},
};

// A page within 1 mm of the form in each direction is the form's paper.
constexpr int kPaperTolerance = 10;

CString Number(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

// Identifiers without a control on the page are passed over.
void Enable(CWnd* page, std::initializer_list<int> ids, bool on) {
    for (const int id : ids) {
        if (CWnd* control = page->GetDlgItem(id)) {
            control->EnableWindow(on);
        }
    }
}

} // namespace

COptionPrint::COptionPrint() : CPropertyPage(IDD_OPTION_PRINT) {
    RegisterPrintDialogResources();
}

COptionPrint::~COptionPrint() = default;

// On failure the user is told and printerName keeps its old value. A printer without a device name
// is shown as "PDF".
BOOL COptionPrint::LoadPrinterDefaults() {
    if (!printDialog || !printDialog->GetDefaults()) {
        AfxMessageBox(SJ("プリンタ情報が取得できませんでした"), MB_OK);
        return FALSE;
    }
    printerName = printDialog->GetDeviceName();
    if (printerName.IsEmpty()) {
        printerName = "PDF";
    }
    return TRUE;
}

void COptionPrint::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OPT_PRINTER, printerName);
    DDX_Text(pDX, IDC_OPT_COPIES, copies);
    // Must directly follow the exchange of copies, as a failed check returns the focus to the
    // control exchanged last. A failure also ends the exchange, so the members below keep their
    // old values.
    DDV_MinMaxInt(pDX, copies, 1, 999);
    DDX_Check(pDX, IDC_OPT_SPLIT, splitPrinting);
    // Counts and page numbers are exchanged as text so that an empty or half typed edit does not
    // fail here; the change handlers convert and limit them.
    DDX_Text(pDX, IDC_OPT_ROWS, rowsText);
    DDX_Text(pDX, IDC_OPT_COLUMNS, columnsText);
    DDX_Check(pDX, IDC_OPT_FRAME, printFrame);
    DDX_Check(pDX, IDC_OPT_CROP_MARKS, cropMarks);
    DDX_Check(pDX, IDC_OPT_OVERLAP, overlap);
    // The value is the button's place in its group. The rest of the page relies on 0 for all
    // pages, 1 for a page range and 2 for single tiles.
    DDX_Radio(pDX, IDC_OPT_RANGE_ALL, rangeKind);
    DDX_Text(pDX, IDC_OPT_FROM, fromPageText);
    DDX_Text(pDX, IDC_OPT_TO, toPageText);
    DDX_CBIndex(pDX, IDC_OPT_SHEETS, sheetChoice);
    DDX_Check(pDX, IDC_OPT_BLEED, bleed);
}

BOOL COptionPrint::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    maxRows = maxColumns = kMaxTiles;
    const std::pair<int, int> ranges[] = {{IDC_OPT_COPIES_SPIN, 999},
                                          {IDC_OPT_ROWS_SPIN, maxRows},
                                          {IDC_OPT_COLUMNS_SPIN, maxColumns}};
    for (const auto& [id, upper] : ranges) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            spin->SetRange32(1, upper);
        }
    }
    if (auto* sheets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_OPT_SHEETS))) {
        for (const char* item :
             {"全てのシートを印刷", "現在のシートを印刷", "チェックしたシートを印刷"}) {
            sheets->AddString(SJ(item));
        }
    }
    // The index follows the order of the strings added above, so 1 is the current sheet. It is set
    // after the base class has done its first exchange, and the UpdateData below shows it now that
    // the items exist.
    sheetChoice = 1;
    UpdateControls();
    UpdatePageRanges();
    UpdateTiles();
    UpdateData(FALSE);
    RepaintPreview();
    return TRUE;
}

// The change handlers ask this first, because filling an edit from code also sends a change
// message and the page must not react to that while it is being set up.
bool COptionPrint::Visible() const {
    return GetSafeHwnd() != nullptr && IsWindowVisible();
}

// Splitting is offered for plain forms of one group only. The grid and range controls depend on
// the split box, and the page edits and select buttons also on the kind of range, so this has to
// run after either changes.
void COptionPrint::UpdateControls() {
    const bool plainForm =
        document && document->form.groupName == SJ("定型") && document->form.kind == kFormKindPlain;
    Enable(this, {IDC_OPT_SPLIT}, plainForm);
    const bool split = splitPrinting != 0;
    Enable(this,
           {IDC_OPT_ROWS_LABEL, IDC_OPT_ROWS, IDC_OPT_ROWS_SPIN, IDC_OPT_ROWS_UNIT,
            IDC_OPT_COLUMNS_LABEL, IDC_OPT_COLUMNS, IDC_OPT_COLUMNS_SPIN, IDC_OPT_COLUMNS_UNIT,
            IDC_OPT_FRAME, IDC_OPT_CROP_MARKS, IDC_OPT_OVERLAP, IDC_OPT_RANGE_ALL,
            IDC_OPT_RANGE_PAGES, IDC_OPT_RANGE_SELECTED},
           split);
    Enable(this,
           {IDC_OPT_FROM, IDC_OPT_TO, IDC_OPT_FROM_SPIN, IDC_OPT_TO_SPIN, IDC_OPT_FROM_LABEL,
            IDC_OPT_TO_LABEL},
           split && rangeKind == 1);
    Enable(this, {IDC_OPT_SELECT_ALL, IDC_OPT_CLEAR_ALL}, split && rangeKind == 2);
    if (CWnd* sheets = GetDlgItem(IDC_OPT_SHEETS)) {
        sheets->ShowWindow(showSheetChoice ? SW_SHOW : SW_HIDE);
    }
}

// Has to run whenever pageCount changes, or the spin buttons would keep the old upper limit.
void COptionPrint::UpdatePageRanges() {
    for (const int id : {IDC_OPT_FROM_SPIN, IDC_OPT_TO_SPIN}) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            spin->SetRange32(1, pageCount);
        }
    }
}

// Goes through the full kMaxTiles square, not just the current grid, so that tiles cut off by a
// smaller grid are cleared and do not come back selected when it grows again.
void COptionPrint::UpdateTiles() {
    if (rangeKind == 0) {
        fromPage = 1;
        toPage = pageCount;
    }
    for (int c = 0; c < kMaxTiles; ++c) {
        for (int r = 0; r < kMaxTiles; ++r) {
            // Tiles are stored column by column with a fixed stride, so a tile keeps its index
            // when the grid changes size.
            int& tile = tileSelection[c * kMaxTiles + r];
            if (r >= rows || c >= columns) {
                tile = 0;
            } else if (rangeKind != 2) {
                // Pages are numbered row by row from 1: with 2 rows of 3 columns, row 1, column 0
                // is page 1 * 3 + 0 + 1 = 4.
                const int number = r * columns + c + 1;
                tile = number >= fromPage && number <= toPage ? 1 : 0;
            }
        }
    }
}

// Turns the two texts into a range within 1..pageCount. Empty text counts as 0 and becomes 1. If
// the end lies before the start, the start gives way: "5" to "3" of 6 pages becomes 3 to 3.
void COptionPrint::ClampPageRange() {
    if (rangeKind != 1) {
        return;
    }
    const int first = std::atoi(fromPageText);
    const int last = std::atoi(toPageText);
    int from = std::clamp(first, 1, pageCount);
    const int to = std::clamp(last, 1, pageCount);
    if (to < from) {
        from = to;
    }
    if (from != first || to != last) {
        fromPageText = Number(from);
        toPageText = Number(to);
        if (GetSafeHwnd()) {
            SetDlgItemText(IDC_OPT_FROM, fromPageText);
            SetDlgItemText(IDC_OPT_TO, toPageText);
        }
    }
    fromPage = from;
    toPage = to;
}

void COptionPrint::RepaintPreview() {
    if (CWnd* frame = GetSafeHwnd() ? GetDlgItem(IDC_OPT_PREVIEW) : nullptr) {
        frame->Invalidate(FALSE);
    }
}

// Gives the area in the page's client coordinates, without the one pixel edge that DrawPreview
// paints around it.
CRect COptionPrint::PreviewArea() const {
    CRect r;
    if (CWnd* frame = GetDlgItem(IDC_OPT_PREVIEW)) {
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    r.DeflateRect(1, 1);
    return r;
}

// Finds the largest cell with the paper's shape that fits the grid. For 2 by 2 tiles in an area of
// 300 by 300, a cell starts as 150 by 150; paper of 2100 by 2970 narrows it to 106, and the grid
// starts (300 - 212) / 2 = 44 from the left.
CRect COptionPrint::TileCell(int row, int column) const {
    CRect area = PreviewArea();
    area.DeflateRect(4, 4);
    // The lower limit of 1 keeps an empty grid from dividing by zero.
    int cellH = area.Height() / std::max(rows, 1);
    int cellW = area.Width() / std::max(columns, 1);
    const int paperW = document ? static_cast<int>(std::lround(document->form.width)) : 2100;
    const int paperH = document ? static_cast<int>(std::lround(document->form.height)) : 2970;
    if (paperW > 0 && paperH > 0) {
        const int w = MulDiv(cellH, paperW, paperH);
        if (w < cellW) {
            cellW = w;
        } else {
            cellH = MulDiv(cellW, paperH, paperW);
        }
    }
    const int left = area.left + (area.Width() - cellW * columns) / 2;
    const int top = area.top + (area.Height() - cellH * rows) / 2;
    // Each edge is a multiple of the cell size, so neighbours share their edges without gaps.
    return CRect(left + column * cellW, top + row * cellH, left + (column + 1) * cellW,
                 top + (row + 1) * cellH);
}

void COptionPrint::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
    if (nIDCtl != IDC_OPT_PREVIEW) {
        CPropertyPage::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect frame;
    GetDlgItem(IDC_OPT_PREVIEW)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // The layout is in the page's pixels; the control draws from its own corner.
    const int saved = dc->SaveDC();
    // For a control at (20, 30) on the page, page point (20, 30) lands on the control's (0, 0).
    dc->OffsetViewportOrg(-frame.left, -frame.top);
    DrawPreview(*dc);
    dc->RestoreDC(saved);
}

void COptionPrint::DrawPreview(CDC& dc) {
    const CRect area = PreviewArea();
    const int saved = dc.SaveDC();
    CRect edge = area;
    edge.InflateRect(1, 1);
    CBrush shade(RGB(128, 128, 128));
    dc.FrameRect(&edge, &shade);
    dc.IntersectClipRect(&area);
    CBrush white(RGB(255, 255, 255));
    CBrush grey(RGB(128, 128, 128));
    dc.FillRect(&area, &white);
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CRect cell = TileCell(r, c);
            // White marks a page that is chosen, grey one that is left out.
            CBrush* oldBrush = dc.SelectObject(tileSelection[c * kMaxTiles + r] ? &white : &grey);
            dc.Rectangle(&cell);
            dc.SelectObject(oldBrush);
            CString number;
            number.Format(SJ("%2dページ").c_str(), r * columns + c + 1);
            dc.DrawText(number, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    // The square of the smaller side: the part of the poster that keeps the paper's shape.
    const int k = std::min(rows, columns);
    const CRect first = TileCell(0, 0);
    const CRect last = TileCell(rows - 1, columns - 1);
    const int cellW = first.Width();
    const int cellH = first.Height();
    // Centres the square on the grid, where it may cut through cells: 2 rows of 3 columns with
    // cells 106 wide from 0 to 318 give (318 - 212) / 2 = 53.
    const int left = (first.left + last.right - k * cellW) / 2;
    const int top = (first.top + last.bottom - k * cellH) / 2;
    CPen red(PS_DOT, 0, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.SelectStockObject(NULL_BRUSH);
    // Two pixels inwards, so that the dots do not fall on the cell borders.
    dc.Rectangle(left + 2, top + 2, left + k * cellW - 2, top + k * cellH - 2);
    dc.SelectObject(oldPen);
    dc.RestoreDC(saved);
}

// A click message carries no position, so the cursor is read and converted to the page coordinates
// that TileCell uses.
void COptionPrint::OnPreviewClicked() {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    ClickPreview(point);
}

// Toggles a tile only when single tiles are chosen; for the other kinds the tiles follow from the
// page numbers. A point on a shared edge belongs to one cell, since PtInRect leaves out the right
// and bottom edges.
void COptionPrint::ClickPreview(CPoint point) {
    if (rangeKind == 2) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                if (TileCell(r, c).PtInRect(point)) {
                    int& tile = tileSelection[c * kMaxTiles + r];
                    tile = tile ? 0 : 1;
                    RepaintPreview();
                }
            }
        }
    }
}

void COptionPrint::OnSplitClicked() {
    // Reads the new state of the split box. This has to come before the reset, which it would
    // otherwise overwrite with the old contents of the controls.
    UpdateData(TRUE);
    // Turning splitting on or off both start again from a single page.
    pageCount = rows = columns = fromPage = toPage = 1;
    rowsText = columnsText = fromPageText = toPageText = "1";
    printFrame = cropMarks = overlap = 0;
    rangeKind = 0;
    UpdateData(FALSE);
    UpdateControls();
    UpdatePageRanges();
    UpdateTiles();
    RepaintPreview();
}

// These boxes do not affect the preview, so storing them is enough.
void COptionPrint::OnTakeValues() {
    UpdateData(TRUE);
}

// Changing to single tiles starts from the tiles the former range had marked, because UpdateTiles
// leaves them; changing to all pages marks the whole grid.
void COptionPrint::OnRangeAllOrSelected() {
    UpdateData(TRUE);
    UpdateControls();
    UpdatePageRanges();
    UpdateTiles();
    RepaintPreview();
}

void COptionPrint::OnRangePages() {
    UpdateData(TRUE);
    fromPageText = "1";
    toPageText = Number(pageCount);
    SetDlgItemText(IDC_OPT_FROM, fromPageText);
    SetDlgItemText(IDC_OPT_TO, toPageText);
    // Relies on the UpdateData above having set rangeKind to 1, as other kinds return at once. It
    // has to set fromPage and toPage before UpdateTiles reads them.
    ClampPageRange();
    UpdateControls();
    UpdatePageRanges();
    UpdateTiles();
    RepaintPreview();
}

// The text is a reference to rowsText or columnsText, so the UpdateData inside refreshes it before
// it is converted. An empty edit counts as 0 and is replaced by 1.
void COptionPrint::CountChanged(CString& text, int limit, bool rowsEdit) {
    if (!Visible()) {
        return;
    }
    UpdateData(TRUE);
    const int n = std::atoi(text);
    if (n < 1 || n > limit) {
        // Rewriting the edit changes it again, and the valid count takes effect then.
        text = Number(n < 1 ? 1 : limit);
        SetDlgItemText(rowsEdit ? IDC_OPT_ROWS : IDC_OPT_COLUMNS, text);
        return;
    }
    if (rowsEdit) {
        rows = n;
    } else {
        columns = n;
    }
    // The new page count comes first, as the range is limited by it and the tiles need both: going
    // from 3 by 3 to 2 by 3 lowers an end page of 9 to 6.
    pageCount = rows * columns;
    ClampPageRange();
    UpdatePageRanges();
    UpdateTiles();
    RepaintPreview();
}

void COptionPrint::OnRowsChanged() {
    CountChanged(rowsText, maxRows, true);
}

void COptionPrint::OnColumnsChanged() {
    CountChanged(columnsText, maxColumns, false);
}

void COptionPrint::OnPageEditChanged() {
    if (!Visible()) {
        return;
    }
    UpdateData(TRUE);
    ClampPageRange();
    UpdateTiles();
    RepaintPreview();
}

// Clears everything first so that only tiles inside the current grid end up set.
void COptionPrint::OnSelectAll() {
    std::fill(std::begin(tileSelection), std::end(tileSelection), 0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            tileSelection[c * kMaxTiles + r] = 1;
        }
    }
    RepaintPreview();
}

void COptionPrint::OnClearAll() {
    std::fill(std::begin(tileSelection), std::end(tileSelection), 0);
    RepaintPreview();
}

void COptionPrint::OnSheetChoiceChanged() {
    const int before = sheetChoice;
    UpdateData(TRUE);
    // The notice about equal paper appears only when the choice really changed to all sheets or
    // the checked ones.
    if (sheetChoice != before && sheetChoice != 1) {
        AfxMessageBox(
            SJ("印刷する全てのシートの用紙（型番、置き方）が同じ場合に、指定してください。"
               "\n異なる用紙のシートが含まれる場合は、正しく印刷されませんので、ご注意ください。"),
            MB_OK);
    }
}

void COptionPrint::OnPrinterSetup() {
    // When the input is rejected, such as a copy count outside 1..999, the last valid values are
    // put back and the setup dialog does not open.
    if (!UpdateData(TRUE)) {
        UpdateData(FALSE);
        return;
    }
    CPrintSetupDlg setup(TRUE,
                         PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                             PD_NOSELECTION,
                         this);
    if (setup.DoModal() == IDOK) {
        // Fetches the name of the printer now in force; the UpdateData below shows it.
        LoadPrinterDefaults();
    }
    UpdateData(FALSE);
}

// TRUE means printing may go on. Papers in the table are judged by code and orientation, others by
// measuring the printer's page. Without a printer object neither is possible, and the user is
// asked.
BOOL COptionPrint::CheckPaper() {
    if (!printCheck || !document) {
        return TRUE;
    }
    AppPrinters* printers = GetAppPrinters();
    const bool portrait = document->upright != 0;
    bool matches = false;
    DevModeBlock dm = printers ? printers->GetHolderDevMode() : nullptr;
    bool sizeCheck = true;
    if (dm) {
        for (const PaperMatch& m : kPaperMatches) {
            if (dm->dmPaperSize == m.code && document->form.paperClass == m.paperClass) {
                // A pair that fits settles the size, so only the direction can still fail: a
                // landscape printer setting with an upright form leads to the question.
                sizeCheck = false;
                const bool wrongWay = (dm->dmOrientation == DMORIENT_PORTRAIT && !portrait) ||
                                      (dm->dmOrientation == DMORIENT_LANDSCAPE && portrait);
                matches = !wrongWay;
            }
        }
    }
    if (sizeCheck && printers) {
        CDC* dc = printers->CreateHolderDC();
        if (!dc) {
            AfxMessageBox(SJ("プリンタドライバから情報を取得できませんでした。"),
                          MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
        const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
        // Converts device pixels to 0.1 mm, 254 to the inch: 4960 pixels at 600 dpi give 2100. A
        // resolution of 0 gives size 0 instead of a division by zero.
        const int pageW = dpiX > 0 ? MulDiv(dc->GetDeviceCaps(PHYSICALWIDTH), 254, dpiX) : 0;
        const int pageH = dpiY > 0 ? MulDiv(dc->GetDeviceCaps(PHYSICALHEIGHT), 254, dpiY) : 0;
        // The context is needed only for the measurements and goes back to the object that created
        // it.
        printers->DeleteHolderDC(dc);
        // A form that is not upright lies on its side, so its sides are swapped before the
        // comparison. For a form 2100 wide, pages from 2090 to 2110 pass.
        const double formW = portrait ? document->form.width : document->form.height;
        const double formH = portrait ? document->form.height : document->form.width;
        matches = std::abs(pageW - formW) <= kPaperTolerance &&
                  std::abs(pageH - formH) <= kPaperTolerance;
    }
    if (matches) {
        return TRUE;
    }
    return AfxMessageBox(
               SJ("プリンタの用紙設定が合っていない可能性があります。\n印刷を行いますか？"),
               MB_YESNO | MB_ICONQUESTION) == IDYES;
}
