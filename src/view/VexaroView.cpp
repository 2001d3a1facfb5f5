/*
 * Shows and edits one page of the document, held in m_block, and serves as the site through which
 * the editing environment and the tools reach the window, the settings and the page. ShowBlock
 * changes the page, after ending work that belongs to the old one. GetZoomPercent turns the zoom
 * mode into the percentage that both the drawing and the scroll sizes use, so a zoom change must
 * be followed by UpdateScrollSizes and a repaint. OnDraw serves screen and printer, with separate
 * counters for the two. Status texts, colours and the object list go through the BlockViewHost,
 * which may be absent.
 */
#include "view/VexaroView.h"

#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "engine/ObjectListBar.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/base/StringTable.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/print/PrintInfo.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/EditingResources.h"
#include "resources/ShellIds.h"
#include "resources/ToolBarResources.h"
#include "resources/ViewStrings.h"
#include "view/BlockViewHost.h"
#include "view/EditingPartKinds.h"
#include "view/EditingTools.h"
#include "view/GridDialog.h"
#include "view/ImageExport.h"
#include "view/PrintJobSetup.h"
#include "view/PrintedPage.h"
#include "view/ViewGrid.h"
#include "view/ViewZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kConfig = "Config";
// The editing environment runs this timer on the view while a drag is outside the window.
constexpr UINT_PTR kAutoScrollTimer = 1000;

// The colours of the first scheme, used while no application is there to choose one.
constexpr COLORREF kDefaultMarginColor = 0x984E00;
constexpr COLORREF kDefaultGuideColor = RGB(0, 0, 255);
constexpr COLORREF kDefaultGridColor = RGB(192, 192, 192);

// The class is looked up by its name at run time, so this code needs no header for it. A null part
// and a name that is not registered both give false.
bool IsKind(CVxParts* part, const char* className) {
    const CRuntimeClass* kind = CRuntimeClass::FromName(className);
    return part != nullptr && kind != nullptr && part->IsKindOf(kind);
}

void ShowLimitMessage(UINT id) {
    // If the text cannot be found, the message box still appears, with empty text.
    const CString* text = FindStringResource(id);
    AfxMessageBox(text != nullptr ? text->c_str() : "", MB_OK);
}

} // namespace

IMPLEMENT_DYNCREATE(CVexaroView, CScrollView)

