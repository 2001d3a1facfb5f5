/*
 * Edits the box around a text: corner radii, border style, colour and width, and the margin.
 * LoadBox turns the record into millimetre texts, the dialog edits those texts, and StoreBox
 * converts back only what was changed. Each length is shown by an edit, a spinner and a slider;
 * the edit is the authority, and spinner steps and slider moves write its text and let its change
 * handler update the rest. Spinners and sliders count in 0.1 mm. LoadBox has to run before the
 * dialog opens, because the control ranges come from the half sizes, and m_created keeps the edit
 * handlers quiet while controls are filled.
 */
#include "dialogs/FontLinePage.h"

#include "dataparts/DataPartColours.h"
#include "dialogs/FontSheet.h"
#include "dialogs/TextSettingsRecord.h"
#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontLinePageTemplate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

IMPLEMENT_DYNAMIC(CFontLinePage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontLinePage, CFontSheetPage)
ON_EN_CHANGE(IDC_LINE_RADIUS_X, OnRadiusChange)
ON_EN_CHANGE(IDC_LINE_RADIUS_Y, OnRadiusChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_LINE_RADIUS_X_SPIN, OnRadiusSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_LINE_RADIUS_Y_SPIN, OnRadiusSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_LINE_WIDTH_SPIN, OnLengthSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_LINE_MARGIN_SPIN, OnLengthSpin)
ON_EN_CHANGE(IDC_LINE_WIDTH, OnWidthChange)
ON_EN_CHANGE(IDC_LINE_MARGIN, OnMarginChange)
ON_CBN_SELCHANGE(IDC_LINE_STYLE, OnStyleChange)
ON_BN_CLICKED(IDC_LINE_COLOUR, OnColour)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// These three tables are indexed by axis, 0 for X and 1 for Y, in step with radiusText and
// halfSize.
constexpr int kRadiusEdits[2] = {IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_Y};
constexpr int kRadiusSpins[2] = {IDC_LINE_RADIUS_X_SPIN, IDC_LINE_RADIUS_Y_SPIN};
constexpr int kRadiusSliders[2] = {IDC_LINE_RADIUS_X_SLIDER, IDC_LINE_RADIUS_Y_SLIDER};
// Where a radius spinner starts; the page sets it from the text at every step.
constexpr int kRadiusSpinStart = 500;
// In 0.1 mm, so one tick every 5 mm.
constexpr int kLengthTick = 50;

// Millimetres typed, as a number of 0.1 mm; what is no finite number counts as 0.
double TypedTenths(const CString& text) {
    // A typed 2.5 gives 25.0. The fraction is kept here, and callers choose to round, truncate or
    // store it.
    const double value = crt::atof(text) * 10.0;
    return std::isfinite(value) ? value : 0.0;
}

// Used for control positions: 1.28 becomes 13 here, while the truncation in TakeLength makes it
// 12.
int RoundedTenths(const CString& text) {
    return RoundHalfAway(TypedTenths(text));
}

CString MillimetreText(int tenths) {
    return FormatString("%.1f", tenths / 10.0);
}

// Ids without a control are skipped.
void EnableAll(CWnd* page, std::initializer_list<int> ids, bool enable) {
    for (const int id : ids) {
        if (CWnd* w = page->GetDlgItem(id)) {
            w->EnableWindow(enable);
        }
    }
}

} // namespace

CFontLinePage::CFontLinePage()
    : CFontSheetPage((RegisterFontLinePageTemplate(), IDD_FONT_LINE_PAGE)) {}

CSliderCtrl* CFontLinePage::Slider(int id) const {
    return dynamic_cast<CSliderCtrl*>(GetDlgItem(id));
}

// The record's box -----------------------------------------------------------------------------

