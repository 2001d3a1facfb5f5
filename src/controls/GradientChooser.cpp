/*
 * Runs the gradient part of a fill page: a scrolling grid of styles, a strip of colour samples,
 * the repeat count and the details dialog. The chooser's fields hold the gradient as texts, packed
 * numbers and stops; GetFillSettings and SetFillSettings convert between them and a GradientAttr,
 * unless the page supplies its own functions for this. A chosen style is carried into the samples,
 * and a chosen sample gives the grid its colours. Attach lays out the grid and makes the samples,
 * so it comes before any painting or scrolling.
 */
#include "controls/GradientChooser.h"

#include "controls/ColorButton.h"
#include "controls/GradSetDialog.h"
#include "controls/GradientFill.h"
#include "controls/GradientTables.h"
#include "controls/PageFunctions.h"
#include "engine/VxFDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

CString IntText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return CString(text);
}

// Empty text stands for no value and becomes -1. SetFillSettings skips a negative angle or centre,
// so the field it would go to stays as it was.
double TextValue(const CString& text) {
    return text.IsEmpty() ? -1.0 : std::atof(text.c_str());
}

// Packs two 16-bit fields into one number, waveFlags in the low half and parameterA in the high
// half: 1 and 2 give 0x00020001. MatchStyleCell packs the table's words in the same way and can
// compare the numbers directly.
std::int32_t ParamA(const GradientAttr& g) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(g.waveFlags) |
                                     (static_cast<std::uint32_t>(g.parameterA) << 16));
}

std::int32_t ParamB(const GradientAttr& g) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(g.parameterB) |
                                     (static_cast<std::uint32_t>(g.carried[0]) << 16));
}

// The reverse of ParamA and ParamB, with c going to carried[1]: an a of 0x00020001 gives waveFlags
// 1 and parameterA 2 again.
void SetParams(GradientAttr& g, std::int32_t a, std::int32_t b, std::int16_t c) {
    g.waveFlags = static_cast<std::uint16_t>(static_cast<std::uint32_t>(a) & 0xFFFF);
    g.parameterA = static_cast<std::uint16_t>(static_cast<std::uint32_t>(a) >> 16);
    g.parameterB = static_cast<std::uint16_t>(static_cast<std::uint32_t>(b) & 0xFFFF);
    g.carried[0] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(b) >> 16);
    g.carried[1] = static_cast<std::uint16_t>(c);
}

COLORREF RowColour(const ColourSampleRow& row, int i) {
    return RGB(row.rgb[i][0], row.rgb[i][1], row.rgb[i][2]);
}

// From the two ends alone to the two ends with six inner stops. Another count, such as the -1 from
// GetFillSettings, means there is no usable stop list.
bool ListedStops(const GradientAttr& g) {
    return g.stopCount >= 2 && g.stopCount <= 8;
}

} // namespace

CGradientChooser::CGradientChooser(GradientChooserSettings settings)
    : m_settings(std::move(settings)) {
    m_innerColours.fill(static_cast<COLORREF>(-1));
    for (CGradButton& button : m_sampleButtons) {
        button.m_nBorder = 2;
    }
}

// State and records ------------------------------------------------------------------------

GradientAttr& CGradientChooser::GetFillSettings(GradientAttr& out) const {
    if (m_nKind >= 0) {
        out.kind = m_nKind;
    }
    out.angle = TextValue(m_strAngle);
    out.centre.x = TextValue(m_strCentreX);
    out.centre.y = TextValue(m_strCentreY);
    SetParams(out, m_nParamA, m_nParamB, m_nParamC);
    // A negative m_nInner means the stops are not known: the count becomes -1, and the positions,
    // colours and repeat in out stay untouched.
    if (m_nInner < 0) {
        out.stopCount = -1;
        return out;
    }
    const int inner = std::min(m_nInner, kMaxInner);
    // With two inner stops the count is 4: the start colour at index 0, the inner stops at 1 and
    // 2, and the end colour at 3 with position 100.
    out.stopCount = inner + 2;
    out.positions[0] = 0;
    out.colours[0] = m_startColour;
    for (int i = 0; i < inner; ++i) {
        out.positions[i + 1] = m_innerPositions[static_cast<size_t>(i)];
        out.colours[i + 1] = m_innerColours[static_cast<size_t>(i)];
    }
    out.positions[inner + 1] = 100;
    out.colours[inner + 1] = m_endColour;
    out.repeat = std::atoi(m_strRepeat.c_str());
    return out;
}

