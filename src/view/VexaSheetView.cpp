/*
 * Keeps one sheet and its current label on the screen: it ties them to the document, works out
 * zoom, scrolling and mapping, and paints the paper with its cells. m_sheetIndex, m_labelIndex and
 * m_page have to agree, so the methods that change the label or the page set the other one too. A
 * zoom change stores mode and percent, recomputes the scroll sizes and then invalidates the
 * window. The repaint goes through OnPrepareDC, which puts the document's origin at the canvas
 * centre, and OnDraw, which paints from back to front. Mode 0 is the fixed percent; other modes
 * derive the zoom from window and paper.
 */
#include "view/VexaSheetView.h"

#include "document/ChildView.h"
#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/base/Profile.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "resources/EditingResources.h"
#include "resources/SheetViewResources.h"
#include "resources/ViewStrings.h"
#include "view/BlockViewHost.h"
#include "view/EditingTools.h"
#include "view/ImageExport.h"
#include "view/PrintedPage.h"
#include "view/VexaroView.h"
#include "view/ViewZoom.h"

#include <algorithm>

namespace {

// Section of the user profile that the constructor reads its settings from.
constexpr const char* kConfig = "Config";
// The editing environment runs this timer on the view while a drag is outside the window.
constexpr UINT_PTR kAutoScrollTimer = 1000;

// An id without a registered string still brings up the box, with an empty text.
void ShowLimitMessage(UINT id) {
    const CString* text = FindStringResource(id);
    AfxMessageBox(text != nullptr ? text->c_str() : "", MB_OK);
}

} // namespace

IMPLEMENT_DYNCREATE(CVexaSheetView, CScrollView)

BEGIN_MESSAGE_MAP(CVexaSheetView, CScrollView)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_CONTEXTMENU()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_MOUSEWHEEL()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_DESTROY()
ON_WM_CAPTURECHANGED()
ON_COMMAND(ID_ESCAPE, OnEscape)
ON_COMMAND(ID_VIEW_REFRESH, OnRefresh)
ON_COMMAND(ID_SHEET_CLEAR_LABEL, OnClearLabel)
ON_UPDATE_COMMAND_UI(ID_SHEET_CLEAR_LABEL, OnUpdateClearLabel)
ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateZoomStep)
ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateZoomStep)
ON_COMMAND(ID_SHEET_SHIFT_DATES, OnShiftDates)
ON_UPDATE_COMMAND_UI(ID_SHEET_SHIFT_DATES, OnUpdateShiftDates)
ON_COMMAND(ID_HAND_TOOL, OnHandTool)
ON_UPDATE_COMMAND_UI(ID_HAND_TOOL, OnUpdateHandTool)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_PARTS, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT_PARTS, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_PARTS, OnUpdateDisabled)
ON_COMMAND(ID_EXPORT_IMAGE, OnSaveImage)
ON_COMMAND(ID_FILE_PRINT, OnFilePrintSheets)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintSheets)
END_MESSAGE_MAP()

CVexaSheetView::CVexaSheetView() : ViewWindowSite(this), m_tools(MakeEditingTools()) {
    RegisterViewStrings();
    RegisterEditingResources();
    RegisterSheetViewResources();
    CProfile& profile = GetUserProfile();
    // The frame switch is kept by the host, so without a host the profile value is not read; the
    // colour below belongs to the view itself.
    if (BlockViewHost* host = GetBlockViewHost()) {
        host->SetPrintFrame(profile.GetProfileInt(kConfig, "PrintFrame", 0));
    }
    // The default 255 is pure red, because a COLORREF holds red in its lowest byte.
    m_printFrameColour = static_cast<COLORREF>(profile.GetProfileInt(kConfig, "MarginColor", 255));
    // The event gets its site before the tools receive a pointer to it. Both are members of the
    // view, so the pointers handed over here last as long as the view does.
    m_event.SetSite(this);
    m_tools.Attach(this, &m_event);
}

CVexaSheetView::~CVexaSheetView() {
    // The sheet keeps the label the view showed last. A destructor must not throw, so a sheet
    // that is gone by now keeps nothing.
    CVexaroDoc* doc = GetDocument();
    // Without a document there is no sheet list to write the label back to.
    if (doc == nullptr) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    // The index is tested again although OnInitialUpdate checked it: SetSheetIndex stores any
    // value, and the list may have changed since.
    if (m_sheetIndex >= 0 && m_sheetIndex < static_cast<int>(app.sheetViews.size()) &&
        app.sheetViews[static_cast<size_t>(m_sheetIndex)] != nullptr) {
        app.sheetViews[static_cast<size_t>(m_sheetIndex)]->labelIndex = m_labelIndex;
    }
}

