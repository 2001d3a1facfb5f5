/*
 * Edits the fill of figures: none, colour, hatch pattern, gradient or picture, plus the
 * transparency. Load turns merged values into members, where -1, kNoColour or an empty text means
 * that the selected figures disagree; the handlers change them, and Collect flags just the decided
 * ones. Gradient settings live in the chooser, which keeps its own copy of the two colours:
 * SyncChooserColours must run before the chooser works with them, and TakeChooserColours after it
 * may have changed them. A picture picked here belongs to the page until TakeLoadedPicture hands
 * it over.
 */
#include "dialogs/FigPaintPage.h"

#include "controls/FillPicturePicker.h"
#include "dataparts/DataPartColours.h"
#include "dialogs/FigureImageAdjuster.h"
#include "dialogs/FigureSheet.h"
#include "engine/Geometry.h"
#include "engine/VxFDC.h"
#include "images/ImageAdjustSettings.h"
#include "images/VxImageItem.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/FigPropMerge.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFigPaintPage, CFigSheetPage)

BEGIN_MESSAGE_MAP(CFigPaintPage, CFigSheetPage)
ON_BN_CLICKED(IDC_FIG_PAINT_COLOUR_KIND, OnKind)
ON_BN_CLICKED(IDC_FIG_PAINT_PICTURE_KIND, OnKind)
ON_BN_CLICKED(IDC_FIG_PAINT_NONE_KIND, OnKind)
ON_BN_CLICKED(IDC_FIG_PAINT_GRADIENT_KIND, OnKind)
ON_BN_CLICKED(IDC_FIG_PAINT_PATTERN_KIND, OnKind)
ON_CBN_SELCHANGE(IDC_FIG_PAINT_HATCH, OnHatch)
ON_BN_CLICKED(IDC_FIG_PAINT_COLOUR, OnColour)
ON_BN_CLICKED(IDC_FIG_PAINT_PATTERN_COLOUR, OnPatternColour)
ON_CONTROL_RANGE(BN_CLICKED, CGradientChooser::IDC_SAMPLE_FIRST, CGradientChooser::IDC_SAMPLE_LAST,
                 OnSample)
ON_BN_CLICKED(IDC_FIG_PAINT_DETAILS, OnDetails)
ON_EN_CHANGE(CGradientChooser::IDC_REPEAT_EDIT, OnRepeatChange)
ON_BN_CLICKED(IDC_FIG_PAINT_PICTURE, OnPicture)
ON_BN_CLICKED(IDC_FIG_PAINT_ADJUST, OnAdjust)
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Marks an undecided colour. It equals no RGB value, as those have a top byte of 0.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// The radio index of a fill type: none 2, hatch 4, gradient 3, picture 1, else colour.
int KindOfType(int type) {
    switch (type) {
    case 0:
        return CFigPaintPage::kNone;
    case 2:
        return CFigPaintPage::kPattern;
    case 3:
        return CFigPaintPage::kGradient;
    case 4:
        return CFigPaintPage::kPicture;
    default:
        return CFigPaintPage::kColour;
    }
}

// Inverse of KindOfType for the types 0 to 4; any other type is shown as colour and so goes back
// as 1. The kind indexes the table unchecked, so an undecided -1 must be kept out by the caller.
int TypeOfKind(int kind) {
    constexpr int kTypes[5] = {1, 4, 0, 3, 2};
    return kTypes[kind];
}

