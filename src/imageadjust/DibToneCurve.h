// The tone-curve page of the image adjustment sheet: the red, green and blue curves of the
// picture, each through four points dragged on a 256 x 256 graph, with a preview of the
// picture through them. "RGB" edits the three curves alike. The page never switches the curves
// on or off.
#pragma once

#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/base/CRect.h"
#include "platform/ui/MouseDrag.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;

class CDibToneCurve : public CPropertyPage {
    DECLARE_DYNAMIC(CDibToneCurve)

public:
    static constexpr int kPoints = 4;

    explicit CDibToneCurve(CDibSheet& sheet);
    ~CDibToneCurve() override;

    // The graph in the page's client coordinates: value (x, y) lies at (left + x, bottom - y).
    CRect GraphRect() const;
    // The first of the current channel's points whose 9 x 9 handle holds p (edges included),
    // or -1.
    int HitTestPoint(CPoint p) const;
    int CurveChannel() const { return m_curveChannel; }
    bool Dragging() const { return m_dragPoint >= 0; }
    // The adjusted copy the preview shows.
    const CDIB& AdjustedCopy() const { return m_adjusted; }

    // The index of the channel box: "RGB", "R", "G", "B".
    int channelChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnReset();
    afx_msg void OnChannel();

private:
    void RebuildPreview();
    // The point being dragged moved to p, held to the graph; true when its value changed.
    bool ConstrainPoint(CPoint p);
    void EndDrag(CPoint p);
    // The dragged point back where it was at the press.
    void GiveUpDrag();
    void InvalidateGraph();
    void PreviewChanged();
    // Both in the area's own coordinates.
    void DrawGraph(CDC& dc);
    void DrawCurve(CDC& dc, int channel, COLORREF colour);
    void DrawPreview(CDC& dc, const CRect& client);

    CDibSheet& m_sheet;
    int m_curveChannel = 0;
    CDIB m_reduced;
    CDIB m_adjusted;
    CSize m_reducedSize;
    int m_dragPoint = -1;
    // The channel and value of the dragged point at the press.
    int m_dragChannel = 0;
    POINT m_dragFrom{};
    CMouseDrag m_mouse;
    CPaintedArea m_graph;
    CPaintedArea m_preview;

    DECLARE_MESSAGE_MAP()
};
