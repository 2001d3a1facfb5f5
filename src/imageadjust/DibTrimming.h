// The trimming page of the image adjustment sheet: which part of a picture fills a figure. The
// user drags a crop rectangle with the figure's proportions over the picture; what lies inside
// the rectangle but outside the figure's outline is shaded. The crop is kept in the sheet's
// settings as percentages of the picture: size, centre offset, and the angle (cleared by
// リセット).
#pragma once

#include "imageadjust/PaintedArea.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRect.h"
#include "platform/ui/MouseDrag.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;

class CDibTrimming : public CPropertyPage {
    DECLARE_DYNAMIC(CDibTrimming)

public:
    // Overlap the crop keeps with the picture on each axis while it is moved.
    static constexpr int kMinOverlap = 10;

    explicit CDibTrimming(CDibSheet& sheet);
    ~CDibTrimming() override;

    // The crop in pixels of an image rectangle, from the settings' percentages.
    static CRect CropRectFromPercents(const CRect& image, const ImageAdjustSettings& s);
    // The percentages of a crop rectangle over an image rectangle; sizes at least 1 %.
    static void UpdatePercentsFromRect(const CRect& image, const CRect& crop,
                                       ImageAdjustSettings& s);

    // In the page's client coordinates: control 1075 less a pixel, the picture fitted into
    // that less 10 pixels, and the crop being shown.
    CRect PreviewArea() const;
    CRect ImageRect() const { return m_imageRect; }
    CRect CropRect() const { return m_cropRect; }
    bool Dragging() const { return m_mouse.Held(); }

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnReset();

private:
    void ComputeRects();
    void TakePercents();
    void DrawTracker(const CRect& frame, bool withHandles);
    // The tracker with its handles at frame, whose values the settings take.
    void ShowDropped(const CRect& frame);
    // The crop and its values back as they were at the press.
    void GiveUpDrag();
    // In the area's own coordinates.
    void DrawPreview(CDC& dc);

    CDibSheet& m_sheet;
    CPaintedArea m_preview;
    CRect m_imageRect;
    CRect m_cropRect;
    CRect m_cropStartRect;
    int m_handle = -1;
    CPoint m_dragStart;
    // The frame's values at the press, given back exactly when the drag is given up.
    FramePlacement m_startValues;
    CMouseDrag m_mouse;

    DECLARE_MESSAGE_MAP()
};
