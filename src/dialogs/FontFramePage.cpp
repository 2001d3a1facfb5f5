/*
 * Edits how a decorative frame is recoloured, working on the page's own copy of the frame part.
 * Values travel in a loop: ReadFromFrame fills the kind, hatch, colour buttons and chooser from
 * the copy, a click takes the controls back into those members, and WriteToFrame stores them
 * before a preview is drawn and when the tab is left. The kind decides which controls show and
 * which fields are written. The click handlers for the kinds ignore notifications until the dialog
 * is set up and while the page fills its own controls.
 */
#include "dialogs/FontFramePage.h"

#include "controls/FillPicturePicker.h"
#include "dialogs/FontSheet.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"

#include <algorithm>

// The gradient radio has a handler of its own because it may have to start a stop list first; the
// other five kinds need no such step and share OnKind.
IMPLEMENT_DYNAMIC(CFontFramePage, CFontFillPage)

BEGIN_MESSAGE_MAP(CFontFramePage, CFontFillPage)
ON_BN_CLICKED(IDC_FRAME_CHOOSE, OnChooseFrame)
ON_BN_CLICKED(IDC_FRAME_NONE, OnNoFrame)
ON_BN_CLICKED(IDC_FILL_ORIGINAL, OnKind)
ON_BN_CLICKED(IDC_FILL_SOLID, OnKind)
ON_BN_CLICKED(IDC_FILL_GRADIENT, OnGradientKind)
ON_BN_CLICKED(IDC_FILL_IMAGE, OnKind)
ON_BN_CLICKED(IDC_FILL_TRANSPARENT, OnKind)
ON_BN_CLICKED(IDC_FILL_PATTERN, OnKind)
END_MESSAGE_MAP()

namespace {

// The radios in the order of the kinds.
constexpr int kRadios[6] = {IDC_FILL_ORIGINAL, IDC_FILL_SOLID,       IDC_FILL_GRADIENT,
                            IDC_FILL_IMAGE,    IDC_FILL_TRANSPARENT, IDC_FILL_PATTERN};
// While this bit is clear the fill type is ignored and the frame keeps its own colours.
constexpr std::uint16_t kRecolour = 0x1;
// A button holding this value has no colour to give, so WriteToFrame leaves the stored one alone.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// The base constructor needs finished settings, so they are built here, where the initialiser list
// can call for them.
GradientChooserSettings FrameChooser() {
    GradientChooserSettings settings;
    settings.gridMargin = 4;
    settings.innerStops = GradientChooserSettings::kInnerCountNotZero;
    return settings;
}

} // namespace

// The chooser points at the page's own buttons, which live as long as it does.
CFontFramePage::CFontFramePage() : CFontFillPage(IDD_FONT_FRAME_PAGE, FrameChooser()) {
    m_chooser.m_pStartButton = &m_colour1;
    m_chooser.m_pEndButton = &m_colour2;
}

// The flag is tested before the type: flags 0 with type 3 is kOriginal, flags 1 with type 3 is
// kGradient. A type not listed, 1 among them, counts as one colour.
int CFontFramePage::KindOfFrame(std::uint16_t flags, int type) {
    if ((flags & kRecolour) == 0) {
        return kOriginal;
    }
    switch (type) {
    case 0:
        return kTransparent;
    case 2:
        return kPattern;
    case 3:
        return kGradient;
    case 4:
        return kImage;
    default:
        return kSolid;
    }
}

// kOriginal and kTransparent both give type 0, so the type alone can't tell them apart; the
// recolour flag does. A kind outside the enum also gives 0.
int CFontFramePage::FillOfKind(int kind) {
    constexpr int kTypes[6] = {0, 1, 3, 4, 0, 2};
    return kind >= kOriginal && kind <= kPattern ? kTypes[kind] : 0;
}

