/*
 * Lets the user drag the four points of a tone curve for each colour channel and shows the effect
 * on a reduced picture. The points live in the sheet's workSettings and are changed there during
 * the drag; no second copy is kept apart from the dragged point's starting value. A press picks a
 * point, moves redraw only the graph, and the release rebuilds the picture preview. If the mouse
 * capture is lost midway, the point goes back to its start.
 */
#include "imageadjust/DibToneCurve.h"

#include "imageadjust/DibSheet.h"
#include "images/DibResample.h"
#include "images/ImageAdjustSettings.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "print/FitRect.h"
#include "resources/DibToneCurvePageTemplate.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDibToneCurve, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibToneCurve, CPropertyPage)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_BN_CLICKED(IDC_TONE_RESET, OnReset)
ON_CBN_SELCHANGE(IDC_TONE_CHANNEL, OnChannel)
END_MESSAGE_MAP()

namespace {

// The graph is 255 pixels a side, so one pixel stands for one tone level and no scaling is needed
// between points and screen.
constexpr int kSide = 255;
constexpr int kHandle = 4; // half the handle box, its centre excluded
// Works out at 64, which puts the three inner grid lines at 64, 128 and 192.
constexpr int kGridStep = (kSide + 1) / 4;
// Where the graph starts inside its area, so that the frame's pen shows whole.
constexpr int kInset = 1;
constexpr int kPreviewMargin = 10;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds red in its low byte, so these are red, green and blue, in the order of the
// toneCurve channels.
constexpr COLORREF kCurveColours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr const char* kChannels[] = {"RGB", "R", "G", "B"};
// The points lie on the diagonal, where output equals input.
constexpr POINT kStraight[CDibToneCurve::kPoints] = {{0, 0}, {64, 64}, {192, 192}, {255, 255}};

// "RGB" and "R" both map to curve 0, "G" to 1 and "B" to 2; a missing selection (-1) also gives 0.
// Under "RGB" curve 0 stands for the three until EndDrag copies it.
int ChannelOfChoice(int choice) {
    return choice <= 1 ? 0 : choice - 1;
}

// Nine pixels a side with exclusive right and bottom edges: a centre at 100 spans 96 up to, but
// not including, 105. Drawing and hit testing share it, so the visible box is what can be grabbed.
CRect HandleBox(CPoint centre) {
    return {centre.x - kHandle, centre.y - kHandle, centre.x + kHandle + 1, centre.y + kHandle + 1};
}

} // namespace

CDibToneCurve::CDibToneCurve(CDibSheet& sheet) : CPropertyPage(IDD_DIB_TONE_CURVE), m_sheet(sheet) {
    RegisterDibToneCurvePageTemplate();
}

CDibToneCurve::~CDibToneCurve() = default;

void CDibToneCurve::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_TONE_CHANNEL, channelChoice);
}

// In page coordinates, as the mouse handlers need them. The drawing code uses the graph control's
// own coordinates, starting at kInset, so the two must not be mixed.
CRect CDibToneCurve::GraphRect() const {
    CRect r;
    if (CWnd* graph = GetDlgItem(IDC_TONE_GRAPH)) {
        graph->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    const int left = r.left + kInset;
    const int top = r.top + kInset;
    return {left, top, left + kSide, top + kSide};
}

BOOL CDibToneCurve::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_TONE_CHANNEL));
    for (const char* name : kChannels) {
        box->AddString(name);
    }
    // The choice is selected again because the data exchange in the base call ran while the list
    // was still empty.
    box->SetCurSel(channelChoice);
    m_curveChannel = ChannelOfChoice(channelChoice);
    m_graph.Attach(*this, IDC_TONE_GRAPH, [this](CDC& dc, const CRect&) { DrawGraph(dc); });
    m_preview.Attach(*this, IDC_TONE_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    if (const CDIB* picture = m_sheet.PreviewImage(); picture != nullptr && !picture->IsEmpty()) {
        CRect area;
        m_preview.GetClientRect(&area);
        area.DeflateRect(kPreviewMargin, kPreviewMargin);
        // Kept as a member because DrawPreview also draws at this size, even when the picture
        // itself couldn't be reduced to it.
        m_reducedSize =
            FitSizeInside(area.Width(), area.Height(), picture->GetWidth(), picture->GetHeight());
        // A size that cannot be made shows the picture as it is.
        if (ResampleInto(m_reduced, *picture, m_reducedSize.cx, m_reducedSize.cy) == 0) {
            m_reduced.CopyFrom(*picture);
        }
    }
    RebuildPreview();
    return TRUE;
}