void CFontLinePage::LoadBox(const TextSettingsRecord& record) {
    // Half sizes are in 0.1 mm and corner radii in percent of them: 50 percent of a half width of
    // 200 is 50 * 200 / 1000 = 10.0 mm.
    halfSize[0] = record.halfWidth;
    halfSize[1] = record.halfHeight;
    for (int axis = 0; axis < 2; ++axis) {
        radiusText[axis] =
            FormatString("%.1f", record.cornerRadius[axis] * halfSize[axis] / 1000.0);
    }
    styleIndex = record.border.style;
    colour = record.border.colour;
    widthText = FormatString("%.1f", record.border.width / 10.0);
    marginText = FormatString("%.1f", record.margin[0] / 10.0);
    // The texts as loaded are kept so that StoreBox can tell an edited field from an untouched
    // one.
    m_loadedRadius[0] = radiusText[0];
    m_loadedRadius[1] = radiusText[1];
    m_loadedWidth = widthText;
    m_loadedMargin = marginText;
}

void CFontLinePage::StoreBox(TextSettingsRecord& record) const {
    for (int axis = 0; axis < 2; ++axis) {
        // The text has one decimal only, so writing back an untouched field would round the
        // record's finer value.
        if (radiusText[axis] == m_loadedRadius[axis]) {
            continue;
        }
        // Reverses the conversion in LoadBox: 5.0 mm is 50 tenths, and over a half size of 200
        // that is 25 percent. A radius beyond the half size is held at 100, and an empty box gives
        // 0 instead of a division by zero.
        const double half = halfSize[axis];
        record.cornerRadius[axis] =
            half == 0.0 ? 0.0
                        : std::clamp(TypedTenths(radiusText[axis]) / half * 100.0, 0.0, 100.0);
    }
    // A style the list does not offer (an unknown one read from a file) stays as it was.
    if (styleIndex >= 0 && styleIndex < CPenStyleComboBox::kStyleCount) {
        record.border.style = styleIndex;
    }
    record.border.colour = colour;
    // Typed lengths are held to what the spinners and sliders offer, so no text can give a
    // negative or a huge line or margin.
    if (widthText != m_loadedWidth) {
        record.border.width = std::clamp(TypedTenths(widthText), 0.0, double(kMaxLength));
    }
    if (marginText != m_loadedMargin) {
        // One field stands for both margins, so an edit makes them equal; untouched, each keeps
        // its own value even if they differ.
        record.margin[0] = record.margin[1] =
            std::clamp(TypedTenths(marginText), 0.0, double(kMaxLength));
    }
}

// Opening --------------------------------------------------------------------------------------

void CFontLinePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LINE_RADIUS_X, radiusText[0]);
    DDX_Text(pDX, IDC_LINE_RADIUS_Y, radiusText[1]);
    DDX_CBIndex(pDX, IDC_LINE_STYLE, styleIndex);
    DDX_Text(pDX, IDC_LINE_WIDTH, widthText);
    DDX_Text(pDX, IDC_LINE_MARGIN, marginText);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
}