BEGIN_MESSAGE_MAP(CVexaroView, CScrollView)
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CAPTURECHANGED()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_EDIT_UNDO_STEP, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO_STEP, OnEditRedo)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SPARE, OnUpdateSelectionPanes)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO_STEP, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO_STEP, OnUpdateEditRedo)
ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateZoomStep)
ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateZoomStep)
ON_COMMAND(ID_GRID_SHOW, OnGridShow)
ON_UPDATE_COMMAND_UI(ID_GRID_SHOW, OnUpdateGridShow)
ON_COMMAND(ID_GRID_FIT, OnGridFit)
ON_UPDATE_COMMAND_UI(ID_GRID_FIT, OnUpdateGridFit)
ON_COMMAND(ID_GRID_SETTINGS, OnGridSettings)
ON_UPDATE_COMMAND_UI(ID_GRID_SETTINGS, OnUpdateNeedsBlock)
ON_COMMAND(ID_EDIT_DELETE_PARTS, OnEditDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_PARTS, OnUpdateEditDelete)
ON_COMMAND(ID_VIEW_REFRESH, OnRefresh)
ON_COMMAND(ID_EDIT_SELECT_ALL_PARTS, OnSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL_PARTS, OnUpdateSelectAll)
ON_COMMAND(ID_EDIT_DESELECT, OnDeselect)
ON_UPDATE_COMMAND_UI(ID_EDIT_DESELECT, OnUpdateDeselect)
ON_COMMAND(ID_BLOCK_EDIT, OnBlockEdit)
ON_UPDATE_COMMAND_UI(ID_BLOCK_EDIT, OnUpdateBlockEdit)
ON_COMMAND_RANGE(ID_FIGURE_FIRST, ID_FIGURE_LAST, OnFigureCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_FIGURE_FIRST, ID_FIGURE_LAST, OnUpdateFigureCommand)
ON_COMMAND(ID_ARCH, OnArch)
ON_UPDATE_COMMAND_UI(ID_ARCH, OnUpdateArch)
ON_COMMAND_RANGE(ID_TEXT_BOLD, ID_TEXT_BOLD, OnTextStyle)
ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_BOLD, ID_TEXT_BOLD, OnUpdateTextStyle)
ON_COMMAND_RANGE(ID_TEXT_ITALIC, ID_TEXT_SHADOW, OnTextStyle)
ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_ITALIC, ID_TEXT_SHADOW, OnUpdateTextStyle)
ON_COMMAND_RANGE(ID_WRITE_VERTICAL, ID_WRITE_HORIZONTAL, OnWritingDirection)
ON_UPDATE_COMMAND_UI_RANGE(ID_WRITE_VERTICAL, ID_WRITE_HORIZONTAL, OnUpdateWritingDirection)
ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, OnTextAlignment)
ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_JUSTIFY, OnUpdateTextAlignment)
ON_COMMAND_RANGE(ID_TO_FRONT, ID_TO_BACK, OnZOrder)
ON_UPDATE_COMMAND_UI_RANGE(ID_TO_FRONT, ID_TO_BACK, OnUpdateZOrder)
ON_COMMAND_RANGE(ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, OnFlip)
ON_UPDATE_COMMAND_UI_RANGE(ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, OnUpdateFlip)
ON_COMMAND_RANGE(ID_ROTATE_RIGHT, ID_ROTATE_LEFT, OnRotate90)
ON_UPDATE_COMMAND_UI_RANGE(ID_ROTATE_RIGHT, ID_ROTATE_LEFT, OnUpdateRotate90)
ON_COMMAND(ID_ROTATE_FREE, OnRotateFree)
ON_UPDATE_COMMAND_UI(ID_ROTATE_FREE, OnUpdateRotateFree)
ON_COMMAND(ID_ROTATE_CLEAR, OnClearRotation)
ON_UPDATE_COMMAND_UI(ID_ROTATE_CLEAR, OnUpdateClearRotation)
ON_COMMAND_RANGE(ID_CENTRE_HORIZONTAL, ID_CENTRE_VERTICAL, OnCentre)
ON_UPDATE_COMMAND_UI_RANGE(ID_CENTRE_HORIZONTAL, ID_CENTRE_VERTICAL, OnUpdateCentre)
ON_COMMAND_RANGE(ID_DISTRIBUTE_HORIZONTAL, ID_DISTRIBUTE_VERTICAL, OnDistribute)
ON_UPDATE_COMMAND_UI_RANGE(ID_DISTRIBUTE_HORIZONTAL, ID_DISTRIBUTE_VERTICAL, OnUpdateDistribute)
ON_COMMAND_RANGE(ID_ALIGN_TO_POINT, ID_ALIGN_TO_PART, OnAlign)
ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_TO_POINT, ID_ALIGN_TO_PART, OnUpdateAlign)
ON_COMMAND(ID_LOCK, OnLock)
ON_UPDATE_COMMAND_UI(ID_LOCK, OnUpdateLock)
ON_COMMAND(ID_UNLOCK, OnUnlock)
ON_UPDATE_COMMAND_UI(ID_UNLOCK, OnUpdateUnlock)
ON_COMMAND(ID_GROUP, OnGroup)
ON_UPDATE_COMMAND_UI(ID_GROUP, OnUpdateGroup)
ON_COMMAND(ID_UNGROUP, OnUngroup)
ON_UPDATE_COMMAND_UI(ID_UNGROUP, OnUpdateUngroup)
ON_COMMAND(ID_RESTORE_RATIO, OnRestoreRatio)
ON_UPDATE_COMMAND_UI(ID_RESTORE_RATIO, OnUpdateRestoreRatio)
ON_COMMAND(ID_GUIDES_SHOW, OnGuidesShow)
ON_UPDATE_COMMAND_UI(ID_GUIDES_SHOW, OnUpdateGuidesShow)
ON_COMMAND(ID_GUIDES_SNAP, OnGuidesSnap)
ON_UPDATE_COMMAND_UI(ID_GUIDES_SNAP, OnUpdateGuidesSnap)
ON_COMMAND(ID_GUIDES_CLEAR, OnGuidesClear)
ON_UPDATE_COMMAND_UI(ID_GUIDES_CLEAR, OnUpdateGuidesClear)
ON_COMMAND(ID_HAND_TOOL, OnHandTool)
ON_UPDATE_COMMAND_UI(ID_HAND_TOOL, OnUpdateHandTool)
ON_COMMAND(ID_ESCAPE, OnEscape)
ON_COMMAND(ID_EDIT_OBJECT, OnEditObject)
ON_UPDATE_COMMAND_UI(ID_EDIT_OBJECT, OnUpdateEditObject)
ON_COMMAND(ID_EDIT_TEXT, OnEditObject)
ON_UPDATE_COMMAND_UI(ID_EDIT_TEXT, OnUpdateEditObject)
ON_COMMAND(ID_FIGURE_SETTINGS, OnFigureSettings)
ON_UPDATE_COMMAND_UI(ID_FIGURE_SETTINGS, OnUpdateFigureSettings)
ON_COMMAND(ID_FINE_SELECT, OnFineSelect)
ON_COMMAND(ID_FINE_SELECT_RULES, OnFineSelect)
ON_COMMAND(ID_EDIT_COPY_PARTS, OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_PARTS, OnUpdateEditCopy)
ON_COMMAND(ID_EDIT_CUT_PARTS, OnEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT_PARTS, OnUpdateEditCopy)
ON_COMMAND(ID_EDIT_PASTE_PARTS, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_PARTS, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_TEXT_SETTINGS, OnUpdateTextSettings)
ON_COMMAND(ID_PART_PROPERTIES, OnPartProperties)
ON_UPDATE_COMMAND_UI(ID_PART_PROPERTIES, OnUpdatePartProperties)
ON_COMMAND(ID_TABLE_END_RULES, OnTableEndRules)
ON_COMMAND(ID_TABLE_MERGE, OnTableMerge)
ON_UPDATE_COMMAND_UI(ID_TABLE_MERGE, OnUpdateTableMerge)
ON_COMMAND(ID_TABLE_UNMERGE, OnTableUnmerge)
ON_UPDATE_COMMAND_UI(ID_TABLE_UNMERGE, OnUpdateTableUnmerge)
ON_COMMAND(ID_INSERT_TABLE, OnInsertTable)
ON_UPDATE_COMMAND_UI(ID_INSERT_TABLE, OnUpdateInsertTable)
ON_COMMAND(ID_INSERT_SCAN, OnInsertScan)
ON_COMMAND(ID_INSERT_TEXT, OnInsertText)
ON_UPDATE_COMMAND_UI(ID_INSERT_TEXT, IsTextToolActive)
ON_COMMAND(ID_INSERT_TEXT_FRAMES, OnInsertTextFrames)
ON_COMMAND(ID_INSERT_PICTURE, OnInsertPicture)
ON_UPDATE_COMMAND_UI(ID_INSERT_PICTURE, OnUpdateInsertPicture)
ON_UPDATE_COMMAND_UI(ID_INSERT_PHOTO, OnUpdateInsertPhoto)
ON_COMMAND(ID_INSERT_BACKGROUND, OnInsertBackground)
ON_COMMAND(ID_INSERT_FRAME, OnInsertFrame)
ON_UPDATE_COMMAND_UI(ID_INSERT_FRAME, OnUpdateInsertFrame)
ON_COMMAND(ID_INSERT_STAMP, OnInsertStamp)
ON_UPDATE_COMMAND_UI(ID_INSERT_STAMP, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_FIGURE_PART, OnInsertFigurePart)
ON_UPDATE_COMMAND_UI(ID_INSERT_FIGURE_PART, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_BARCODE, OnInsertBarcode)
ON_UPDATE_COMMAND_UI(ID_INSERT_BARCODE, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_NUMBERING, OnInsertNumbering)
ON_UPDATE_COMMAND_UI(ID_INSERT_NUMBERING, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_QRCODE, OnInsertQRCode)
ON_COMMAND(ID_INSERT_CALENDAR, OnInsertCalendar)
ON_UPDATE_COMMAND_UI(ID_INSERT_CALENDAR, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_YEAR, OnInsertYear)
ON_UPDATE_COMMAND_UI(ID_INSERT_YEAR, OnUpdateAlwaysOn)
ON_COMMAND(ID_INSERT_MONTH, OnInsertMonth)
ON_UPDATE_COMMAND_UI(ID_INSERT_MONTH, OnUpdateAlwaysOn)
ON_COMMAND(ID_CALENDAR_CHANGE_MONTH, OnChangeCalendarMonth)
ON_UPDATE_COMMAND_UI(ID_CALENDAR_CHANGE_MONTH, OnUpdateChangeCalendarMonth)
ON_COMMAND(ID_CALENDAR_PROPERTY_COPY, OnCalendarPropertyCopy)
ON_UPDATE_COMMAND_UI(ID_CALENDAR_PROPERTY_COPY, OnUpdateCalendarPropertyCopy)
ON_COMMAND(ID_EXPORT_IMAGE, OnSaveImage)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CVexaroView::CVexaroView() : ViewWindowSite(this), m_tools(MakeEditingTools()) {
    RegisterViewStrings();
    RegisterEditingResources();
    LoadSettings();
    LoadGuideLines();
    // The system hands out the same format for the same name in each process, which is what lets
    // two running instances exchange parts. Changing the name cuts off instances that use the old
    // one.
    clipboardFormat = RegisterClipboardFormat("Zelnar5VantoraParts");
    pngClipboardFormat = RegisterClipboardFormat("PNG");
    // The environment gets its site before the tools are attached, so they receive one that can
    // already reach the view.
    m_event.SetSite(this);
    m_tools.Attach(this, &m_event);
}

