/*
 * Turns the sheet's flagged shadow values into dialog state and back. Load has to run before the
 * dialog is created, because OnInitDialog fills the controls from the members; the handlers then
 * keep those members current, and Collect writes them out with a flag for what is decided. The
 * edit, slider and spin button of an offset are kept equal by SetOffset. While the controls are
 * being filled, m_created holds back the edit and check box handlers.
 */
#include "dialogs/FigShadowPage.h"

#include "dataparts/DataPartColours.h"
#include "dialogs/FigureSheet.h"
#include "platform/base/CRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FigureSheetTemplates.h"
#include "shapes/FigPropMerge.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFigShadowPage, CFigSheetPage)

BEGIN_MESSAGE_MAP(CFigShadowPage, CFigSheetPage)
ON_BN_CLICKED(IDC_FIG_SHADOW_ON, OnShadowOn)
ON_CONTROL_RANGE(EN_CHANGE, IDC_FIG_SHADOW_X, IDC_FIG_SHADOW_Y, OnOffsetChange)
ON_BN_CLICKED(IDC_FIG_SHADOW_LINK, OnLink)
ON_BN_CLICKED(IDC_FIG_SHADOW_COLOUR, OnColour)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

// Index 0 is X and 1 is Y in these three arrays and in offsetText, so 1 - axis gives the other
// axis.
constexpr int kEdits[2] = {IDC_FIG_SHADOW_X, IDC_FIG_SHADOW_Y};
constexpr int kSpins[2] = {IDC_FIG_SHADOW_X_SPIN, IDC_FIG_SHADOW_Y_SPIN};
constexpr int kSliders[2] = {IDC_FIG_SHADOW_X_SLIDER, IDC_FIG_SHADOW_Y_SLIDER};
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// Stored kinds and FillState number the fills differently: kind 2 is a hatch, while FillState 2 is
// a gradient. kKinds in Collect is the inverse table, so change both together. A kind not listed
// counts as a colour and goes back as 1.
int FillStateOfKind(int type) {
    switch (type) {
    case 0:
        return CFigShadowPage::kNone;
    case 2:
        return CFigShadowPage::kHatch;
    case 3:
        return CFigShadowPage::kGradient;
    default:
        return CFigShadowPage::kColour;
    }
}

} // namespace

// The comma expression registers the templates before the base class receives the template id.
CFigShadowPage::CFigShadowPage()
    : CFigSheetPage((RegisterFigureSheetTemplates(), IDD_FIG_SHADOW_PAGE)) {}

// A value whose flag is missing is not shown; the member gets its undecided mark instead (2, -1 or
// kNoColour), from which Collect later derives flag 0.
void CFigShadowPage::Load(const FigPropFlags& flags, const FigPropValues& values) {
    shadowOn = flags.Has(FigPropFlags::kShadowOn) ? (values.shadowOn != 0 ? 1 : 0) : 2;
    const bool offsets = flags.Has(FigPropFlags::kShadowOffsets);
    offsetsDecided = offsets;
    offsetText[0] = FormatString("%d", offsets ? values.shadowX : 10);
    offsetText[1] = FormatString("%d", offsets ? values.shadowY : 10);
    link = flags.Has(FigPropFlags::kShadowLink) ? (values.link != 0 ? 1 : 0) : -1;
    blur = flags.Has(FigPropFlags::kShadowBlur) ? std::clamp(values.blur, 0, 40) : -1;
    fill = values.shadowFill;
    // Kept for Collect, which hands a carried gradient or hatch back under the same flags.
    for (int i = 0; i < FigPropFlags::kFillEntries; ++i) {
        fillFlags[i] = flags.entry[FigPropFlags::kShadowFill + i];
    }
    fillState = fillFlags[FigPropFlags::kFillKind] ? FillStateOfKind(fill.type) : kUnchanged;
    colour = fillFlags[FigPropFlags::kFillColour] ? fill.colour1 : kNoColour;
}

