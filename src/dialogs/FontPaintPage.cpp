/*
 * Keeps the text box's background as loose values (kind, hatch, two colours, chooser gradient and
 * a held picture) between the sheet's calls of LoadFill and StoreFill. LoadFill turns the fill's
 * type into a radio number, the handlers change the values and redraw the preview, and StoreFill
 * turns the radio number back into a type, writing just the fields that kind uses. The radio
 * handler does nothing until m_created is set or while m_filling is raised, so filling the
 * controls does not count as a user's choice. Transparency is no part of the fill; the slider
 * writes it straight to the public field.
 */
#include "dialogs/FontPaintPage.h"

#include "controls/FillPicturePicker.h"
#include "dialogs/FontSheet.h"
#include "images/SharedPicture.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CFontPaintPage, CFontFillPage)

BEGIN_MESSAGE_MAP(CFontPaintPage, CFontFillPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_SOLID, IDC_FILL_TRANSPARENT, OnKind)
ON_BN_CLICKED(IDC_BOX_PICTURE, OnPicture)
END_MESSAGE_MAP()

namespace {

// The radios in the order of the kinds.
constexpr int kRadios[5] = {IDC_FILL_SOLID, IDC_FILL_IMAGE, IDC_FILL_TRANSPARENT, IDC_FILL_GRADIENT,
                            IDC_FILL_PATTERN};
// All bits set, which no RGB() value can be, since RGB() leaves the top byte zero. StoreFill skips
// a button holding it and GradientShown refuses the gradient.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

GradientChooserSettings BackgroundChooser() {
    GradientChooserSettings settings;
    settings.gridMargin = 4;
    settings.innerStops = GradientChooserSettings::kInnerCountNotZero;
    return settings;
}

// Both bounds belong to the range: for 0 to 360, "360" passes and "361" does not. Empty text is
// refused first because atoi would read it as 0, which lies inside the ranges asked for here.
bool TextWithin(const CString& text, int low, int high) {
    if (text.IsEmpty()) {
        return false;
    }
    const int value = std::atoi(text.c_str());
    return value >= low && value <= high;
}

} // namespace

CFontPaintPage::CFontPaintPage() : CFontFillPage(IDD_FONT_PAINT_PAGE, BackgroundChooser()) {
    // The chooser reaches the page's two colour buttons through these pointers, so the buttons
    // must live as long as the chooser uses them.
    m_chooser.m_pStartButton = &m_colour1;
    m_chooser.m_pEndButton = &m_colour2;
    m_previewLine = 10;
    m_previewPage = 50;
}

CFontPaintPage::~CFontPaintPage() {
    ReleasePicture(m_image);
}

// Radio numbers and fill types run in different orders, so neither may be stored as the other:
// type 4 is radio 1 and type 2 is radio 4. An unknown type such as 7 shows as a plain colour, and
// StoreFill then writes it back as type 1.
int CFontPaintPage::KindOfFill(int type) {
    switch (type) {
    case 4:
        return kImage;
    case 0:
        return kTransparent;
    case 3:
        return kGradient;
    case 2:
        return kPattern;
    default:
        return kSolid;
    }
}

// The inverse of KindOfFill for the five kinds: kind 1 gives type 4, kind 2 gives type 0. A kind
// outside the table gives 0, the type without a background, so StoreFill stops at an unset kind
// before it asks.
int CFontPaintPage::FillOfKind(int kind) {
    constexpr int kTypes[5] = {1, 4, 0, 3, 2};
    return kind >= kSolid && kind <= kPattern ? kTypes[kind] : 0;
}

// The box's fill ---------------------------------------------------------------------------

void CFontPaintPage::LoadFill(const FillAttr& fill, CVxImageItem* picture) {
    m_kind = KindOfFill(fill.type);
    // The hatch serves as a combo index, so a stored value beyond either end becomes the nearest
    // valid one: -3 becomes 0.
    m_pattern = std::clamp(fill.pattern, 0, CFillModeComboBox::kHatchCount - 1);
    m_colour1.m_color = fill.colour1;
    m_colour2.m_color = fill.colour2;
    LoadChooserGradient(fill.gradient);
    // The gradient runs between the same two colours the buttons hold, so the chooser gets the
    // pair as well.
    m_chooser.m_startColour = fill.colour1;
    m_chooser.m_endColour = fill.colour2;
    HoldCopy(m_image, picture);
}

void CFontPaintPage::StoreFill(FillAttr& fill) const {
    // Kind -1 means that no fill was loaded or chosen yet; the caller's fill stays untouched.
    if (m_kind < 0) {
        return;
    }
    fill.type = FillOfKind(m_kind);
    // A box without a background takes no colour.
    if (fill.type == 0) {
        return;
    }
    if (m_colour1.m_color != kNoColour) {
        fill.colour1 = m_colour1.m_color;
    }
    // A plain colour or a picture leaves the second colour of the fill as it was.
    if (m_kind == kPattern || m_kind == kGradient) {
        if (m_colour2.m_color != kNoColour) {
            fill.colour2 = m_colour2.m_color;
        }
    }
    if (m_kind == kPattern && m_pattern >= 0) {
        fill.pattern = m_pattern;
    }
    if (m_kind == kGradient) {
        StoreChooserGradient(fill.gradient);
    }
}