BOOL CFontLinePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The combo and the button must be attached to their controls before items are added and the
    // colour is drawn.
    m_styleCombo.SubclassDlgItem(IDC_LINE_STYLE, this);
    m_colourButton.SubclassDlgItem(IDC_LINE_COLOUR, this);
    m_colourButton.m_color = colour;
    for (int axis = 0; axis < 2; ++axis) {
        SetUpRadius(axis);
    }
    // The items have to be in the list before UpdateData(FALSE) below can select styleIndex.
    m_styleCombo.AddStyleItems(TRUE);
    // These are the starting values that TakeLength compares against, so they are truncated in the
    // same way as there.
    m_widthValue = TruncateToInt(TypedTenths(widthText));
    m_marginValue = TruncateToInt(TypedTenths(marginText));
    SetUpLength(IDC_LINE_WIDTH_SPIN, IDC_LINE_WIDTH_SLIDER, widthText, RoundedTenths(widthText));
    SetUpLength(IDC_LINE_MARGIN_SPIN, IDC_LINE_MARGIN_SLIDER, marginText, 0);
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    TakeSheetFlags();
    UpdateData(FALSE);
    // Reads the edits, so it has to follow the UpdateData that fills them.
    SyncRadiusSliders();
    ShowLineControls();
    // An arched text has no box to draw a border around.
    const CFontSheet* sheet = Sheet();
    // Everything but the preview and its size check box is disabled in this mode, including the
    // captions in the loop below, whose ids are consecutive.
    if (sheet != nullptr && sheet->settings.deformation.mode == 1) {
        EnableAll(this,
                  {IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_X_SPIN, IDC_LINE_RADIUS_X_SLIDER,
                   IDC_LINE_RADIUS_Y, IDC_LINE_RADIUS_Y_SPIN, IDC_LINE_RADIUS_Y_SLIDER,
                   IDC_LINE_STYLE, IDC_LINE_COLOUR_LABEL, IDC_LINE_COLOUR, IDC_LINE_WIDTH_LABEL,
                   IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN, IDC_LINE_WIDTH_UNIT, IDC_LINE_WIDTH_SLIDER,
                   IDC_LINE_MARGIN, IDC_LINE_MARGIN_SPIN, IDC_LINE_MARGIN_UNIT,
                   IDC_LINE_MARGIN_SLIDER},
                  false);
        for (int id = IDC_LINE_CAPTION_FIRST; id <= IDC_LINE_CAPTION_LAST; ++id) {
            EnableAll(this, {id}, false);
        }
    }
    m_created = 1;
    return TRUE;
}

void CFontLinePage::SetUpRadius(int axis) {
    // Whole tenths, cut down so that the controls never offer more than the half size: 123.7 gives
    // 123, which is 12.3 mm.
    const int limit = TruncateToInt(halfSize[axis]);
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kRadiusSpins[axis]))) {
        spin->SetRange32(0, limit);
        spin->SetPos(kRadiusSpinStart);
    }
    if (CSliderCtrl* slider = Slider(kRadiusSliders[axis])) {
        slider->SetRange(0, limit);
        slider->SetPos(RoundedTenths(radiusText[axis]));
        // Ten ticks over the half size.
        slider->SetTicFreq(std::max(1, TruncateToInt(halfSize[axis] / 10.0)));
    }
    // Without an extent on this axis there is no radius to choose, and StoreBox would write 0 for
    // any edited text.
    if (halfSize[axis] == 0.0) {
        EnableAll(this, {kRadiusSliders[axis], kRadiusEdits[axis], kRadiusSpins[axis]}, false);
    }
}

// The slider takes its position from the text, the spinner from spinPos. OnLengthSpin steps from
// the edit's text, so the spinner's own position does not decide the next value.
void CFontLinePage::SetUpLength(int spinId, int sliderId, const CString& text, int spinPos) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(spinId))) {
        spin->SetRange32(0, kMaxLength);
        spin->SetPos(spinPos);
    }
    if (CSliderCtrl* slider = Slider(sliderId)) {
        slider->SetRange(0, kMaxLength);
        slider->SetPos(RoundedTenths(text));
        slider->SetTicFreq(kLengthTick);
    }
}

BOOL CFontLinePage::OnSetActive() {
    // The shared flags come first so that UpdateData shows them, also when the page is activated
    // again after another tab changed them.
    TakeSheetFlags();
    if (m_created) {
        // The edits' change handlers would read the controls back while they are being filled.
        m_created = 0;
        UpdateData(FALSE);
        m_created = 1;
        // The colour button is not part of DoDataExchange, so it is brought up to date by hand.
        m_colourButton.m_color = colour;
        m_colourButton.Invalidate();
        ShowLineControls();
        InvalidatePreview();
    }
    return CPropertyPage::OnSetActive();
}

