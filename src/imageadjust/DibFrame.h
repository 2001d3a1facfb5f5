// The frame-shape page of the image adjustment sheet ("型抜き"): the picture is cut to one of
// the built-in shapes or to a free line, and a tracker on the preview sets the shape's size and
// place as percentages of the picture. The page reports the cut size to the sheet's position
// page while it changes.
#pragma once

#include "engine/DPoint.h"
#include "imageadjust/PaintedArea.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRect.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseDrag.h"
#include "platform/ui/PropertyPage.h"

#include <array>
#include <vector>

class CDibSheet;

class CDibFrame : public CPropertyPage {
    DECLARE_DYNAMIC(CDibFrame)

public:
    static constexpr int kShapeCount = 55;
    static constexpr int kColumns = 8;
    static constexpr int kRows = 7;
    static constexpr int kCellPitch = 35;
    static constexpr int kGridWidth = 290;
    static constexpr int kGridHeight = 255;

    explicit CDibFrame(CDibSheet& sheet);
    ~CDibFrame() override;

    // The frame on the preview: the picture's rectangle shrunk by the size percentages and
    // moved by the offsets.
    static CRect ComputeFrameRect(const CRect& image, const ImageAdjustSettings& s);
    // The box the picture had before it was cut, from the part's corners (left, top, right,
    // bottom): with a shape the part's box is the cut, so it is widened back by the size
    // percentages. Normalised.
    static std::array<double, 4> FullBoxOf(const DPoint corners[2], const ImageAdjustSettings& s);
    // The grid cell under p (in the grid's own coordinates), or -1.
    static int CellAt(CPoint p);
    // start with the edges handle moves placed at (x, y).
    static CRect ResizeByHandle(const CRect& start, int handle, int x, int y);

    // The frame in 0.1 mm: the construction on the full box, kept inside it; the full box
    // without a shape.
    std::array<double, 4> FrameRectInPart() const;
    CRect FrameRect() const { return m_frame; }
    CRect ImageRect() const { return m_image; }
    // The grid and the preview in the page's client coordinates.
    CRect GridRect() const;
    CRect PreviewRect() const { return m_area; }
    bool Dragging() const { return m_mouse.Held(); }

    // --- Set by the type-0 opener before DoModal: the part's corners ---
    std::vector<DPoint> partPoints;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnReset();
    afx_msg void OnFreeLine();

private:
    ImageAdjustSettings& Settings() const;
    void SetTexts();
    void SetValueText(int id, int value);
    void ClickGrid(CPoint point);
    void InvalidateCell(int cell);
    void InvalidateAll();
    // The values the frame rectangle gives; each one that changed is stored and shown.
    void UpdatePercentsFromRect();
    void SyncPositionSize();
    // The frame and its values back as they were at the press.
    void GiveUpDrag();
    // The tracker as XOR feedback outside a paint: drawing it again erases it.
    void ToggleTracker(bool handles);
    // The dragged frame for the mouse at p, each axis kept where it would break the limits.
    CRect DraggedFrame(CPoint p) const;
    void PaintGrid(CDC& dc);
    void PaintPreview(CDC& dc);

    CDibSheet& m_sheet;
    CImageList m_icons;
    CPaintedArea m_grid;
    CPaintedArea m_preview;
    CRect m_area;
    CRect m_image;
    CRect m_frame;
    CRect m_startFrame;
    int m_dragHandle = -1;
    CPoint m_dragStart;
    // The frame's values at the press, given back exactly when the drag is given up.
    FramePlacement m_startValues;
    CMouseDrag m_mouse;
    std::array<double, 4> m_fullBox{};
    std::array<double, 4> m_lastFrameRect{};

    DECLARE_MESSAGE_MAP()
};