// TRUE lets the page go. Without created controls, or while another page is shown, there is
// nothing to check. The controls are read first so that the test sees the kind chosen now.
BOOL CFontPaintPage::ValidatePicture() {
    if (!m_created || !m_shown) {
        return TRUE;
    }
    TakeFillControls();
    if (m_kind == kImage && m_image == nullptr) {
        AfxMessageBox(SJ("塗り潰しに使うイラストの指定がありません。"), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// The chooser's texts can be empty or half typed, so each value is checked: the angle from 0 to
// 360, the centre from 0 to 100 both ways, a kind and inner number that are not negative, and both
// end colours set.
bool CFontPaintPage::GradientShown() const {
    const CGradientChooser& c = m_chooser;
    return m_kind == kGradient && TextWithin(c.m_strAngle, 0, 360) &&
           TextWithin(c.m_strCentreX, 0, 100) && TextWithin(c.m_strCentreY, 0, 100) &&
           c.m_nKind >= 0 && m_colour1.m_color != kNoColour && m_colour2.m_color != kNoColour &&
           c.m_nInner >= 0;
}

// Opening and leaving --------------------------------------------------------------------------

void CFontPaintPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
}

BOOL CFontPaintPage::OnInitDialog() {
    m_filling = 1;
    CPropertyPage::OnInitDialog();
    AttachFillControls(IDC_BOX_COLOUR1, IDC_BOX_COLOUR2, IDC_BOX_PATTERN_COMBO);
    AttachChooserAndPreview();
    if (const CFontSheet* sheet = Sheet();
        sheet != nullptr && sheet->GatherDeformation().mode == 1) {
        // An arched text has no box to fill.
        for (const int id : kRadios) {
            EnableControl(id, FALSE);
        }
        for (const int id :
             {IDC_PAINT_TRANSPARENCY, IDC_PAINT_TRANSPARENCY_MIN, IDC_PAINT_TRANSPARENCY_MAX}) {
            EnableControl(id, FALSE);
        }
    }
    // The style cell is matched by angle and centre, so there must be text in all three fields
    // before the search.
    if (!m_chooser.m_strAngle.IsEmpty() && !m_chooser.m_strCentreX.IsEmpty() &&
        !m_chooser.m_strCentreY.IsEmpty()) {
        m_chooser.MatchStyleCell();
    }
    m_filling = 0;
    m_created = 1;
    ShowKindControls();
    MatchSamples();
    SetRepeatSpin();
    TakeSheetFlags();
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_PAINT_TRANSPARENCY))) {
        // Transparency becomes a slider position by whole division: 55 gives 5, and 60 gives 5
        // too. Showing it leaves the field alone; 60 turns into a multiple of 11 once the slider
        // is moved.
        slider->SetRange(0, kMaxPosition);
        slider->SetPos(std::clamp(transparency / kLevelStep, 0, kMaxPosition));
    }
    EnablePictureButton(*this, IDC_BOX_PICTURE);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CFontPaintPage::OnSetActive() {
    // The sheet's flags come in before UpdateData(FALSE), which puts the fields into the check
    // boxes.
    TakeSheetFlags();
    if (m_created) {
        UpdateData(FALSE);
        InvalidatePreview();
    }
    return CFontFillPage::OnSetActive();
}

// FALSE keeps the sheet on this page, so a picture fill without a picture cannot be left behind.
BOOL CFontPaintPage::OnKillActive() {
    if (!ValidatePicture()) {
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

// The controls ---------------------------------------------------------------------------------

void CFontPaintPage::TakeFillControls() {
    TakeKindPatternColours(kRadios, m_kind, m_pattern);
}

void CFontPaintPage::ShowKindControls() {
    ShowKindRadios(kRadios, m_kind, m_pattern);
    ShowBoxColourControls(m_kind == kSolid, m_kind == kPattern, m_kind == kGradient);
    ShowControl(IDC_BOX_PICTURE, m_kind == kImage);
}

// Handlers -------------------------------------------------------------------------------------

void CFontPaintPage::OnKind(UINT /*id*/) {
    // The id is not needed: TakeFillControls reads the kind back from the radios.
    if (!m_created || m_filling) {
        return;
    }
    TakeFillControls();
    ShowKindControls();
    RedrawChooser();
    InvalidatePreview();
}

void CFontPaintPage::OnPicture() {
    PickFillPicture(m_image, TRUE, 0);
}

void CFontPaintPage::AfterStyleChosen() {
    // The swatches stay as they are; only the frames move to the chosen cell.
    m_chooser.m_bFramesOnly = TRUE;
}

void CFontPaintPage::OnSliderScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* bar) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_PAINT_TRANSPARENCY));
    // Scroll messages of other controls arrive here too, so the sender is compared with the slider
    // by address. Position 7 gives a transparency of 77.
    if (slider == nullptr || reinterpret_cast<CSliderCtrl*>(bar) != slider) {
        return;
    }
    transparency = slider->GetPos() * kLevelStep;
}
