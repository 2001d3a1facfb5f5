/*
 * Carries what the text sheet's fill pages have in common: colour buttons, pattern combo, gradient
 * chooser, picture area and preview. A derived page attaches the controls once its dialog exists
 * and supplies the hooks, such as TakeFillControls and AfterStyleChosen, through which each change
 * enters its own record before the preview is redrawn. The sheet draws the preview and holds its
 * scroll offset, so the pages share it. Handlers return early while m_created is 0, and those that
 * code can set off by filling a control also while m_filling is raised.
 */
#include "dialogs/FontFillPage.h"

#include "controls/FillPicturePicker.h"
#include "dataparts/DataPartColours.h"
#include "dialogs/FontSheet.h"
#include "images/DIB.h"
#include "images/SharedPicture.h"
#include "images/VxImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiDefs.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/TextFillPageTemplates.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CFontFillPage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontFillPage, CFontSheetPage)
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_CONTROL_RANGE(BN_CLICKED, CGradientChooser::IDC_SAMPLE_FIRST, CGradientChooser::IDC_SAMPLE_LAST,
                 OnSample)
ON_BN_CLICKED(IDC_FILL_DETAILS, OnDetails)
ON_BN_CLICKED(IDC_BOX_DETAILS, OnDetails)
ON_EN_CHANGE(CGradientChooser::IDC_REPEAT_EDIT, OnRepeatChange)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_BN_CLICKED(IDC_FILL_COLOUR1, OnColour1)
ON_BN_CLICKED(IDC_BOX_COLOUR1, OnColour1)
ON_BN_CLICKED(IDC_FILL_COLOUR2, OnColour2)
ON_BN_CLICKED(IDC_BOX_COLOUR2, OnColour2)
ON_CBN_SELCHANGE(IDC_FILL_PATTERN_COMBO, OnPatternChange)
ON_CBN_SELCHANGE(IDC_BOX_PATTERN_COMBO, OnPatternChange)
END_MESSAGE_MAP()

CFontFillPage::CFontFillPage(UINT templateId, GradientChooserSettings chooserSettings)
    : CFontSheetPage((RegisterTextFillPageTemplates(), templateId)),
      m_chooser(std::move(chooserSettings)) {}

void CFontFillPage::FillPatternCombo(CFillModeComboBox& combo) {
    // Emptied first, so that filling the combo again does not double the entries.
    combo.ResetContent();
    combo.AddHatchItems();
}

void CFontFillPage::DrawPictureArea(CDC& dc, const RECT& area, const CVxImageItem* picture) {
    RECT inner{area.left + 2, area.top + 2, area.right - 3, area.bottom - 3};
    const CDIB* image = picture != nullptr ? picture->GetImage() : nullptr;
    // Without a picture, or with one of no size, the area is painted in the dialog's face colour;
    // this also keeps the divisions below from a zero width or height.
    if (image == nullptr || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        dc.FillSolidRect(&inner, GetSysColor(COLOR_BTNFACE));
        return;
    }
    dc.FillSolidRect(&inner, RGB(255, 255, 255));
    inner = {inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2};
    const int width = std::max<int>(1, inner.right - inner.left);
    const int height = std::max<int>(1, inner.bottom - inner.top);
    // Fitted with its aspect kept, centred.
    const double scale = std::min(static_cast<double>(width) / image->GetWidth(),
                                  static_cast<double>(height) / image->GetHeight());
    // A picture of 400 by 100 in an area of 100 by 50 gets the smaller scale, 0.25, and becomes
    // 100 by 25, set 12 pixels down. A very thin picture could shrink to 0, so each side keeps at
    // least one pixel.
    const int w = std::max(1, static_cast<int>(image->GetWidth() * scale));
    const int h = std::max(1, static_cast<int>(image->GetHeight() * scale));
    const RECT fitted{inner.left + (width - w) / 2, inner.top + (height - h) / 2,
                      inner.left + (width - w) / 2 + w, inner.top + (height - h) / 2 + h};
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    const_cast<CDIB*>(image)->DrawInRect(&dc, fitted, FALSE, FALSE);
    // The device belongs to the caller, so its stretch mode is put back.
    dc.SetStretchBltMode(oldMode);
}