// Null when no document is attached or it is of another class, which is why callers test the
// result.
CVexaroDoc* CVexaSheetView::GetDocument() const {
    return dynamic_cast<CVexaroDoc*>(m_pDocument);
}

BOOL CVexaSheetView::IsSelected(const CObject* object) const {
    if (m_page == nullptr) {
        return FALSE;
    }
    // The cast drops const only because the page's lookup takes a plain part pointer. A null
    // object or one that is no part ends up as FALSE.
    auto* part = dynamic_cast<CVxParts*>(const_cast<CObject*>(object));
    return part != nullptr && m_page->IsSelected(part) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Life cycle and updates

void CVexaSheetView::OnInitialUpdate() {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    // The document counts sheets from 1, the list from 0: sheet 1 becomes index 0, while a
    // currentSheet of 0 becomes -1 and is refused below.
    m_sheetIndex = app.currentSheet - 1;
    if (m_sheetIndex < 0 || m_sheetIndex >= static_cast<int>(app.sheetViews.size()) ||
        app.sheetViews[static_cast<size_t>(m_sheetIndex)] == nullptr) {
        AfxThrowInvalidArgException();
    }
    m_labelIndex = app.sheetViews[static_cast<size_t>(m_sheetIndex)]->labelIndex;
    // The page follows the label the sheet remembers, so that the label marked as current is
    // the one the label commands act on.
    m_page = doc->SelectPage(m_labelIndex);
    // A remembered label that has no page any more falls back to the first one. The page can still
    // be null after this, so the other methods test m_page.
    if (m_page == nullptr) {
        m_labelIndex = 0;
        m_page = doc->SelectPage(0);
    }
    UpdateScrollSizes(1, nullptr);
}

void CVexaSheetView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint) {
    // Hints 0 and 1 repaint the whole window and 2 only the given part; the changed selection of
    // hint 3 needs no repaint here and falls to the default.
    switch (lHint) {
    case 0:
    case 1:
        Invalidate(TRUE);
        break;
    case 2:
        if (auto* part = dynamic_cast<CVxParts*>(pHint)) {
            part->Invalidate(&m_event, TRUE);
        }
        break;
    default:
        break;
    }
}

// Deliberately empty: activation neither reaches the base class nor changes the page or the label.
void CVexaSheetView::OnActivateView(BOOL /*bActivate*/, CView* /*pActivateView*/,
                                    CView* /*pDeactiveView*/) {}

void CVexaSheetView::OnDestroy() {
    CVexaroDoc* doc = GetDocument();
    if (doc != nullptr) {
        // Fetches the page of the current label afresh, so that the edit cancelled below is the
        // one on the page the document holds now, not on an older pointer.
        m_page = doc->SelectPage(m_labelIndex);
    }
    CScrollView::OnDestroy();
    if (m_page != nullptr && m_page->editingPart != nullptr) {
        m_page->editingPart->CancelInPlaceEdit(1);
    }
}

BOOL CVexaSheetView::OnEraseBkgnd(CDC* /*pDC*/) {
    // TRUE tells Windows that the background is done. OnDraw fills canvas and clip area itself, so
    // erasing first would only add flicker.
    return TRUE;
}

void CVexaSheetView::OnSetFocus(CWnd* pOldWnd) {
    if (m_page != nullptr && m_page->editingPart != nullptr) {
        m_page->editingPart->FocusInPlaceEdit(1);
    }
    CScrollView::OnSetFocus(pOldWnd);
}

void CVexaSheetView::ShowCurrentCell() {
    if (CVexaroDoc* doc = GetDocument()) {
        m_page = doc->SelectPage(m_labelIndex);
    }
    // The fields are set directly because SetZoomMode returns early when mode 3 is already on, and
    // the scroll position would then not be centred again.
    m_zoomPercent = 100.0;
    m_zoomMode = 3;
    UpdateScrollSizes(1, nullptr);
    Invalidate(TRUE);
}

