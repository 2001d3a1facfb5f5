#include "app/RulerBar.h"

#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "document/VexaroDoc.h"
#include "engine/DRect.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SystemMetrics.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRulerBar, CControlBar)

BEGIN_MESSAGE_MAP(CRulerBar, CControlBar)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace {

// Tick lengths in pixels: short, medium, long.
constexpr int kTickLengths[3] = {4, 8, 16};
// Pixels a label keeps from the long ticks on both sides: 3 from its own, 1 from the next.
constexpr int kLabelClearance = 4;
// A guide line added by a click lies 5 mm before the point, on the paper side of the ruler.
constexpr double kGuideOffset = 50.0;

} // namespace

CRulerBar::CRulerBar(bool horizontal) : m_bHorizontal(horizontal) {}

BOOL CRulerBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // The frame hands the ruler its edge's length.
    m_dwBarStyle = (dwStyle & 0xFFFF) | CBRS_SIZE_DYNAMIC;
    if (!CWnd::Create(nullptr, nullptr, (dwStyle & ~0xFFFFu) | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                      pParentWnd, nID)) {
        return FALSE;
    }
    AttachToFrame(pParentWnd);
    return TRUE;
}

COLORREF CRulerBar::Background() {
    const CVexaroApp* app = GetVexaroApp();
    return app ? app->m_colorScheme.ruler : GetSysColor(COLOR_BTNFACE);
}

CMainFrame* CRulerBar::Frame() const {
    return dynamic_cast<CMainFrame*>(m_pDockSite);
}

CVexaroView* CRulerBar::ShownView() const {
    CMainFrame* frame = Frame();
    return frame && !frame->m_bSheetView ? frame->GetLayoutView() : nullptr;
}

void CRulerBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    UpdateScale();
}

bool CRulerBar::FindSource(Source& source, DRect& world) const {
    CMainFrame* frame = Frame();
    if (!frame) {
        return false;
    }
    if (!frame->m_bSheetView) {
        CVexaroView* view = frame->GetLayoutView();
        if (!view || !view->GetSafeHwnd()) {
            return false;
        }
        source = {view, &view->GetEvent(), frame->m_bRulerAtCentre != 0};
        world = view->GetCellRect();
        return true;
    }
    auto* sheet = dynamic_cast<CVexaSheetView*>(frame->GetSheetView());
    CVexaroDoc* doc = sheet ? sheet->GetDocument() : nullptr;
    if (!doc || !sheet->GetSafeHwnd()) {
        return false;
    }
    source = {sheet, &sheet->GetEvent(), false};
    world = doc->GetPaperRect();
    return true;
}

void CRulerBar::UpdateScale() {
    Source source;
    DRect world;
    if (!GetSafeHwnd() || !FindSource(source, world)) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    m_nNearLimit = 1;
    m_nFarLimit = (m_bHorizontal ? client.Width() : client.Height()) - 1;

    DRect device = world;
    source.event->LogicalToDeviceRect(device);
    // The view's device places are its client's, scrolled; the scale is drawn unscrolled.
    const CPoint scroll = source.view->GetDeviceScrollPosition();
    const int scrollAlong = m_bHorizontal ? scroll.x : scroll.y;
    // The bars beside the view differ in width, so its client's place along the ruler is
    // measured rather than assumed.
    POINT origin{0, 0};
    source.view->ClientToScreen(&origin);
    ScreenToClient(&origin);
    const int offset = m_bHorizontal ? origin.x : origin.y;
    const double nearEdge = m_bHorizontal ? device.left : device.top;
    const double farEdge = m_bHorizontal ? device.right : device.bottom;
    m_nZero = static_cast<int>(source.centre ? nearEdge + (farEdge - nearEdge) / 2 : nearEdge) +
              scrollAlong;
    const int worldWidth = static_cast<int>(world.right - world.left);
    const int worldHeight = static_cast<int>(world.bottom - world.top);
    m_nMmAlong = (m_bHorizontal ? worldWidth : worldHeight) / 10;
    m_nMmAcross = (m_bHorizontal ? worldHeight : worldWidth) / 10;
    m_nPixelsAcross =
        static_cast<int>(m_bHorizontal ? device.bottom - device.top : device.right - device.left);
    const int pixels = static_cast<int>(farEdge - nearEdge);
    bool repaint = false;
    if (worldWidth != m_nWorldWidth || worldHeight != m_nWorldHeight || pixels != m_nPixels) {
        m_nWorldWidth = worldWidth;
        m_nWorldHeight = worldHeight;
        m_nPixels = pixels;
        repaint = true;
    }
    if (scrollAlong != m_nScroll || offset != m_nViewOffset || source.centre != m_bCentre) {
        m_nScroll = scrollAlong;
        m_nViewOffset = offset;
        m_bCentre = source.centre;
        repaint = true;
    }
    if (repaint) {
        Invalidate(TRUE);
    }
}

