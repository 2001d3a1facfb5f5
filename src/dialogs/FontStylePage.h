// The second tab of the text settings sheet: the face (offered by script), size and style of the
// letters, their width mode, and the character settings of the text (direction, alignment, line
// placement, spacings, automatic size and the conversions), with the preview.
#pragma once

#include "controls/FontComboBox.h"
#include "controls/IconButton.h"
#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"
#include "engine/TextAttributeBlocks.h"
#include "platform/base/CStringList.h"

class CFontSheet;

class CFontStylePage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontStylePage)

public:
    // Points.
    static constexpr double kMinSize = 1.0;
    static constexpr double kMaxSize = 999.0;
    static constexpr int kMinSpacing = -50;
    static constexpr int kMaxSpacing = 50;
    static constexpr int kMinPercent = 10;
    static constexpr int kMaxPercent = 100;
    // The choices of the script combo, in its order.
    enum Script : int { kJapaneseScript = 0, kWesternScript = 1, kAllScripts = 2 };

    CFontStylePage();

    // While the page is shown: FALSE (after the message, with the focus on the size) for a size
    // outside 1..999 points. A hidden page accepts.
    BOOL ValidateSize();
    // Shows the head and the character block again (after a style was applied or restored).
    void ReloadFromBlock();
    void InvalidatePreview();
    bool IsCreated() const { return m_created != 0; }

    // The size as the page shows it: "10.5" for 105 tenths, "12" for 120.
    static CString SizeText(int tenths);
    // The tenths of a point a typed size stands for; false outside 1..999 points.
    static bool ParseSize(const CString& text, int* tenths);
    // Copies face, size, style bits, width mode and both percentages.
    static void CopyCharacterHead(const TextDecorationBlock& from, TextDecorationBlock& to);
    // The face combo's filter for a choice of the script combo.
    static int ScriptFilter(int script);

    // Only the character head of this decoration is the page's.
    TextDecorationBlock head;
    TextCharacterBlock character;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnFaceSelected();
    afx_msg void OnFaceDropDown();
    afx_msg void OnScriptSelected();
    afx_msg void OnSizeSelected();
    afx_msg void OnSizeEdited();
    afx_msg void OnStyleClicked();
    afx_msg void OnFullWidthClicked();
    afx_msg void OnAutoSizeClicked();
    afx_msg void OnLinePlacement(UINT id);
    afx_msg void OnAlignClicked(UINT id);
    afx_msg void OnWidthMode(UINT id);
    afx_msg void OnPercentChange();
    afx_msg void OnColumnSpacingChange();
    afx_msg void OnLineSpacingChange();
    afx_msg void OnActualSize();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    int DeformationMode() const;
    // The size check of ValidateSize, shown or not.
    BOOL CheckSize();
    // Reads the controls unless they were just read, then writes them into head and block.
    void Collect(bool controlsRead);
    void FillControls();
    void FillFaces();
    void SelectAlignment(int index);
    void ShowPercent();
    void UpdateEnabling();
    void SpacingChanged(int edit, int slider, CString& last);
    void PaintPreview(CDC& dc, const RECT& area);

    CFontComboBox m_faces;
    CIconButton m_align[4];
    TextPreviewFrame m_preview;
    // The faces installed when the page opened; fonts added later are not offered.
    CStringList m_faceList;
    int m_script = kAllScripts;
    int m_created = 0;
    // Set while the page writes its controls, whose change notices must then do nothing.
    int m_filling = 0;

    // What the controls show.
    CString m_sizeText;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    int m_directionIndex = 0;
    int m_autoSize = 0;
    int m_fullWidth = 0;
    int m_keepMinus = 0;
    int m_kanjiNumerals = 0;
    int m_widthMode = 0;
    int m_alignment = 0;
    CString m_columnText;
    CString m_lineText;
    CString m_percentText;

    DECLARE_MESSAGE_MAP()
};