void CFontLinePage::ShowLineControls() {
    // Style index 0 hides the colour and width controls; the radii and the margin apply without a
    // line too and stay visible.
    const bool show = styleIndex != 0;
    for (const int id :
         {IDC_LINE_COLOUR_LABEL, IDC_LINE_COLOUR, IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN,
          IDC_LINE_WIDTH_LABEL, IDC_LINE_WIDTH_UNIT, IDC_LINE_WIDTH_SLIDER}) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

// Preview --------------------------------------------------------------------------------------

void CFontLinePage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

void CFontLinePage::PaintPreview(CDC& dc, const RECT& area) {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    sheet->PaintPagePreview(dc, area, actualSize, m_preview);
}

void CFontLinePage::OnActualSize() {
    // Brings the check box into actualSize, which PaintPreview passes to the sheet.
    UpdateData(TRUE);
    InvalidatePreview();
}

// Radii ----------------------------------------------------------------------------------------

void CFontLinePage::SyncRadiusSliders() {
    for (int axis = 0; axis < 2; ++axis) {
        CString text;
        // Takes the text from the control rather than from radiusText, so it is right even when
        // the members have not been read yet.
        GetDlgItemText(kRadiusEdits[axis], text);
        if (CSliderCtrl* slider = Slider(kRadiusSliders[axis])) {
            slider->SetPos(RoundedTenths(text));
        }
    }
}

void CFontLinePage::OnRadiusChange() {
    // Filling the edits raises this notification too; reading back then would overwrite members
    // not yet shown.
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    SyncRadiusSliders();
    InvalidatePreview();
}

void CFontLinePage::OnRadiusSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    // The page makes the step; the spinner must not move by itself.
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    const int axis = static_cast<int>(pNMHDR->idFrom) == IDC_LINE_RADIUS_X_SPIN ? 0 : 1;
    CString text;
    GetDlgItemText(kRadiusEdits[axis], text);
    const int typed = RoundedTenths(text);
    // The step starts from the typed text: with a half size of 50, a text of 4.9 and a step of 1
    // give 50, shown as 5.0, and a further step stays there.
    const int value = std::clamp(typed + step->iDelta, 0, TruncateToInt(halfSize[axis]));
    // At the upper limit nothing changes and nothing is written. Zero is written anyway, so that
    // an empty or unreadable text becomes 0.0.
    if (value != typed || value == 0) {
        // Once the page is created, the changed text runs OnRadiusChange, which reads the members
        // and repaints the preview.
        SetDlgItemText(kRadiusEdits[axis], MillimetreText(value));
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kRadiusSpins[axis]))) {
            spin->SetPos(value);
        }
        SyncRadiusSliders();
    }
}

// Width and margin -----------------------------------------------------------------------------

void CFontLinePage::OnLengthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    // One handler serves both spinners, and the sender's id selects the edit and slider that go
    // with it.
    const bool width = static_cast<int>(pNMHDR->idFrom) == IDC_LINE_WIDTH_SPIN;
    const int editId = width ? IDC_LINE_WIDTH : IDC_LINE_MARGIN;
    CString text;
    GetDlgItemText(editId, text);
    const int typed = RoundedTenths(text);
    const int value = std::clamp(typed + step->iDelta, 0, kMaxLength);
    // As for the radii, zero is written even when unchanged, which turns an empty field into 0.0.
    if (value != typed || value == 0) {
        SetDlgItemText(editId, MillimetreText(value));
        if (auto* spin =
                dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(pNMHDR->idFrom)))) {
            spin->SetPos(value);
        }
        if (CSliderCtrl* slider = Slider(width ? IDC_LINE_WIDTH_SLIDER : IDC_LINE_MARGIN_SLIDER)) {
            slider->SetPos(value);
        }
    }
}