// Null, or a part of another class, leaves the page without a frame. The controls don't follow
// until ReadFromFrame and UpdateControls run.
void CFontFramePage::SetFrame(const CVxParts* frame) {
    const auto* source = dynamic_cast<const CVxImageFrameParts*>(frame);
    m_frame.reset(source != nullptr ? static_cast<CVxImageFrameParts*>(source->Clone(0)) : nullptr);
}

// The frame and the controls ------------------------------------------------------------------

void CFontFramePage::ReadFromFrame() {
    if (m_frame == nullptr) {
        return;
    }
    const ImageFillBlock& block = m_frame->m_fillBlock;
    const FillAttr& fill = block.fill;
    m_kind = KindOfFrame(block.flags, fill.type);
    // A stored hatch outside the combo's items is pulled to the nearest one, so -1 becomes 0.
    m_pattern = std::clamp(fill.pattern, 0, CFillModeComboBox::kHatchCount - 1);
    m_colour1.m_color = fill.colour1;
    m_colour2.m_color = fill.colour2;
    LoadChooserGradient(fill.gradient);
    // LoadChooserGradient leaves the end colours alone, so they come from the buttons just filled.
    m_chooser.m_startColour = m_colour1.m_color;
    m_chooser.m_endColour = m_colour2.m_color;
}

void CFontFramePage::TakeFillControls() {
    TakeKindPatternColours(kRadios, m_kind, m_pattern);
}

void CFontFramePage::WriteToFrame() {
    // The controls are taken even without a frame, so the members stay current.
    TakeFillControls();
    if (m_frame == nullptr) {
        return;
    }
    ImageFillBlock& block = m_frame->m_fillBlock;
    FillAttr& fill = block.fill;
    // Only the recolour bit changes; the block's other flags are kept.
    block.flags = m_kind == kOriginal ? static_cast<std::uint16_t>(block.flags & ~kRecolour)
                                      : static_cast<std::uint16_t>(block.flags | kRecolour);
    fill.type = FillOfKind(m_kind);
    // These kinds use no colour, hatch or gradient, so the stored ones stay for a later change of
    // kind.
    if (m_kind == kOriginal || m_kind == kTransparent) {
        return;
    }
    if (m_colour1.m_color != kNoColour) {
        fill.colour1 = m_colour1.m_color;
    }
    if (m_colour2.m_color != kNoColour) {
        fill.colour2 = m_colour2.m_color;
    }
    if (m_pattern >= 0) {
        fill.pattern = m_pattern;
    }
    // Any other kind leaves the stored gradient as it was.
    if (m_kind != kGradient) {
        return;
    }
    StoreChooserGradient(fill.gradient);
}

void CFontFramePage::UpdateControls() {
    if (!m_created) {
        return;
    }
    const BOOL present = m_frame != nullptr;
    // Without a frame there is nothing to recolour: every kind waits for one.
    for (const int id : {IDC_FILL_ORIGINAL, IDC_FILL_SOLID, IDC_FILL_GRADIENT, IDC_FILL_TRANSPARENT,
                         IDC_FILL_PATTERN, IDC_FRAME_NONE}) {
        EnableControl(id, present);
    }
    EnablePictureButton(*this, IDC_FRAME_CHOOSE);
    // The page chooses no picture of its own: a frame is recoloured with a picture only when
    // it holds one (from the frame's settings), so that no file promises a picture it lacks.
    EnableControl(IDC_FILL_IMAGE,
                  present && (m_frame->GetFillImage() != nullptr || m_kind == kImage));
    // The kind may have come from the frame and not from a click, so the radios are set from
    // m_kind each time.
    ShowKindRadios(kRadios, m_kind, m_pattern);
    ShowBoxColourControls(m_kind == kSolid, m_kind == kPattern, m_kind == kGradient);
}

// Opening and leaving --------------------------------------------------------------------------

void CFontFramePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
}