void CVexaSheetView::SetCurrentPage(CVxPartsList* page) {
    // Must come before the page changes, since a drag moves the current label and would otherwise
    // go on with another one.
    CancelLabelDrag();
    CVexaroDoc* doc = GetDocument();
    m_page = page;
    // When the current label already shows on this page it stays current, even if it is not the
    // page's first label.
    if (doc == nullptr || page == nullptr || doc->SelectPage(m_labelIndex) == page) {
        return;
    }
    // A page shows its first label; one design per group shows the group's labels.
    const int pageIndex = doc->GetPageIndex(page);
    // Outside the one-design-per-group case pages and labels run in step, so the page index is the
    // label index.
    int label = pageIndex;
    if (doc->form.IsFixedGrid() && doc->groupDesign != 0) {
        label = 0;
        int group = 0;
        // Adds up the labels of the groups before the page's own. With groups of 10 and 12 labels
        // and page index 1, the first pass adds 10 and the second stops, giving label 10. Entries
        // of other kinds are not counted as groups.
        for (const SheetFormEntry& entry : doc->form.items) {
            if (const auto* item = std::get_if<CSheetFormItem>(&entry)) {
                if (group++ == pageIndex) {
                    break;
                }
                label += item->LabelCount();
            }
        }
    }
    m_labelIndex = std::max(label, 0);
}

void CVexaSheetView::SetZoom(int mode, double percent) {
    // The percent matters in mode 0 only. In another mode that is already on, a differing percent
    // is neither stored nor a reason to repaint.
    if (mode == m_zoomMode && (mode != 0 || percent == m_zoomPercent)) {
        return;
    }
    m_zoomMode = mode;
    m_zoomPercent = percent;
    UpdateScrollSizes(1, nullptr);
    Invalidate(TRUE);
}

void CVexaSheetView::EndHandTool() {
    if (m_handTool != 0) {
        m_handTool = 0;
        // A drag under way ends with the tool, so that no later mouse move goes on scrolling.
        m_handDrag = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Mapping, zoom and scrolling

void CVexaSheetView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // The base goes first because the mapping set below has to replace the one it leaves.
    CScrollView::OnPrepareDC(pDC, pInfo);
    if (pInfo != nullptr) {
        MapPrinterPage(pDC, pInfo, GetDocument(), copiesToRepeat, m_printTally);
        return;
    }
    const int units = static_cast<int>(m_event.GetUnitsPerInch());
    pDC->SetMapMode(MM_ANISOTROPIC);
    const double f = GetZoomPercent() / 100.0;
    // Together with the window extent this maps one inch of the document to the screen's dots per
    // inch times the zoom. At 96 dpi, 50 percent and 254 units per inch, 254 units cover 48
    // pixels.
    pDC->SetViewportExt(RoundHalfAway(pDC->GetDeviceCaps(LOGPIXELSX) * f),
                        RoundHalfAway(pDC->GetDeviceCaps(LOGPIXELSY) * f));
    pDC->SetWindowExt(units, units);
    pDC->SetWindowOrg(0, 0);
    DPoint world;
    m_event.GetWorldSize(&world);
    // Moves the window origin to minus half the canvas, so that the document point (0, 0) lies in
    // the middle of the canvas. OnDraw's canvas rectangle and the centring in UpdateScrollSizes
    // rely on this.
    pDC->OffsetWindowOrg(-RoundHalfAway(world.x / 2.0), -RoundHalfAway(world.y / 2.0));
}

// Non-const calls land here and get the zoom in effect, whereas the const overload returns the
// stored percent. Each call also refreshes the status bar.
double CVexaSheetView::GetZoomPercent() {
    CVexaroDoc* doc = GetDocument();
    const DPoint paper = doc != nullptr ? doc->GetPaperSize(FALSE) : DPoint{};
    const RECT client = GetClientRect();
    const double zoom =
        std::clamp(ZoomForMode(m_zoomMode, m_zoomPercent, paper, SIZE{client.right, client.bottom}),
                   kMinZoom, kMaxZoom);
    ShowZoomPercent(zoom);
    return zoom;
}

void CVexaSheetView::ShowZoomPercent(double percent) {
    BlockViewHost* host = GetBlockViewHost();
    // The status bar shows the zoom of the view on the screen: the sheet view, hidden behind
    // the layout view while a design opens, must not put its own there.
    if (m_page == nullptr || host == nullptr || !IsWindowVisible()) {
        return;
    }
    CString text;
    // The cast cuts the fraction off: 66.7 is shown as 66%.
    text.Format("%3d%% ", static_cast<int>(percent));
    host->SetStatusText(4, text);
}

void CVexaSheetView::UpdateScrollSizes(int recentre, const DPoint* point) {
    // Document units per inch divided by the zoom factor, so dpi times length over ratio gives
    // pixels. With 254 units per inch at 50 percent the ratio is 508, and a canvas 5080 units wide
    // at 96 dpi becomes 960 pixels.
    const double ratio = m_event.GetUnitsPerInch() * 100.0 / GetZoomPercent();
    const int dpiX = ScreenDpi(LOGPIXELSX);
    const int dpiY = ScreenDpi(LOGPIXELSY);
    DPoint world;
    m_event.GetWorldSize(&world);
    const SIZE total{static_cast<int>(dpiX * world.x / ratio),
                     static_cast<int>(dpiY * world.y / ratio)};
    SetScrollSizes(MM_TEXT, total, SIZE{256, 256}, SIZE{16, 16});
    // Positions can only be set on an existing window; the sizes above are kept either way.
    if (recentre == 0 || GetSafeHwnd() == nullptr) {
        return;
    }
    // Read after the sizes are set, since scroll bars that appear or vanish change the client
    // area.
    const RECT client = GetClientRect();
    const DPoint at = point != nullptr ? *point : DPoint{0.0, 0.0};
    // The point is measured from the canvas centre, hence the added half. In the 960 pixel example
    // the centre is at 480, and a client area 400 wide scrolls to 280.
    const int cx = static_cast<int>((world.x / 2.0 + at.x) * dpiX / ratio);
    const int cy = static_cast<int>((world.y / 2.0 + at.y) * dpiY / ratio);
    SetScrollPos(SB_HORZ, std::max(0, cx - client.right / 2), TRUE);
    SetScrollPos(SB_VERT, std::max(0, cy - client.bottom / 2), TRUE);
}

void CVexaSheetView::SetZoomMode(int mode) {
    if (m_zoomMode == mode) {
        return;
    }
    // The stored percent stays as it was; it does not count until mode 0 returns.
    m_zoomMode = mode;
    UpdateScrollSizes(1, nullptr);
    Invalidate(TRUE);
}

void CVexaSheetView::SetZoomPreset(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kZoomSteps))) {
        return;
    }
    const double entry = kZoomSteps[index];
    if (m_zoomMode == 0 && m_zoomPercent == entry) {
        return;
    }
    m_zoomMode = 0;
    m_zoomPercent = entry;
    UpdateScrollSizes(1, nullptr);
    Invalidate(TRUE);
}

