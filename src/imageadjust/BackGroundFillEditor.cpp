/*
 * Provides the fill editing that a background page builds on: kind, hatch pattern, two colours,
 * gradient and picture. The virtual Fields gives pointers into the fill block being edited, so the
 * writes below land in the block itself. An edit flows from the controls through StoreColours into
 * the block, from there through SyncChooser into the gradient chooser, and ends with a repaint. A
 * raised m_filling marks the page's own changes to its controls, which the notification handlers
 * testing it then ignore. InitEditor has to run before the handlers can work, since it attaches
 * the buttons, the chooser and the painted frames.
 */
#include "imageadjust/BackGroundFillEditor.h"

#include "controls/FillPicturePicker.h"
#include "controls/PageFunctions.h"
#include "dataparts/DataPartColours.h"
#include "document/VexaroDoc.h"
#include "imageadjust/BackGroundCheckPage.h"
#include "imageadjust/BackGroundSheet.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/BackgroundPageTemplates.h"
#include "shapes/VxBackGround.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CBackGroundFillEditor, CPropertyPage)

BEGIN_MESSAGE_MAP(CBackGroundFillEditor, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BG_KIND_COLOUR, IDC_BG_KIND_PATTERN, OnKind)
ON_CBN_SELCHANGE(IDC_BG_PATTERN_COMBO, OnPatternChange)
ON_BN_CLICKED(IDC_BG_COLOUR1, OnColour1)
ON_BN_CLICKED(IDC_BG_COLOUR2, OnColour2)
ON_BN_CLICKED(IDC_BG_DETAILS, OnDetails)
ON_CONTROL_RANGE(BN_CLICKED, CGradientChooser::IDC_SAMPLE_FIRST, CGradientChooser::IDC_SAMPLE_LAST,
                 OnSample)
ON_EN_CHANGE(CGradientChooser::IDC_REPEAT_EDIT, OnRepeatChange)
ON_BN_CLICKED(IDC_BG_PICTURE, OnPicture)
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The copy starts at waveFlags and runs on over the members after it, so both the order and the
// packing of those members in GradientAttr matter to the two memcpy calls.
constexpr int kTailBytes = 10;

// The block has room for eight stops and a gradient needs two ends, so other counts are not used
// as array bounds.
bool ListedStops(int count) {
    return count >= 2 && count <= 8;
}

} // namespace

// The block's fields -----------------------------------------------------------------------

GradientAttr BackgroundFillFields::ReadGradient() const {
    // All eight slots are copied whatever the count says, and the count is passed on unchecked;
    // SyncChooser corrects a bad one in its own copy.
    GradientAttr g;
    g.kind = *gradientKind;
    g.angle = *rotation;
    g.centre = DPoint{*offsetX, *offsetY};
    g.stopCount = *stopCount;
    for (int i = 0; i < 8; ++i) {
        g.positions[i] = positions[i];
        g.colours[i] = stopColours[i];
    }
    std::memcpy(&g.waveFlags, tail, kTailBytes);
    // The block's repeat count is not part of this value: it stays in multiplier and reaches the
    // chooser as text in SyncChooser.
    g.repeat = 1;
    return g;
}

void BackgroundFillFields::WriteStyle(const GradientAttr& g) const {
    // A negative kind, angle or centre coordinate means not set and leaves the block's value
    // alone; an angle of -1 keeps the old rotation. The tail bytes have no such mark and are
    // always copied.
    if (g.kind >= 0) {
        *gradientKind = g.kind;
    }
    if (g.angle >= 0) {
        *rotation = g.angle;
    }
    if (g.centre.x >= 0) {
        *offsetX = g.centre.x;
    }
    if (g.centre.y >= 0) {
        *offsetY = g.centre.y;
    }
    std::memcpy(tail, &g.waveFlags, kTailBytes);
}

void BackgroundFillFields::WriteGradient(const GradientAttr& g) const {
    WriteStyle(g);
    // The style has been written by now, so a gradient with a bad stop count still changes the
    // style but leaves the stops and both plain colours as they were.
    if (!ListedStops(g.stopCount)) {
        return;
    }
    *stopCount = static_cast<std::int16_t>(g.stopCount);
    // Positions are limited to percentages, so 130 is stored as 100 and -5 as 0. Afterwards the
    // two plain colours follow the first and the last listed stop.
    for (int i = 0; i < 8; ++i) {
        positions[i] = static_cast<std::uint16_t>(std::clamp(g.positions[i], 0, 100));
        stopColours[i] = g.colours[i];
    }
    *colourA = g.colours[0];
    *colourB = g.colours[g.stopCount - 1];
}