BOOL CFontFramePage::OnInitDialog() {
    m_filling = 1;
    CPropertyPage::OnInitDialog();
    AttachFillControls(IDC_BOX_COLOUR1, IDC_BOX_COLOUR2, IDC_BOX_PATTERN_COMBO);
    ReadFromFrame();
    AttachChooserAndPreview();
    // No style cell counts as chosen until the stored values match one. An angle or centre that
    // was stored negative leaves its text empty, and then no match is tried.
    m_chooser.m_nSelRow = -1;
    m_chooser.m_nSelColumn = -1;
    m_chooser.m_nGridOffset = 0;
    if (!m_chooser.m_strAngle.IsEmpty() && !m_chooser.m_strCentreX.IsEmpty() &&
        !m_chooser.m_strCentreY.IsEmpty()) {
        m_chooser.MatchStyleCell();
    }
    m_filling = 0;
    // Must be set before UpdateControls, which does nothing while it is 0.
    m_created = 1;
    UpdateControls();
    MatchSamples();
    SetRepeatSpin();
    TakeSheetFlags();
    UpdateData(FALSE);
    // An arched text takes no frame; the kinds that recolour come back with the next update.
    if (const CFontSheet* sheet = Sheet();
        sheet != nullptr && sheet->GatherDeformation().mode == 1) {
        for (const int id :
             {IDC_FRAME_CHOOSE, IDC_FILL_ORIGINAL, IDC_FILL_SOLID, IDC_FILL_GRADIENT}) {
            EnableControl(id, FALSE);
        }
    }
    return TRUE;
}

BOOL CFontFramePage::OnSetActive() {
    TakeSheetFlags();
    if (m_created) {
        UpdateData(FALSE);
        InvalidatePreview();
    }
    return CFontFillPage::OnSetActive();
}

BOOL CFontFramePage::OnKillActive() {
    // Stored before the base class is asked, so the frame is current whatever it answers.
    WriteToFrame();
    return CPropertyPage::OnKillActive();
}

// Handlers -------------------------------------------------------------------------------------

void CFontFramePage::FrameChanged() {
    // After a removal this returns early and the last kind stays in m_kind, shown by a disabled
    // radio; after a choice the new frame's own kind replaces it.
    ReadFromFrame();
    UpdateControls();
    m_chooser.MatchStyleCell();
    RedrawChooser();
    SetRepeatSpin();
    if (CFontSheet* sheet = Sheet()) {
        sheet->ClearPreviewCache();
    }
    InvalidatePreview();
}

void CFontFramePage::OnChooseFrame() {
    IFillPicturePicker* picker = GetFillPicturePicker();
    // The picker gets the owning pointer itself, so it can fill or replace the frame. A false
    // result skips the refresh.
    if (picker == nullptr || !picker->EditFrameDetails(m_frame)) {
        return;
    }
    FrameChanged();
}

void CFontFramePage::OnNoFrame() {
    if (m_frame == nullptr) {
        return;
    }
    m_frame.reset();
    FrameChanged();
}

void CFontFramePage::OnKind() {
    if (!m_created || m_filling) {
        return;
    }
    // The radios must be read before UpdateControls, which checks the radio of m_kind and would
    // otherwise undo the click. The frame itself is written later, by BeforePreview.
    TakeFillControls();
    UpdateControls();
    RedrawChooser();
    InvalidatePreview();
}

void CFontFramePage::OnGradientKind() {
    if (!m_created || m_filling) {
        return;
    }
    TakeFillControls();
    // A frame that never had a gradient becomes one from the first colour to the second.
    if (m_chooser.m_nInner < 0 && m_colour1.m_color != kNoColour &&
        m_colour2.m_color != kNoColour) {
        // Zero inner stops means just the two ends, while a negative count means no stop list and
        // would leave the stored one unchanged when the frame is written.
        m_chooser.m_nInner = 0;
    }
    UpdateControls();
    RedrawChooser();
    InvalidatePreview();
}