CVexaroView::~CVexaroView() {
    // Takes back the pointer that OnInitialUpdate gave the host, which would otherwise outlive the
    // view.
    if (BlockViewHost* host = GetBlockViewHost()) {
        host->SetLayoutView(nullptr);
    }
}

CVexaroDoc* CVexaroView::GetDocument() const {
    // Gives null both without a document and with one of another class, so callers must test the
    // result.
    return dynamic_cast<CVexaroDoc*>(m_pDocument);
}

bool CVexaroView::IsSelected(CVxParts* part) const {
    return m_block != nullptr && m_block->IsSelected(part);
}

// ---------------------------------------------------------------------------------------------
// Mapping

void CVexaroView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // The base runs first because it places the viewport for the scroll position. The code below
    // replaces the extents and the window origin and leaves that offset in place.
    CScrollView::OnPrepareDC(pDC, pInfo);
    // Print information means the context belongs to a print job, whose mapping is made
    // separately; neither the zoom nor the scrolled world applies to it.
    if (pInfo != nullptr) {
        PreparePrinterDC(pDC, pInfo);
        return;
    }
    const int units = static_cast<int>(m_event.GetUnitsPerInch());
    pDC->SetMapMode(MM_ANISOTROPIC);
    const double f = GetZoomPercent() / 100.0;
    // One inch of logical units is spread over the screen's pixels per inch times the zoom: 96
    // dots per inch at 150% gives 144 pixels.
    pDC->SetViewportExt(RoundHalfAway(pDC->GetDeviceCaps(LOGPIXELSX) * f),
                        RoundHalfAway(pDC->GetDeviceCaps(LOGPIXELSY) * f));
    pDC->SetWindowExt(units, units);
    pDC->SetWindowOrg(0, 0);
    DPoint world;
    m_event.GetWorldSize(&world);
    // Moving the origin by half the world puts logical (0, 0) in the middle of the scrollable
    // area. UpdateScrollSizes and ScrollPointTo count on this when they add half the world.
    pDC->OffsetWindowOrg(-RoundHalfAway(world.x / 2.0), -RoundHalfAway(world.y / 2.0));
}

void CVexaroView::PreparePrinterDC(CDC* pDC, CPrintInfo* pInfo) {
    MapPrinterPage(pDC, pInfo, GetDocument(), copiesToRepeat, m_printCounters);
}

// ---------------------------------------------------------------------------------------------
// Zoom and scrolling

double CVexaroView::GetZoomPercent() {
    double zoom = 0.0;
    CVexaroDoc* doc = GetDocument();
    if (doc != nullptr && doc->GetPageCount() > 0) {
        RECT client{};
        if (GetSafeHwnd() != nullptr) {
            CWnd::GetClientRect(&client);
        }
        zoom = ZoomForMode(m_zoomMode, m_zoomPercent, doc->GetCellSize(m_block),
                           SIZE{client.right, client.bottom});
    }
    // Without a document or pages the zoom is still 0 here and becomes 25, so callers can divide
    // by the result. A fit that works out at 612 is held to 400.
    zoom = std::clamp(zoom, 25.0, 400.0);
    ShowZoomStatus(zoom);
    return zoom;
}

void CVexaroView::UpdateScrollSizes(bool centre, const DPoint* point) {
    RECT client{};
    if (GetSafeHwnd() != nullptr) {
        CWnd::GetClientRect(&client);
    }
    // k is the number of logical units to a screen inch at the current zoom. At 200% it is 127, so
    // a world 2540 wide at 96 dots per inch takes 96 * 2540 / 127 = 1920 pixels.
    const double k = 254.0 * 100.0 / GetZoomPercent();
    const int dpiX = ScreenDpi(LOGPIXELSX);
    const int dpiY = ScreenDpi(LOGPIXELSY);
    DPoint world;
    m_event.GetWorldSize(&world);
    const SIZE total{static_cast<int>(dpiX * world.x / k), static_cast<int>(dpiY * world.y / k)};
    SetScrollSizes(MM_TEXT, total, SIZE{256, 256}, SIZE{16, 16});
    // Without centring only the sizes are set; before the window exists there is nothing to
    // scroll.
    if (!centre || GetSafeHwnd() == nullptr) {
        return;
    }
    // With no point given, the logical origin, which is the middle of the world, goes to the
    // middle of the window.
    ScrollPointTo(point != nullptr ? *point : DPoint{0.0, 0.0},
                  POINT{client.right / 2, client.bottom / 2});
}

// Scrolls so that the logical point lies at the given client pixel. The scroll sizes must already
// fit the current zoom, since the new positions are set within the range they define.
void CVexaroView::ScrollPointTo(const DPoint& at, POINT client) {
    const double k = 254.0 * 100.0 / GetZoomPercent();
    DPoint world;
    m_event.GetWorldSize(&world);
    // Half the world is added because scroll positions count from the top left corner. For a world
    // 2540 wide at 100%, point 0 lies at 1270 * 96 / 254 = 480 pixels; to show it at client pixel
    // 400 the view scrolls to 80.
    const int targetX = static_cast<int>((world.x / 2.0 + at.x) * ScreenDpi(LOGPIXELSX) / k);
    const int targetY = static_cast<int>((world.y / 2.0 + at.y) * ScreenDpi(LOGPIXELSY) / k);
    SetScrollPos(SB_HORZ, std::max(targetX - client.x, 0), TRUE);
    SetScrollPos(SB_VERT, std::max(targetY - client.y, 0), TRUE);
    // The positions were set on the bars alone, which moves nothing on the screen, so the whole
    // window is repainted.
    Invalidate(TRUE);
}