// Copies the edit into its text member in every case, then tells whether the length in whole
// tenths changed to another value within range. Only then are lastValue, the spinner and the
// slider moved along.
bool CFontLinePage::TakeLength(int editId, int& lastValue) {
    CString text;
    GetDlgItemText(editId, text);
    (editId == IDC_LINE_WIDTH ? widthText : marginText) = text;
    const int value = TruncateToInt(TypedTenths(text));
    // Going from 1.2 to 1.25 still truncates to 12, so it causes no repaint. A value beyond
    // kMaxLength leaves the controls where they were, and StoreBox limits the text when it is
    // stored.
    if (value < 0 || value > kMaxLength || value == lastValue) {
        return false;
    }
    lastValue = value;
    const bool width = editId == IDC_LINE_WIDTH;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(
            GetDlgItem(width ? IDC_LINE_WIDTH_SPIN : IDC_LINE_MARGIN_SPIN))) {
        spin->SetPos(value);
    }
    if (CSliderCtrl* slider = Slider(width ? IDC_LINE_WIDTH_SLIDER : IDC_LINE_MARGIN_SLIDER)) {
        slider->SetPos(value);
    }
    return true;
}

void CFontLinePage::OnWidthChange() {
    if (m_created && TakeLength(IDC_LINE_WIDTH, m_widthValue)) {
        InvalidatePreview();
    }
}

void CFontLinePage::OnMarginChange() {
    // m_created is tested first, so nothing is taken from the edit while the page is still being
    // filled.
    if (!m_created || !TakeLength(IDC_LINE_MARGIN, m_marginValue)) {
        return;
    }
    // The margin is rewritten with one decimal, so a typed 3 becomes 3.0. Setting the text raises
    // the change again, but TakeLength then finds the same value and returns false, which ends the
    // round.
    marginText = MillimetreText(m_marginValue);
    SetDlgItemText(IDC_LINE_MARGIN, marginText);
    // Replacing the text sends the caret to the start, so it is put back at the end for further
    // typing.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_LINE_MARGIN))) {
        const int end = marginText.GetLength();
        edit->SetSel(end, end);
    }
    InvalidatePreview();
}

// Style, colour and sliders ----------------------------------------------------------------------

void CFontLinePage::OnStyleChange() {
    UpdateData(TRUE);
    // Choosing or leaving style 0 changes which line controls are visible.
    ShowLineControls();
    InvalidatePreview();
}

void CFontLinePage::OnColour() {
    if (PickButtonColour(*this, m_colourButton)) {
        // The button holds the picked colour, but StoreBox writes the member, so it must be copied
        // over.
        colour = m_colourButton.m_color;
        InvalidatePreview();
    }
}

void CFontLinePage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (CFontSheet* sheet = Sheet();
        sheet != nullptr && sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos)) {
        return;
    }
    // Sliders report through the same message as scroll bars, and the pointer then refers to the
    // slider. It is identified by comparing it with the page's own sliders.
    auto* slider = reinterpret_cast<CSliderCtrl*>(pScrollBar);
    int editId = 0;
    int position = 0;
    if (slider == Slider(IDC_LINE_RADIUS_X_SLIDER) || slider == Slider(IDC_LINE_RADIUS_Y_SLIDER)) {
        editId = slider == Slider(IDC_LINE_RADIUS_X_SLIDER) ? IDC_LINE_RADIUS_X : IDC_LINE_RADIUS_Y;
        // No upper limit is needed here, because SetUpRadius set the slider's range to the half
        // size.
        position = std::max(0, slider->GetPos());
    } else if (slider == Slider(IDC_LINE_WIDTH_SLIDER) ||
               slider == Slider(IDC_LINE_MARGIN_SLIDER)) {
        editId = slider == Slider(IDC_LINE_WIDTH_SLIDER) ? IDC_LINE_WIDTH : IDC_LINE_MARGIN;
        position = std::clamp(slider->GetPos(), 0, kMaxLength);
    } else {
        return;
    }
    const CString text = MillimetreText(position);
    CString current;
    GetDlgItemText(editId, current);
    // The slider only writes the edit, whose change handler does the rest; position 37 becomes
    // 3.7. An equal text is not written again, which avoids a needless change notification.
    if (current != text) {
        SetDlgItemText(editId, text);
    }
}

void CFontLinePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The sliders are handled in OnHScroll, so vertical messages go to the preview alone.
    if (CFontSheet* sheet = Sheet()) {
        sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos);
    }
}
