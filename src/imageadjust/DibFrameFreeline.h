// The free-line dialog of the frame-shape page: the user draws a closed line over the picture
// with the mouse, and after "編集" drags single points of it. The line is XOR feedback while it
// is drawn; the points are in the dialog's client coordinates, and the caller stores them
// relative to the picture's rectangle after IDOK.
#pragma once

#include "imageadjust/PaintedArea.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRect.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MouseDrag.h"

#include <vector>

class CDIB;

class CDibFrameFreeline : public CDialog {
    DECLARE_DYNAMIC(CDibFrameFreeline)

public:
    static constexpr int kMaxPoints = kFreeLineMaxPoints;
    // The frame shape kind of a free line.
    static constexpr WORD kShapeKind = 255;

    // Both are the caller's; the dialog shows the picture through a copy of the settings, and
    // takes an existing free line out of them (the caller restores them after a cancel).
    CDibFrameFreeline(CDIB* picture, ImageAdjustSettings* settings, CWnd* parent = nullptr);
    ~CDibFrameFreeline() override;

    // The point whose 4 x 4 box holds p, or -1.
    int HitTestPoint(CPoint p) const;
    // The list after one more point: at the limit every second point is kept, so drawing goes
    // on with half the points.
    static void AppendPoint(std::vector<POINT>& points, POINT p);

    bool IsDrawing() const { return m_drawing; }
    bool IsEditing() const { return m_editing; }

    // --- Results after IDOK ---
    std::vector<POINT> linePoints;
    CRect pictureRect;
    CRect frameArea;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnEdit();

private:
    // The point goes back where it was, or the half-drawn line is dropped.
    void GiveUpDrag();
    void UpdateButtons();
    void InvalidateArea();
    // The line as XOR feedback outside a paint: drawing it again erases it.
    void ToggleLine(bool closed);
    // In the dialog's client coordinates, clipped to the drawing area.
    void DrawLine(CDC& dc, bool closed) const;
    void Paint(CDC& dc);

    CDIB* m_picture;
    ImageAdjustSettings* m_settings;
    CPaintedArea m_area;
    bool m_drawing = false;
    bool m_editing = false;
    int m_dragIndex = -1;
    POINT m_dragStart{};
    CMouseDrag m_mouse;

    DECLARE_MESSAGE_MAP()
};