void CVexaroView::RefreshView() {
    UpdateScrollSizes(true);
    Invalidate(TRUE);
}

// Chooses the place that a zoom keeps in view: the middle of the selection if there is one,
// otherwise the middle of the window.
DPoint CVexaroView::ZoomKeepPoint() {
    if (m_block != nullptr && !m_block->GetSelection().IsEmpty()) {
        DRect bounds;
        m_block->GetSelectionBounds(&bounds);
        return {(bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0};
    }
    const RECT client = m_window.ClientRect();
    DPoint middle{client.right / 2.0, client.bottom / 2.0};
    m_event.DeviceToLogicalPoint(middle);
    const DRect cell = GetCellRect();
    // The middle of the window may lie out on the margin, so it is drawn back to the cell. The min
    // and max are there because clamp requires its lower bound first, whichever way round the
    // edges are.
    return {std::clamp(middle.x, std::min(cell.left, cell.right), std::max(cell.left, cell.right)),
            std::clamp(middle.y, std::min(cell.top, cell.bottom), std::max(cell.top, cell.bottom))};
}

// A fit shows the whole cell's width, height or all of it: the cell's centre is the middle.
void CVexaroView::SetZoomMode(int mode) {
    if (m_zoomMode == mode) {
        return;
    }
    // The mode has to be stored before UpdateScrollSizes, which reads it through GetZoomPercent.
    m_zoomMode = mode;
    const DRect cell = GetCellRect();
    const DPoint centre{(cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0};
    UpdateScrollSizes(true, &centre);
    Invalidate(TRUE);
}

void CVexaroView::SetZoomPreset(UINT id) {
    // The range test also protects the table, as the difference of the ids is its index.
    if (id < ID_ZOOM_PRESET_FIRST || id > ID_ZOOM_PRESET_LAST) {
        return;
    }
    const double entry = kZoomSteps[id - ID_ZOOM_PRESET_FIRST];
    if (m_zoomMode == zoomFixed && m_zoomPercent == entry) {
        return;
    }
    // The point is fetched while the old zoom still applies; after the change, the same middle of
    // the window would be converted to another place on the page.
    const DPoint keep = ZoomKeepPoint();
    m_zoomMode = zoomFixed;
    m_zoomPercent = entry;
    UpdateScrollSizes(true, &keep);
    Invalidate(TRUE);
}

bool CVexaroView::StepZoom(bool in, const DPoint* keep) {
    // A step out of a fit mode starts from the percentage on the screen, not from the fixed value
    // stored earlier.
    const double current = m_zoomMode == zoomFixed ? m_zoomPercent : GetZoomPercent();
    // At a limit the zoom stays untouched, the user is told, and the click mode ends. The false
    // result lets OnMouseWheel stop its loop, so that a long turn of the wheel shows the message
    // once.
    if (in ? current >= 400.0 : current <= 25.0) {
        ShowLimitMessage(in ? IDS_ZOOM_IN_LIMIT : IDS_ZOOM_OUT_LIMIT);
        m_clickMode = clickNone;
        return false;
    }
    m_zoomPercent = NextZoomStep(current, in);
    // Any successful step leaves the fit modes, so a later resize no longer changes the zoom.
    m_zoomMode = zoomFixed;
    UpdateScrollSizes(keep != nullptr, keep);
    Invalidate(TRUE);
    return true;
}

BOOL CVexaroView::ZoomIn() {
    const DPoint keep = ZoomKeepPoint();
    return StepZoom(true, &keep) ? TRUE : FALSE;
}

BOOL CVexaroView::ZoomOut() {
    // The point is taken before StepZoom changes the zoom, as in SetZoomPreset.
    const DPoint keep = ZoomKeepPoint();
    return StepZoom(false, &keep) ? TRUE : FALSE;
}

bool CVexaroView::ZoomInAt(const DPoint& point) {
    return StepZoom(true, &point);
}

bool CVexaroView::ZoomOutAt(const DPoint& point) {
    return StepZoom(false, &point);
}

void CVexaroView::OnUpdateZoomStep(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    // One handler serves both commands, told apart by the id. The check mark shows the armed click
    // mode and says nothing about the zoom reached.
    const int mode = pCmdUI->m_nID == ID_ZOOM_IN ? clickZoomIn : clickZoomOut;
    pCmdUI->SetCheck(m_clickMode == mode ? 1 : 0);
}

void CVexaroView::OnSize(UINT nType, int cx, int cy) {
    // Only the fit modes depend on the window's size. With a fixed zoom the sizes stay right and
    // the user's scroll position is not disturbed.
    if (m_zoomMode != zoomFixed) {
        UpdateScrollSizes(true);
    }
    CScrollView::OnSize(nType, cx, cy);
}

// The base scrolls first (Ctrl does not keep it from scrolling, Shift does); then each notch
// zooms with Ctrl, keeping the point under the pointer where it is, or scrolls the wheel's
// lines one by one within the bar's range.
BOOL CVexaroView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // The point under the pointer before anything moves is the one the zoom keeps in place.
    CPoint client = pt;
    ScreenToClient(&client);
    DPoint under{static_cast<double>(client.x), static_cast<double>(client.y)};
    m_event.DeviceToLogicalPoint(under);
    const BOOL result = CScrollView::OnMouseWheel(nFlags & MK_SHIFT, zDelta, pt);
    // The division drops parts of a notch: 240 gives two, while 60 from a finely stepped wheel
    // gives none, and then nothing more happens here than the base's own scroll.
    const int notches = zDelta / WHEEL_DELTA;
    if ((nFlags & MK_CONTROL) != 0) {
        bool zoomed = false;
        for (int i = 0; i < std::abs(notches); ++i) {
            if (!(notches > 0 ? ZoomIn() : ZoomOut())) {
                break;
            }
            zoomed = true;
        }
        if (zoomed) {
            // Each zoom step has centred the view on the point from ZoomKeepPoint. This last
            // scroll overrides that and brings the place under the pointer back to it.
            ScrollPointTo(under, client);
        }
        return result;
    }
    const int bar = (nFlags & MK_SHIFT) != 0 ? SB_HORZ : SB_VERT;
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // The system setting for scrolling by whole pages is the largest unsigned value, which becomes
    // -1 as an int. The absolute value turns it into one line per notch rather than a loop that
    // never runs.
    const int lines = std::abs(GetWheelScrollLines());
    const auto scrollLines = [&] {
        for (int n = 0; n < std::abs(notches); ++n) {
            for (int line = 0; line < lines; ++line) {
                int low = 0;
                int high = 0;
                // Position and range are read again before each line, because the previous line
                // has moved the bar. Reaching the end leaves the whole lambda, dropping the
                // remaining notches too.
                GetScrollRange(bar, &low, &high);
                const int pos = GetScrollPos(bar);
                // The far end is tested with GetScrollLimit rather than with high, because the
                // range includes the visible page and the bar cannot travel through that last
                // part.
                if (notches > 0 ? pos <= low : pos >= GetScrollLimit(bar)) {
                    return;
                }
                ScrollLine(message, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
            }
        }
    };
    scrollLines();
    PaintScrolled();
    return result;
}

int CVexaroView::GetWheelScrollLines() {
    UINT lines = 3;
    if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) {
        // Set again in case the failed call has written to the variable.
        lines = 3;
    }
    return static_cast<int>(lines);
}

// ---------------------------------------------------------------------------------------------
// Window messages and updates

BOOL CVexaroView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Inside the client area the cursor is chosen by the editing environment. Going on to the base
    // would let the default handling put the window class's cursor over it.
    if (nHitTest == HTCLIENT) {
        return FALSE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CVexaroView::OnSetFocus(CWnd* pOldWnd) {
    if (m_block != nullptr && m_block->editingPart != nullptr) {
        m_block->editingPart->FocusInPlaceEdit(1);
    }
    CScrollView::OnSetFocus(pOldWnd);
}

void CVexaroView::OnTimer(UINT_PTR nIDEvent) {
    // A pointer resting outside the window sends no messages, so a mouse move is replayed on each
    // tick. This keeps the drag and its scrolling going until the environment stops the timer.
    if (nIDEvent == kAutoScrollTimer) {
        RepostMouseMove();
    }
    CScrollView::OnTimer(nIDEvent);
}

void CVexaroView::RepostMouseMove() {
    m_window.RepostMouseMove();
}

void CVexaroView::OnInitialUpdate() {
    BlockViewHost* host = GetBlockViewHost();
    if (host != nullptr) {
        host->SetLayoutView(this);
    }
    CVexaroDoc* doc = GetDocument();
    CVxPartsList* page = nullptr;
    if (doc != nullptr) {
        IDocumentHost* documentHost = GetDocumentHost();
        // Without a document host the first page is shown; without a document the page stays null,
        // which ShowBlock accepts as no page.
        page =
            doc->SelectPage(documentHost != nullptr ? documentHost->AppData().shownPageIndex : 0);
    }
    ShowBlock(page, PageHandOver::anotherPage);
}

void CVexaroView::ShowBlock(CVxPartsList* block, PageHandOver how) {
    // The drag has to end while m_block is still the old page: releasing the capture sends its
    // message at once, and whatever answers it must find the page the drag began on.
    EndDrag();
    if (m_block != nullptr && m_block != block) {
        // Text editing is closed on the page it belongs to, before the pointer changes. When the
        // same page is shown again, the editor is left open.
        m_tools.EndTextEditing(m_block, true);
    }
    m_block = block;
    // Fine selection belongs to the selected part, so it is checked again against the new page's
    // selection.
    CheckFineSelect();
    // The undo steps and a click mode were made for the parts shown before: the page read back
    // after writing holds those parts again, and a page let go of (null) leaves them to the page
    // handed over next.
    if (block != nullptr && how != PageHandOver::samePageReread) {
        EndClickMode();
        m_event.ClearUndoRedo();
    }
    // A view the sheet view hides is brought to its page when the frame shows it again; the
    // zoom in the status bar is the shown view's.
    if (block != nullptr && how == PageHandOver::anotherPage && (GetStyle() & WS_VISIBLE) != 0) {
        UpdateScrollSizes(true);
    }
    RefreshFromBlock();
}

void CVexaroView::EndClickMode() {
    // With no click mode active the method returns early, so that a change of page does not take
    // the user's current tool away.
    if (m_clickMode == clickNone) {
        return;
    }
    m_clickMode = clickNone;
    m_tools.SelectTool(toolSelect, m_block, nullptr);
}

void CVexaroView::EndDrag() {
    // The capture is released only if this view holds it; another window's drag is not touched.
    if (CWnd::GetCapture() == this) {
        ::ReleaseCapture();
    }
}

// The hint decides how much is renewed: 0 and 1 repaint the window, 2 repaints the part passed
// along, and 3 follows a changed selection. Other values are ignored.
void CVexaroView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint) {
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
    case 3: {
        if (m_block == nullptr) {
            break;
        }
        if (BlockViewHost* host = GetBlockViewHost()) {
            host->SyncObjectListSelection(m_block);
        }
        UpdateSelectionStatus();
        const int wasFine = CheckFineSelect();
        // The window is repainted if this very change ended fine selection and several parts are
        // now selected. The old value has to come from CheckFineSelect, since m_fineSelect has
        // already been updated.
        if (pHint != nullptr && wasFine != 0 && m_fineSelect == 0 &&
            m_block->GetSelection().GetCount() >= 2) {
            Invalidate(TRUE);
        }
        break;
    }
    default:
        break;
    }
}

