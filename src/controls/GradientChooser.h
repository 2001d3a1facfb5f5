// The gradient chooser of the fill pages: the grid of sixteen gradient styles, the strip of
// colour sets shown on twelve swatch buttons, the repeat count and the details button that
// opens the gradient settings dialog. Every fill page holds one and sets how it differs in
// GradientChooserSettings; the page forwards its clicks, scroll messages and paints.
//
// The chooser keeps the page's gradient control state: kind, angle and centre texts, the
// parameter words, the stop list (start colour, up to six inner stops, end colour) and the
// repeat text, and moves it to and from gradient records.
#pragma once

#include "controls/GradButton.h"
#include "engine/AttributeRecords.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "resources/GradientChooserIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CColorButton;
class CDC;
class CWnd;

struct GradientChooserSettings {
    // Left margin of the style grid's cells in pixels: 10 on the letter colour and shadow
    // pages, 4 on the others.
    int gridMargin = 4;
    // The repeat count the style swatches are drawn with; 0 takes the chooser's repeat text.
    int swatchRepeat = 1;
    // Every visible cell framed (the background pages) instead of only while one is chosen.
    BOOL framesAlways = FALSE;
    // How the details dialog learns whether the gradient has inner stops.
    enum InnerStopsRule : int {
        kStopCountNotTwo = 0, // the settings' stop count is not 2
        kInnerCountNotZero,   // the chooser's inner count, when known, is not 0
    };
    InnerStopsRule innerStops = kStopCountNotTwo;
    // The last style variant tried when the settings are matched to a cell: 11, or 0 where only
    // a cell's own style counts (the calendar).
    int lastVariantMatched = 11;
    // Where the current settings come from and where a chosen sample or the details dialog's
    // result go, for pages that keep them in a record of their own; empty: the chooser's state
    // (GetFillSettings, SetFillSettings).
    std::function<void(GradientAttr&)> readSettings;
    std::function<void(const GradientAttr&, BOOL takeRepeat)> applySettings;
};

// The ids of its controls on a page come with the base.
class CGradientChooser : public GradientChooserIds {
public:
    static constexpr int kCells = 16;
    static constexpr int kRows = 3;
    static constexpr int kColumns = 6;
    static constexpr int kMaxInner = 6;
    static constexpr int kShownSamples = 12;
    static constexpr int kSamplesPerRow = 6;
    static constexpr int kMinRepeat = 1;
    static constexpr int kMaxRepeat = 10;

    explicit CGradientChooser(GradientChooserSettings settings = {});

    // --- Gradient control state ---
    int m_nKind = -1;
    CString m_strAngle;
    CString m_strCentreX;
    CString m_strCentreY;
    // The five parameter words as the pages hold them: A is the flag word with parameter A
    // above it, B parameter B with the first reserved word above it, C the second reserved one.
    std::int32_t m_nParamA = 0;
    std::int32_t m_nParamB = 0;
    std::int16_t m_nParamC = 0;
    // -1: no stop list; else 0..6.
    int m_nInner = -1;
    COLORREF m_startColour = static_cast<COLORREF>(-1);
    COLORREF m_endColour = static_cast<COLORREF>(-1);
    std::array<int, kMaxInner> m_innerPositions{};
    std::array<COLORREF, kMaxInner> m_innerColours{};
    CString m_strRepeat = "1";
    // The page's colour buttons of the start and end colours, when it has them: a record taken
    // into the state shows its colours on them.
    CColorButton* m_pStartButton = nullptr;
    CColorButton* m_pEndButton = nullptr;

    // --- Style grid ---
    int m_nSelRow = -1;
    int m_nSelColumn = -1;
    int m_nGridOffset = 0;
    int m_nRowPitch = 0;
    int m_nGridHeight = 0;
    CRect m_gridRect;
    std::array<CRect, kCells> m_cells{};
    // The next paint of the grid redraws the frames only.
    BOOL m_bFramesOnly = FALSE;

    // --- Colour samples ---
    std::vector<GradientAttr> m_samples;
    int m_nFirstSample = 0;
    int m_nSampleScroll = 0;
    int m_nSampleScrollMax = 0;
    int m_nHighlighted = -1;
    // The strip's buttons show only while the page shows the gradient controls.
    BOOL m_bControlsShown = TRUE;