// A negative kind, angle or centre keeps what the field holds. Angle and centre lose their
// fraction, so 45.7 becomes 45. The packed parameters are taken over in any case.
void CGradientChooser::SetFillSettings(const GradientAttr& gradient, BOOL takeRepeat) {
    if (gradient.kind >= 0) {
        m_nKind = gradient.kind;
    }
    if (gradient.angle >= 0) {
        m_strAngle = IntText(static_cast<int>(gradient.angle));
    }
    if (gradient.centre.x >= 0) {
        m_strCentreX = IntText(static_cast<int>(gradient.centre.x));
    }
    if (gradient.centre.y >= 0) {
        m_strCentreY = IntText(static_cast<int>(gradient.centre.y));
    }
    m_nParamA = ParamA(gradient);
    m_nParamB = ParamB(gradient);
    m_nParamC = static_cast<std::int16_t>(gradient.carried[1]);
    // A mixed value or a damaged record has no stop list the six inner slots could hold.
    if (!ListedStops(gradient)) {
        return;
    }
    m_nInner = gradient.stopCount - 2;
    m_startColour = gradient.colours[0];
    m_endColour = gradient.colours[m_nInner + 1];
    for (int i = 0; i < m_nInner; ++i) {
        m_innerPositions[static_cast<size_t>(i)] = gradient.positions[i + 1];
        m_innerColours[static_cast<size_t>(i)] = gradient.colours[i + 1];
    }
    for (auto [button, colour] :
         {std::pair{m_pStartButton, m_startColour}, std::pair{m_pEndButton, m_endColour}}) {
        if (button != nullptr) {
            button->m_color = colour;
            if (button->GetSafeHwnd() != nullptr) {
                button->Invalidate();
            }
        }
    }
    // A colour sample is applied with FALSE: its repeat is a fixed 1 and would overwrite the
    // user's count.
    if (takeRepeat) {
        m_strRepeat = IntText(gradient.repeat);
    }
}

// The page's function, when there is one, replaces the chooser's fields as the source.
// ApplySettings makes the same choice for writing, so supplying just one of the two makes reading
// and writing use different places.
GradientAttr CGradientChooser::CurrentSettings() const {
    GradientAttr settings;
    if (m_settings.readSettings) {
        m_settings.readSettings(settings);
    } else {
        GetFillSettings(settings);
    }
    return settings;
}

void CGradientChooser::ApplySettings(const GradientAttr& gradient, BOOL takeRepeat) {
    if (m_settings.applySettings) {
        m_settings.applySettings(gradient, takeRepeat);
    } else {
        SetFillSettings(gradient, takeRepeat);
    }
}

// The two tests differ when the stops are unknown: m_nInner at -1 gives FALSE, a stopCount of -1
// gives TRUE.
BOOL CGradientChooser::InnerStopsFlag(const GradientAttr& settings) const {
    if (m_settings.innerStops == GradientChooserSettings::kInnerCountNotZero) {
        return m_nInner > 0;
    }
    return settings.stopCount != 2;
}

// Colour samples ---------------------------------------------------------------------------

std::vector<GradientAttr> CGradientChooser::MakeColourSamples(const GradientAttr& templ) {
    std::vector<GradientAttr> samples;
    for (const ColourSampleRow& row : ColourSampleTable) {
        if (row.count == 0) {
            break;
        }
        const int n = std::clamp(static_cast<int>(row.count), 2, 8);
        // All but the stops and the repeat comes from templ, so a sample carries the current kind,
        // angle and centre.
        GradientAttr sample = templ;
        sample.stopCount = n;
        sample.positions[0] = 0;
        sample.colours[0] = RowColour(row, 0);
        for (int i = 1; i < n - 1; ++i) {
            // Inner stops are spread evenly and rounded down: with n = 4 they lie at 33 and 66,
            // between the fixed 0 and 100.
            sample.positions[i] = static_cast<int>(100.0 / (n - 1) * i);
            sample.colours[i] = RowColour(row, i);
        }
        sample.positions[n - 1] = 100;
        sample.colours[n - 1] = RowColour(row, n - 1);
        sample.repeat = 1;
        samples.push_back(sample);
    }
    return samples;
}