// Drops fine selection unless exactly one part is selected and that part keeps it. The value from
// before the check is returned, so that the caller can tell whether the state has just ended.
int CVexaroView::CheckFineSelect() {
    const int old = m_fineSelect;
    if (m_block != nullptr && m_fineSelect != 0) {
        const CVxPartsPtrList& selection = m_block->GetSelection();
        if (selection.GetCount() != 1 || !selection.GetHead()->KeepsFineSelect()) {
            m_fineSelect = 0;
        }
    }
    return old;
}

// ---------------------------------------------------------------------------------------------
// The editing view's site

GridSettings CVexaroView::GetGrid() {
    return {m_settings.gridUse != 0, m_settings.gridFit != 0, m_settings.gridPitch};
}

DRect CVexaroView::GetCellRect() {
    CVexaroDoc* doc = GetDocument();
    return doc != nullptr ? doc->GetCellRect(m_block) : DRect{};
}

bool CVexaroView::RulerOriginAtCentre() {
    BlockViewHost* host = GetBlockViewHost();
    return host != nullptr && host->RulerOriginAtCentre();
}

// ---------------------------------------------------------------------------------------------
// Settings, guide lines and status texts

void CVexaroView::LoadSettings() {
    CProfile& profile = GetUserProfile();
    m_settings.Load(profile);
    BlockViewHost* host = GetBlockViewHost();
    // Colours come from the host when there is one, and the print frame setting is passed to it in
    // return. Otherwise the default colours apply.
    if (host != nullptr) {
        m_marginColor = host->GetMarginColor();
        m_guideColor = host->GetGuideColor();
        m_gridColor = host->GetGridColor();
        host->SetPrintFrame(m_settings.printFrame);
    } else {
        m_marginColor = kDefaultMarginColor;
        m_guideColor = kDefaultGuideColor;
        m_gridColor = kDefaultGridColor;
    }
    m_guideStyle = 0;
    m_guides.use = m_settings.guidelineUse != 0;
}