bool Within(const CString& text, double low, double high) {
    // Without this test an empty, undecided text would be read as 0 and pass wherever low is 0.
    if (text.IsEmpty()) {
        return false;
    }
    const double value = crt::atof(text);
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

CFigPaintPage::CFigPaintPage()
    : CFigSheetPage((RegisterFigureSheetTemplates(), IDD_FIG_PAINT_PAGE)) {
    // The chooser is given the addresses of the page's own colour buttons, so the pointers hold as
    // long as the page does.
    chooser.m_pStartButton = &m_colourButton;
    chooser.m_pEndButton = &m_patternButton;
}

CFigPaintPage::~CFigPaintPage() {
    DropLoadedPicture();
}

// Fills the members from a merged selection. Entries that flags does not have become undecided,
// whatever values holds for them.
void CFigPaintPage::Load(const FigPropFlags& flags, const FigPropValues& values) {
    const FillAttr& fill = values.fill;
    const auto has = [&](int offset) { return flags.Has(FigPropFlags::kFill + offset); };
    kind = has(FigPropFlags::kFillKind) ? KindOfType(fill.type) : -1;
    kindsMet = flags.FillKindsMet();
    hatch = has(FigPropFlags::kFillHatch) ? std::clamp(fill.pattern, 0, 5) : -1;
    // Works on a copy, so that the undecided fields can be set to -1 for the chooser without
    // changing values.
    GradientAttr g = fill.gradient;
    if (!has(FigPropFlags::kFillGradientKind)) {
        g.kind = -1;
    }
    if (!has(FigPropFlags::kFillRotation)) {
        g.angle = -1;
    }
    if (!has(FigPropFlags::kFillOffsetX)) {
        g.centre.x = -1;
    }
    if (!has(FigPropFlags::kFillOffsetY)) {
        g.centre.y = -1;
    }
    if (!has(FigPropFlags::kFillStops)) {
        g.stopCount = -1;
    }
    chooser.SetFillSettings(g, TRUE);
    colour = has(FigPropFlags::kFillColour) ? fill.colour1 : kNoColour;
    patternColour = has(FigPropFlags::kFillPattern) ? fill.colour2 : kNoColour;
    // Last, because both colours have just been set and the chooser still has its earlier copies.
    SyncChooserColours();
}

void CFigPaintPage::SyncChooserColours() {
    chooser.m_startColour = colour;
    chooser.m_endColour = patternColour;
}

// The way back from SyncChooserColours; the buttons are updated too, so that they agree with the
// members.
void CFigPaintPage::TakeChooserColours() {
    colour = chooser.m_startColour;
    patternColour = chooser.m_endColour;
    m_colourButton.m_color = colour;
    m_patternButton.m_color = patternColour;
}

// True for the pattern kind itself, and for an undecided kind when at least one selected figure
// has a hatch. In such a mixture the hatch settings can still be edited while the kind stays
// undecided. GradientInPlay follows the same rule.
bool CFigPaintPage::PatternInPlay() const {
    return kind == kPattern || (kind < 0 && (kindsMet & FigPropFlags::kMetHatch) != 0);
}

bool CFigPaintPage::GradientInPlay() const {
    return kind == kGradient || (kind < 0 && (kindsMet & FigPropFlags::kMetGradient) != 0);
}

// Works in stages, each returning once the kind needs no more: none gives the kind alone, colour
// and picture add the first colour, a pattern adds the second colour and the hatch, a gradient the
// second colour and the chooser's settings. An undecided kind goes as far as the kinds met in the
// selection require. Fields whose flag stays 0 are to be ignored by the reader of fill.
BOOL CFigPaintPage::Collect(FigPropFlags& flags, FillAttr& fill, bool quiet) {
    // Tested before the flags are cleared, so a refusal leaves flags and fill as they were. A
    // quiet call goes on without a picture.
    if (kind == kPicture && picture == nullptr && !quiet) {
        Refuse("塗り潰しに使うイラストの指定がありません。"_sj, IDC_FIG_PAINT_PICTURE);
        return FALSE;
    }
    const int base = FigPropFlags::kFill;
    auto set = [&](int offset) { flags.entry[base + offset] = 1; };
    for (int i = 0; i < FigPropFlags::kFillEntries; ++i) {
        flags.entry[base + i] = 0;
    }
    if (kind >= 0) {
        set(FigPropFlags::kFillKind);
        fill.type = TypeOfKind(kind);
    }
    if (kind == kNone) {
        return TRUE;
    }
    if (colour != kNoColour) {
        set(FigPropFlags::kFillColour);
        fill.colour1 = colour;
    }
    if (!PatternInPlay() && !GradientInPlay()) {
        return TRUE;
    }
    if (patternColour != kNoColour) {
        set(FigPropFlags::kFillPattern);
        fill.colour2 = patternColour;
    }
    if (PatternInPlay() && hatch >= 0) {
        set(FigPropFlags::kFillHatch);
        fill.pattern = hatch;
    }
    if (!GradientInPlay()) {
        return TRUE;
    }
    // The chooser must have the page's current colours before its settings are read.
    SyncChooserColours();
    GradientAttr g;
    chooser.GetFillSettings(g);
    GradientAttr& out = fill.gradient;
    // Whether a setting is decided is read from the chooser's own fields, where -1 or an empty
    // text leaves the flag at 0.
    if (chooser.m_nKind >= 0) {
        set(FigPropFlags::kFillGradientKind);
        out.kind = chooser.m_nKind;
    }
    if (!chooser.m_strAngle.IsEmpty()) {
        set(FigPropFlags::kFillRotation);
        out.angle = crt::atof(chooser.m_strAngle);
    }
    // The centre counts as one value: if either coordinate is empty, both stay undecided.
    // Fractions are cut, so "33.7" becomes 33.
    if (!chooser.m_strCentreX.IsEmpty() && !chooser.m_strCentreY.IsEmpty()) {
        set(FigPropFlags::kFillOffsetX);
        set(FigPropFlags::kFillOffsetY);
        out.centre = DPoint{static_cast<double>(crt::atoi(chooser.m_strCentreX)),
                            static_cast<double>(crt::atoi(chooser.m_strCentreY))};
    }
    // These have no flag of their own set here; they are copied whenever a gradient is in play.
    out.waveFlags = g.waveFlags;
    out.parameterA = g.parameterA;
    out.parameterB = g.parameterB;
    out.carried[0] = g.carried[0];
    out.carried[1] = g.carried[1];
    // The stop flag covers the count, positions, colours and repeat together. The arrays are
    // copied whole, not just up to stopCount.
    if (chooser.m_nInner >= 0) {
        set(FigPropFlags::kFillStops);
        out.stopCount = g.stopCount;
        std::copy(std::begin(g.positions), std::end(g.positions), std::begin(out.positions));
        std::copy(std::begin(g.colours), std::end(g.colours), std::begin(out.colours));
        out.repeat =
            std::clamp(g.repeat, CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
    }
    return TRUE;
}

// Builds the attributes for a preview from the members, without the range checks that
// DrawOwnPreview makes first. An undecided line style is clamped from -1 to 0, and the width is
// rounded to whole millimetres, "1.5" becoming 2.
void CFigPaintPage::GetPreviewAttrs(LineAttr& line, FillAttr& fill) {
    line.style = std::clamp(lineStyle, 0, 5);
    line.width = RoundHalfAway(crt::atof(lineWidthText));
    line.colour = lineColour;
    fill = FillAttr{};
    switch (kind) {
    case kPicture:
        fill.type = 4;
        break;
    case kNone:
        fill.type = 0;
        break;
    case kGradient:
        SyncChooserColours();
        fill.type = 3;
        chooser.GetFillSettings(fill.gradient);
        // Replaces the resolution in the preview's copy alone; the chooser keeps its own settings.
        fill.gradient.resolution = kPreviewResolution;
        fill.colour1 = colour;
        fill.colour2 = patternColour;
        break;
    case kPattern:
        fill.type = 2;
        // An undecided -1 passes through unchanged; DrawOwnPreview returns before it gets here
        // with one.
        fill.pattern = hatch > 5 ? 0 : hatch;
        fill.colour1 = colour;
        fill.colour2 = patternColour;
        break;
    // Also reached with an undecided kind, which is then shown as a plain colour.
    default:
        fill.type = 1;
        fill.colour1 = colour;
        break;
    }
}

// Gives the picture to the caller, who must delete it from then on. The page still points to it
// for drawing, so it has to outlive that use. A second call, or one without a picture picked here,
// returns nullptr.
CVxImageItem* CFigPaintPage::TakeLoadedPicture() {
    if (!m_loadedHere) {
        return nullptr;
    }
    m_loadedHere = false;
    return picture;
}

void CFigPaintPage::DropLoadedPicture() {
    // A picture that was set from outside, or already handed over, is not the page's to delete.
    if (m_loadedHere) {
        delete picture;
        picture = nullptr;
        m_loadedHere = false;
    }
}

void CFigPaintPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // The id is that of the first radio button in the group, and kind is the position within it;
    // -1 leaves all of them unchecked.
    DDX_Radio(pDX, IDC_FIG_PAINT_COLOUR_KIND, kind);
    DDX_CBIndex(pDX, IDC_FIG_PAINT_HATCH, hatch);
    DDX_Text(pDX, CGradientChooser::IDC_REPEAT_EDIT, chooser.m_strRepeat);
}

BOOL CFigPaintPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_colourButton.SubclassDlgItem(IDC_FIG_PAINT_COLOUR, this);
    m_patternButton.SubclassDlgItem(IDC_FIG_PAINT_PATTERN_COLOUR, this);
    m_hatchCombo.SubclassDlgItem(IDC_FIG_PAINT_HATCH, this);
    m_colourButton.m_color = colour;
    m_patternButton.m_color = patternColour;
    // The chooser gets the colours before it is attached to the page's controls.
    SyncChooserColours();
    chooser.Attach(*this);
    // The condition is evaluated at each paint, so the grid follows changes of kind and settings
    // without being told.
    m_gridWnd.SubclassFrame(this, CGradientChooser::IDC_STYLE_GRID, [this](CDC& dc) {
        chooser.PaintFramedStyleGrid(dc, GradientInPlay() && GradientComplete());
    });
    // A style cell can be matched only when angle and both centre coordinates are known.
    if (!chooser.m_strAngle.IsEmpty() && !chooser.m_strCentreX.IsEmpty() &&
        !chooser.m_strCentreY.IsEmpty()) {
        chooser.MatchStyleCell();
    }
    m_hatchCombo.AddHatchItems();
    if (auto* spin =
            dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN))) {
        spin->SetRange32(CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
        spin->SetPos(crt::atoi(chooser.m_strRepeat));
    }
    // Rewritten as a plain number before UpdateData(FALSE) shows it, so "03" appears as "3".
    chooser.m_strRepeat = FormatString("%d", crt::atoi(chooser.m_strRepeat));
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_PAINT_TRANSPARENCY))) {
        slider->SetRange(0, kMaxTransparencyPosition);
        // The slider counts in steps, which OnHScroll multiplies back. Until the user moves it,
        // transparency keeps the exact value it came with.
        slider->SetPos(transparency / kTransparencyStep);
        const CFigureSheet* sheet = Sheet();
        slider->EnableWindow(sheet != nullptr && sheet->editsTransparency);
    }
    // A picture can be chosen only through the installed picker; without it the picture kind
    // is there only for a part that has a picture already.
    EnablePictureButton(*this, IDC_FIG_PAINT_PICTURE);
    if (CWnd* radio = GetDlgItem(IDC_FIG_PAINT_PICTURE_KIND)) {
        radio->EnableWindow(GetFillPicturePicker() != nullptr || picture != nullptr ||
                            kind == kPicture);
    }
    AttachPreview();
    UpdateData(FALSE);
    ApplyVisibility();
    // Set last: filling the controls can raise notifications such as EN_CHANGE, and the handlers
    // that test this flag must not act on a half-built page.
    m_created = 1;
    return TRUE;
}