BOOL CFontFillPage::OnSetActive() {
    // Stays 0 if the page is activated before its controls are made; it tells the derived page
    // that the user has seen it.
    m_shown = m_created;
    return CPropertyPage::OnSetActive();
}

// Set-up ---------------------------------------------------------------------------------------

void CFontFillPage::ShowBoxColourControls(bool solid, bool pattern, bool gradient) {
    if (gradient) {
        SetControlText(IDC_BOX_COLOUR1_LABEL, SJ("開始色(&C)"));
        SetControlText(IDC_BOX_COLOUR2_LABEL, SJ("終了色(&P)     "));
    } else {
        SetControlText(IDC_BOX_COLOUR1_LABEL, SJ("面色(&C)   "));
        SetControlText(IDC_BOX_COLOUR2_LABEL, SJ("パターン色(&P)"));
    }
    ShowControl(IDC_BOX_COLOUR1_LABEL, solid || pattern);
    ShowControl(IDC_BOX_COLOUR1, solid || pattern);
    for (const int id :
         {IDC_BOX_PATTERN_LABEL, IDC_BOX_PATTERN_COMBO, IDC_BOX_COLOUR2_LABEL, IDC_BOX_COLOUR2}) {
        ShowControl(id, pattern);
    }
    ShowChooser(gradient);
    m_colour1.Invalidate();
    m_colour2.Invalidate();
}

void CFontFillPage::ShowKindRadios(std::span<const int> radios, int kind, int pattern) {
    ++m_filling;
    // The position of a radio in the list is its kind, so the list has to follow the order of the
    // page's kinds. CheckedKind reads it back by the same rule.
    for (size_t i = 0; i < radios.size(); ++i) {
        CheckDlgButton(radios[i], static_cast<int>(i) == kind ? 1 : 0);
    }
    m_patternCombo.SetCurSel(pattern);
    --m_filling;
}

int CFontFillPage::CheckedKind(std::span<const int> radios, int fallback) const {
    for (size_t i = 0; i < radios.size(); ++i) {
        if (IsDlgButtonChecked(radios[i]) != 0) {
            return static_cast<int>(i);
        }
    }
    // No radio is checked, so the caller's present kind is kept.
    return fallback;
}

void CFontFillPage::TakeKindPatternColours(std::span<const int> radios, int& kind, int& pattern) {
    if (!m_created) {
        return;
    }
    kind = CheckedKind(radios, kind);
    // GetCurSel gives -1 when nothing is selected, and the stored pattern then stays.
    if (const int chosen = m_patternCombo.GetCurSel(); chosen >= 0) {
        pattern = chosen;
    }
    // The chooser builds its samples from its own start and end colours, which therefore have to
    // follow the buttons.
    m_chooser.m_startColour = m_colour1.m_color;
    m_chooser.m_endColour = m_colour2.m_color;
}

// The dialog's controls have to exist already, so call this after the base OnInitDialog. The combo
// is filled last, once the object is attached to its window.
void CFontFillPage::AttachFillControls(int colour1Id, int colour2Id, int comboId) {
    m_colour1.SubclassDlgItem(static_cast<UINT>(colour1Id), this);
    m_colour2.SubclassDlgItem(static_cast<UINT>(colour2Id), this);
    m_patternCombo.SubclassDlgItem(static_cast<UINT>(comboId), this);
    FillPatternCombo(m_patternCombo);
}

void CFontFillPage::AttachChooserAndPreview() {
    m_chooser.Attach(*this);
    m_gridWnd.SubclassFrame(this, CGradientChooser::IDC_STYLE_GRID,
                            [this](CDC& dc) { PaintGrid(dc); });
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    if (CWnd* arch = GetDlgItem(IDC_FONT_AUTO_ARCH)) {
        arch->ShowWindow(SW_HIDE);
        // Disabled as well as hidden, because a hidden control can still answer an access key.
        arch->EnableWindow(FALSE);
    }
}