COLORREF BackgroundFillFields::StopColour(int position) const {
    // A count outside the range is read as two stops, which keeps the index count - 1 inside the
    // array.
    const int count = ListedStops(*stopCount) ? *stopCount : 2;
    for (int i = 0; i < count; ++i) {
        if (positions[i] == position) {
            return stopColours[i];
        }
    }
    // No stop sits exactly there, so an end stands in. With stops at 10 and 90, position 0 gives
    // the colour of the first and position 100 that of the last.
    return position == 0 ? stopColours[0] : stopColours[count - 1];
}

void BackgroundFillFields::SetStopColour(int position, COLORREF colour) const {
    const int count = ListedStops(*stopCount) ? *stopCount : 2;
    for (int i = 0; i < count; ++i) {
        // The loop does not end at the first match: when two stops share a position, both take the
        // colour.
        if (positions[i] == position) {
            stopColours[i] = colour;
        }
    }
}

DPoint BackgroundCellSize() {
    IDocumentHost* host = GetDocumentHost();
    const CVexaroDoc* document = host != nullptr ? host->AppData().document : nullptr;
    if (document != nullptr) {
        const DPoint size = document->GetCellSize(document->GetCurrentPage());
        // The previews fit the cell by its proportions, so a size of zero or less is replaced by
        // the square below.
        if (size.x > 0 && size.y > 0) {
            return size;
        }
    }
    return DPoint{1000.0, 1000.0};
}

// The page ---------------------------------------------------------------------------------

GradientChooserSettings CBackGroundFillEditor::ChooserSettings(CBackGroundFillEditor* page) {
    GradientChooserSettings settings;
    settings.gridMargin = 4;
    // The swatches repeat as the background does, and every visible cell is framed.
    settings.swatchRepeat = 0;
    settings.framesAlways = TRUE;
    settings.innerStops = GradientChooserSettings::kStopCountNotTwo;
    // The callbacks keep the page pointer and ask for the fields only when they are called. This
    // function runs while the page is still being constructed, when the virtual Fields must not be
    // called yet.
    settings.readSettings = [page](GradientAttr& out) { out = page->Fields().ReadGradient(); };
    settings.applySettings = [page](const GradientAttr& gradient, BOOL) {
        // The block is written first, because the buttons and the chooser are then both reloaded
        // from it.
        page->Fields().WriteGradient(gradient);
        page->LoadButtons(kGradient);
        page->SyncChooser();
    };
    return settings;
}

// The comma expression registers the templates before the base class receives the id of one of
// them.
CBackGroundFillEditor::CBackGroundFillEditor(UINT templateId, CBackGroundSheet& sheet)
    : CPropertyPage((RegisterBackgroundPageTemplates(), templateId)), m_sheet(sheet),
      m_chooser(ChooserSettings(this)) {}

CVxBackGround* CBackGroundFillEditor::Part() const {
    return m_sheet.backgroundPart;
}

COLORREF CBackGroundFillEditor::ButtonColour(int button) const {
    return button == 0 ? m_colour1.m_color : m_colour2.m_color;
}

void CBackGroundFillEditor::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_BG_KIND_COLOUR, fillKind);
    DDX_CBIndex(pDX, IDC_BG_PATTERN_COMBO, patternIndex);
}

void CBackGroundFillEditor::LoadButtons(int kind) {
    const BackgroundFillFields f = Fields();
    // A gradient shows the colours of its two ends. A pattern in a block marked as swapped puts
    // colourB on the first button and colourA on the second; StoreColours has to mirror this, or
    // the colours would change places at each edit.
    if (kind == kGradient) {
        m_colour1.m_color = f.StopColour(0);
        m_colour2.m_color = f.StopColour(100);
    } else if (kind == kPattern && f.patternSwapped) {
        m_colour1.m_color = *f.colourB;
        m_colour2.m_color = *f.colourA;
    } else {
        m_colour1.m_color = *f.colourA;
        m_colour2.m_color = *f.colourB;
    }
    for (CColorButton* button : {&m_colour1, &m_colour2}) {
        // The buttons can be loaded before they are attached to their controls, and then there is
        // nothing to repaint.
        if (button->GetSafeHwnd() != nullptr) {
            button->Invalidate();
        }
    }
}

