// The " 位置 " page of the part property sheets: position and size in millimetres with one
// decimal, the rotation in whole degrees and "印刷しない". The caller fills the texts and flags
// before the sheet runs and reads the texts and noPrint back after it.
#pragma once

#include "engine/DPoint.h"
#include "platform/ui/PropertyPage.h"

class CPositionPage : public CPropertyPage {
    DECLARE_DYNAMIC(CPositionPage)

public:
    CPositionPage();

    // The height a keep-aspect page writes for a width typed as w (and, with the ratios swapped,
    // the width for a height): the ratio that was not measured stays 1.
    static double CoupledSize(double typed, double otherOverTyped, double typedOverOther);
    // One decimal only when the value has a tenth, as "40" and "40.5".
    static CString SizeText(double value);

    // The millimetres a typed value may take, both ends included; a value past every number
    // lies in none.
    struct Span {
        double low = 0.0;
        double high = 0.0;
        bool Holds(double mm) const { return mm >= low && mm <= high; }
    };
    // Where a part of this size (design units) may start along one axis so that its frame is
    // saved within what a design can be read back with: origin is the cell's corner that the
    // page counts from, placed the extent of the box the turned part covers.
    static Span StorableSpan(double origin, double size, double placed);

    CString leftText;
    CString topText;
    CString widthText;
    CString heightText;
    CString angleText;
    int noPrint = 0;
    // The cell's top-left corner in design units, from which the place is counted.
    DPoint cellOrigin{0.0, 0.0};
    // A window of the caller hidden while this page is the active one; may be null.
    CWnd* hiddenWhileActive = nullptr;
    // 0: width and height are shown as plain texts.
    int sizeEditable = 1;
    // 0: the rotation group is hidden.
    int angleEditable = 1;
    int keepAspect = 0;
    int initialised = 0;
    double widthOverHeight = 1.0;
    double heightOverWidth = 1.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    afx_msg void OnStep(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnAngleChange();

private:
    void CoupleSize(bool fromWidth);

    // Set while one size field writes the other, so the other's change does not write back.
    int m_widthWriting = 0;
    int m_heightWriting = 0;

    DECLARE_MESSAGE_MAP()
};