void CFontFillPage::AttachPictureArea(int id) {
    m_pictureWnd.SubclassFrame(this, static_cast<UINT>(id), [this](CDC& dc) { PaintPicture(dc); });
}

void CFontFillPage::InvalidateGrid() {
    if (m_gridWnd.GetSafeHwnd() != nullptr) {
        m_gridWnd.Invalidate(FALSE);
    }
}

void CFontFillPage::InvalidatePicture() {
    if (m_pictureWnd.GetSafeHwnd() != nullptr) {
        m_pictureWnd.Invalidate(FALSE);
    }
}

void CFontFillPage::SetRepeatSpin() {
    // Text that is empty or no number reads as 0 and is clamped like any other value, so the edit
    // ends up with a valid count.
    const int repeat = std::clamp(std::atoi(m_chooser.m_strRepeat.c_str()),
                                  CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
    m_chooser.m_strRepeat = FormatString("%d", repeat);
    if (auto* spin =
            dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(CGradientChooser::IDC_REPEAT_SPIN))) {
        // The range goes before the position, since the spin control holds a position within its
        // current range.
        spin->SetRange32(CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
        spin->SetPos(repeat);
    }
    // Setting the text sends EN_CHANGE, and OnRepeatChange would take it for typing if m_filling
    // were not raised.
    ++m_filling;
    SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, m_chooser.m_strRepeat);
    --m_filling;
}

// Names the details buttons of both kinds of template; ShowControl passes over an id that the
// dialog lacks. The state is remembered for KeepChooserHidden.
void CFontFillPage::ShowChooser(BOOL show) {
    m_chooserShown = show;
    m_chooser.ShowGradientControls(show);
    ShowControl(IDC_FILL_DETAILS, show);
    ShowControl(IDC_BOX_DETAILS, show);
}

// Called after the colour samples are rebuilt, so that a chooser hidden for the current kind stays
// hidden.
void CFontFillPage::KeepChooserHidden() {
    if (!m_chooserShown && GetSafeHwnd() != nullptr) {
        m_chooser.ShowGradientControls(FALSE);
    }
}

void CFontFillPage::MatchSamples() {
    m_chooser.BuildColourSamples();
    m_chooser.MatchColourSample();
    KeepChooserHidden();
}

void CFontFillPage::EnableControl(int id, BOOL enable) {
    if (CWnd* control = GetDlgItem(id)) {
        control->EnableWindow(enable);
    }
}

