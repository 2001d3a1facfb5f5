/*
 * Edits the shadow part of a decoration block: on or off, two offsets and a fill record.
 * RefreshFromRecord brings the record into the controls; in the other direction ApplyRadioToRecord
 * stores the switch, kind, hatch and colours, while the offset handlers store the distances
 * themselves. The gradient chooser reads and writes the same record through two callbacks set up
 * in ChooserSettings. m_filling is a counter that is raised while code fills controls, so that the
 * handlers ignore the messages this causes. Most changes end by invalidating the preview.
 */
#include "dialogs/FontShadowPage.h"

#include "controls/FillPicturePicker.h"
#include "dialogs/FontSheet.h"
#include "dialogs/TextFillGradient.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CFontShadowPage, CFontRecordFillPage)

BEGIN_MESSAGE_MAP(CFontShadowPage, CFontRecordFillPage)
ON_BN_CLICKED(IDC_SHADOW_ON, OnShadowOn)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FILL_SOLID, IDC_FILL_PATTERN, OnKind)
ON_EN_CHANGE(IDC_SHADOW_X, OnOffsetXChange)
ON_EN_CHANGE(IDC_SHADOW_Y, OnOffsetYChange)
END_MESSAGE_MAP()

namespace {

// These three tables share one index, the axis: 0 is X and 1 is Y, as in Offset().
constexpr int kSliders[2] = {IDC_SHADOW_X_SLIDER, IDC_SHADOW_Y_SLIDER};
constexpr int kEdits[2] = {IDC_SHADOW_X, IDC_SHADOW_Y};
constexpr int kSpins[2] = {IDC_SHADOW_X_SPIN, IDC_SHADOW_Y_SPIN};
// Fill types in the order of the radios: kind 1 is type 4, kind 3 is type 2. KindOfType goes the
// other way.
constexpr int kFillTypes[4] = {1, 4, 3, 2};

// The low 16 bits hold the type, so 0x10003 still counts as a gradient. Unknown types show as a
// plain colour.
int KindOfType(int type) {
    switch (type & 0xFFFF) {
    case 4:
        return CFontShadowPage::kImage;
    case 3:
        return CFontShadowPage::kGradient;
    case 2:
        return CFontShadowPage::kPattern;
    default:
        return CFontShadowPage::kSolid;
    }
}

} // namespace

// The callbacks keep the page's address and look at the record when they are called. That lets the
// constructor pass this before the page is complete, but the page must outlive the chooser's use
// of them.
GradientChooserSettings CFontShadowPage::ChooserSettings(CFontShadowPage* page) {
    GradientChooserSettings settings;
    settings.gridMargin = 10;
    settings.readSettings = [page](GradientAttr& out) { out = page->GetShadowGradient(); };
    settings.applySettings = [page](const GradientAttr& gradient, BOOL takeRepeat) {
        // The gradient has to reach the record first, because the buttons are then loaded from the
        // record, as type 3, and their colours go into its two colour fields.
        page->SetShadowGradient(gradient, takeRepeat);
        // A sample's or the dialog's end colours go on both buttons and both record colours.
        page->LoadButtonsFromRecord(3);
        page->shadow.shadowFill.colour1 = page->m_colour1.m_color;
        page->shadow.shadowFill.colour2 = page->m_colour2.m_color;
    };
    return settings;
}

CFontShadowPage::CFontShadowPage()
    : CFontRecordFillPage(IDD_FONT_SHADOW_PAGE, ChooserSettings(this), -1) {}

void CFontShadowPage::CopyShadow(const TextDecorationBlock& from, TextDecorationBlock& to) {
    to.shadowOn = from.shadowOn;
    to.shadowOffsetX = from.shadowOffsetX;
    to.shadowOffsetY = from.shadowOffsetY;
    // Assigning the whole fill would overwrite the target's picture item too, so it is saved
    // before and put back after.
    const std::uint32_t item = to.shadowFill.imageItem;
    to.shadowFill = from.shadowFill;
    to.shadowFill.imageItem = item;
}