void CGradientChooser::BuildColourSamples() {
    m_samples = MakeColourSamples(CurrentSettings());
    // The buttons still point into the vector just replaced, so their pointers must be set again
    // before anything draws.
    RefreshColourSampleButtons();
}

// Looks for the first sample with the same number of stops in which each current stop occurs with
// equal position and colour. Order is ignored, because the stop editor lists inner stops in the
// order they were made. Without a match or a usable stop list nothing is highlighted.
void CGradientChooser::MatchColourSample() {
    m_nHighlighted = -1;
    const GradientAttr current = CurrentSettings();
    if (!ListedStops(current)) {
        RefreshColourSampleButtons();
        return;
    }
    for (size_t index = 0; index < m_samples.size(); ++index) {
        const GradientAttr& sample = m_samples[index];
        if (sample.stopCount != current.stopCount) {
            continue;
        }
        bool all = true;
        for (int i = 0; i < current.stopCount && all; ++i) {
            bool found = false;
            for (int k = 0; k < sample.stopCount && !found; ++k) {
                found = sample.positions[k] == current.positions[i] &&
                        sample.colours[k] == current.colours[i];
            }
            all = found;
        }
        if (all) {
            m_nHighlighted = static_cast<int>(index);
            break;
        }
    }
    if (m_nHighlighted >= 0 &&
        (m_nHighlighted < m_nFirstSample || m_nHighlighted >= m_nFirstSample + kShownSamples)) {
        // A match outside the strip is scrolled into view by whole rows, within the scroll bar's
        // range.
        m_nSampleScroll = std::min(m_nHighlighted / kSamplesPerRow, m_nSampleScrollMax);
        m_nFirstSample = m_nSampleScroll * kSamplesPerRow;
        const int count = static_cast<int>(m_samples.size());
        if (count < m_nFirstSample + kShownSamples) {
            // Fewer samples than the strip shows start it at the first.
            m_nFirstSample = std::max(0, count - kShownSamples);
        }
        if (m_pPage != nullptr) {
            if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_SAMPLE_SCROLL))) {
                bar->SetScrollPos(m_nSampleScroll);
            }
        }
    }
    RefreshColourSampleButtons();
}

// Needs the samples in place, because their number gives the range. The old position is brought
// back into it, and the bar appears only when there are more samples than buttons and the controls
// are shown.
void CGradientChooser::InitColourSampleScroll() {
    const int count = static_cast<int>(m_samples.size());
    m_nSampleScrollMax = count > kShownSamples ? (count - 7) / kSamplesPerRow : 0;
    m_nSampleScroll = std::clamp(m_nSampleScroll, 0, m_nSampleScrollMax);
    if (m_pPage != nullptr) {
        if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_SAMPLE_SCROLL))) {
            bar->SetScrollRange(0, m_nSampleScrollMax);
            bar->SetScrollPos(m_nSampleScroll);
            bar->ShowWindow(count > kShownSamples && m_bControlsShown ? SW_SHOW : SW_HIDE);
        }
    }
    RefreshColourSampleButtons();
}

// TRUE only when the strip moved. A line step is one row and a page step two.
BOOL CGradientChooser::ScrollColourSamples(UINT code, int thumb) {
    int position = m_nSampleScroll;
    switch (code) {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        position -= 2;
        break;
    case SB_PAGEDOWN:
        position += 2;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = m_nSampleScrollMax;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = thumb;
        break;
    default:
        return FALSE;
    }
    // Limited before the comparison, so a step beyond either end counts as no movement.
    position = std::clamp(position, 0, m_nSampleScrollMax);
    if (position == m_nSampleScroll) {
        return FALSE;
    }
    m_nSampleScroll = position;
    m_nFirstSample = position * kSamplesPerRow;
    if (m_pPage != nullptr) {
        if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_SAMPLE_SCROLL))) {
            bar->SetScrollPos(position);
        }
    }
    RefreshColourSampleButtons();
    return TRUE;
}