    // The state into the record: the kind only when known; angle and centre from their texts
    // (-1 when empty); the parameter words; without a stop list the stop count -1 and nothing
    // more, else the whole stop list and the repeat count.
    GradientAttr& GetFillSettings(GradientAttr& out) const;
    // The record into the state, the reverse: a negative kind, angle or centre leaves the state's
    // value; a stop count outside 2..8 counts as no stop list. The repeat count only when asked.
    void SetFillSettings(const GradientAttr& gradient, BOOL takeRepeat);
    // The settings the page works on: readSettings, or GetFillSettings.
    GradientAttr CurrentSettings() const;

    // One sample per colour set of the table: the template with the set's colours spread
    // evenly from 0 to 100 and a repeat count of 1.
    static std::vector<GradientAttr> MakeColourSamples(const GradientAttr& templ);
    // Rebuilds the samples from the current settings and refreshes the strip.
    void BuildColourSamples();
    // Highlights the first sample holding every stop of the current settings (position and
    // colour together) with the same stop count, and scrolls the strip to it.
    void MatchColourSample();
    // The sample strip's scroll range from the sample count; the strip refreshed.
    void InitColourSampleScroll();
    // A scroll message of the strip's bar; TRUE when the strip moved.
    BOOL ScrollColourSamples(UINT code, int thumb);
    // The sample on button id becomes the highlighted one and is applied without the repeat
    // count; the grid and the preview are redrawn.
    void ChooseColourSample(int id);

    // The cell of the current kind and parameter words, trying variant 0 of every cell, then
    // variant 1, up to the last variant matched; none selected when nothing matches.
    void MatchStyleCell();
    // Square cells three rows of six in the grid rectangle (page client coordinates).
    void LayoutStyleGrid(const CRect& grid);
    // The cell under the point of the page (the grid's scroll offset added); -1 for none.
    int HitStyleCell(CPoint point) const;
    // The cell becomes the selected one and its first variant gives kind, angle, centre and
    // parameter words; the samples are rebuilt and grid and preview redrawn.
    void ChooseStyleCell(int cell);
    // Scrolls the grid so that the row is in view.
    void ScrollStyleGridToRow(int row);
    // A scroll message of the grid's bar; TRUE when the grid moved.
    BOOL ScrollStyleGrid(UINT code, int thumb);
    // The grid's swatches and frames, clipped to the grid.
    void PaintStyleGrid(CDC& dc);
    // The grid control's black frame and, inside it, the grid when its swatches are wanted, else
    // white: for the page's window over the control, in page coordinates.
    void PaintFramedStyleGrid(CDC& dc, BOOL swatches);
    void DrawStyleCell(CDC& dc, int cell) const;
    void DrawStyleCellFrame(CDC& dc, int cell) const;

    // The repeat edit's new text; a value outside 1..10 is refused (FALSE) and the previous
    // count kept. TRUE when the count changed.
    BOOL TakeRepeatText(const CString& text);
    // The gradient settings dialog on the current settings; on OK its record is applied with
    // the repeat count, the samples matched and rebuilt and the grid scrolled to its row.
    // TRUE on OK.
    BOOL OpenDetails();

    // --- The page ---
    // Subclasses the twelve sample buttons (frames 2 pixels wide), lays the grid out on the
    // page's control 1400 and fills the strip. The page outlives the chooser's use of it.
    void Attach(CWnd& page);
    // Shows or hides the chooser's controls; the grid's scroll bar follows the grid.
    void ShowGradientControls(BOOL show);
    // Which bar a vertical scroll message of the page came from; TRUE when it was the
    // chooser's.
    BOOL OnVScroll(UINT code, int thumb, const CWnd* bar);
    // The inner-stops flag handed to the details dialog.
    BOOL InnerStopsFlag(const GradientAttr& settings) const;

    const GradientChooserSettings& Settings() const { return m_settings; }

private:
    GradientChooserSettings m_settings;
    CWnd* m_pPage = nullptr;
    std::array<CGradButton, kShownSamples> m_sampleButtons;

    void ApplySettings(const GradientAttr& gradient, BOOL takeRepeat);
    void RefreshColourSampleButtons();
    void RedrawGrid();
    void InvalidatePagePreview();
    int GridScrollLimit() const;
    GradientAttr StopList() const;
};