// Returns a reference, so callers can also assign through it and change the record.
std::int16_t& CFontShadowPage::Offset(int axis) {
    return axis == 0 ? shadow.shadowOffsetX : shadow.shadowOffsetY;
}

// The record ----------------------------------------------------------------------------------

GradientAttr CFontShadowPage::GetShadowGradient() const {
    return FillRecordGradient(shadow.shadowFill);
}

void CFontShadowPage::SetShadowGradient(const GradientAttr& gradient, BOOL takeRepeat) {
    SetFillRecordGradient(shadow.shadowFill, gradient, takeRepeat != 0);
    SyncChooser();
}

// Despite the name, the kind is taken from m_kind and not from the radios; OnKind and
// RefreshFromRecord keep it up to date. The check box is read once the controls exist, and until
// then m_on stands as it is.
void CFontShadowPage::ApplyRadioToRecord() {
    if (m_created) {
        m_on = IsDlgButtonChecked(IDC_SHADOW_ON) != 0 ? 1 : 0;
    }
    shadow.shadowOn = static_cast<std::int16_t>(m_on);
    TextFillRecord& fill = shadow.shadowFill;
    // The type goes in before StorePatternAndButtons, which stores the colours according to it. A
    // kind of -1 leaves the type alone.
    if (m_kind >= kSolid && m_kind <= kPattern) {
        fill.type = kFillTypes[m_kind];
    }
    StorePatternAndButtons();
    if (m_kind == kGradient) {
        SyncChooser();
    }
}

// Opening --------------------------------------------------------------------------------------

void CFontShadowPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SHADOW_ON, m_on);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
}

BOOL CFontShadowPage::OnInitDialog() {
    m_filling = 1;
    CPropertyPage::OnInitDialog();
    AttachFillControls(IDC_FILL_COLOUR1, IDC_FILL_COLOUR2, IDC_FILL_PATTERN_COMBO);
    for (int axis = 0; axis < 2; ++axis) {
        if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]))) {
            slider->SetRange(-kMaxOffset, kMaxOffset);
        }
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[axis]))) {
            spin->SetRange32(-kMaxOffset, kMaxOffset);
        }
    }
    AttachChooserAndPreview();
    AttachPictureArea(IDC_FILL_PICTURE_AREA);
    EnablePictureButton(*this, IDC_FILL_PICTURE);
    m_filling = 0;
    // RefreshFromRecord returns at once unless this is set, so it must come before the call.
    m_created = 1;
    RefreshFromRecord();
    return TRUE;
}

void CFontShadowPage::RefreshFromRecord() {
    if (!m_created) {
        return;
    }
    // Counted up and not set to 1, because ShowOffset raises and lowers the counter again inside
    // this stretch; a plain flag would be cleared too early.
    ++m_filling;
    m_on = shadow.shadowOn != 0 ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        // The clamped offset goes back into the record as well, so slider, edit and record agree
        // even when the block held a larger value.
        Offset(axis) =
            static_cast<std::int16_t>(std::clamp<int>(Offset(axis), -kMaxOffset, kMaxOffset));
        ShowOffset(axis, Offset(axis));
    }
    TextFillRecord& fill = shadow.shadowFill;
    m_kind = KindOfType(fill.type);
    // Works because the four radio ids follow each other in the order of the kinds; OnKind relies
    // on the same order.
    CheckRadioButton(IDC_FILL_SOLID, IDC_FILL_PATTERN, IDC_FILL_SOLID + m_kind);
    m_patternCombo.SetCurSel(BoundedHatch(fill));
    LoadButtonsFromRecord(fill.type & 0xFFFF);
    SyncChooser();
    // The old cell is dropped before the search, so it cannot stay marked when the new gradient
    // matches none.
    m_chooser.m_nSelRow = -1;
    m_chooser.m_nSelColumn = -1;
    m_chooser.MatchStyleCell();
    MatchSamples();
    SetRepeatSpin();
    TakeSheetFlags();
    UpdateData(FALSE);
    --m_filling;
    UpdateControls();
    RedrawChooser();
    InvalidateGrid();
    InvalidatePicture();
    InvalidatePreview();
}

