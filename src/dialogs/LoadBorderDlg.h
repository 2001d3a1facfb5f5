// The outline preset list "フチ取り読み込み・削除": the presets of "Border.dat" as drawn samples,
// sixteen at a time, to choose one for the outline tab or to delete presets. OK keeps the
// chosen preset in current for the caller; both OK and the close button write the list back.
#pragma once

#include "controls/BorderButton.h"
#include "controls/DecoGridWnd.h"
#include "dialogs/BorderDataMng.h"
#include "platform/ui/Dialog.h"

#include <array>

class CFontSheet;

class CLoadBorderDlg : public CDialog {
    DECLARE_DYNAMIC(CLoadBorderDlg)

public:
    static constexpr int kButtons = 16;
    static constexpr int kColumns = 4;
    // The light the sample frame shows while a preset is chosen.
    static constexpr COLORREF kChosenFrame = 0xFAFAFA;

    CLoadBorderDlg();

    // Draws the samples; set before the dialog is shown.
    CFontSheet* m_pHost = nullptr;
    // The preset chosen, for the caller after OK.
    BorderPreset current;

    const CBorderDataMng& Presets() const { return m_presets; }
    int Selected() const { return m_nSel; }
    int First() const { return m_nFirst; }
    const CBorderButton& Button(int i) const { return m_buttons[static_cast<size_t>(i)]; }

protected:
    BOOL OnInitDialog() override;
    // The button with the id of OK closes like a cancel, after saving.
    void OnOK() override;

    afx_msg void OnPreset(UINT id);
    afx_msg void OnNameChange();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDelete();
    afx_msg void OnLoad();

private:
    bool HasChoice() const;
    void Choose(int index);
    void SetUpScroll();
    void FillButtons();
    void EnableButtons();
    void RedrawFrame();
    void PaintFrame(CDC& dc);

    CBorderDataMng m_presets;
    CDecoGridWnd m_frame;
    std::array<CBorderButton, kButtons> m_buttons;
    int m_nFirst = 0;
    int m_nSel = 0;

    DECLARE_MESSAGE_MAP()
};
