// The fill editor of the background sheet, bound to one fill block of the background part: the
// fill page binds it to the background's own fill, the frame page to the frame line's. It holds
// the kind radios, the two colour buttons, the hatch combo, the shared gradient chooser, the
// picture button and the preview of the part at the label cell's aspect. Every change goes into
// the part at once and the preview is redrawn; Cancel is the caller discarding its copy.
#pragma once

#include "controls/ColorButton.h"
#include "controls/DecoGridWnd.h"
#include "controls/FillModeComboBox.h"
#include "controls/GradientChooser.h"
#include "engine/AttributeRecords.h"
#include "platform/ui/PropertyPage.h"

#include <cstdint>

class CBackGroundSheet;
class CVxBackGround;

// The fields of one fill block. In pattern mode the fill block keeps the face colour in colourA
// and the pattern colour in colourB; the frame block the other way round (patternSwapped), as
// stored files and the drawing read them.
struct BackgroundFillFields {
    std::uint16_t* kind;
    std::int32_t* hatch;
    COLORREF* colourA;
    COLORREF* colourB;
    std::int32_t* gradientKind;
    double* rotation;
    double* offsetX;
    double* offsetY;
    std::int16_t* stopCount;
    std::uint16_t* positions;
    COLORREF* stopColours;
    // The style tail: flag word, parameters A and B and two reserved words, 10 bytes.
    std::uint16_t* tail;
    std::uint16_t* multiplier;
    bool patternSwapped;

    // The block's gradient as the chooser exchanges it: the stored angle and centre, the stops,
    // the tail, a repeat count of 1.
    GradientAttr ReadGradient() const;
    // A sample's or the details dialog's gradient into the block (not its repeat count); the
    // two colours take the first and the last stop's. Values a record does not give (a negative
    // angle or centre, no stop list) stay as stored.
    void WriteGradient(const GradientAttr& gradient) const;
    // A style cell's kind, angle, centre and tail into the block.
    void WriteStyle(const GradientAttr& gradient) const;
    // The colour of the first stop at position, or of the end stop nearest to it.
    COLORREF StopColour(int position) const;
    void SetStopColour(int position, COLORREF colour) const;
};

template <class Block>
BackgroundFillFields FillFieldsOf(Block& b, bool patternSwapped) {
    return {&b.kind,       &b.hatch,    &b.colour,     &b.colour2,    &b.gradientKind,
            &b.rotation,   &b.offsetX,  &b.offsetY,    &b.stopCount,  b.positions,
            b.stopColours, &b.flagWord, &b.multiplier, patternSwapped};
}

class CBackGroundFillEditor : public CPropertyPage {
    DECLARE_DYNAMIC(CBackGroundFillEditor)

public:
    enum Kind : int { kColour = 0, kPattern = 1, kGradient = 2, kPicture = 3 };

    CBackGroundFillEditor(UINT templateId, CBackGroundSheet& sheet);

    CVxBackGround* Part() const;
    CGradientChooser& Chooser() { return m_chooser; }
    int Kind() const { return fillKind; }
    COLORREF ButtonColour(int button) const;

    // The buttons from the block as the kind shows them: colourA and colourB (the other way
    // round for a swapped pattern), or the colours of the stops at 0 and 100 for a gradient.
    void LoadButtons(int kind);
    // The kind, the hatch and the buttons' colours into the block, as the kind takes them.
    void StoreColours();

    int fillKind = -1;
    int patternIndex = -1;

protected:
    virtual BackgroundFillFields Fields() const = 0;
    // The editor's controls are in use: the frame page's only while its frame is on.
    virtual bool EditorOn() const { return true; }
    // Shows, hides and relabels the page's controls for the current state.
    virtual void UpdateControlStates() = 0;
    // A new picture for the picture kind, from the material picker; false when none was chosen.
    virtual bool TakePickedPicture() = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    // The controls into the members, without their notifications (none before the window).
    void ReadControls();
    // After the page's own controls exist: the buttons, the chooser and the preview attached and
    // filled from the block.
    void InitEditor();
    // The relabelling and showing of the kind's colour, pattern, gradient and picture controls.
    void ShowKindControls(bool on);
    void ShowControl(int id, bool show);
    void EnableControl(int id, bool enable);
    void RedrawPreview();
    // The style grid redrawn and the samples rebuilt from the block.
    void RefreshChooser();
    bool GradientShown() const { return EditorOn() && fillKind == kGradient; }
    bool IsCreated() const { return m_created != 0; }

    afx_msg void OnKind(UINT id);
    afx_msg void OnPatternChange();
    afx_msg void OnColour1();
    afx_msg void OnColour2();
    afx_msg void OnDetails();
    afx_msg void OnSample(UINT id);
    afx_msg void OnRepeatChange();
    afx_msg void OnPicture();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    CBackGroundSheet& m_sheet;
    CColorButton m_colour1;
    CColorButton m_colour2;
    CFillModeComboBox m_patternCombo;
    CGradientChooser m_chooser;
    int m_created = 0;
    // Set while the page writes its own controls, so their notifications change nothing.
    int m_filling = 0;

private:
    static GradientChooserSettings ChooserSettings(CBackGroundFillEditor* page);
    // The chooser's state follows the block: style, stops and repeat count.
    void SyncChooser();
    void PickColour(CColorButton& button);
    void PaintGrid(CDC& dc);
    void PaintPreview(CDC& dc);

    CDecoGridWnd m_gridWnd;
    CDecoGridWnd m_previewWnd;

    DECLARE_MESSAGE_MAP()
};

// The label cell of the page being edited: its size in 0.1 mm, the paper's on a plain page, a
// square when no design is open.
DPoint BackgroundCellSize();
