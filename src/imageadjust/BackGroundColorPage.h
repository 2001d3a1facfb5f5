// The " 塗り色 " page of the background sheet: the background's own fill (a colour, a hatch, a
// gradient or a picture), the tiling of a picture and the blurred edge. A picture comes from the
// material picker and is adjusted in the image adjustment sheet of type 1, which also places it
// into the label's outline.
#pragma once

#include "imageadjust/BackGroundFillEditor.h"

class CBackGroundColorPage : public CBackGroundFillEditor {
    DECLARE_DYNAMIC(CBackGroundColorPage)

public:
    explicit CBackGroundColorPage(CBackGroundSheet& sheet);

    int tileOn = 0;
    int brickOn = 0;
    int tileSize = -1;
    int blurSlider = 0;
    int blurEdgeOn = 0;

protected:
    BackgroundFillFields Fields() const override;
    void UpdateControlStates() override;
    bool TakePickedPicture() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnAdjust();
    afx_msg void OnTile();
    afx_msg void OnTileSize(UINT id);
    afx_msg void OnBrick();
    afx_msg void OnBlurEdge();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    // The blur strength's controls, shown while the edge is blurred.
    void ShowBlurControls();

    DECLARE_MESSAGE_MAP()
};
