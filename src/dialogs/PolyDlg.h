// The polygon dialog: the corner count, polygon or star, and the star's inner ratio of the
// polygon figures drawn from now on. The caller sets cornerCount, polyShape and starRatio,
// shows it, and reads the three back after OK.
#pragma once

#include "platform/ui/Dialog.h"

class CPolyDlg : public CDialog {
public:
    static constexpr int kMinCorners = 3;
    static constexpr int kMaxCorners = 60;
    static constexpr int kMaxRatio = 100;

    explicit CPolyDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CString cornerText;
    // 0 polygon, 1 star.
    int polyShape = 0;
    CString ratioText;
    int cornerCount = 0;
    // Percent.
    int starRatio = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