void CBackGroundFillEditor::ReadControls() {
    if (GetSafeHwnd() != nullptr) {
        // The flag is a counter, so this also works inside a caller that has raised it already.
        ++m_filling;
        UpdateData(TRUE);
        --m_filling;
    }
}

void CBackGroundFillEditor::StoreColours() {
    ReadControls();
    const BackgroundFillFields f = Fields();
    // A control without a selection reads as -1, which must not overwrite the stored kind or
    // pattern.
    if (fillKind >= 0) {
        *f.kind = static_cast<std::uint16_t>(fillKind);
    }
    if (patternIndex >= 0) {
        *f.hatch = patternIndex;
    }
    // Which members take the button colours depends on the kind; a picture fill leaves the stored
    // colours untouched.
    switch (fillKind) {
    case kColour:
        *f.colourA = m_colour1.m_color;
        *f.colourB = m_colour2.m_color;
        break;
    case kPattern:
        *(f.patternSwapped ? f.colourB : f.colourA) = m_colour1.m_color;
        *(f.patternSwapped ? f.colourA : f.colourB) = m_colour2.m_color;
        break;
    case kGradient:
        f.SetStopColour(0, m_colour1.m_color);
        f.SetStopColour(100, m_colour2.m_color);
        break;
    default:
        break;
    }
    // The chooser keeps its own copy of the gradient, so it is loaded again once the block is
    // complete.
    SyncChooser();
}

void CBackGroundFillEditor::SyncChooser() {
    const BackgroundFillFields f = Fields();
    GradientAttr g = f.ReadGradient();
    if (!ListedStops(g.stopCount)) {
        // A damaged block still shows its two ends.
        g.stopCount = 2;
        g.positions[1] = 100;
    }
    m_chooser.SetFillSettings(g, FALSE);
    // Only the shown text is limited to the permitted range; the stored count stays as it is until
    // the user enters another.
    m_chooser.m_strRepeat =
        FormatString("%d", std::clamp<int>(*f.multiplier, CGradientChooser::kMinRepeat,
                                           CGradientChooser::kMaxRepeat));
}

void CBackGroundFillEditor::InitEditor() {
    // Filling the repeat edit below sends a change notification, which must not be taken for
    // typing.
    ++m_filling;
    m_colour1.SubclassDlgItem(IDC_BG_COLOUR1, this);
    m_colour2.SubclassDlgItem(IDC_BG_COLOUR2, this);
    m_patternCombo.SubclassDlgItem(IDC_BG_PATTERN_COMBO, this);
    m_patternCombo.ResetContent();
    m_patternCombo.AddHatchItems();
    const BackgroundFillFields f = Fields();
    // The clamped values go into the exchange fields only. The block keeps its own until
    // StoreColours runs.
    fillKind = std::clamp<int>(*f.kind, kColour, kPicture);
    patternIndex = std::clamp(*f.hatch, 0, 5);
    SyncChooser();
    m_chooser.Attach(*this);
    m_gridWnd.SubclassFrame(this, CGradientChooser::IDC_STYLE_GRID,
                            [this](CDC& dc) { PaintGrid(dc); });
    m_previewWnd.SubclassFrame(this, IDC_BG_PREVIEW, [this](CDC& dc) { PaintPreview(dc); });
    if (fillKind == kGradient) {
        m_chooser.MatchColourSample();
    }
    LoadButtons(fillKind);
    m_chooser.m_nGridOffset = 0;
    m_chooser.MatchStyleCell();
    if (auto* spin =
            dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN))) {
        // The range is set before the position, since a spin control limits a position to its
        // current range.
        spin->SetRange32(CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
        spin->SetPos(crt::atoi(m_chooser.m_strRepeat));
    }
    SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
    EnablePictureButton(*this, IDC_BG_PICTURE);
    --m_filling;
}

// Controls ---------------------------------------------------------------------------------