// Each button points straight into m_samples, so this has to follow a change of that vector, of
// m_nFirstSample or of m_nHighlighted. A button past the last sample gets no gradient and is
// hidden.
void CGradientChooser::RefreshColourSampleButtons() {
    for (int i = 0; i < kShownSamples; ++i) {
        CGradButton& button = m_sampleButtons[static_cast<size_t>(i)];
        const int index = m_nFirstSample + i;
        const bool shown = index >= 0 && index < static_cast<int>(m_samples.size());
        button.m_pGradient = shown ? &m_samples[static_cast<size_t>(index)] : nullptr;
        button.m_bSelected = shown && index == m_nHighlighted;
        if (button.GetSafeHwnd() != nullptr) {
            button.ShowWindow(shown && m_bControlsShown ? SW_SHOW : SW_HIDE);
            button.Invalidate();
        }
    }
}

// Counts from the first sample shown: with m_nFirstSample at 4 the third button stands for sample
// 4 + 2 = 6. Buttons without a sample are ignored.
void CGradientChooser::ChooseColourSample(int id) {
    const int index = m_nFirstSample + (id - IDC_SAMPLE_FIRST);
    if (id < IDC_SAMPLE_FIRST || id > IDC_SAMPLE_LAST ||
        index >= static_cast<int>(m_samples.size())) {
        return;
    }
    m_nHighlighted = index;
    RefreshColourSampleButtons();
    // What is passed on is an element of m_samples, which lasts only until the samples are
    // rebuilt.
    ApplySettings(m_samples[static_cast<size_t>(index)], FALSE);
    RedrawGrid();
    InvalidatePagePreview();
}

// Style grid -------------------------------------------------------------------------------

void CGradientChooser::MatchStyleCell() {
    m_nSelRow = -1;
    m_nSelColumn = -1;
    const int last = std::clamp(m_settings.lastVariantMatched, 0, kGradientStyleSlots - 1);
    // The variants are the outer loop, so variant 0 of any cell wins over a later variant of an
    // earlier cell. Angle and centre are not compared, only the kind and the five words.
    for (int variant = 0; variant <= last; ++variant) {
        for (int cell = 0; cell < kCells; ++cell) {
            const GradientStyleVariant& v = GradientStyleTable[cell][variant];
            const std::int32_t a = v.words[0] | (v.words[1] << 16);
            const std::int32_t b = v.words[2] | (v.words[3] << 16);
            if (v.kind == m_nKind && a == m_nParamA && b == m_nParamB &&
                static_cast<std::int16_t>(v.words[4]) == m_nParamC) {
                m_nSelRow = cell / kColumns;
                m_nSelColumn = cell % kColumns;
                return;
            }
        }
    }
}

void CGradientChooser::LayoutStyleGrid(const CRect& grid) {
    m_gridRect = grid;
    const int width = grid.Width();
    const int height = grid.Height();
    // The width is split into units, five to a column and one over: four for the cell and one for
    // the gap. With a unit of 10 pixels a cell is 40 wide and the columns start 50 apart, shifted
    // by gridMargin.
    const double unit = width / static_cast<double>(kColumns * 5 + 1);
    const int side = static_cast<int>(unit * 4);
    // A grid too low for one row still gets one row to a pitch.
    const int rowsInView = std::max(1, (height - 2) / (side + 1));
    // The rows that fit are spread over the height: 100 pixels and a side of 40 give 98 / 41 = 2
    // rows, a pitch of 50 and 5 pixels above each cell.
    m_nRowPitch = std::max(1, height / rowsInView);
    const int top = (m_nRowPitch - side) / 2;
    m_nGridHeight = kRows * m_nRowPitch + 2 * top;
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kColumns;
        const int column = cell % kColumns;
        const int left = grid.left + static_cast<int>(unit * 5 * column + m_settings.gridMargin);
        const int cellTop = grid.top + top + row * m_nRowPitch;
        // The rectangles are kept as if the grid stood at its top. Drawing subtracts m_nGridOffset
        // from them, and HitStyleCell adds it to the point instead.
        m_cells[static_cast<size_t>(cell)].SetRect(left, cellTop, left + side, cellTop + side);
    }
}

int CGradientChooser::HitStyleCell(CPoint point) const {
    point.y += m_nGridOffset;
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_cells[static_cast<size_t>(cell)].PtInRect(point)) {
            return cell;
        }
    }
    return -1;
}

