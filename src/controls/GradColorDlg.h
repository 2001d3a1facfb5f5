// The colour-stop editor inside the gradient settings dialog: a colour bar with the start and
// end colours and up to six inner stops as markers above it. A click on the track makes a stop
// with the colour shown there, a drag moves it (between 1 and 99 percent), a double click
// deletes it; "均等(&E)" spaces the stops evenly, "削除(&D)" deletes the chosen one, and the
// colour button changes the chosen stop's or end's colour. The owner hears of every change by
// a posted WM_USER with wParam 1 and reads the stops back.
#pragma once

#include "controls/ColorButton.h"
#include "controls/DecoGridWnd.h"
#include "controls/GradientStops.h"
#include "platform/ui/Dialog.h"

class CGradColorDlg : public CDialog {
public:
    static constexpr WPARAM kStopsChanged = 1;

    explicit CGradColorDlg(CWnd* pOwner);

    // Makes the editor as a child of the parent, the gradient taken.
    BOOL Create(CWnd* pParent, const GradientAttr& gradient);
    // The edited gradient: stop 0, the inner stops in the order made, the end colour at 100.
    GradientAttr GetGradient() const { return m_stops.GetGradient(); }

    const GradientStops& Stops() const { return m_stops; }
    int Selected() const { return m_nSelected; }
    int SelectedEnd() const { return m_nSelectedEnd; }
    int Dragged() const { return m_nDragged; }
    // The marker track and the colour bar in the editor's client coordinates.
    CRect TrackRect() const;
    CRect BarRect() const;

    BOOL OnInitDialog() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnEven();
    afx_msg void OnDelete();
    afx_msg void OnColour();

private:
    CWnd* m_pOwner;
    CColorButton m_colourButton;
    // Where the drag started: the stop's position (-1 when the drag made it) and colour.
    int m_nSavedPosition = -1;
    COLORREF m_savedColour = GradientStops::kNoColour;
    GradientStops m_stops;
    int m_nDragged = -1;
    int m_nSelected = -1;
    int m_nSelectedEnd = GradientStops::kNoEnd;
    CDecoGridWnd m_surface;
    CRect m_surfaceRect;
    void Notify();
    void Refresh();
    void UpdateButtons();
    void ShowColour(COLORREF colour);
    void Repaint();
    void EndDrag();
    // The dragged stop back where the press found it, or gone when the press made it.
    void PutBack(int dragged);
    void Paint(CDC& dc);

    DECLARE_MESSAGE_MAP()
};