// The leading :: in the body is needed: the bare name would find this method instead of the free
// function that does the reading.
void CVexaroView::LoadGuideLines() {
    ::LoadGuideLines(GetUserProfile(), m_guides.horizontal, m_guides.vertical);
}

void CVexaroView::SaveGuideLines() {
    ::SaveGuideLines(GetUserProfile(), m_guides.horizontal, m_guides.vertical);
}

void CVexaroView::ShowZoomStatus(double percent) {
    if (m_block == nullptr) {
        return;
    }
    if (BlockViewHost* host = GetBlockViewHost()) {
        CString text;
        // This text is more than display: DrawGrid reads it back from pane 4 to size the grid's
        // dots, so a change of format has to suit GridDotRadius as well. 66.7 is shown as 66, cut
        // and not rounded.
        text.Format("%3d%% ", static_cast<int>(percent));
        host->SetStatusText(4, text);
    }
}

// Takes client pixels. The status text gets them converted to logical units and measured from the
// rulers' zero, while the ruler marks follow the raw pixels.
void CVexaroView::UpdateMousePosition(int x, int y) {
    BlockViewHost* host = GetBlockViewHost();
    if (host == nullptr) {
        return;
    }
    DPoint p{static_cast<double>(x), static_cast<double>(y)};
    m_event.DeviceToLogicalPoint(p);
    const DPoint origin = RulerOrigin();
    // Ten logical units make one unit on the display, cut toward zero: 1239 from the origin shows
    // 123, and -5 shows 0.
    const int column = static_cast<int>((p.x - origin.x) / 10.0);
    const int row = static_cast<int>((p.y - origin.y) / 10.0);
    CString text;
    text.Format("(%4d,%4d )", column, row);
    host->SetStatusText(3, text);

    m_rulerMarks.Follow(*host, x, y);
}

void CVexaroView::SelectionChanged() {
    if (m_block == nullptr) {
        return;
    }
    if (BlockViewHost* host = GetBlockViewHost()) {
        host->SyncObjectListSelection(m_block);
        host->UpdateTextBar();
    }
    UpdateSelectionStatus();
}

void CVexaroView::OnUpdateSelectionPanes(CCmdUI* /*pCmdUI*/) {
    // The idle pass asks after each batch of messages, a drag's mouse moves too: the panes are
    // written again only when the selection changed, by whatever command, tool or list.
    if ((m_block != nullptr ? m_block->GetSelectionStamp() : 0) != m_statusSelection) {
        UpdateSelectionStatus();
    }
}

// Both the pointer's place and the selection's bounds are measured from here, so the two status
// panes agree. A corner origin is cut to whole units, -1050.6 giving -1050, while a centre origin
// keeps its fraction.
DPoint CVexaroView::RulerOrigin() {
    const DRect cell = GetCellRect();
    if (RulerOriginAtCentre()) {
        return {cell.left + (cell.right - cell.left) * 0.5,
                cell.top + (cell.bottom - cell.top) * 0.5};
    }
    return {static_cast<double>(static_cast<int>(cell.left)),
            static_cast<double>(static_cast<int>(cell.top))};
}

void CVexaroView::UpdateSelectionStatus() {
    BlockViewHost* host = GetBlockViewHost();
    if (host == nullptr) {
        return;
    }
    // The stamp is stored before the texts are written, so the idle check in
    // OnUpdateSelectionPanes finds it current and does not write them again. With no page both
    // sides use 0.
    m_statusSelection = m_block != nullptr ? m_block->GetSelectionStamp() : 0;
    // Without a page nothing is selected: no part's place is left in the status bar.
    if (m_block == nullptr) {
        host->SetStatusText(1, CString());
        host->SetStatusText(2, CString());
        return;
    }
    CString calendar;
    EditingPartKinds* kinds = GetEditingPartKinds();
    const CVxPartsPtrList& selection = m_block->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr && kinds != nullptr;) {
        CVxParts* part = selection.GetNext(pos);
        int year = 0;
        int month = 0;
        // If several calendar parts are selected, the last one in the list decides the text; with
        // none the pane is cleared.
        if (kinds->GetCalendarMonth(*part, year, month)) {
            calendar.Format("%d"
                            "\x94\x4e"
                            "%d"
                            "\x8c\x8e",
                            year, month);
        }
    }
    host->SetStatusText(1, calendar);

    CString bounds;
    // With nothing selected the text stays empty and clears the pane. Otherwise lengths are
    // divided by ten: an edge 255 units from the origin shows as 25.5.
    if (!selection.IsEmpty()) {
        DRect r;
        m_block->GetSelectionBounds(&r);
        // Measured from the rulers' zero, as the pointer's place is.
        const DPoint origin = RulerOrigin();
        const double ox = origin.x;
        const double oy = origin.y;
        // "(x, y) 幅 =w, 高さ =h "
        bounds.Format("(%.1f, %.1f) \x95\x9d =%.1f, \x8d\x82\x82\xb3 =%.1f ", (r.left - ox) / 10.0,
                      (r.top - oy) / 10.0, (r.right - r.left) / 10.0, (r.bottom - r.top) / 10.0);
    }
    host->SetStatusText(2, bounds);
}

int CVexaroView::GetCurrentLabelIndex() {
    CVexaroDoc* doc = GetDocument();
    return doc != nullptr ? doc->Host().AppData().shownPageIndex : 0;
}

int CVexaroView::GetPrintPageCount() {
    return CountPrintPages(GetDocument());
}

void CVexaroView::CountDrawnCell(CDC* dc, int printed) {
    // The context decides which set of counters is used, so repainting the screen does not disturb
    // the counting of a print job.
    Counters(dc->IsPrinting() != 0).CountCell(GetDocument(), printed);
}

// ---------------------------------------------------------------------------------------------
// Grid commands

void CVexaroView::OnUpdateNeedsBlock(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr);
}

