// The outline tab of the text settings sheet: none, one outline centred on the glyph edge, or up
// to ten rings outside the characters, each with its own width and colour, joined round, square
// or bevelled; the rings can be registered as a preset and loaded from the presets. The page
// edits the outline header and list of a decoration block, which the sheet reads for every
// preview.
#pragma once

#include "controls/ColorButton.h"
#include "controls/IconButton.h"
#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"
#include "engine/TextAttributeBlocks.h"

class CFontSheet;
class CListBox;
struct BorderPreset;

class CFontOutlinePage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontOutlinePage)

public:
    enum OutlineMode : int { kMultiple = 0, kSingle = 1, kNone = 2 };
    // Widths as typed, in percent of the size; the block holds tenths of them.
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 50;
    static constexpr int kMaxRings = 10;
    // The width kind of a single outline of custom width.
    static constexpr std::uint16_t kCustomWidthCode = 6;
    static constexpr std::uint16_t kListOn = 0x1;
    static constexpr std::uint16_t kAltDisplay = 0x2;

    CFontOutlinePage();

    // The outline header and list of one block into another; the rest stays.
    static void CopyOutline(const TextDecorationBlock& from, TextDecorationBlock& to);
    // The page shows outline again after the sheet put a new one there.
    void RefreshFromRecord();
    // The check made when the page is left: false (after the message) for a width outside
    // what the controls offer while the page is shown and has outlines.
    BOOL ValidateWidth();
    bool IsCreated() const { return m_created != 0; }
    void InvalidatePreview();

    // Only the outline fields are the page's.
    TextDecorationBlock outline;
    int link = 0;

    int Mode() const { return m_mode; }
    int Selected() const { return m_selected; }
    int Join() const { return m_join; }
    COLORREF CurrentColour() const { return m_colour; }
    const CIconButton& JoinButton(int join) const { return m_joins[join]; }

    // The preset the register button would store now.
    BorderPreset MakePreset() const;
    // A preset's outline replaces the page's, shown with its rings.
    void TakePreset(const BorderPreset& preset);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnModeMultiple();
    afx_msg void OnModeSingle();
    afx_msg void OnModeNone();
    afx_msg void OnListSelect();
    afx_msg void OnListDoubleClick();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteOthers();
    afx_msg void OnInward();
    afx_msg void OnOutward();
    afx_msg void OnWidthChange();
    afx_msg void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColour();
    afx_msg void OnLink();
    afx_msg void OnAltDisplay();
    afx_msg void OnJoin(UINT id);
    afx_msg void OnRegister();
    afx_msg void OnLoad();
    afx_msg void OnActualSize();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);

private:
    CListBox* List() const;
    TextOutlineLayer& Ring(int index) { return outline.outlines.layers[index]; }
    int RingCount() const;
    // The mode the outline holds.
    int ModeOfOutline() const;
    void ArrangeForMode();
    void UpdateListButtons();
    void FillList();
    void ApplyWidth();
    BOOL CheckWidth();
    // Width text and colour from the selected ring (or the single outline), with spin, slider
    // and edit following.
    void ShowSelectedRing();
    void ShowSingleOutline();
    void ResetWidthControls();
    void ShowJoinFromList();
    void SelectJoin(int join);
    void SelectRing(int index);
    // After the rings changed: list, selection, width and colour, buttons and preview.
    void RingsChanged();
    // The selected ring changes place with its neighbour inward (-1) or outward (1).
    void MoveSelected(int step);
    void CopyWidthToAll();
    void ShowControls();
    void MoveWidthGroupTo(int controlId);
    void DrawRing(const DRAWITEMSTRUCT& item);
    void PaintPreview(CDC& dc, const RECT& area);

    CColorButton m_colourButton;
    CIconButton m_joins[3];
    TextPreviewFrame m_preview;
    CString m_widthText;
    int m_mode = -1;
    int m_selected = -1;
    int m_join = -1;
    int m_altDisplay = 0;
    COLORREF m_colour = 0;
    int m_filling = 0;
    int m_created = 0;

    DECLARE_MESSAGE_MAP()
};
