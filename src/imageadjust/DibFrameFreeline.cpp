/*
 * Lets a closed line be drawn over a picture with the mouse and its points be moved one by one
 * afterwards. A press starts a drag that m_mouse holds; moves then append points while m_drawing
 * is set, or shift the point at m_dragIndex while m_editing is set. The release commits the drag,
 * and a right click or a lost capture sends it to GiveUpDrag. Moves change the screen by XOR
 * alone, so the line must be erased with its old points before linePoints changes, and Paint draws
 * it open or closed just as the next toggle expects.
 */
#include "imageadjust/DibFrameFreeline.h"

#include "imageadjust/CutPreview.h"
#include "images/DIB.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Cursors.h"
#include "resources/DibFreelineDialogTemplate.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CDibFrameFreeline, CDialog)

BEGIN_MESSAGE_MAP(CDibFrameFreeline, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_BN_CLICKED(IDC_FREE_LINE_EDIT, OnEdit)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
// PtInRect leaves out the right and bottom edges, so a point at x = 50 is hit from 48 to 51.
constexpr int kHitReach = 2;
constexpr int kMarkHalf = 2;
// A line of fewer points than this is a click, not a shape.
constexpr int kFewestPoints = 3;

} // namespace

CDibFrameFreeline::CDibFrameFreeline(CDIB* picture, ImageAdjustSettings* settings, CWnd* parent)
    : CDialog(IDD_DIB_FREE_LINE, parent), m_picture(picture), m_settings(settings) {
    RegisterDibFreelineDialogTemplate();
}

CDibFrameFreeline::~CDibFrameFreeline() = default;

BOOL CDibFrameFreeline::OnInitDialog() {
    CDialog::OnInitDialog();
    m_area.Attach(*this, IDC_FREE_LINE_AREA, [this](CDC& dc, const CRect&) { Paint(dc); });
    frameArea = GetDlgItemRect(IDC_FREE_LINE_AREA);
    frameArea.DeflateRect(1, 1);
    pictureRect = PictureRectIn(frameArea, m_picture);
    ImageAdjustSettings& s = *m_settings;
    if (s.frameShapeKind == kShapeKind) {
        const int count = std::clamp(s.freeLinePointCount, 0, kMaxPoints);
        // Points kept for a picture shown at another size are scaled to this one.
        const double sx =
            s.freeLineBoxWidth > 0 ? pictureRect.Width() / double(s.freeLineBoxWidth) : 1.0;
        const double sy =
            s.freeLineBoxHeight > 0 ? pictureRect.Height() / double(s.freeLineBoxHeight) : 1.0;
        linePoints.clear();
        for (int i = 0; i < count; ++i) {
            // A point is packed as x in the low word and y in the high word, relative to the
            // picture's corner; the cast to SHORT keeps the sign. With a kept width of 200 and a
            // picture 300 wide at left 20, x = 51 becomes 20 + lround(76.5) = 97.
            const auto x = static_cast<SHORT>(LOWORD(s.freeLinePoints[i]));
            const auto y = static_cast<SHORT>(HIWORD(s.freeLinePoints[i]));
            linePoints.push_back(POINT{pictureRect.left + static_cast<LONG>(std::lround(x * sx)),
                                       pictureRect.top + static_cast<LONG>(std::lround(y * sy))});
        }
        // The picture is shown uncut while its line is edited.
        s.frameShapeKind = 0;
    }
    UpdateButtons();
    return TRUE;
}

void CDibFrameFreeline::OnOK() {
    // The same test enables OK in UpdateButtons, and the two must agree. A right click or a press
    // away from the points ends editing.
    if (linePoints.size() < 2 || m_editing) {
        return;
    }
    CDialog::OnOK();
}