BOOL CRulerBar::OnEraseBkgnd(CDC*) {
    return TRUE; // the paint fills every pixel
}

void CRulerBar::OnPaint() {
    CPaintDC dc(this);
    const CVexaroApp* app = GetVexaroApp();
    if (app && app->m_bMessageUp) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int saved = dc.SaveDC();
    DrawFrame(dc, client);
    if (m_bHorizontal) {
        dc.SetViewportOrg(m_nViewOffset - m_nScroll, 0);
    } else {
        dc.SetViewportOrg(m_nLeftBorder, m_nViewOffset - m_nScroll);
    }
    if (m_nPixels != 0) {
        DrawScale(dc);
    }
    dc.RestoreDC(saved);
    ForgetViewMark();
}

void CRulerBar::ForgetViewMark() {
    CMainFrame* frame = Frame();
    if (CVexaroView* view = ShownView()) {
        view->ForgetRulerMark(m_bHorizontal);
    } else if (auto* sheet =
                   frame ? dynamic_cast<CVexaSheetView*>(frame->GetSheetView()) : nullptr) {
        sheet->ForgetRulerMark(m_bHorizontal);
    }
}

void CRulerBar::DrawScale(CDC& dc) {
    CFont font;
    font.CreateFont(10, 0, LabelEscapement(), LabelEscapement(), FW_NORMAL, FALSE, FALSE, FALSE,
                    SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH, "ＭＳ ゴシック"_sj);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
    CFont* oldFont = dc.SelectObject(&font);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);

    const RulerSteps steps = GetSteps();
    // The limits in the ruler's client, placed as the scale is (the view's start, scrolled).
    const int nearLimit = m_nNearLimit + m_nScroll - m_nViewOffset;
    const int farLimit = m_nFarLimit + m_nScroll - m_nViewOffset;
    const int levels[3] = {steps.shortStep, steps.mediumStep, steps.longStep};
    for (int level = 0; level < 3; ++level) {
        for (const RulerTick& tick :
             RulerTicks(m_nZero, levels[level], m_nPixels, m_nMmAlong, nearLimit, farLimit)) {
            DrawTick(dc, tick.at, kTickLengths[level]);
        }
    }
    // Labels at the long ticks; only "0" when they would not fit between two, and none that
    // is longer than its step ("-100" where "100" fits), which would cover the next long
    // tick. Each is written on the ruler's own ground, so the ticks it stands over do not cut
    // its figures.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(Background());
    const int labelStep = RulerPixels(steps.longStep, m_nPixels, m_nMmAlong);
    const bool allLabels = labelStep >= dc.GetTextExtent("100").cx + 2;
    for (const RulerTick& tick :
         RulerTicks(m_nZero, steps.longStep, m_nPixels, m_nMmAlong, nearLimit, farLimit)) {
        const CString text = FormatString("%d", tick.mm);
        if (tick.mm == 0 ||
            (allLabels && dc.GetTextExtent(text).cx + kLabelClearance <= labelStep)) {
            DrawLabel(dc, tick.at, text);
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

void CRulerBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CVexaroView* view = ShownView();
    if (view) {
        // The ruler's pixels along it are the view's, moved by where the view starts.
        DPoint p{static_cast<double>(point.x), static_cast<double>(point.y)};
        (m_bHorizontal ? p.x : p.y) -= m_nViewOffset;
        view->GetEvent().DeviceToLogicalPoint(p);
        GuideLines& guides = view->GetGuideLines();
        if (m_bHorizontal) {
            p.y -= kGuideOffset;
            guides.horizontal.push_back(p.y);
        } else {
            p.x -= kGuideOffset;
            guides.vertical.push_back(p.x);
        }
        view->GetTools().OnButtonDown(view->GetCurrentBlock(), nFlags, p);
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CRulerBar::OnSysColorChange() {
    Invalidate(TRUE);
}