BOOL CFigPaintPage::OnKillActive() {
    // The kind and the other exchanged values must be current before the test. Returning FALSE
    // keeps the user on this page until a picture is chosen or the kind changed.
    UpdateData(TRUE);
    if (kind == kPicture && picture == nullptr) {
        AfxMessageBox("塗り潰しに使うイラストの指定がありません。"_sj, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CFigPaintPage::Show(std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

// Shows the controls the current kind needs. With an undecided kind it shows the union for the
// kinds met: a selection of hatched and gradient figures gets the colour, pattern and gradient
// controls together.
void CFigPaintPage::ApplyVisibility() {
    const bool met = kind < 0;
    const bool hatchMet = (kindsMet & FigPropFlags::kMetHatch) != 0;
    const bool gradientMet = (kindsMet & FigPropFlags::kMetGradient) != 0;
    const bool colourMet = (kindsMet & FigPropFlags::kMetColour) != 0;
    const bool showColour = kind == kColour || kind == kPattern || (met && (colourMet || hatchMet));
    const bool showPattern = kind == kPattern || (met && hatchMet);
    const bool showGradient = kind == kGradient || (met && gradientMet);
    Show({IDC_FIG_PAINT_COLOUR_LABEL, IDC_FIG_PAINT_COLOUR}, showColour);
    Show({IDC_FIG_PAINT_HATCH_LABEL, IDC_FIG_PAINT_HATCH, IDC_FIG_PAINT_PATTERN_LABEL,
          IDC_FIG_PAINT_PATTERN_COLOUR},
         showPattern);
    Show({IDC_FIG_PAINT_DETAILS}, showGradient);
    chooser.ShowGradientControls(showGradient);
    if (kind == kGradient) {
        SetDlgItemText(IDC_FIG_PAINT_COLOUR_LABEL, "開始色(&C)"_sj);
        // With a gradient among mixed kinds, each colour has two roles, and the labels of the next
        // branch name both: surface or start colour, pattern or end colour.
        SetDlgItemText(IDC_FIG_PAINT_PATTERN_LABEL, "終了色(&P)     "_sj);
    } else if (met && gradientMet) {
        SetDlgItemText(IDC_FIG_PAINT_COLOUR_LABEL, "面,開始色(&C)"_sj);
        SetDlgItemText(IDC_FIG_PAINT_PATTERN_LABEL, "ﾊﾟﾀｰﾝ,終了色(&P)     "_sj);
    } else {
        SetDlgItemText(IDC_FIG_PAINT_COLOUR_LABEL, "面色(&C)   "_sj);
        SetDlgItemText(IDC_FIG_PAINT_PATTERN_LABEL, "パターン色(&P)"_sj);
    }
    // While the kind is undecided, these two buttons keep the visibility they have.
    if (!met) {
        Show({IDC_FIG_PAINT_PICTURE}, kind == kPicture);
        Show({IDC_FIG_PAINT_ADJUST}, kind == kPicture && figurePart != 0);
    }
    if (CWnd* adjustButton = GetDlgItem(IDC_FIG_PAINT_ADJUST)) {
        // The same three conditions that OnAdjust needs before it does anything.
        adjustButton->EnableWindow(GetFigureImageAdjuster() != nullptr && picture != nullptr &&
                                   adjust != nullptr);
    }
    Invalidate(FALSE);
}

void CFigPaintPage::OnKind() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    // With both colours known, an undecided inner setting becomes 0; left at -1, it would keep
    // GradientComplete false and the preview empty.
    if (kind == kGradient && chooser.m_nInner < 0 && colour != kNoColour &&
        patternColour != kNoColour) {
        chooser.m_nInner = 0;
    }
    SyncChooserColours();
    ApplyVisibility();
    chooser.BuildColourSamples();
    // Matching comes after the samples have been rebuilt for the current colours.
    if (kind == kGradient) {
        chooser.MatchColourSample();
    }
    InvalidatePreview();
}

void CFigPaintPage::OnHatch() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    InvalidatePreview();
}

void CFigPaintPage::OnColour() {
    if (PickButtonColour(*this, m_colourButton)) {
        colour = m_colourButton.m_color;
        SyncChooserColours();
        chooser.BuildColourSamples();
        InvalidatePreview();
        Invalidate(FALSE);
    }
}

void CFigPaintPage::OnPatternColour() {
    if (PickButtonColour(*this, m_patternButton)) {
        patternColour = m_patternButton.m_color;
        SyncChooserColours();
        chooser.BuildColourSamples();
        InvalidatePreview();
        Invalidate(FALSE);
    }
}

void CFigPaintPage::OnSample(UINT id) {
    if (kind != kGradient) {
        return;
    }
    // The colours go in before the choice and come back after it, so one that the sample leaves
    // alone returns unchanged.
    SyncChooserColours();
    chooser.ChooseColourSample(static_cast<int>(id));
    TakeChooserColours();
    chooser.BuildColourSamples();
    InvalidatePreview();
}

void CFigPaintPage::OnDetails() {
    SyncChooserColours();
    // If the dialog is not confirmed, neither the page's colours nor the repeat edit are touched.
    if (chooser.OpenDetails()) {
        TakeChooserColours();
        SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, chooser.m_strRepeat);
        InvalidatePreview();
    }
}

void CFigPaintPage::OnRepeatChange() {
    if (!m_created) {
        return;
    }
    CString text;
    // Read straight from the edit instead of by UpdateData, so that m_strRepeat still holds the
    // previous count to fall back on.
    GetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, text);
    const CString previous = chooser.m_strRepeat;
    // The edit is empty for a moment while a number is retyped; the old count stays in force
    // meanwhile.
    if (text.IsEmpty()) {
        return;
    }
    const int value = crt::atoi(text);
    if (value < CGradientChooser::kMinRepeat || value > CGradientChooser::kMaxRepeat) {
        // Out of range: the previous count comes back.
        SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, previous);
        return;
    }
    if (chooser.TakeRepeatText(text)) {
        InvalidatePreview();
    }
}

