// The " 枠線 " page of the background sheet: the frame line along the cell's outline switched on
// or off, its width (0.1 to 30.0 mm) and its fill, edited with the same fill editor as the
// background's own fill but bound to the frame block.
#pragma once

#include "imageadjust/BackGroundFillEditor.h"

class CBackGroundFramePage : public CBackGroundFillEditor {
    DECLARE_DYNAMIC(CBackGroundFramePage)

public:
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 300;

    explicit CBackGroundFramePage(CBackGroundSheet& sheet);

    // The width text in tenths of a millimetre, as typed: (int)(number x 10).
    static int WidthTenths(const CString& text);
    // One step of the up-down from the width text: its tenths plus delta, within 1..300.
    static int SteppedWidth(const CString& text, int delta);
    static CString WidthText(int tenths);

    int frameOn = 0;
    int widthSlider = 1;

protected:
    BackgroundFillFields Fields() const override;
    bool EditorOn() const override { return frameOn != 0; }
    void UpdateControlStates() override;
    bool TakePickedPicture() override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnFrameOn();
    afx_msg void OnWidthChange();
    afx_msg void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    // The frame width into the edit, the slider and the up-down.
    void ShowWidth(int tenths, bool text);

    DECLARE_MESSAGE_MAP()
};