// Starts afresh from the untouched reduced picture each time; applying a curve to the previous
// result would add one adjustment to another.
void CDibToneCurve::RebuildPreview() {
    if (m_reduced.IsEmpty() || m_adjusted.CopyFrom(m_reduced) == 0) {
        return;
    }
    m_adjusted.ApplyToneCurve(m_sheet.workSettings.toneCurve);
}

// Returns the point's index, or -1 when none is hit; where boxes overlap the lowest index wins.
// Tone values grow upwards and pixels downwards: with the graph's left at 10 and bottom at 265,
// point (64, 64) has its centre at (74, 201).
int CDibToneCurve::HitTestPoint(CPoint p) const {
    const CRect graph = GraphRect();
    const POINT* points = m_sheet.workSettings.toneCurve[m_curveChannel];
    for (int i = 0; i < kPoints; ++i) {
        const CRect box = HandleBox({graph.left + points[i].x, graph.bottom - points[i].y});
        if (p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom) {
            return i;
        }
    }
    return -1;
}

// Needs a drag in progress, as m_dragPoint is used as an index. The end points keep x at 0 and 255
// and move only vertically. With the graph from (10, 10) to (265, 265), a mouse at (300, 5) gives
// (255, 255) for an inner point and (0, 255) for the first. The result tells the caller whether a
// redraw is needed.
bool CDibToneCurve::ConstrainPoint(CPoint p) {
    const CRect graph = GraphRect();
    int x = std::clamp(static_cast<int>(p.x), static_cast<int>(graph.left),
                       static_cast<int>(graph.right));
    if (m_dragPoint == 0) {
        x = graph.left;
    } else if (m_dragPoint == kPoints - 1) {
        x = graph.right;
    }
    const int y = std::clamp(static_cast<int>(p.y), static_cast<int>(graph.top),
                             static_cast<int>(graph.bottom));
    POINT& stored = m_sheet.workSettings.toneCurve[m_curveChannel][m_dragPoint];
    const POINT value{x - graph.left, graph.bottom - y};
    if (value.x == stored.x && value.y == stored.y) {
        return false;
    }
    stored = value;
    return true;
}