// Takes variant 0 of the cell straight into the fields; stops and repeat count stay as they are.
// The samples are rebuilt afterwards because they copy the style from CurrentSettings.
void CGradientChooser::ChooseStyleCell(int cell) {
    if (cell < 0 || cell >= kCells) {
        return;
    }
    m_nSelRow = cell / kColumns;
    m_nSelColumn = cell % kColumns;
    const GradientStyleVariant& v = GradientStyleTable[cell][0];
    m_nKind = v.kind;
    m_strAngle = IntText(v.angle);
    m_strCentreX = IntText(v.centreX);
    m_strCentreY = IntText(v.centreY);
    m_nParamA = v.words[0] | (v.words[1] << 16);
    m_nParamB = v.words[2] | (v.words[3] << 16);
    m_nParamC = static_cast<std::int16_t>(v.words[4]);
    BuildColourSamples();
    RedrawGrid();
    InvalidatePagePreview();
}

int CGradientChooser::GridScrollLimit() const {
    return std::max(0, m_nGridHeight - m_gridRect.Height());
}

// Puts the row at the top, or goes back by whole rows until the offset is within the limit: with a
// pitch of 50 and a limit of 120, row 3 asks for 150 and gets 100. A negative row means the top.
void CGradientChooser::ScrollStyleGridToRow(int row) {
    int offset = row < 0 ? 0 : row * m_nRowPitch;
    while (offset > GridScrollLimit() && m_nRowPitch > 0) {
        offset -= m_nRowPitch;
    }
    m_nGridOffset = std::max(0, offset);
    if (m_pPage != nullptr) {
        if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_STYLE_SCROLL))) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = m_nGridHeight;
            info.nPage = static_cast<UINT>(m_gridRect.Height());
            info.nPos = m_nGridOffset;
            bar->SetScrollInfo(&info);
            bar->ShowWindow(kRows > 2 ? SW_SHOW : SW_HIDE);
        }
    }
    RedrawGrid();
}

BOOL CGradientChooser::ScrollStyleGrid(UINT code, int thumb) {
    int offset = m_nGridOffset;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        offset -= m_nRowPitch;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        offset += m_nRowPitch;
        break;
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = GridScrollLimit();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        offset = thumb;
        break;
    // The end of scrolling brings no thumb position with it, so the bar itself is asked.
    case SB_ENDSCROLL:
        if (m_pPage != nullptr) {
            if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_STYLE_SCROLL))) {
                offset = bar->GetScrollPos();
            }
        }
        break;
    default:
        return FALSE;
    }
    offset = std::clamp(offset, 0, GridScrollLimit());
    // Only whole rows count: with a pitch of 50 and the grid at 50, a thumb at 80 is still row 1
    // and changes nothing, while 110 is row 2 and is stored as 100.
    if (m_nRowPitch <= 0 || offset / m_nRowPitch == m_nGridOffset / m_nRowPitch) {
        return FALSE;
    }
    m_nGridOffset = m_nRowPitch * (offset / m_nRowPitch);
    if (m_pPage != nullptr) {
        if (auto* bar = static_cast<CScrollBar*>(m_pPage->GetDlgItem(IDC_STYLE_SCROLL))) {
            bar->SetScrollPos(m_nGridOffset);
        }
    }
    RedrawGrid();
    return TRUE;
}

// Fills in only the stops. Unlike GetFillSettings it gives a usable list even for a negative
// m_nInner, which counts as no inner stops here.
GradientAttr CGradientChooser::StopList() const {
    GradientAttr gradient;
    const int inner = std::clamp(m_nInner, 0, kMaxInner);
    gradient.stopCount = inner + 2;
    gradient.positions[0] = 0;
    gradient.colours[0] = m_startColour;
    for (int i = 0; i < inner; ++i) {
        gradient.positions[i + 1] = m_innerPositions[static_cast<size_t>(i)];
        gradient.colours[i + 1] = m_innerColours[static_cast<size_t>(i)];
    }
    gradient.positions[inner + 1] = 100;
    gradient.colours[inner + 1] = m_endColour;
    return gradient;
}