// Undecided members are copied too, for example shadowOn 2 or blur -1, so a reader must check the
// entry before using the value.
void CFigShadowPage::Collect(FigPropFlags& flags, FigPropValues& values) const {
    auto& e = flags.entry;
    const int base = FigPropFlags::kShadowFill;
    // Cleared first because the code below sets only the fill entries that apply, and may return
    // early.
    for (int i = 0; i < FigPropFlags::kFillEntries; ++i) {
        e[base + i] = 0;
    }
    e[FigPropFlags::kShadowOn] = shadowOn != 2 ? 1 : 0;
    values.shadowOn = shadowOn;
    // Both axes share one entry, so a single empty text leaves both offsets unwritten.
    const bool offsets = offsetsDecided && !offsetText[0].IsEmpty() && !offsetText[1].IsEmpty();
    e[FigPropFlags::kShadowOffsets] = offsets ? 1 : 0;
    values.shadowX = std::clamp(crt::atoi(offsetText[0]), -kMaxOffset, kMaxOffset);
    values.shadowY = std::clamp(crt::atoi(offsetText[1]), -kMaxOffset, kMaxOffset);
    e[FigPropFlags::kShadowBlur] = blur >= 0 ? 1 : 0;
    values.blur = blur;
    e[FigPropFlags::kShadowLink] = link >= 0 ? 1 : 0;
    values.link = link;
    FillAttr& out = values.shadowFill;
    if (fillState != kUnchanged) {
        e[base + FigPropFlags::kFillKind] = 1;
        // Indexed by FillState: colour 0 gives kind 1, none 1 gives 0, gradient 2 gives 3, hatch 3
        // gives 2. kUnchanged is -1 and must not get here.
        static constexpr int kKinds[4] = {1, 0, 3, 2};
        out.type = kKinds[fillState];
    }
    if (fillState == kNone) {
        return;
    }
    // This also applies to an unchanged fill: a colour the parts agree on is written even when
    // their fill kinds differ.
    if (colour != kNoColour) {
        e[base + FigPropFlags::kFillColour] = 1;
        out.colour1 = colour;
    }
    if (fillState == kGradient || fillState == kHatch) {
        // A gradient or hatch handed over goes back with the values that were decided.
        for (const int i :
             {FigPropFlags::kFillHatch, FigPropFlags::kFillPattern, FigPropFlags::kFillGradientKind,
              FigPropFlags::kFillRotation, FigPropFlags::kFillOffsetX, FigPropFlags::kFillOffsetY,
              FigPropFlags::kFillStops}) {
            // The original flags are repeated rather than set to 1, so a detail that was undecided
            // stays undecided although its value is copied below.
            e[base + i] = fillFlags[i];
        }
        out.pattern = fill.pattern;
        out.colour2 = fill.colour2;
        out.gradient = fill.gradient;
    }
}

void CFigShadowPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FIG_SHADOW_ON, shadowOn);
    DDX_Text(pDX, IDC_FIG_SHADOW_X, offsetText[0]);
    DDX_Text(pDX, IDC_FIG_SHADOW_Y, offsetText[1]);
    // An unchecked box looks the same for "off" and "undecided". Link therefore stays -1 until the
    // box is checked, and only then can it become 0.
    if (pDX->m_bSaveAndValidate) {
        const int checked = static_cast<int>(IsDlgButtonChecked(IDC_FIG_SHADOW_LINK));
        if (link >= 0 || checked != 0) {
            link = checked;
        }
    } else {
        CheckDlgButton(IDC_FIG_SHADOW_LINK, link > 0 ? 1 : 0);
    }
}

BOOL CFigShadowPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_colourButton.SubclassDlgItem(IDC_FIG_SHADOW_COLOUR, this);
    m_colourButton.m_color = colour;
    for (int axis = 0; axis < 2; ++axis) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[axis]))) {
            spin->SetRange32(-kMaxOffset, kMaxOffset);
            spin->SetPos(crt::atoi(offsetText[axis]));
        }
        if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]))) {
            slider->SetRange(-kMaxOffset, kMaxOffset);
            slider->SetTicFreq(5);
            slider->SetPos(crt::atoi(offsetText[axis]));
        }
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_SHADOW_BLUR))) {
        slider->SetRange(0, kMaxBlurPosition);
        slider->SetTicFreq(1);
        slider->SetPageSize(1);
        // The slider counts steps of kBlurStep: blur 40 is position 10, and 22 shows as 5. The
        // member keeps 22 unless the slider is moved.
        slider->SetPos(blur < 0 ? 0 : blur / kBlurStep);
    }
    if (blur < 0) {
        for (const int id : {IDC_FIG_SHADOW_BLUR, IDC_FIG_SHADOW_BLUR_GROUP,
                             IDC_FIG_SHADOW_BLUR_WEAK, IDC_FIG_SHADOW_BLUR_STRONG}) {
            if (CWnd* w = GetDlgItem(id)) {
                w->EnableWindow(FALSE);
            }
        }
    }
    EnableShadowControls();
    UpdateData(FALSE);
    // Curves neither store nor draw a shadow: over curves alone there is nothing to edit.
    if (const CFigureSheet* sheet = Sheet(); sheet != nullptr && sheet->kinds == kKindCurve) {
        // Has to follow EnableShadowControls, which would enable these controls again. The test is
        // for equality, so curves mixed with other kinds leave the page usable.
        for (const int id :
             {IDC_FIG_SHADOW_ON, IDC_FIG_SHADOW_X, IDC_FIG_SHADOW_Y, IDC_FIG_SHADOW_X_SPIN,
              IDC_FIG_SHADOW_Y_SPIN, IDC_FIG_SHADOW_COLOUR, IDC_FIG_SHADOW_X_SLIDER,
              IDC_FIG_SHADOW_Y_SLIDER, IDC_FIG_SHADOW_LINK, IDC_FIG_SHADOW_BLUR}) {
            if (CWnd* w = GetDlgItem(id)) {
                w->EnableWindow(FALSE);
            }
        }
    }
    // Set last, so that text changes caused by the set-up above do not count as user input and
    // mark the offsets as decided.
    m_created = 1;
    return TRUE;
}