void CVexaroView::OnGridShow() {
    if (m_block == nullptr) {
        return;
    }
    // The new state goes to the profile at once, and the window is repainted because DrawGrid
    // depends on it.
    m_settings.gridUse = m_settings.gridUse != 0 ? 0 : 1;
    GetUserProfile().WriteProfileInt(kConfig, "GridUse", m_settings.gridUse);
    Invalidate(TRUE);
}

void CVexaroView::OnUpdateGridShow(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr);
    pCmdUI->SetCheck(m_settings.gridUse != 0 ? 1 : 0);
}

void CVexaroView::OnGridFit() {
    if (m_block == nullptr) {
        return;
    }
    // No repaint is needed here: this flag concerns snapping and does not enter into the drawing
    // of the grid.
    m_settings.gridFit = m_settings.gridFit != 0 ? 0 : 1;
    GetUserProfile().WriteProfileInt(kConfig, "GridFit", m_settings.gridFit);
}

void CVexaroView::OnUpdateGridFit(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr);
    pCmdUI->SetCheck(m_settings.gridFit != 0 ? 1 : 0);
}

void CVexaroView::OnGridSettings() {
    if (m_block == nullptr) {
        return;
    }
    CGridDialog dialog(this);
    // The dialog works in units ten times larger than the stored pitch: 50 appears as 5, and
    // ApplyGridDialog multiplies it back.
    dialog.pitch = m_settings.gridPitch / 10;
    dialog.show = m_settings.gridUse;
    dialog.snap = m_settings.gridFit;
    dialog.displayMethod = m_settings.gridType != 0 ? 1 : 0;
    if (dialog.DoModal() != IDOK) {
        return;
    }
    ApplyGridDialog(dialog);
}