void CDibToneCurve::OnLButtonDown(UINT, CPoint point) {
    // A press while a drag is still running counts as its end, so one drag can't start on top of
    // another.
    if (Dragging()) {
        EndDrag(point);
        return;
    }
    const int hit = HitTestPoint(point);
    if (hit < 0) {
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    m_dragPoint = hit;
    // Channel and starting value are remembered before the point can move, so GiveUpDrag writes
    // back to the right curve.
    m_dragChannel = m_curveChannel;
    m_dragFrom = m_sheet.workSettings.toneCurve[m_curveChannel][hit];
    m_mouse.Begin(*this);
    InvalidateGraph();
}

void CDibToneCurve::OnMouseMove(UINT, CPoint point) {
    if (Dragging()) {
        // Only the graph follows the mouse; the picture is recalculated when the drag ends.
        if (ConstrainPoint(point)) {
            InvalidateGraph();
        }
        return;
    }
    const int hit = HitTestPoint(point);
    // Points 1 and 2 move both ways and the end points only vertically, hence two cursors.
    if (hit == 1 || hit == 2) {
        SetCursor(AfxLoadCursor(IDC_TONE_INNER_CURSOR));
    } else if (hit >= 0) {
        SetCursor(AfxLoadCursor(IDC_TONE_END_CURSOR));
    } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
}

void CDibToneCurve::OnLButtonUp(UINT, CPoint point) {
    if (Dragging()) {
        EndDrag(point);
    }
}

void CDibToneCurve::EndDrag(CPoint p) {
    // Takes the release position first, because ConstrainPoint still needs m_dragPoint.
    ConstrainPoint(p);
    m_dragPoint = -1;
    m_mouse.End();
    ImageAdjustSettings& s = m_sheet.workSettings;
    // Under "RGB" the drag changed curve 0 alone, so the other two get their copy here. Even a
    // press and release without movement does this, replacing separate G and B curves.
    if (channelChoice == 0) {
        std::copy_n(s.toneCurve[0], kPoints, s.toneCurve[1]);
        std::copy_n(s.toneCurve[0], kPoints, s.toneCurve[2]);
    }
    PreviewChanged();
}

// One point is enough to restore, as the copy to the other channels happens only in EndDrag. The
// picture preview wasn't touched during the drag and needs no rebuild.
void CDibToneCurve::GiveUpDrag() {
    m_sheet.workSettings.toneCurve[m_dragChannel][m_dragPoint] = m_dragFrom;
    m_dragPoint = -1;
    InvalidateGraph();
}

void CDibToneCurve::OnCaptureChanged(CWnd* pWnd) {
    // GiveUpDrag indexes with m_dragPoint, so it may run only while a drag is in progress.
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
    CPropertyPage::OnCaptureChanged(pWnd);
}

// Straightens the three curves whatever channel is chosen.
void CDibToneCurve::OnReset() {
    for (auto& curve : m_sheet.workSettings.toneCurve) {
        std::copy_n(kStraight, kPoints, curve);
    }
    PreviewChanged();
}

// Switching changes no curve, only which one is drawn and edited, so the picture isn't rebuilt.
// Choosing "RGB" leaves separate curves as they are until the next drag.
void CDibToneCurve::OnChannel() {
    channelChoice = static_cast<CComboBox*>(GetDlgItem(IDC_TONE_CHANNEL))->GetCurSel();
    m_curveChannel = ChannelOfChoice(channelChoice);
    InvalidateGraph();
}

void CDibToneCurve::InvalidateGraph() {
    if (m_graph.GetSafeHwnd() != nullptr) {
        m_graph.Invalidate(FALSE);
    }
}

void CDibToneCurve::PreviewChanged() {
    RebuildPreview();
    InvalidateGraph();
    if (m_preview.GetSafeHwnd() != nullptr) {
        m_preview.Invalidate(FALSE);
    }
}

// Draws one line step per table entry, 0 to 255, and joins the ends to the centres of the first
// and last handles. A value of 255 lands on the top edge at kInset, and 0 on the bottom.
void CDibToneCurve::DrawCurve(CDC& dc, int channel, COLORREF colour) {
    const POINT* points = m_sheet.workSettings.toneCurve[channel];
    BYTE lut[256];
    CDIB::MakeToneCurveLut(points, lut);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    const int left = kInset;
    const int bottom = kInset + kSide;
    dc.MoveTo(left + points[0].x, bottom - points[0].y);
    dc.LineTo(left, bottom - lut[0]);
    for (int i = 1; i <= kSide; ++i) {
        dc.LineTo(left + i, bottom - lut[i]);
    }
    dc.LineTo(left + points[kPoints - 1].x, bottom - points[kPoints - 1].y);
    dc.SelectObject(old);
}

void CDibToneCurve::DrawGraph(CDC& dc) {
    const CRect graph{kInset, kInset, kInset + kSide, kInset + kSide};
    CPen frame(PS_SOLID, 2, kBlack);
    CBrush white(kWhite);
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(&graph);
    // GDI draws dotted lines only with pens one pixel wide.
    CPen dotted(PS_DOT, 1, kBlack);
    dc.SelectObject(&dotted);
    for (int i = 1; i < 4; ++i) {
        dc.MoveTo(graph.left, graph.top + i * kGridStep);
        dc.LineTo(graph.right - 1, graph.top + i * kGridStep);
        dc.MoveTo(graph.left + i * kGridStep, graph.top);
        dc.LineTo(graph.left + i * kGridStep, graph.bottom - 1);
    }
    // The original pen and brush are selected back before the local ones are destroyed at the end
    // of the method.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    if (channelChoice == 0) {
        DrawCurve(dc, 0, kBlack);
    } else {
        // Blue is drawn last and covers the others where curves coincide, as they do after a
        // reset.
        for (int channel = 0; channel < 3; ++channel) {
            DrawCurve(dc, channel, kCurveColours[channel]);
        }
    }
    // Handles appear only for the curve being edited, the same one HitTestPoint searches.
    for (const POINT& p : m_sheet.workSettings.toneCurve[m_curveChannel]) {
        const CRect box = HandleBox({graph.left + p.x, graph.bottom - p.y});
        dc.FillSolidRect(&box, kBlack);
    }
}

void CDibToneCurve::DrawPreview(CDC& dc, const CRect& client) {
    CBrush black(kBlack);
    dc.FrameRect(&client, &black);
    CRect area = client;
    area.DeflateRect(1, 1);
    dc.FillSolidRect(&area, kWhite);
    if (m_adjusted.IsEmpty()) {
        return;
    }
    area.DeflateRect(2, 2);
    dc.SetStretchBltMode(COLORONCOLOR);
    // The curve is already in m_adjusted, so painting only stretches it to m_reducedSize and
    // centres it. That size was fitted with a wider margin than the three pixels taken off here,
    // so it has room.
    m_adjusted.DrawInRect(&dc, FitRectCentered(area, m_reducedSize), FALSE, FALSE);
}