BOOL CVexaSheetView::ZoomIn(const DPoint* point) {
    // From a fitted zoom the step starts at what is on the screen, not at the stored percent,
    // which may be far from it. The step then leaves the fit mode for the fixed one.
    const double z = m_zoomMode != 0 ? GetZoomPercent() : m_zoomPercent;
    if (z >= kMaxZoom) {
        ShowLimitMessage(IDS_ZOOM_IN_LIMIT);
        return FALSE;
    }
    m_zoomPercent = NextZoomStep(z, true);
    m_zoomMode = 0;
    UpdateScrollSizes(1, point);
    Invalidate(TRUE);
    return TRUE;
}

BOOL CVexaSheetView::ZoomOut(const DPoint* point) {
    const double z = m_zoomMode != 0 ? GetZoomPercent() : m_zoomPercent;
    if (z <= kMinZoom) {
        ShowLimitMessage(IDS_ZOOM_OUT_LIMIT);
        return FALSE;
    }
    m_zoomPercent = NextZoomStep(z, false);
    m_zoomMode = 0;
    UpdateScrollSizes(1, point);
    Invalidate(TRUE);
    return TRUE;
}

void CVexaSheetView::OnUpdateZoomStep(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(0);
}

void CVexaSheetView::OnSize(UINT nType, int cx, int cy) {
    // Fitted zooms depend on the window size and have to be worked out again; a fixed percent does
    // not.
    if (m_zoomMode != 0) {
        UpdateScrollSizes(1, nullptr);
    }
    CScrollView::OnSize(nType, cx, cy);
}

// Only the base's scrolling, which Shift turns off; Ctrl does not zoom here.
BOOL CVexaSheetView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    return CScrollView::OnMouseWheel(nFlags & MK_SHIFT, zDelta, pt);
}

// ---------------------------------------------------------------------------------------------
// Drawing

DrawCounters& CVexaSheetView::GetTally(CDC* dc) {
    // Screen and printer count separately, so a repaint during a print job leaves the job's
    // numbers alone.
    return dc->IsPrinting() ? m_printTally : m_screenTally;
}