void CFontFillPage::ShowControl(int id, BOOL show) {
    if (CWnd* control = GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CFontFillPage::SetControlText(int id, const CString& text) {
    if (CWnd* control = GetDlgItem(id)) {
        control->SetWindowText(text);
    }
}

void CFontFillPage::RedrawChooser() {
    m_chooser.BuildColourSamples();
    KeepChooserHidden();
    InvalidateGrid();
}

// Moves a stored gradient into the chooser's fields; StoreChooserGradient is the way back.
// Undecided entries become empty text or -1 rather than a number the user did not choose.
void CFontFillPage::LoadChooserGradient(const GradientAttr& g) {
    // A negative or non-finite value counts as undecided and gives empty text; others lose their
    // fraction, so 45.7 becomes "45".
    const auto whole = [](double value) {
        return std::isfinite(value) && value >= 0.0 ? FormatString("%d", static_cast<int>(value))
                                                    : CString();
    };
    CGradientChooser& c = m_chooser;
    c.m_nKind = g.kind;
    c.m_strAngle = whole(g.angle);
    c.m_strCentreX = whole(g.centre.x);
    c.m_strCentreY = whole(g.centre.y);
    GradientAttr params = g;
    // The stops are held back from SetFillSettings with a count of -1 and are filled in by hand
    // below.
    params.stopCount = -1;
    c.SetFillSettings(params, FALSE);
    c.m_nInner = -1;
    // Inner stops are taken for counts from 2 to 8; otherwise m_nInner stays at -1. Stops at 0 and
    // 100 are the ends and are skipped, so positions 0, 30, 100 give one inner stop at 30.
    if (g.stopCount >= 2 && g.stopCount <= 8) {
        int inner = 0;
        for (int i = 0; i < g.stopCount && inner < CGradientChooser::kMaxInner; ++i) {
            if (g.positions[i] != 0 && g.positions[i] != 100) {
                c.m_innerPositions[static_cast<size_t>(inner)] = g.positions[i];
                c.m_innerColours[static_cast<size_t>(inner)] = g.colours[i];
                ++inner;
            }
        }
        c.m_nInner = inner;
    }
    c.m_strRepeat = FormatString(
        "%d", std::clamp(g.repeat, CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat));
}

void CFontFillPage::StoreChooserGradient(GradientAttr& gradient) const {
    // GetFillSettings writes over the gradient, so the old one is kept to fill the gaps. A count
    // below 2 or a negative angle or centre marks an entry the chooser left undecided, and the
    // stored one returns.
    const GradientAttr stored = gradient;
    m_chooser.GetFillSettings(gradient);
    if (gradient.stopCount < 2) {
        gradient.stopCount = stored.stopCount;
        gradient.repeat = stored.repeat;
    }
    if (gradient.angle < 0) {
        gradient.angle = stored.angle;
    }
    if (gradient.centre.x < 0) {
        gradient.centre.x = stored.centre.x;
    }
    if (gradient.centre.y < 0) {
        gradient.centre.y = stored.centre.y;
    }
    // Clamped last, so that a repeat count restored from the stored gradient is brought into range
    // too.
    gradient.repeat =
        std::clamp(gradient.repeat, CGradientChooser::kMinRepeat, CGradientChooser::kMaxRepeat);
}

void CFontFillPage::HoldCopy(CVxImageItem*& slot, CVxImageItem* picture) {
    // The copy is made before the slot is released, so passing the slot's own picture works. A
    // null picture leaves the slot empty.
    CVxImageItem* copy = picture != nullptr ? PictureForCopy(picture, 0) : nullptr;
    ReleasePicture(slot);
    slot = copy;
}

// Returns false with the slot unchanged when no picker is installed or nothing was picked.
// Otherwise the slot takes over the picked item. An areaId of 0 means the page has no picture area
// to redraw.
bool CFontFillPage::PickFillPicture(CVxImageItem*& slot, BOOL background, int areaId) {
    IFillPicturePicker* picker = GetFillPicturePicker();
    if (picker == nullptr) {
        return false;
    }
    std::unique_ptr<CVxImageItem> picked = picker->PickFillImage(background);
    if (picked == nullptr) {
        return false;
    }
    HoldPicture(slot, picked.release());
    if (areaId != 0) {
        InvalidatePicture();
    }
    if (CFontSheet* sheet = Sheet()) {
        // Cleared before the preview is invalidated, so that the redraw does not use a cache made
        // with the previous picture.
        sheet->ClearPreviewCache();
    }
    InvalidatePreview();
    return true;
}

void CFontFillPage::InvalidatePreview() {
    if (m_created) {
        m_preview.InvalidatePreview();
    }
}

// Painting -------------------------------------------------------------------------------------

void CFontFillPage::PaintGrid(CDC& dc) {
    m_chooser.PaintFramedStyleGrid(dc, m_created && GradientShown() ? TRUE : FALSE);
}

void CFontFillPage::PaintPreview(CDC& dc, const RECT& area) {
    // Gives the derived page a chance to prepare before the sheet draws.
    BeforePreview();
    if (CFontSheet* sheet = Sheet()) {
        sheet->PaintPagePreview(dc, area, actualSize, m_preview);
    }
}

// Handlers -------------------------------------------------------------------------------------

void CFontFillPage::OnLButtonDown(UINT nFlags, CPoint point) {
    CPropertyPage::OnLButtonDown(nFlags, point);
    if (!m_created || !GradientShown()) {
        return;
    }
    const int cell = m_chooser.HitStyleCell(point);
    // A negative cell means the click missed the style grid.
    if (cell < 0) {
        return;
    }
    m_chooser.ChooseStyleCell(cell);
    // The cell is chosen first, as the hook takes the new style from the chooser into the page's
    // record, ready for the redraws below.
    AfterStyleChosen();
    InvalidateGrid();
    InvalidatePreview();
}

void CFontFillPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The chooser is asked first, and a bar it does not claim is offered to the preview.
    if (m_chooser.OnVScroll(nSBCode, static_cast<int>(nPos), pScrollBar)) {
        InvalidateGrid();
        return;
    }
    if (CFontSheet* sheet = Sheet()) {
        if (m_preview.Scroll(pScrollBar, nSBCode, nPos, sheet->settings.scrollOffset, m_previewLine,
                             m_previewPage)) {
            m_preview.InvalidatePreview();
        }
    }
}

void CFontFillPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (CFontSheet* sheet = Sheet()) {
        if (m_preview.Scroll(pScrollBar, nSBCode, nPos, sheet->settings.scrollOffset, m_previewLine,
                             m_previewPage)) {
            m_preview.InvalidatePreview();
            return;
        }
    }
    // A horizontal bar that is not the preview's is passed on as a slider of the derived page.
    OnSliderScroll(nSBCode, nPos, pScrollBar);
}