// Shows a value without storing it; callers set Offset() themselves. Changing the text makes the
// edit send EN_CHANGE, which TakeOffsetText ignores while m_filling is raised.
void CFontShadowPage::ShowOffset(int axis, int value) {
    ++m_filling;
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]))) {
        slider->SetPos(value);
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[axis]))) {
        spin->SetPos(value);
    }
    SetDlgItemText(kEdits[axis], FormatString("%d", value));
    --m_filling;
}

BOOL CFontShadowPage::OnSetActive() {
    TakeSheetFlags();
    if (CFontSheet* sheet = Sheet()) {
        sheet->TextPage().caretRequest = 1;
    }
    if (m_created) {
        UpdateData(FALSE);
        UpdateControls();
        InvalidatePreview();
    }
    return CFontFillPage::OnSetActive();
}

BOOL CFontShadowPage::OnKillActive() {
    // Validate comes first and may keep the sheet on this page; the flags go to the sheet once
    // leaving is settled.
    if (!Validate() || !CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    GiveSheetFlags();
    return TRUE;
}

// A shadow that is off needs neither offset nor picture. TRUE lets the page go.
BOOL CFontShadowPage::Validate() {
    if (!m_created || !m_shown) {
        return TRUE;
    }
    if (m_on == 0) {
        return TRUE;
    }
    if (shadow.shadowOffsetX == 0 && shadow.shadowOffsetY == 0) {
        // A shadow under the letters shows nothing: it goes without a word.
        m_on = 0;
        shadow.shadowOn = 0;
        // Setting the check from code sends no click, so OnShadowOn does not run; member, record
        // and controls are brought into line here by hand.
        CheckDlgButton(IDC_SHADOW_ON, 0);
        UpdateControls();
        return TRUE;
    }
    if (m_kind == kImage && m_image == nullptr) {
        AfxMessageBox(SJ("イラストを指定して下さい"), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Without a shadow the offset controls stay visible but disabled, while the fill controls are
// hidden. With it on, the kind picks the set: a pattern shows both colours and the combo, a
// gradient shows the chooser in place of the colour buttons.
void CFontShadowPage::UpdateControls() {
    if (!m_created) {
        return;
    }
    const BOOL on = m_on != 0;
    for (int axis = 0; axis < 2; ++axis) {
        EnableControl(kSliders[axis], on);
        EnableControl(kEdits[axis], on);
        EnableControl(kSpins[axis], on);
    }
    const bool pattern = m_kind == kPattern;
    const bool gradient = m_kind == kGradient;
    SetControlText(IDC_FILL_COLOUR1_LABEL, pattern    ? SJ("面色(&C)")
                                           : gradient ? SJ("開始色(&C)")
                                                      : SJ("影の色(&C)"));
    SetControlText(IDC_FILL_COLOUR2_LABEL, pattern ? SJ("パターン色(&P)") : SJ("終了色(&P)　　　"));
    for (const int id :
         {IDC_SHADOW_GROUP, IDC_FILL_SOLID, IDC_FILL_IMAGE, IDC_FILL_GRADIENT, IDC_FILL_PATTERN}) {
        ShowControl(id, on);
    }
    const bool colour1 = on && (m_kind == kSolid || pattern);
    ShowControl(IDC_FILL_COLOUR1_LABEL, colour1);
    ShowControl(IDC_FILL_COLOUR1, colour1);
    for (const int id : {IDC_FILL_COLOUR2_LABEL, IDC_FILL_COLOUR2, IDC_FILL_PATTERN_LABEL,
                         IDC_FILL_PATTERN_COMBO}) {
        ShowControl(id, on && pattern);
    }
    ShowChooser(on && gradient);
    ShowControl(IDC_FILL_PICTURE_AREA, on && m_kind == kImage);
    ShowControl(IDC_FILL_PICTURE, on && m_kind == kImage);
}

// Handlers -------------------------------------------------------------------------------------

void CFontShadowPage::OnShadowOn() {
    if (!m_created || m_filling) {
        return;
    }
    ApplyRadioToRecord();
    UpdateControls();
    // A shadow switched on at 0, 0 would lie hidden under the letters, and Validate would switch
    // it off again, so both axes get a first distance. With one axis set, such as 0 and 5, both
    // stay as they are.
    if (m_on != 0 && shadow.shadowOffsetX == 0 && shadow.shadowOffsetY == 0) {
        for (int axis = 0; axis < 2; ++axis) {
            Offset(axis) = kFirstOffset;
            ShowOffset(axis, kFirstOffset);
        }
    }
    InvalidateGrid();
    InvalidatePicture();
    InvalidatePreview();
}

void CFontShadowPage::OnKind(UINT id) {
    if (!m_created || m_filling) {
        return;
    }
    m_kind = static_cast<int>(id) - IDC_FILL_SOLID;
    if (m_kind != kImage) {
        // The buttons take the colours of the new kind before ApplyRadioToRecord stores them back
        // under that kind's type. The other way round, the colours of the previous kind would be
        // written over them.
        LoadButtonsFromRecord(kFillTypes[m_kind]);
    }
    ApplyRadioToRecord();
    UpdateControls();
    if (m_kind == kGradient) {
        m_chooser.MatchStyleCell();
        MatchSamples();
        RedrawChooser();
    }
    if (m_kind == kImage) {
        InvalidatePicture();
        // Without a picture there is nothing new to show, so the preview keeps its last state
        // until one is chosen.
        if (m_image == nullptr) {
            return;
        }
    }
    InvalidatePreview();
}

// Runs at each keystroke and leaves the edit's text alone, so half typed input such as "-" is not
// disturbed. strtol stops at the first character that is no digit: "12a" counts as 12. The range
// test comes before the value is narrowed to 16 bits.
void CFontShadowPage::TakeOffsetText(int axis) {
    if (!m_created || m_filling || !IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(kEdits[axis], text);
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // What is no number or lies beyond the slider leaves slider and record as they are.
    if (text.IsEmpty() || end == text.c_str() || value < -kMaxOffset || value > kMaxOffset) {
        return;
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]))) {
        slider->SetPos(static_cast<int>(value));
    }
    // The same value typed another way, such as "05" for 5, needs no new preview.
    if (Offset(axis) != value) {
        Offset(axis) = static_cast<std::int16_t>(value);
        InvalidatePreview();
    }
}

void CFontShadowPage::OnOffsetXChange() {
    TakeOffsetText(0);
}

void CFontShadowPage::OnOffsetYChange() {
    TakeOffsetText(1);
}

void CFontShadowPage::OnSliderScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* bar) {
    for (int axis = 0; axis < 2; ++axis) {
        auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]));
        if (slider == nullptr || reinterpret_cast<CSliderCtrl*>(bar) != slider) {
            continue;
        }
        const int position = slider->GetPos();
        CString text;
        GetDlgItemText(kEdits[axis], text);
        // Scroll messages can come without a change of position; when the edit already shows it,
        // nothing is stored or redrawn.
        if (text == FormatString("%d", position)) {
            return;
        }
        ShowOffset(axis, position);
        Offset(axis) = static_cast<std::int16_t>(position);
        InvalidatePreview();
        return;
    }
}

void CFontShadowPage::TakeFillControls() {
    ApplyRadioToRecord();
}

void CFontShadowPage::AfterStyleChosen() {
    // Starts from the record's gradient and lets the chooser write its settings over it, so a
    // field the chooser does not set keeps the record's value.
    GradientAttr gradient = GetShadowGradient();
    m_chooser.GetFillSettings(gradient);
    SetFillRecordGradient(shadow.shadowFill, gradient, false);
    // The samples take the chosen style from the record.
    RedrawChooser();
}

void CFontShadowPage::PaintPicture(CDC& dc) {
    // The area is painted just while the shadow is on and filled with a picture, the same
    // condition under which UpdateControls shows it.
    if (m_on != 0 && m_kind == kImage) {
        DrawPictureArea(dc, GetDlgItemRect(IDC_FILL_PICTURE_AREA), m_image);
    }
}