// Undecided (2) counts as on here. Blur also needs a known value, so an undecided blur stays
// disabled whatever the check box says.
void CFigShadowPage::EnableShadowControls() {
    const BOOL enable = shadowOn != 0;
    for (const int id : {IDC_FIG_SHADOW_X, IDC_FIG_SHADOW_Y, IDC_FIG_SHADOW_X_SPIN,
                         IDC_FIG_SHADOW_Y_SPIN, IDC_FIG_SHADOW_COLOUR, IDC_FIG_SHADOW_X_SLIDER,
                         IDC_FIG_SHADOW_Y_SLIDER, IDC_FIG_SHADOW_LINK}) {
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(enable);
        }
    }
    if (CWnd* w = GetDlgItem(IDC_FIG_SHADOW_BLUR)) {
        w->EnableWindow(enable && blur >= 0);
    }
}

void CFigShadowPage::OnShadowOn() {
    if (!m_created) {
        return;
    }
    // On becomes off, off on, and undecided off.
    shadowOn = shadowOn == 0 ? 1 : 0;
    CheckDlgButton(IDC_FIG_SHADOW_ON, shadowOn);
    EnableShadowControls();
    if (shadowOn == 0) {
        // Makes Collect write fill kind 0 and return before the colour and the carried gradient or
        // hatch.
        fillState = kNone;
    }
}

// Brings slider, spin button and member to the value. Pass text as false when the edit already
// holds it, so the user's typing is not replaced.
void CFigShadowPage::SetOffset(int axis, int value, bool text) {
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]))) {
        slider->SetPos(value);
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[axis]))) {
        spin->SetPos(value);
    }
    const CString t = FormatString("%d", value);
    // Stored before the edit is rewritten: SetDlgItemText raises EN_CHANGE, and OnOffsetChange
    // must then find the new value here and see no change.
    offsetText[axis] = t;
    if (m_created) {
        offsetsDecided = true;
    }
    if (text) {
        CString current;
        GetDlgItemText(kEdits[axis], current);
        if (current != t) {
            SetDlgItemText(kEdits[axis], t);
        }
    }
}

void CFigShadowPage::OnOffsetChange(UINT id) {
    if (!m_created) {
        return;
    }
    // Whatever is not X is taken as Y, so no other edit may have an id between the two in the
    // message map's range.
    const int axis = static_cast<int>(id) == IDC_FIG_SHADOW_X ? 0 : 1;
    CString text;
    GetDlgItemText(kEdits[axis], text);
    // An empty field or a lone minus sign is a number still being typed; converting it would move
    // the sliders to 0.
    if (text.IsEmpty() || text == "-") {
        return;
    }
    const int typed = crt::atoi(text);
    const int value = std::clamp(typed, -kMaxOffset, kMaxOffset);
    const bool changed = offsetText[axis] != FormatString("%d", value);
    // The edit is rewritten only if clamping changed the number: 80 becomes 50, while 20 is left
    // as typed.
    SetOffset(axis, value, value != typed);
    // Requiring a change ends the exchange between linked axes. Typing 20 in X writes 20 to Y; Y's
    // own notification finds "20" already stored and does not write back to X.
    if (changed && IsDlgButtonChecked(IDC_FIG_SHADOW_LINK) != 0) {
        SetOffset(1 - axis, value, true);
    }
}

// Linking makes X the master: Y takes its value at once, which also marks the offsets as decided.
void CFigShadowPage::OnLink() {
    link = static_cast<int>(IsDlgButtonChecked(IDC_FIG_SHADOW_LINK));
    if (link != 0) {
        SetOffset(1, crt::atoi(offsetText[0]), true);
    }
}

void CFigShadowPage::OnColour() {
    // From here on Collect writes a solid colour and drops the carried gradient or hatch entries.
    fillState = kColour;
    if (PickButtonColour(*this, m_colourButton)) {
        colour = m_colourButton.m_color;
    }
}

void CFigShadowPage::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CScrollBar* pScrollBar) {
    // The senders are sliders, not scroll bars, so the pointer is used only to compare addresses.
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    if (auto* blurSlider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIG_SHADOW_BLUR));
        blurSlider != nullptr && bar == blurSlider) {
        blur = std::clamp(blurSlider->GetPos(), 0, kMaxBlurPosition) * kBlurStep;
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSliders[axis]));
        if (slider == nullptr || bar != slider) {
            continue;
        }
        const int value = slider->GetPos();
        // A scroll message that leaves the position unchanged must not mark undecided offsets as
        // decided.
        if (FormatString("%d", value) != offsetText[axis]) {
            SetOffset(axis, value, true);
            if (IsDlgButtonChecked(IDC_FIG_SHADOW_LINK) != 0) {
                SetOffset(1 - axis, value, true);
            }
        }
    }
}