void CVexaroView::ApplyGridDialog(const CGridDialog& dialog) {
    CProfile& profile = GetUserProfile();
    if (dialog.pitch * 10 != m_settings.gridPitch) {
        m_settings.gridPitch = dialog.pitch * 10;
        profile.WriteProfileInt(kConfig, "GridPitch", m_settings.gridPitch);
    }
    m_settings.gridFit = dialog.snap;
    m_settings.gridUse = dialog.show;
    // DrawGrid knows three types: 0 draws lines, 1 small crosses and 2 dots. The dialog has just
    // two methods, so anything but method 0 is stored as dots, and a stored 1 becomes 2 once the
    // dialog is confirmed.
    m_settings.gridType = dialog.displayMethod != 0 ? 2 : 0;
    profile.WriteProfileInt(kConfig, "GridFit", m_settings.gridFit);
    profile.WriteProfileInt(kConfig, "GridUse", m_settings.gridUse);
    profile.WriteProfileInt(kConfig, "GridType", m_settings.gridType);
    Invalidate(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CVexaroView::OnDraw(CDC* pDC) {
    // Only a CUserException is stopped here, ending this one drawing; other exceptions go on to
    // the caller.
    try {
        DrawCurrentBlock(pDC);
    } catch (const CUserException&) {
        // The painter that gave up has told the user already.
    }
}

// Draws in layers from the bottom up: margin, white cell, background, grid, the layout with its
// parts, then frames and guide lines. For a printer just the layout and a pending stamp are drawn.
void CVexaroView::DrawCurrentBlock(CDC* pDC) {
    CVexaroDoc* doc = GetDocument();
    if (m_block == nullptr || doc == nullptr) {
        return;
    }
    const bool printing = pDC->IsPrinting() != 0;
    DrawCounters& counters = Counters(printing);
    counters.cells = 0;
    if (!printing) {
        DPoint world;
        m_event.GetWorldSize(&world);
        // The rectangle is laid around (0, 0) because OnPrepareDC puts the logical origin in the
        // middle of the world.
        const int halfW = static_cast<int>(world.x) / 2;
        const int halfH = static_cast<int>(world.y) / 2;
        pDC->SetBrushOrg(0, 0);
        CBrush margin;
        margin.CreateSolidBrush(m_marginColor);
        const RECT worldRect{-halfW, -halfH, halfW, halfH};
        pDC->FillRect(&worldRect, &margin);
        RECT clip{};
        pDC->GetClipBox(&clip);
        // The window can show more than the world at a small zoom, so the area to be repainted is
        // filled with the margin colour as well.
        pDC->FillRect(&clip, &margin);
        const DRect paper = doc->GetPaperRect();
        // Paper without width or height leaves nothing to lay out, so the screen shows the margin
        // colour alone.
        if (static_cast<int>(paper.right) - static_cast<int>(paper.left) == 0 ||
            static_cast<int>(paper.bottom) - static_cast<int>(paper.top) == 0) {
            return;
        }
        DrawCellFrame(pDC, doc, TRUE);
        // The numbering count starts afresh for each screen drawing. On a printer this method
        // leaves it as it is, while the cell count is reset above in both cases.
        counters.numbered = 0;
        DrawCellBackground(pDC, doc);
        DrawGrid(pDC);
    }
    doc->DrawLayout(pDC, this);
    // The part held by the current tool is not drawn as part of the page, so a pending stamp is
    // added on top. IsKind also covers the case that the tool holds no part.
    CVxParts* pending = m_tools.GetCurrent()->part;
    if (IsKind(pending, "CZelnarStampParts")) {
        pending->Draw(pDC, nullptr);
    }
    if (printing) {
        ++counters.pages;
        return;
    }
    if (doc->form.kind == kFormKindPlain) {
        DrawPrintableFrame(pDC, doc);
    }
    // The frame is drawn a second time, now without the fill: the first pass lies under the parts,
    // and filling again would cover them.
    DrawCellFrame(pDC, doc, FALSE);
    const DPoint size = doc->GetPaperSize(FALSE);
    if (size.x != 0.0 || size.y != 0.0) {
        DrawGuideLines(pDC);
    }
}

void CVexaroView::DrawCellFrame(CDC* dc, CVexaroDoc* doc, BOOL whiteFill) {
    doc->DrawCellBase(dc, m_block, whiteFill);
}

void CVexaroView::DrawCellBackground(CDC* dc, CVexaroDoc* doc) {
    // m_block is used without a test, so this may be called only after DrawCurrentBlock has
    // checked it. The background drawn here is for the screen alone.
    if (dc->IsPrinting() || suppressBackground != 0 || !m_block->HasBackground()) {
        return;
    }
    CVxParts* background = m_block->GetBackground();
    if (background != nullptr && background->IsVisible()) {
        doc->DrawPageBackground(dc, m_block);
    }
}

void CVexaroView::DrawGrid(CDC* dc) {
    CVexaroDoc* doc = GetDocument();
    if (m_settings.gridUse == 0 || doc == nullptr) {
        return;
    }
    const DRect cell = doc->GetCellRect(m_block);
    const int x0 = static_cast<int>(cell.left);
    const int y0 = static_cast<int>(cell.top);
    const int x1 = static_cast<int>(cell.right);
    const int y1 = static_cast<int>(cell.bottom);
    // The function passed in tells GridStep how many pixels a logical width covers in this
    // context, so the step can take the current zoom into account.
    const int step = GridStep(m_settings.gridPitch, m_settings.gridSkip != 0, [dc](int width) {
        SIZE s{width, 0};
        dc->LPtoDP(&s);
        return std::abs(static_cast<int>(s.cx));
    });
    // The grid starts from the same place as the rulers' zero, the cell's centre or its corner, so
    // that lines and ruler marks match.
    const bool fromCentre = RulerOriginAtCentre();
    const GridAxis columns = LayOutGridAxis(x0, x1, step, fromCentre);
    const GridAxis rows = LayOutGridAxis(y0, y1, step, fromCentre);

    // Width 0 gives a line one pixel wide at any zoom; a width of 1 would be a logical unit and
    // grow with the mapping.
    CPen centrePen(PS_SOLID, 0, RGB(255, 0, 0));
    CPen majorPen(PS_SOLID, 0, RGB(0, 255, 0));
    CPen gridPen(PS_SOLID, 0, m_gridColor);
    const auto penOf = [&](GridLineKind kind) {
        return kind == gridLineCentre ? &centrePen : (kind == gridLineMajor ? &majorPen : &gridPen);
    };
    CPen* oldPen = dc->SelectObject(&gridPen);
    switch (m_settings.gridType) {
    case 0:
        for (size_t i = 0; i < columns.positions.size(); ++i) {
            dc->SelectObject(penOf(columns.kinds[i]));
            dc->MoveTo(columns.positions[i], y0);
            dc->LineTo(columns.positions[i], y1);
        }
        for (size_t j = 0; j < rows.positions.size(); ++j) {
            dc->SelectObject(penOf(rows.kinds[j]));
            dc->MoveTo(x0, rows.positions[j]);
            dc->LineTo(x1, rows.positions[j]);
        }
        break;
    case 1: {
        SIZE two{2, 2};
        SIZE three{3, 3};
        dc->DPtoLP(&two);
        dc->DPtoLP(&three);
        // The arms reach two pixels back and three forward because LineTo leaves out its end
        // point. The pixels drawn run from -2 to +2, so the cross is even. The sizes are converted
        // to logical units to stay the same at any zoom.
        const int a = std::abs(static_cast<int>(two.cx));
        const int b = std::abs(static_cast<int>(three.cy));
        for (const int x : columns.positions) {
            for (const int y : rows.positions) {
                dc->MoveTo(x, y - a);
                dc->LineTo(x, y + b);
                dc->MoveTo(x - a, y);
                dc->LineTo(x + b, y);
            }
        }
        break;
    }
    case 2: {
        BlockViewHost* host = GetBlockViewHost();
        CString zoomText;
        if (host != nullptr) {
            // The zoom is taken from the status text written by ShowZoomStatus; without a host the
            // text is empty.
            zoomText = host->GetStatusText(4);
        }
        const int r = GridDotRadius(zoomText);
        CBrush centreBrush;
        CBrush majorBrush;
        CBrush gridBrush;
        centreBrush.CreateSolidBrush(RGB(255, 0, 0));
        majorBrush.CreateSolidBrush(RGB(0, 255, 0));
        gridBrush.CreateSolidBrush(m_gridColor);
        CBrush* oldBrush = dc->SelectObject(&gridBrush);
        for (size_t i = 0; i < columns.positions.size(); ++i) {
            for (size_t j = 0; j < rows.positions.size(); ++j) {
                // A dot lies on a row and a column. The row's kind decides its colour unless the
                // row is plain, in which case the column's does.
                const GridLineKind kind =
                    rows.kinds[j] != gridLinePlain ? rows.kinds[j] : columns.kinds[i];
                dc->SelectObject(penOf(kind));
                dc->SelectObject(kind == gridLineCentre
                                     ? &centreBrush
                                     : (kind == gridLineMajor ? &majorBrush : &gridBrush));
                const int x = columns.positions[i];
                const int y = rows.positions[j];
                dc->Ellipse(x - r, y - r, x + r, y + r);
            }
        }
        dc->SelectObject(oldBrush);
        break;
    }
    default:
        break;
    }
    // The old pen goes back in before the local pens are destroyed, since a pen still selected
    // into a context must not be deleted.
    dc->SelectObject(oldPen);
}

void CVexaroView::DrawGuideLines(CDC* dc) {
    RECT client = GetClientRect();
    // Converted to logical units, the client area gives the ends of the lines, so a guide crosses
    // the whole visible window and not just the cell.
    dc->DPtoLP(&client);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    static constexpr int kStyles[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};
    // The clamp keeps the index within the five styles. Width 0 matters beyond the looks, as
    // Windows draws these pens dotted or dashed only when they are one pixel wide; the transparent
    // mode leaves their gaps unfilled.
    CPen pen(kStyles[std::clamp(m_guideStyle, 0, 4)], 0, m_guideColor);
    CPen* oldPen = dc->SelectObject(&pen);
    for (const double y : m_guides.horizontal) {
        dc->MoveTo(client.left, static_cast<int>(y));
        dc->LineTo(client.right, static_cast<int>(y));
    }
    for (const double x : m_guides.vertical) {
        dc->MoveTo(static_cast<int>(x), client.top);
        dc->LineTo(static_cast<int>(x), client.bottom);
    }
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
}

void CVexaroView::DrawPrintableFrame(CDC* dc, CVexaroDoc* doc) {
    DrawPrintableArea(dc, doc, m_settings.printFrameColor);
}

// Moves a rectangle given as four doubles in the order left, top, right, bottom, without changing
// its size. The pointer must lead to at least four values. (10, 20, 30, 40) moved by 5 and -5
// becomes (15, 15, 35, 35).
void OffsetDRect(double* rect, int dx, int dy) {
    rect[0] += dx;
    rect[1] += dy;
    rect[2] += dx;
    rect[3] += dy;
}

void CVexaroView::ForgetRulerMark(bool horizontal) {
    m_rulerMarks.Forget(horizontal);
}
