// The gradient settings dialog (dialog 440 "グラデーション設定"): a live preview, a column of
// sliders that depends on the gradient's kind, for some kinds a check box for sharp colour
// borders, and the colour-stop editor. The caller sets m_gradient and runs DoModal; after IDOK
// the edited gradient is in m_gradient, after a cancel it is as it was.
#pragma once

#include "controls/DecoGridWnd.h"
#include "controls/GradColorDlg.h"
#include "controls/Tips.h"
#include "engine/AttributeRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/Static.h"

#include <array>
#include <memory>

class CGradSetDialog : public CDialog {
public:
    static constexpr int kRows = 6;
    // Where the rows start and how far apart they lie, in pixels.
    static constexpr int kRowPitch = 36;
    static constexpr int kLabelWidth = 65;

    explicit CGradSetDialog(CWnd* pParent = nullptr);
    ~CGradSetDialog() override;

    // Set by the caller for its own bookkeeping; the dialog does not read them.
    BOOL m_bInnerStops = FALSE;
    int m_nStyleIndex = -1;
    GradientAttr m_gradient;

    // The row codes shown, top to bottom (0 for rows not used).
    const std::array<int, kRows>& Codes() const { return m_codes; }
    CSliderCtrl* Slider(int row) const { return m_sliders[static_cast<size_t>(row)].get(); }
    CButton* SharpBorders() const { return m_sharp.get(); }
    CGradColorDlg* StopEditor() const { return m_editor.get(); }
    CTips* Tip() const { return m_tip.get(); }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSharpBorders();
    afx_msg void OnReset();
    afx_msg LRESULT OnStopsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();

private:
    GradientAttr m_saved;
    std::unique_ptr<CButton> m_sharp;
    std::array<int, kRows> m_codes{};
    std::array<std::unique_ptr<CSliderCtrl>, kRows> m_sliders;
    std::array<std::unique_ptr<CStatic>, kRows> m_labels;
    std::unique_ptr<CTips> m_tip;
    std::unique_ptr<CGradColorDlg> m_editor;
    CDecoGridWnd m_preview;

    void BuildRows();
    void LoadSliders();
    void ShowTip(int row);
    void CreateStopEditor();
    void DestroyStopEditor();
    void PaintPreview(CDC& dc);
    void RepaintPreview();

    DECLARE_MESSAGE_MAP()
};