void CBackGroundFillEditor::ShowControl(int id, bool show) {
    // An id the page's template does not have is passed over, so pages with different controls can
    // share these helpers.
    if (CWnd* control = GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CBackGroundFillEditor::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) {
        control->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CBackGroundFillEditor::ShowKindControls(bool on) {
    SetDlgItemText(IDC_BG_COLOUR1_LABEL,
                   fillKind == kGradient ? SJ("開始色(&C)") : SJ("面色(&C)   "));
    SetDlgItemText(IDC_BG_COLOUR2_LABEL,
                   fillKind == kPattern ? SJ("パターン色(&P)") : SJ("終了色(&P)　　　"));
    // A plain colour shows the first button, a pattern both buttons and the pattern list, a
    // gradient the chooser and the details button, a picture only its own button. With on false
    // all of them are hidden.
    const bool solid = on && (fillKind == kColour || fillKind == kPattern);
    const bool pattern = on && fillKind == kPattern;
    ShowControl(IDC_BG_COLOUR1_LABEL, solid);
    ShowControl(IDC_BG_COLOUR1, solid);
    for (const int id :
         {IDC_BG_COLOUR2_LABEL, IDC_BG_COLOUR2, IDC_BG_PATTERN_LABEL, IDC_BG_PATTERN_COMBO}) {
        ShowControl(id, pattern);
    }
    const bool gradient = on && fillKind == kGradient;
    m_chooser.ShowGradientControls(gradient ? TRUE : FALSE);
    ShowControl(IDC_BG_DETAILS, gradient);
    ShowControl(IDC_BG_PICTURE, on && fillKind == kPicture);
    m_colour1.Invalidate();
    m_colour2.Invalidate();
}

void CBackGroundFillEditor::RedrawPreview() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // No erase is requested, because PaintPreview fills the whole frame itself and erasing first
    // would only flicker.
    InvalidatePreviewNoErase(*this);
    if (m_previewWnd.GetSafeHwnd() != nullptr) {
        m_previewWnd.Invalidate(FALSE);
    }
}

void CBackGroundFillEditor::RefreshChooser() {
    if (m_gridWnd.GetSafeHwnd() != nullptr) {
        m_gridWnd.Invalidate(FALSE);
    }
    m_chooser.BuildColourSamples();
    // Refreshing the strip shows its buttons; they stay hidden while the gradient is not shown.
    if (!GradientShown()) {
        m_chooser.ShowGradientControls(FALSE);
    }
}

// Painting ---------------------------------------------------------------------------------

void CBackGroundFillEditor::PaintGrid(CDC& dc) {
    m_chooser.PaintFramedStyleGrid(dc, GradientShown() ? TRUE : FALSE);
}

void CBackGroundFillEditor::PaintPreview(CDC& dc) {
    CRect box = GetDlgItemRect(IDC_BG_PREVIEW);
    CBrush grey(RGB(128, 128, 128));
    dc.FrameRect(&box, &grey);
    box.DeflateRect(1, 1);
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    CVxBackGround* part = Part();
    if (part == nullptr) {
        return;
    }
    // Unlike on the check page, the label is fitted to the whole inner box, with no square or
    // margin taken off first.
    const RECT target = CBackGroundCheckPage::LabelTarget(box, BackgroundCellSize());
    part->DrawPreview(&dc, target, 0);
}

// Handlers ---------------------------------------------------------------------------------

void CBackGroundFillEditor::OnKind(UINT id) {
    if (!IsCreated() || m_filling || !EditorOn()) {
        return;
    }
    // The last choice catches the remaining id of the range, the picture button.
    const int kind = id == IDC_BG_KIND_COLOUR     ? kColour
                     : id == IDC_BG_KIND_PATTERN  ? kPattern
                     : id == IDC_BG_KIND_GRADIENT ? kGradient
                                                  : kPicture;
    ++m_filling;
    // The radio button is set explicitly, because StoreColours reads the kind back from the
    // controls.
    CheckRadioButton(IDC_BG_KIND_COLOUR, IDC_BG_KIND_PATTERN, static_cast<int>(id));
    --m_filling;
    // The buttons must hold the new kind's colours before StoreColours writes them. Otherwise the
    // first gradient after a plain colour would have its ends overwritten with the two plain
    // colours.
    if (kind != kPicture) {
        LoadButtons(kind);
    }
    StoreColours();
    UpdateControlStates();
    RedrawPreview();
    // The sample is matched only now, since StoreColours has just brought the chooser up to date
    // with the block.
    if (kind == kGradient) {
        m_chooser.MatchColourSample();
        RefreshChooser();
    }
}

void CBackGroundFillEditor::OnPatternChange() {
    if (!IsCreated() || m_filling) {
        return;
    }
    StoreColours();
    RedrawPreview();
}

void CBackGroundFillEditor::PickColour(CColorButton& button) {
    if (!IsCreated() || !PickButtonColour(*this, button)) {
        return;
    }
    // Storing comes before the refresh: it also syncs the chooser, from which the grid and the
    // samples are then redrawn.
    StoreColours();
    RefreshChooser();
    RedrawPreview();
}

void CBackGroundFillEditor::OnColour1() {
    PickColour(m_colour1);
}

void CBackGroundFillEditor::OnColour2() {
    PickColour(m_colour2);
}

void CBackGroundFillEditor::OnDetails() {
    if (!IsCreated() || !m_chooser.OpenDetails()) {
        return;
    }
    RefreshChooser();
    RedrawPreview();
}

void CBackGroundFillEditor::OnSample(UINT id) {
    if (!IsCreated() || !GradientShown()) {
        return;
    }
    m_chooser.ChooseColourSample(static_cast<int>(id));
    RefreshChooser();
    RedrawPreview();
}

void CBackGroundFillEditor::OnRepeatChange() {
    // Changes that arrive while the page is hidden do not come from typing and are ignored.
    if (!IsCreated() || m_filling || !IsWindowVisible()) {
        return;
    }
    const CString previous = m_chooser.m_strRepeat;
    CString text;
    GetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, text);
    // Text without a leading number reads as 0 and goes through the same range test as a number.
    const int typed = crt::atoi(text);
    if (typed < CGradientChooser::kMinRepeat || typed > CGradientChooser::kMaxRepeat) {
        // An empty edit is a count being typed, not one refused.
        if (!text.IsEmpty()) {
            // Putting the old text back raises the same notification again; the counter stops it
            // from entering here a second time.
            ++m_filling;
            SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, previous);
            --m_filling;
        }
        return;
    }
    // The block takes the number only when the chooser has accepted the text, so the two keep the
    // same count.
    if (m_chooser.TakeRepeatText(text)) {
        *Fields().multiplier = static_cast<std::uint16_t>(typed);
        if (m_gridWnd.GetSafeHwnd() != nullptr) {
            m_gridWnd.Invalidate(FALSE);
        }
        RedrawPreview();
    }
}