void CFigPaintPage::OnPicture() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return;
    }
    std::unique_ptr<CVxImageItem> chosen = picker->PickFillImage(TRUE);
    if (chosen == nullptr) {
        return;
    }
    // Only now that a new picture exists is the old one dropped, so cancelling the picker keeps
    // it. It must go before the pointer is overwritten, or a picture owned here would leak.
    DropLoadedPicture();
    picture = chosen.release();
    m_loadedHere = true;
    // A later picture can land at the address of a deleted one, so the pointer alone does not
    // prove that nothing changed; this count does.
    ++pictureGeneration;
    ApplyVisibility();
    InvalidatePreview();
}

void CFigPaintPage::OnAdjust() {
    IFigureImageAdjuster* adjuster = GetFigureImageAdjuster();
    if (adjuster == nullptr || picture == nullptr || adjust == nullptr) {
        return;
    }
    // The adjuster works on a copy, and the shared settings change only if it reports success.
    ImageAdjustSettings copy = *adjust;
    if (adjuster->AdjustImage(this, "イメージ調整"_sj, 2, copy, picture->GetImage(), polygonSample,
                              curveSample)) {
        *adjust = copy;
        InvalidatePreview();
    }
}

// True when every gradient setting is decided and in range, limits included. Within also rejects
// empty texts, so an undecided angle or centre is enough to fail.
bool CFigPaintPage::GradientComplete() const {
    return Within(chooser.m_strAngle, 0, 360) && Within(chooser.m_strCentreX, 0, 100) &&
           Within(chooser.m_strCentreY, 0, 100) && chooser.m_nInner >= 0 && colour != kNoColour &&
           patternColour != kNoColour && chooser.m_nKind >= 0;
}