void CFontFillPage::OnSample(UINT id) {
    if (!m_created) {
        return;
    }
    m_chooser.ChooseColourSample(static_cast<int>(id));
    AfterGradientTaken();
    InvalidateGrid();
    InvalidatePreview();
}

void CFontFillPage::OnDetails() {
    if (!m_created || !m_chooser.OpenDetails()) {
        return;
    }
    AfterGradientTaken();
    // The details may have changed the repeat count, so the edit and the spin are set from the
    // chooser again.
    SetRepeatSpin();
    InvalidateGrid();
    InvalidatePreview();
}

void CFontFillPage::OnRepeatChange() {
    // Changes that come while code fills the edit or while the page is hidden are not the user's
    // typing.
    if (!m_created || m_filling || !IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, text);
    const CString previous = m_chooser.m_strRepeat;
    const int typed = std::atoi(text.c_str());
    // A count out of range does not reach the chooser, which keeps its last good one. Text that is
    // no number reads as 0 here.
    if (typed < CGradientChooser::kMinRepeat || typed > CGradientChooser::kMaxRepeat) {
        // An empty edit is a count being typed, not one refused.
        if (!text.IsEmpty() && RestoresRefusedRepeat()) {
            ++m_filling;
            SetDlgItemText(CGradientChooser::IDC_REPEAT_EDIT, previous);
            --m_filling;
        }
        return;
    }
    if (m_chooser.TakeRepeatText(text)) {
        AfterRepeatChanged();
        RedrawChooser();
        InvalidatePreview();
    }
}

void CFontFillPage::OnActualSize() {
    actualSize = IsDlgButtonChecked(IDC_FONT_ACTUAL_SIZE) != 0 ? 1 : 0;
    InvalidatePreview();
}

void CFontFillPage::PickColour(CColorButton& button) {
    // The order matters: the picker opens only on a visible page with its controls ready, and a
    // picker left without a choice changes nothing.
    if (!m_created || !IsWindowVisible() || !PickButtonColour(*this, button)) {
        return;
    }
    // The record takes the new colour before the chooser and the preview are redrawn.
    TakeFillControls();
    RedrawChooser();
    InvalidatePreview();
}

void CFontFillPage::OnColour1() {
    PickColour(m_colour1);
}

void CFontFillPage::OnColour2() {
    PickColour(m_colour2);
}

void CFontFillPage::OnPatternChange() {
    if (!m_created || m_filling || !IsWindowVisible()) {
        return;
    }
    // The record is brought up to date first; the gradient chooser needs no redraw, as a hatch
    // pattern does not enter its samples.
    TakeFillControls();
    InvalidatePreview();
}