// Has to follow a change to the mode flags. Moves that add points do not call it, so OK, disabled
// at the press with one point, stays so until the release.
void CDibFrameFreeline::UpdateButtons() {
    const bool line = linePoints.size() >= 2;
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(line && !m_editing);
    }
    if (CWnd* edit = GetDlgItem(IDC_FREE_LINE_EDIT)) {
        edit->EnableWindow(line && !m_drawing && !m_editing);
    }
}

void CDibFrameFreeline::InvalidateArea() {
    if (m_area.GetSafeHwnd() != nullptr) {
        m_area.Invalidate(FALSE);
    }
}

int CDibFrameFreeline::HitTestPoint(CPoint p) const {
    for (size_t i = 0; i < linePoints.size(); ++i) {
        const POINT q = linePoints[i];
        const CRect box(q.x - kHitReach, q.y - kHitReach, q.x + kHitReach, q.y + kHitReach);
        if (box.PtInRect(p)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CDibFrameFreeline::AppendPoint(std::vector<POINT>& points, POINT p) {
    points.push_back(p);
    if (static_cast<int>(points.size()) >= kMaxPoints) {
        // Packing in place works because kept never runs ahead of i. With a limit of 8, the eighth
        // point leaves 0, 2, 4 and 6: the first point stays and the one just added goes.
        size_t kept = 0;
        for (size_t i = 0; i < points.size(); i += 2) {
            points[kept++] = points[i];
        }
        points.resize(kept);
    }
}

void CDibFrameFreeline::DrawLine(CDC& dc, bool closed) const {
    if (linePoints.size() < 2) {
        return;
    }
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&frameArea);
    dc.SetROP2(R2_XORPEN);
    // White in XOR mode inverts each colour bit, so a second pass over the same points restores
    // what was there.
    CPen pen(PS_SOLID, 1, kWhite);
    dc.SelectObject(&pen);
    // With a brush, Polygon would invert the inside of the line as well.
    dc.SelectStockObject(NULL_BRUSH);
    const int count = static_cast<int>(linePoints.size());
    if (closed) {
        dc.Polygon(linePoints.data(), count);
    } else {
        dc.Polyline(linePoints.data(), count);
    }
    // Drops the clip and the XOR mode, and deselects the pen before its destructor runs.
    dc.RestoreDC(saved);
}

void CDibFrameFreeline::ToggleLine(bool closed) {
    if (m_area.GetSafeHwnd() == nullptr) {
        return;
    }
    CClientDC dc(&m_area);
    const CRect area = GetDlgItemRect(IDC_FREE_LINE_AREA);
    // The points count from the dialog's corner and the DC from the control's: with the control at
    // left 12, x = 50 is drawn at 38. Paint must shift alike, or toggles would miss its line.
    dc.SetViewportOrg(-area.left, -area.top);
    DrawLine(dc, closed);
}

void CDibFrameFreeline::Paint(CDC& dc) {
    const CRect area = GetDlgItemRect(IDC_FREE_LINE_AREA);
    dc.SetViewportOrg(-area.left, -area.top);
    dc.FillSolidRect(&frameArea, kWhite);
    if (m_picture != nullptr && !pictureRect.IsRectEmpty()) {
        DrawCutPreview(dc, *m_picture, pictureRect, *m_settings);
    }
    if (linePoints.size() < 2) {
        return;
    }
    DrawLine(dc, !m_drawing);
    if (m_editing && !m_drawing) {
        CPen outline(PS_SOLID, 1, kWhite);
        CBrush fill(kBlack);
        CPen* oldPen = dc.SelectObject(&outline);
        CBrush* oldBrush = dc.SelectObject(&fill);
        for (const POINT p : linePoints) {
            dc.Rectangle(p.x - kMarkHalf, p.y - kMarkHalf, p.x + kMarkHalf, p.y + kMarkHalf);
        }
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
}

void CDibFrameFreeline::OnEdit() {
    m_editing = true;
    m_dragIndex = -1;
    InvalidateArea();
    UpdateButtons();
}

void CDibFrameFreeline::OnLButtonDown(UINT, CPoint point) {
    if (m_editing) {
        if (pictureRect.PtInRect(point)) {
            const int hit = HitTestPoint(point);
            if (hit >= 0) {
                m_dragIndex = hit;
                m_dragStart = linePoints[static_cast<size_t>(hit)];
                m_mouse.Begin(*this);
                SetCursor(LoadCursor(nullptr, IDC_CROSS));
            } else {
                m_editing = false;
                m_mouse.End();
                InvalidateArea();
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
            }
        }
    } else {
        // The old line is erased while its points still exist, even for a press beside the
        // picture, which starts no new one.
        if (linePoints.size() >= 2) {
            ToggleLine(true);
        }
        linePoints.clear();
        if (pictureRect.PtInRect(point) && !m_drawing && !m_mouse.Held()) {
            m_mouse.Begin(*this);
            linePoints.push_back(point);
            m_drawing = true;
            SetCursor(AfxLoadCursor(IDC_PEN_CURSOR));
        }
    }
    UpdateButtons();
}

void CDibFrameFreeline::OnMouseMove(UINT, CPoint point) {
    if (!m_mouse.Held()) {
        if (m_editing) {
            const int hit = HitTestPoint(point);
            if (hit >= 0) {
                m_dragStart = linePoints[static_cast<size_t>(hit)];
            }
            SetCursor(LoadCursor(nullptr, hit >= 0 ? IDC_CROSS : IDC_ARROW));
        }
        return;
    }
    // A drag that leaves the picture waits there until the mouse comes back.
    if (!pictureRect.PtInRect(point)) {
        return;
    }
    if (m_drawing) {
        ToggleLine(false);
        AppendPoint(linePoints, point);
        ToggleLine(false);
    } else if (m_editing && m_dragIndex >= 0) {
        ToggleLine(true);
        linePoints[static_cast<size_t>(m_dragIndex)] = point;
        ToggleLine(true);
    }
}

void CDibFrameFreeline::OnLButtonUp(UINT, CPoint point) {
    if (!m_mouse.End()) {
        return;
    }
    const bool inside = pictureRect.PtInRect(point) != 0;
    if (m_editing) {
        if (inside && m_dragIndex >= 0) {
            linePoints[static_cast<size_t>(m_dragIndex)] = point;
        }
        m_dragIndex = -1;
        InvalidateArea();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    } else if (m_drawing) {
        ToggleLine(false);
        if (inside) {
            AppendPoint(linePoints, point);
        }
        // A click without a move gives two points, one from the press and one from the release,
        // and is dropped here; ToggleLine then draws nothing.
        if (static_cast<int>(linePoints.size()) < kFewestPoints) {
            linePoints.clear();
        }
        ToggleLine(true);
        m_drawing = false;
    }
    UpdateButtons();
}

void CDibFrameFreeline::GiveUpDrag() {
    if (m_editing) {
        if (m_dragIndex >= 0) {
            linePoints[static_cast<size_t>(m_dragIndex)] = m_dragStart;
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        m_dragIndex = -1;
    } else if (m_drawing) {
        // Erased as an open line, the way the moves drew it, and before the points are cleared,
        // since ToggleLine draws from them. The line that the press removed does not come back.
        ToggleLine(false);
        m_drawing = false;
        linePoints.clear();
    }
    InvalidateArea();
    UpdateButtons();
}

void CDibFrameFreeline::OnRButtonDown(UINT, CPoint) {
    // A running drag is given up first and editing stays on; only a right click without a drag
    // ends editing.
    if (m_mouse.End()) {
        GiveUpDrag();
    } else if (m_editing) {
        m_editing = false;
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        InvalidateArea();
        UpdateButtons();
    }
}

void CDibFrameFreeline::OnCaptureChanged(CWnd* pWnd) {
    // Windows also sends this message when a window releases the capture itself, so only a drag
    // that m_mouse reports as taken is undone.
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
    CDialog::OnCaptureChanged(pWnd);
}
