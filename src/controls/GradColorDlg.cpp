/*
 * Lets the user edit a gradient's colour stops with the mouse. The handlers change m_stops, while
 * m_nDragged, m_nSelected and m_nSelectedEnd record the running drag and the chosen inner stop or
 * end; a press that chooses one kind clears the other. A drag ends in OnLButtonUp or, when the
 * capture is lost, in OnCaptureChanged. The owner is told by a posted message once a change is
 * complete, not while a marker moves.
 */
#include "controls/GradColorDlg.h"

#include "controls/GradientFill.h"
#include "controls/PaletteDialog.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/GradientDialogTemplates.h"

BEGIN_MESSAGE_MAP(CGradColorDlg, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_CAPTURECHANGED()
ON_BN_CLICKED(IDC_GRADSTOPS_EVEN, OnEven)
ON_BN_CLICKED(IDC_GRADSTOPS_DELETE, OnDelete)
ON_BN_CLICKED(IDC_GRADSTOPS_COLOUR, OnColour)
END_MESSAGE_MAP()

CGradColorDlg::CGradColorDlg(CWnd* pOwner)
    : CDialog((RegisterGradientDialogTemplates(), IDD_GRADIENT_STOPS), nullptr), m_pOwner(pOwner) {}

// The stops must be in m_stops before the window exists, because OnInitDialog runs during the base
// Create and already reads the start colour and tests IsValid.
BOOL CGradColorDlg::Create(CWnd* pParent, const GradientAttr& gradient) {
    m_stops.SetGradient(gradient);
    return CDialog::Create(IDD_GRADIENT_STOPS, pParent);
}

CRect CGradColorDlg::TrackRect() const {
    return m_stops.Track();
}

CRect CGradColorDlg::BarRect() const {
    return GetDlgItemRect(IDC_GRADSTOPS_BAR);
}

BOOL CGradColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_colourButton.SubclassDlgItem(IDC_GRADSTOPS_COLOUR, this);
    m_stops.SetTrack(GetDlgItemRect(IDC_GRADSTOPS_TRACK));
    m_surfaceRect.UnionRect(GetDlgItemRect(IDC_GRADSTOPS_MARKERS), BarRect());
    // The dialog's own client area is not painted: a surface over markers and bar paints them
    // and hands its clicks on.
    m_surface.Create(this, m_surfaceRect, 0, [this](CDC& dc) { Paint(dc); });
    Refresh();
    if (!m_stops.IsValid()) {
        ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Posted, not sent: the owner handles it after the current mouse or button handler has returned,
// and can then read the stops back.
void CGradColorDlg::Notify() {
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) {
        m_pOwner->PostMessage(WM_USER, kStopsChanged, 0);
    }
}

void CGradColorDlg::ShowColour(COLORREF colour) {
    // OnColour also starts the picker with this colour.
    m_colourButton.m_color = colour;
    if (m_colourButton.GetSafeHwnd() != nullptr) {
        m_colourButton.Invalidate();
    }
}

void CGradColorDlg::Repaint() {
    if (m_surface.GetSafeHwnd() != nullptr) {
        m_surface.Invalidate(FALSE);
    }
}

void CGradColorDlg::UpdateButtons() {
    if (CWnd* remove = GetDlgItem(IDC_GRADSTOPS_DELETE)) {
        remove->EnableWindow(m_nSelected >= 0);
    }
    if (CWnd* even = GetDlgItem(IDC_GRADSTOPS_EVEN)) {
        even->EnableWindow(m_stops.InnerCount() > 0);
    }
}

// With no end chosen the selection falls back to the start colour. Callers clear m_nSelected
// first, or an inner stop and the start would both count as chosen.
void CGradColorDlg::Refresh() {
    if (m_nSelectedEnd == GradientStops::kNoEnd) {
        m_nSelectedEnd = GradientStops::kStart;
        ShowColour(m_stops.StartColour());
    }
    Repaint();
    UpdateButtons();
}

void CGradColorDlg::OnLButtonDown(UINT, CPoint point) {
    if (!m_surfaceRect.PtInRect(point) || m_nDragged >= 0) {
        return;
    }
    // Inner markers win over the end markers, and a press on neither makes a new stop unless there
    // are kMaxInner already.
    int hit = m_stops.HitInner(point);
    const GradientStops::End end = hit < 0 ? m_stops.HitEnd(point) : GradientStops::kNoEnd;
    if (hit < 0 && end == GradientStops::kNoEnd &&
        m_stops.InnerCount() >= GradientStops::kMaxInner) {
        return;
    }
    if (end != GradientStops::kNoEnd) {
        m_nSelectedEnd = end;
        m_nSelected = -1;
        ShowColour(end == GradientStops::kStart ? m_stops.StartColour() : m_stops.EndColour());
    } else {
        if (hit < 0) {
            hit = m_stops.AddStop(m_stops.PositionFromX(point.x));
            // -1 tells PutBack that this press made the stop, so undoing the drag removes it.
            m_nSavedPosition = -1;
            if (hit < 0) {
                return;
            }
        } else {
            m_nSavedPosition = m_stops.Position(hit);
            m_savedColour = m_stops.Colour(hit);
        }
        // The capture keeps moves and the release coming when the pointer leaves the dialog, and
        // its loss is what reports an interrupted drag.
        SetCapture();
        m_nDragged = hit;
        m_nSelected = hit;
        m_nSelectedEnd = GradientStops::kNoEnd;
        // The pointer is held to the track and the bar with one pixel around them. ClipCursor
        // takes screen coordinates, hence the conversion.
        CRect confine = m_stops.Track();
        confine.UnionRect(m_stops.Track(), BarRect());
        confine.InflateRect(1, 1);
        ClientToScreen(&confine);
        ClipCursor(&confine);
        ShowColour(m_stops.Colour(hit));
    }
    Repaint();
    UpdateButtons();
}

void CGradColorDlg::OnMouseMove(UINT, CPoint point) {
    if (m_nDragged < 0) {
        return;
    }
    const int position = m_stops.PositionFromX(point.x);
    if (position != m_stops.Position(m_nDragged)) {
        m_stops.MoveStop(m_nDragged, position);
        Repaint();
    }
}

// Callers copy m_nDragged first, since it is gone afterwards. ReleaseCapture sends
// WM_CAPTURECHANGED before it returns, and OnCaptureChanged goes by m_nDragged.
void CGradColorDlg::EndDrag() {
    // Marked ended first: letting go of the mouse is no loss of it.
    m_nDragged = -1;
    ReleaseCapture();
    ClipCursor(nullptr);
}

// The owner is not notified: it heard nothing of the drag, and the stops are again as they were
// before it. Removing the stop leaves nothing chosen, so the colour button does nothing until the
// next choice.
void CGradColorDlg::PutBack(int dragged) {
    if (m_nSavedPosition < 0) {
        m_stops.RemoveStop(dragged);
        m_nSelected = -1;
        ShowColour(GradientStops::kNoColour);
    } else {
        m_stops.MoveStop(dragged, m_nSavedPosition);
        m_stops.SetColour(dragged, m_savedColour);
    }
    Repaint();
    UpdateButtons();
}

void CGradColorDlg::OnLButtonUp(UINT, CPoint) {
    if (m_nDragged < 0) {
        return;
    }
    const int dragged = m_nDragged;
    EndDrag();
    if (m_stops.SharesPosition(dragged)) {
        // Dropped on another stop: the drag is undone.
        PutBack(dragged);
        return;
    }
    // Posted after a plain click on a stop too, even when its position has not changed.
    Notify();
    Repaint();
}

// The mouse taken in the middle of a drag (Escape or Return closing the dialog, a command, a
// modal window, the editor hidden or destroyed): the drag is given up as a drop on another stop
// is, and the pointer goes free.
void CGradColorDlg::OnCaptureChanged(CWnd* pWnd) {
    // On a normal release EndDrag has already set m_nDragged to -1, so only an interrupted drag
    // gets in here. The capture has gone by now and needs no release.
    if (m_nDragged >= 0) {
        const int dragged = m_nDragged;
        m_nDragged = -1;
        ClipCursor(nullptr);
        PutBack(dragged);
    }
    CDialog::OnCaptureChanged(pWnd);
}

void CGradColorDlg::OnLButtonDblClk(UINT, CPoint point) {
    if (!m_stops.Track().PtInRect(point)) {
        return;
    }
    const int hit = m_stops.HitInner(point);
    if (hit < 0) {
        return;
    }
    // The drag is closed before the stop goes, so m_nDragged is not left pointing at a removed
    // stop.
    if (m_nDragged >= 0) {
        EndDrag();
    }
    m_nSelected = hit;
    OnDelete();
}

// Serves the button and the double click. A press that chose an inner stop left no end chosen, so
// Refresh then picks the start and shows its colour in place of kNoColour.
void CGradColorDlg::OnDelete() {
    if (m_nSelected < 0) {
        return;
    }
    m_stops.RemoveStop(m_nSelected);
    m_nSelected = -1;
    ShowColour(GradientStops::kNoColour);
    Repaint();
    Notify();
    Refresh();
}

void CGradColorDlg::OnEven() {
    m_stops.SpaceEvenly();
    m_nSelected = -1;
    m_nSelectedEnd = GradientStops::kNoEnd;
    Notify();
    Refresh();
}

void CGradColorDlg::OnColour() {
    if (!IsWindowVisible() || (m_nSelected < 0 && m_nSelectedEnd == GradientStops::kNoEnd)) {
        return;
    }
    CPaletteDialog picker(&m_colourButton, this);
    picker.m_color = m_colourButton.m_color;
    if (picker.DoModal() != IDOK) {
        return;
    }
    const COLORREF colour = picker.m_color;
    if (m_nSelected >= 0) {
        m_stops.SetColour(m_nSelected, colour);
    } else if (m_nSelectedEnd == GradientStops::kStart) {
        m_stops.SetStartColour(colour);
    } else {
        m_stops.SetEndColour(colour);
    }
    ShowColour(colour);
    Repaint();
    Notify();
}

void CGradColorDlg::Paint(CDC& dc) {
    dc.FillSolidRect(&m_surfaceRect, GetSysColor(COLOR_BTNFACE));
    // The bar: the stops as a plain left-to-right gradient.
    CRect bar = BarRect();
    dc.FillSolidRect(&bar, RGB(0, 0, 0));
    bar.DeflateRect(1, 1);
    GradientAttr stops = m_stops.GetGradient();
    if (stops.stopCount >= 2 && stops.stopCount <= 8) {
        // Only the local copy is flattened; the edited gradient keeps its own kind, angle and
        // centre.
        stops.kind = 0;
        stops.angle = 0.0;
        stops.centre = DPoint{0.0, 0.0};
        stops.waveFlags = 0;
        FillAttr fill;
        MakeGradientFill(fill, stops, 64);
        DrawFillInRect(dc, bar, fill);
    }
    // The markers, black outlined.
    GradientStops ends = m_stops;
    // The end markers use a copy of the stops whose track is one pixel shorter at each side: a
    // track from 10 to 210 becomes 11 to 209 for them.
    CRect track = m_stops.Track();
    track.DeflateRect(1, 0);
    ends.SetTrack(track);
    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&outline);
    const auto marker = [&](const GradientStops& on, int percent, COLORREF fill) {
        CBrush brush(fill);
        CBrush* oldBrush = dc.SelectObject(&brush);
        const auto points = on.Marker(percent);
        dc.Polygon(points.data(), 3);
        // The old brush goes back in before the local one is destroyed, since a GDI object must
        // not be deleted while it is selected.
        dc.SelectObject(oldBrush);
    };
    marker(ends, 0, m_nSelectedEnd == GradientStops::kStart ? RGB(0, 0, 0) : RGB(255, 255, 255));
    marker(ends, 100, m_nSelectedEnd == GradientStops::kEnd ? RGB(0, 0, 0) : RGB(255, 255, 255));
    for (int i = 0; i < m_stops.InnerCount(); ++i) {
        if (i == m_nDragged) {
            continue;
        }
        const bool chosen = i == m_nSelected && m_nDragged < 0;
        marker(m_stops, m_stops.Position(i), chosen ? RGB(0, 0, 0) : RGB(128, 128, 128));
    }
    dc.SelectObject(oldPen);
    if (m_nDragged >= 0) {
        // The stop being dragged, drawn over whatever lies below it.
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&white);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        // White in XOR mode inverts what is there: black 0 becomes 255 and white 255 becomes 0, so
        // the outline shows on both.
        const int oldRop = dc.SetROP2(R2_XORPEN);
        const auto points = m_stops.Marker(m_stops.Position(m_nDragged));
        dc.Polygon(points.data(), 3);
        dc.SetROP2(oldRop);
        dc.SelectObject(oldBrush);
        dc.SelectObject(old);
    }
}