void CGradientChooser::DrawStyleCell(CDC& dc, int cell) const {
    if (cell < 0 || cell >= kCells) {
        return;
    }
    const GradientStyleVariant& v = GradientStyleTable[cell][0];
    FillAttr fill;
    fill.type = 3;
    fill.gradient = StopList();
    fill.gradient.kind = v.kind;
    fill.gradient.angle = -static_cast<double>(v.angle);
    fill.gradient.centre = DPoint{static_cast<double>(v.centreX), static_cast<double>(v.centreY)};
    fill.gradient.resolution = 42;
    // A fixed swatchRepeat wins. Otherwise the typed count is held between kMinRepeat and
    // kMaxRepeat, so empty text, which reads as 0, is brought into that range too.
    fill.gradient.repeat = m_settings.swatchRepeat > 0
                               ? m_settings.swatchRepeat
                               : std::clamp(std::atoi(m_strRepeat.c_str()), kMinRepeat, kMaxRepeat);
    SetParams(fill.gradient, v.words[0] | (v.words[1] << 16), v.words[2] | (v.words[3] << 16),
              static_cast<std::int16_t>(v.words[4]));
    fill.colour1 = fill.gradient.colours[0];
    fill.colour2 = fill.gradient.colours[fill.gradient.stopCount - 1];
    CRect rect = m_cells[static_cast<size_t>(cell)];
    rect.OffsetRect(0, -m_nGridOffset);
    DrawFillInRect(dc, rect, fill);
}

// The selected cell gets a black frame and the others white ones, which also cover the black frame
// of the previous choice when only frames are painted. With nothing selected, frames appear only
// if framesAlways is set.
void CGradientChooser::DrawStyleCellFrame(CDC& dc, int cell) const {
    const bool selected = cell == m_nSelRow * kColumns + m_nSelColumn && m_nSelRow >= 0;
    if (cell < 0 || cell >= kCells || (m_nSelRow < 0 && !m_settings.framesAlways)) {
        return;
    }
    LineAttr line;
    line.style = 1;
    line.width = 2.0;
    line.colour = selected ? RGB(0, 0, 0) : RGB(255, 255, 255);
    CRect rect = m_cells[static_cast<size_t>(cell)];
    rect.OffsetRect(0, -m_nGridOffset);
    rect.InflateRect(2, 2);
    CVxFDC fdc(dc.GetSafeHdc());
    fdc.SetAttributes(&line, nullptr, nullptr, nullptr, nullptr);
    fdc.DrawRotatedRect(rect.left, rect.top, rect.right, rect.bottom, 0.0,
                        DPoint{(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0});
}

// m_bFramesOnly holds for one paint: background and swatches are left as they are on the screen,
// and the flag is cleared at the end.
void CGradientChooser::PaintStyleGrid(CDC& dc) {
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&m_gridRect);
    if (!m_bFramesOnly) {
        dc.FillSolidRect(&m_gridRect, RGB(255, 255, 255));
    }
    for (int cell = 0; cell < kCells; ++cell) {
        CRect shown = m_cells[static_cast<size_t>(cell)];
        shown.OffsetRect(0, -m_nGridOffset);
        CRect visible;
        if (!visible.IntersectRect(shown, m_gridRect)) {
            continue;
        }
        if (!m_bFramesOnly) {
            DrawStyleCell(dc, cell);
        }
        DrawStyleCellFrame(dc, cell);
    }
    m_bFramesOnly = FALSE;
    dc.RestoreDC(saved);
}

void CGradientChooser::PaintFramedStyleGrid(CDC& dc, BOOL swatches) {
    if (m_pPage == nullptr) {
        return;
    }
    const CRect frame = m_pPage->GetDlgItemRect(IDC_STYLE_GRID);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&frame, &black);
    if (swatches) {
        PaintStyleGrid(dc);
    } else {
        dc.FillSolidRect(&m_gridRect, RGB(255, 255, 255));
    }
}

// Repeat count and details -----------------------------------------------------------------

BOOL CGradientChooser::TakeRepeatText(const CString& text) {
    // A count out of range is refused and the old one stays. An accepted count is stored in plain
    // form, so 012 becomes 12, and counts are compared as numbers, so that is no change when 12
    // was there before.
    const int value = std::atoi(text.c_str());
    if (value < kMinRepeat || value > kMaxRepeat) {
        return FALSE;
    }
    const BOOL changed = value != std::atoi(m_strRepeat.c_str());
    m_strRepeat = IntText(value);
    if (changed) {
        InvalidatePagePreview();
    }
    return changed;
}