void CFigPaintPage::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    // Clicks on the style grid count for the gradient kind alone, not for an undecided kind that
    // merely includes gradients.
    if (kind != kGradient) {
        return;
    }
    const int cell = chooser.HitStyleCell(point);
    if (cell >= 0) {
        SyncChooserColours();
        chooser.ChooseStyleCell(cell);
        InvalidatePreview();
    }
}

void CFigPaintPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (ScrollPreview(pScrollBar, nSBCode, nPos)) {
        return;
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_PAINT_TRANSPARENCY));
        slider != nullptr && reinterpret_cast<CWnd*>(pScrollBar) == slider) {
        // No preview refresh is needed, since the preview's attributes do not include the
        // transparency.
        transparency =
            std::clamp(slider->GetPos(), 0, kMaxTransparencyPosition) * kTransparencyStep;
    }
}

void CFigPaintPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (chooser.OnVScroll(nSBCode, static_cast<int>(nPos), reinterpret_cast<CWnd*>(pScrollBar))) {
        return;
    }
    ScrollPreview(pScrollBar, nSBCode, nPos);
}

void CFigPaintPage::DrawOwnPreview(CDC& dc, const RECT& area) {
    // Leaves the preview empty unless everything the kind needs is decided. The first colour is
    // demanded for every kind but none, even for a picture.
    if (kind < 0 || (kind != kNone && colour == kNoColour) || (kind == kPattern && hatch < 0) ||
        (kind == kGradient && !GradientComplete()) ||
        ((kind == kGradient || kind == kPattern) && patternColour == kNoColour) || lineStyle < 0) {
        return;
    }
    // Line style 0 needs neither width nor colour; for the others the width must lie within 0 to
    // 20 millimetres.
    if (lineStyle >= 1 && (!Within(lineWidthText, 0, 20) || lineColour == kNoColour)) {
        return;
    }
    LineAttr line;
    FillAttr fill;
    GetPreviewAttrs(line, fill);
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    // Leaves a fifth free on each side, in whole pixels: an area from 10 to 113 is 103 wide, and
    // the figure runs from 30 to 93.
    const double left = area.left + w / 5;
    const double top = area.top + h / 5;
    const double right = area.right - w / 5;
    const double bottom = area.bottom - h / 5;
    CVxFDC fdc(dc.GetSafeHdc());
    // The pointer can still be set after another kind was chosen, so the picture is passed for the
    // picture kind only.
    fdc.SetAttributes(&line, nullptr, &fill, kind == kPicture ? picture : nullptr, nullptr);
    fdc.DrawRotatedRect(left, top, right, bottom, 0.0,
                        DPoint{(left + right) / 2.0, (top + bottom) / 2.0});
}