void CBackGroundFillEditor::OnPicture() {
    // The derived page picks the picture and stores it. When it reports false, the controls and
    // the preview stay as they are.
    if (!IsCreated() || !TakePickedPicture()) {
        return;
    }
    UpdateControlStates();
    RedrawPreview();
}

void CBackGroundFillEditor::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The chooser decides whether the scroll concerns it, and the grid is repainted only when it
    // says so.
    if (m_chooser.OnVScroll(nSBCode, static_cast<int>(nPos), reinterpret_cast<CWnd*>(pScrollBar)) &&
        m_gridWnd.GetSafeHwnd() != nullptr) {
        m_gridWnd.Invalidate(FALSE);
    }
}

void CBackGroundFillEditor::OnLButtonDown(UINT nFlags, CPoint point) {
    CPropertyPage::OnLButtonDown(nFlags, point);
    if (!IsCreated() || !GradientShown() || !m_chooser.m_gridRect.PtInRect(point)) {
        return;
    }
    const int cell = m_chooser.HitStyleCell(point);
    // A click inside the grid can still miss the cells, and the style is then kept.
    if (cell < 0) {
        return;
    }
    m_chooser.ChooseStyleCell(cell);
    // Starting from the block's own gradient keeps whatever the chooser does not fill in.
    // WriteStyle then leaves the stops and the two plain colours alone, so a new style is shown in
    // the existing colours.
    GradientAttr style = Fields().ReadGradient();
    m_chooser.GetFillSettings(style);
    Fields().WriteStyle(style);
    RefreshChooser();
    RedrawPreview();
}