BOOL CGradientChooser::OpenDetails() {
    // The dialog edits a copy, so leaving it without IDOK changes nothing here.
    CGradSetDialog dialog;
    const GradientAttr settings = CurrentSettings();
    dialog.m_gradient = settings;
    dialog.m_bInnerStops = InnerStopsFlag(settings);
    dialog.m_nStyleIndex = m_nSelRow >= 0 ? m_nSelRow * kColumns + m_nSelColumn : -1;
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    ApplySettings(dialog.m_gradient, TRUE);
    // Matching can come before the rebuild, because the samples' stops come from the table alone.
    // The rebuild brings the new style into them in the same order, so the highlighted number
    // still fits.
    MatchColourSample();
    ScrollStyleGridToRow(m_nSelRow);
    BuildColourSamples();
    RedrawGrid();
    InvalidatePagePreview();
    return TRUE;
}

// The page ---------------------------------------------------------------------------------

void CGradientChooser::Attach(CWnd& page) {
    // Only a pointer to the page is kept, so the page must exist as long as the chooser uses it.
    // The scroll set-up comes last because it needs the number of samples.
    m_pPage = &page;
    for (int i = 0; i < kShownSamples; ++i) {
        m_sampleButtons[static_cast<size_t>(i)].SubclassDlgItem(
            static_cast<UINT>(IDC_SAMPLE_FIRST + i), &page);
    }
    CRect grid;
    LayoutStyleGrid(GetPreviewRect(page, grid));
    BuildColourSamples();
    InitColourSampleScroll();
}

void CGradientChooser::ShowGradientControls(BOOL show) {
    // Remembered even without a page, because later refreshes of the sample buttons and their
    // scroll bar go by it.
    m_bControlsShown = show;
    if (m_pPage == nullptr) {
        return;
    }
    const int command = show ? SW_SHOW : SW_HIDE;
    for (const int id :
         {static_cast<int>(IDC_STYLE_GRID), static_cast<int>(IDC_SAMPLE_SCROLL),
          static_cast<int>(IDC_SAMPLE_FRAME_TOP), static_cast<int>(IDC_SAMPLE_FRAME_BOTTOM),
          static_cast<int>(IDC_STYLE_LABEL), static_cast<int>(IDC_SAMPLE_LABEL),
          static_cast<int>(IDC_REPEAT_LABEL), static_cast<int>(IDC_REPEAT_EDIT),
          static_cast<int>(IDC_REPEAT_SPIN), static_cast<int>(IDC_STYLE_SCROLL)}) {
        if (CWnd* control = m_pPage->GetDlgItem(id)) {
            // The grid's scroll bar is hidden here in both cases; on showing, ScrollStyleGridToRow
            // below turns it on again with its range set.
            control->ShowWindow(id == IDC_STYLE_SCROLL ? SW_HIDE : command);
        }
    }
    for (CGradButton& button : m_sampleButtons) {
        if (button.GetSafeHwnd() != nullptr) {
            button.ShowWindow(show && button.m_pGradient != nullptr ? SW_SHOW : SW_HIDE);
        }
    }
    if (show) {
        InitColourSampleScroll();
        ScrollStyleGridToRow(m_nSelRow);
    }
}

// TRUE means the bar was one of the two handled here, whether or not anything moved.
BOOL CGradientChooser::OnVScroll(UINT code, int thumb, const CWnd* bar) {
    if (m_pPage == nullptr || bar == nullptr) {
        return FALSE;
    }
    if (bar == m_pPage->GetDlgItem(IDC_STYLE_SCROLL)) {
        ScrollStyleGrid(code, thumb);
        return TRUE;
    }
    if (bar == m_pPage->GetDlgItem(IDC_SAMPLE_SCROLL)) {
        ScrollColourSamples(code, thumb);
        return TRUE;
    }
    return FALSE;
}

// The area is not erased before painting, so the old pixels stay in place, which a paint of the
// frames alone relies on.
void CGradientChooser::RedrawGrid() {
    if (m_pPage == nullptr || m_pPage->GetSafeHwnd() == nullptr) {
        return;
    }
    // The page paints the grid itself, or through a window of its own over the grid control.
    m_pPage->InvalidateRect(&m_gridRect, FALSE);
    if (CWnd* grid = m_pPage->GetDlgItem(IDC_STYLE_GRID)) {
        grid->Invalidate(FALSE);
    }
}

void CGradientChooser::InvalidatePagePreview() {
    if (m_pPage != nullptr && m_pPage->GetSafeHwnd() != nullptr) {
        InvalidatePreview(*m_pPage, TRUE);
    }
}