void CVexaSheetView::OnDraw(CDC* pDC) {
    try {
        CVexaroDoc* doc = GetDocument();
        if (m_page != nullptr && doc != nullptr) {
            const bool printing = pDC->IsPrinting() != 0;
            DrawCounters& tally = GetTally(pDC);
            // The cell count starts anew with each drawing pass, while the numbered count is reset
            // only when the paper is repainted on the screen.
            tally.cells = 0;
            bool paperShown = true;
            // A quick mark skips background and paper, leaving what is on the screen in place
            // under the sheet drawing.
            if (!printing && m_quickMark == 0) {
                DPoint world;
                m_event.GetWorldSize(&world);
                const int halfW = static_cast<int>(world.x) / 2;
                const int halfH = static_cast<int>(world.y) / 2;
                pDC->SetBrushOrg(0, 0);
                CBrush background;
                background.CreateSolidBrush(kBackgroundColour);
                const RECT canvas{-halfW, -halfH, halfW, halfH};
                pDC->FillRect(&canvas, &background);
                // The clip box can reach beyond the canvas when the window is larger than it. As
                // nothing erases the background beforehand, that margin has to be filled here.
                RECT clip{};
                pDC->GetClipBox(&clip);
                pDC->FillRect(&clip, &background);
                const DRect paper = doc->GetPaperRect();
                // A paper without width or height in whole units leaves just the background:
                // neither sheet nor frame is drawn.
                paperShown = static_cast<int>(paper.right) - static_cast<int>(paper.left) != 0 &&
                             static_cast<int>(paper.bottom) - static_cast<int>(paper.top) != 0;
                if (paperShown) {
                    DrawPaper(pDC, doc);
                    tally.numbered = 0;
                }
            }
            if (paperShown && printing) {
                PrintSheetPage(pDC, nullptr, doc);
            } else if (paperShown) {
                doc->DrawSheet(pDC, this);
                DrawPrintableFrame(pDC, doc);
            }
        }
    } catch (const CUserException&) {
        // The painter that gave up has told the user already.
    }
    m_previousRecorded = 0;
}

void CVexaSheetView::DrawPaper(CDC* dc, CVexaroDoc* doc) {
    const DRect paper = doc->GetPaperRect();
    const int left = static_cast<int>(paper.left);
    const int top = static_cast<int>(paper.top);
    const int right = static_cast<int>(paper.right);
    const int bottom = static_cast<int>(paper.bottom);
    CBrush white;
    white.CreateSolidBrush(RGB(255, 255, 255));
    const RECT sheet{left, top, right, bottom};
    dc->FillRect(&sheet, &white);
    // A shadow 4 mm wide along the right and bottom edges.
    constexpr int kShadow = 40;
    // Without a pen the strips get no outline, which would widen them by the pen.
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(DKGRAY_BRUSH);
    // This strip includes the bottom right corner and the other one ends at the paper's right
    // edge, so they meet without overlapping.
    const POINT rightStrip[4] = {{right, top + kShadow},
                                 {right + kShadow, top + kShadow},
                                 {right + kShadow, bottom + kShadow},
                                 {right, bottom + kShadow}};
    const POINT bottomStrip[4] = {{left + kShadow, bottom},
                                  {right, bottom},
                                  {right, bottom + kShadow},
                                  {left + kShadow, bottom + kShadow}};
    dc->Polygon(rightStrip, 4);
    dc->Polygon(bottomStrip, 4);
    // The old objects go back in so that later painters find the context as it was.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CVexaSheetView::DrawPrintableFrame(CDC* dc, CVexaroDoc* doc) {
    DrawPrintableArea(dc, doc, m_printFrameColour);
}

bool CVexaSheetView::TakeQuickMark() {
    const bool quick = m_quickMark != 0;
    // Reading clears the mark, so one request affects one drawing only.
    m_quickMark = 0;
    return quick;
}

void CVexaSheetView::CountDrawnCell(CDC* dc, int printed) {
    GetTally(dc).CountCell(GetDocument(), printed);
}

int CVexaSheetView::GetNumberedCells(bool printing) {
    return (printing ? m_printTally : m_screenTally).numbered;
}

// ---------------------------------------------------------------------------------------------
// The editing view's site

DRect CVexaSheetView::GetCellRect() {
    CVexaroDoc* doc = GetDocument();
    // Without a document the cell is an empty rectangle.
    return doc != nullptr ? doc->GetCellRect(m_page) : DRect{};
}

bool CVexaSheetView::RulerOriginAtCentre() {
    BlockViewHost* host = GetBlockViewHost();
    return host != nullptr && host->RulerOriginAtCentre();
}

void CVexaSheetView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAutoScrollTimer) {
        RepostMouseMove();
    }
    // The base receives every timer, the auto-scroll one included.
    CScrollView::OnTimer(nIDEvent);
}
