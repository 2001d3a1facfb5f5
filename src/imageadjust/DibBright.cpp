/*
 * Runs a settings page whose controls edit the sheet's working settings directly, so a change
 * takes effect without an apply step. A handler stores its value in the settings, brings the
 * matching edit, spin and slider into line, and calls PreviewChanged, which drops the cached
 * picture so that the next paint rebuilds it. Edits, lists and radios are filled from the page's
 * own fields by UpdateData(FALSE), so those fields must be current before it is called. Writing an
 * edit from code can raise its change handler again; the handlers are arranged so that this
 * settles. OnKillActive checks the typed numbers once more before the page may be left.
 */
#include "imageadjust/DibBright.h"

#include "dataparts/DataPartColours.h"
#include "imageadjust/DibSheet.h"
#include "imageadjust/PreviewPicture.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/DibBrightPageTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

// The soft and toning radios are each four buttons with consecutive ids. The handlers subtract the
// first id to get the choice, so the ids must stay in a row and in the order of the tables below.
IMPLEMENT_DYNAMIC(CDibBright, CPropertyPage)

BEGIN_MESSAGE_MAP(CDibBright, CPropertyPage)
ON_EN_CHANGE(IDC_BRIGHT_BRIGHTNESS_EDIT, OnBrightnessText)
ON_EN_CHANGE(IDC_BRIGHT_CONTRAST_EDIT, OnContrastText)
ON_EN_CHANGE(IDC_BRIGHT_GAMMA_EDIT, OnGammaText)
ON_NOTIFY(UDN_DELTAPOS, IDC_BRIGHT_BRIGHTNESS_SPIN, OnBrightnessSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_BRIGHT_CONTRAST_SPIN, OnContrastSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_BRIGHT_GAMMA_SPIN, OnGammaSpin)
ON_WM_HSCROLL()
ON_CONTROL_RANGE(BN_CLICKED, IDC_BRIGHT_SOFT_FIRST, IDC_BRIGHT_SOFT_FIRST + 3, OnSoft)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BRIGHT_TONING_FIRST, IDC_BRIGHT_TONING_FIRST + 3, OnToning)
ON_BN_CLICKED(IDC_BRIGHT_TONING_COLOUR, OnToningColour)
ON_BN_CLICKED(IDC_BRIGHT_MOSAIC_ON, OnMosaicOn)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BRIGHT_MOSAIC_FIRST, IDC_BRIGHT_MOSAIC_LAST, OnMosaicRadio)
ON_CBN_SELCHANGE(IDC_BRIGHT_MOSAIC_LIST, OnMosaicList)
ON_BN_CLICKED(IDC_BRIGHT_RESET, OnResetButton)
END_MESSAGE_MAP()

namespace {

constexpr int kValueLimit = 100;
constexpr int kValueTick = 10;
constexpr int kValuePage = 10;
constexpr int kGammaMin = 1;   // hundredths
constexpr int kGammaMax = 500; // hundredths
constexpr int kGammaTick = 25;
constexpr int kGammaPage = 25;
constexpr double kGammaLow = 0.01;
constexpr double kGammaHigh = 5.00;
// These are offsets from the first toning radio and are stored unchanged as toningKind; 0 stands
// for no toning.
constexpr int kToningMono = 1;
constexpr int kToningSepia = 2;
constexpr int kToningColour = 3;
// A COLORREF holds blue, green, red from the high byte down, so this is red 192, green 128, blue
// 64.
constexpr COLORREF kSepia = 0x4080C0;
// Index 0 means no mosaic. The order must match kMosaicNames, which fills the list, and the size
// radios, whose numbers are one lower because they have no button for index 0.
constexpr int kMosaicSizes[CDibBright::kMosaicChoices] = {0, 4, 8, 16, 24, 32};
constexpr int kSoftness[] = {0, 25, 50, 100};
constexpr const char* kMosaicNames[CDibBright::kMosaicChoices] = {
    "変換しない", "4 x 4", "8 x 8", "16 x 16", "24 x 24", "32 x 32"};

CString Integer(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

CString TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return CString(text);
}

// As the edit shows a number it was given: the shortest form that reads back the same.
CString GammaText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return CString(text);
}

// A gamma typed in the C locale's form; false for anything else.
bool ReadGamma(const CString& text, double& value) {
    std::istringstream in(text.str());
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v)) {
        return false;
    }
    in >> std::ws;
    if (!in.eof()) {
        return false;
    }
    value = v;
    return true;
}

CSliderCtrl& Slider(CWnd& page, int id) {
    return *static_cast<CSliderCtrl*>(page.GetDlgItem(id));
}

CSpinButtonCtrl& Spin(CWnd& page, int id) {
    return *static_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

// The slider runs from 0 to 200 and stands for -100 to 100, so a value of -30 sits at position 70.
// The spin takes the signed value itself. Ranges are set before positions, since a position
// outside the current range would be cut to it.
void SetUpValueControls(CWnd& page, int slider, int spin, int value) {
    CSliderCtrl& s = Slider(page, slider);
    s.SetRange(0, 2 * kValueLimit);
    s.SetLineSize(1);
    s.SetPageSize(kValuePage);
    s.SetTicFreq(kValueTick);
    s.SetPos(value + kValueLimit);
    Spin(page, spin).SetRange32(-kValueLimit, kValueLimit);
    Spin(page, spin).SetPos(value);
}

bool InRange(int value) {
    return value >= -kValueLimit && value <= kValueLimit;
}

// Rounds to the nearest hundredth, because the product can fall just short: 1.15 * 100 comes out
// slightly below 115 and plain truncation would give 114.
int GammaSpinPosition(double value) {
    return static_cast<int>(std::trunc(value * 100 + 0.5));
}

} // namespace

CDibBright::CDibBright(CDibSheet& sheet) : CPropertyPage(IDD_DIB_BRIGHT), m_sheet(sheet) {
    RegisterDibBrightPageTemplate();
}

CDibBright::~CDibBright() = default;

// Sizes up to 15 go by fours and larger ones by eights: 8 gives 8 / 4 = 2, 24 gives 24 / 8 + 1 =
// 4. Larger sizes end at the last choice, so 64 gives 9 and is held to 5.
int CDibBright::MosaicIndexOf(int size) {
    const int index = size > 15 ? size / 8 + 1 : size / 4;
    return std::clamp(index, 0, kMosaicChoices - 1);
}

// An index of -1, which a list reports when nothing is selected, is held to 0 and so means no
// mosaic.
int CDibBright::MosaicSizeOf(int index) {
    return kMosaicSizes[std::clamp(index, 0, kMosaicChoices - 1)];
}

// The steps are uneven at the top: 25 and 50 give 1 and 2, while 100 gives 4 and is held to 3.
// SoftnessOf turns 3 back into 100.
int CDibBright::SoftChoiceOf(int softness) {
    return std::clamp(softness / 25, 0, 3);
}

int CDibBright::SoftnessOf(int choice) {
    return kSoftness[std::clamp(choice, 0, 3)];
}

// Keeps three characters, not two decimals: 1.239 prints as "123.900000", is cut to "123" and
// returns 1.23, but 0.055 prints as "5.500000", is cut to "5.5" and stays 0.055. Cutting a result
// again leaves it as it is, which OnGammaText relies on.
double CDibBright::CutGamma(double value) {
    // The hundredths printed, of which the first three characters are kept.
    char text[64];
    std::snprintf(text, sizeof text, "%f", value * 100);
    text[3] = '\0';
    return std::atof(text) / 100;
}

// The radio fields hold the position within their group, with -1 for no button pressed.
void CDibBright::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BRIGHT_CONTRAST_EDIT, contrastText);
    DDX_Text(pDX, IDC_BRIGHT_BRIGHTNESS_EDIT, brightnessText);
    DDX_Radio(pDX, IDC_BRIGHT_SOFT_FIRST, softRadio);
    DDX_Radio(pDX, IDC_BRIGHT_TONING_FIRST, toningRadio);
    DDX_CBIndex(pDX, IDC_BRIGHT_MOSAIC_LIST, mosaicIndex);
    DDX_Check(pDX, IDC_BRIGHT_MOSAIC_ON, mosaicCheck);
    DDX_Radio(pDX, IDC_BRIGHT_MOSAIC_FIRST, mosaicRadio);
    DDX_Text(pDX, IDC_BRIGHT_GAMMA_EDIT, gammaValue);
}

BOOL CDibBright::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_toningButton.SubclassDlgItem(IDC_BRIGHT_TONING_COLOUR, this);
    m_preview.Attach(*this, IDC_BRIGHT_PREVIEW,
                     [this](CDC& dc, const CRect& client) { DrawPreview(dc, client); });
    // The list needs its entries before ShowSettings, which selects one of them by index.
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_BRIGHT_MOSAIC_LIST));
    for (const char* name : kMosaicNames) {
        list->AddString(SJ(name));
    }
    const ImageAdjustSettings& s = m_sheet.workSettings;
    SetUpValueControls(*this, IDC_BRIGHT_BRIGHTNESS_SLIDER, IDC_BRIGHT_BRIGHTNESS_SPIN,
                       s.brightness);
    SetUpValueControls(*this, IDC_BRIGHT_CONTRAST_SLIDER, IDC_BRIGHT_CONTRAST_SPIN, s.contrast);
    CSliderCtrl& gamma = Slider(*this, IDC_BRIGHT_GAMMA_SLIDER);
    gamma.SetRange(kGammaMin, kGammaMax);
    gamma.SetLineSize(1);
    gamma.SetPageSize(kGammaPage);
    gamma.SetTicFreq(kGammaTick);
    Spin(*this, IDC_BRIGHT_GAMMA_SPIN).SetRange32(kGammaMin, kGammaMax);
    MoveGammaControls(s.gamma);
    m_toningButton.m_color = s.toningColour;
    ShowSettings();
    return TRUE;
}

// Copies the settings into the page's fields and then into the controls. Sliders and spins are not
// touched here, so callers position them first; a change notice from the brightness or contrast
// edit then finds its slider already in place and does nothing.
void CDibBright::ShowSettings() {
    const ImageAdjustSettings& s = m_sheet.workSettings;
    brightnessText = Integer(s.brightness);
    contrastText = Integer(s.contrast);
    gammaValue = s.gamma;
    softRadio = SoftChoiceOf(s.softness);
    toningRadio = std::clamp(s.toningKind, 0, kToningColour);
    mosaicIndex = MosaicIndexOf(s.mosaicBlock);
    mosaicCheck = mosaicIndex != 0 ? 1 : 0;
    // No mosaic gives -1, which leaves all the size radios unpressed.
    mosaicRadio = mosaicIndex - 1;
    UpdateData(FALSE);
    ShowToningColour();
    EnableMosaicRadios();
}

// Returning FALSE keeps the page active. Softness, toning and mosaic are not stored here because
// their handlers have already done so.
BOOL CDibBright::OnKillActive() {
    // An unreadable gamma is named by the exchange itself.
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    // Text without a leading number reads as 0 and therefore passes the range check.
    const int contrast = std::atoi(contrastText);
    const int brightness = std::atoi(brightnessText);
    if (!InRange(contrast)) {
        AfxMessageBox(SJ("ｺﾝﾄﾗｽﾄは -100 ～ 100 の間で指定してください。"), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!InRange(brightness)) {
        AfxMessageBox(SJ("明るさは -100 ～ 100 の間で指定してください。"), MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (gammaValue < kGammaLow || gammaValue > kGammaHigh) {
        AfxMessageBox(SJ("ｶﾞﾝﾏ補正値は0.01～5.00の間で指定してください。"), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Stored only after all three checks have passed, so a refusal does not write part of the
    // values.
    ImageAdjustSettings& s = m_sheet.workSettings;
    s.contrast = contrast;
    s.brightness = brightness;
    s.gamma = gammaValue;
    return TRUE;
}

// Also works before the page has a window: the settings are reset and the controls are left for
// OnInitDialog to fill. The fade strength and tone curve, which the preview also uses, are not
// reset here.
void CDibBright::OnReset() {
    ImageAdjustSettings& s = m_sheet.workSettings;
    s.brightness = 0;
    s.contrast = 0;
    s.softness = 0;
    s.toningKind = 0;
    s.toningColour = 0;
    s.mosaicBlock = 0;
    s.gamma = 1.0;
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    for (const int slider : {IDC_BRIGHT_BRIGHTNESS_SLIDER, IDC_BRIGHT_CONTRAST_SLIDER}) {
        // The middle of the slider stands for the value 0.
        Slider(*this, slider).SetPos(kValueLimit);
    }
    for (const int spin : {IDC_BRIGHT_BRIGHTNESS_SPIN, IDC_BRIGHT_CONTRAST_SPIN}) {
        Spin(*this, spin).SetPos(0);
    }
    MoveGammaControls(1.0);
    m_toningButton.m_color = 0;
    ShowSettings();
    PreviewChanged();
}

void CDibBright::OnResetButton() {
    OnReset();
}

// Takes a typed number as it is entered. Out-of-range input is ignored without a message, leaving
// the last good value in force until OnKillActive reports it.
void CDibBright::TakeValueText(int edit, int slider, int& field) {
    CString text;
    GetDlgItemText(edit, text);
    const int value = std::atoi(text);
    // A slider already at this value means the text was written by the page itself or changes
    // nothing, so the chain of notifications stops here.
    if (Slider(*this, slider).GetPos() == value + kValueLimit || !InRange(value)) {
        return;
    }
    field = value;
    Slider(*this, slider).SetPos(value + kValueLimit);
    PreviewChanged();
}

void CDibBright::OnBrightnessText() {
    TakeValueText(IDC_BRIGHT_BRIGHTNESS_EDIT, IDC_BRIGHT_BRIGHTNESS_SLIDER,
                  m_sheet.workSettings.brightness);
}

void CDibBright::OnContrastText() {
    TakeValueText(IDC_BRIGHT_CONTRAST_EDIT, IDC_BRIGHT_CONTRAST_SLIDER,
                  m_sheet.workSettings.contrast);
}

// Moves the stored value by delta within the limits: 95 with a delta of 10 becomes 100.
void CDibBright::StepValue(int edit, int spin, int slider, int& field, int delta) {
    const int value = std::clamp(field + delta, -kValueLimit, kValueLimit);
    // Written even when the value stays the same, so that an out-of-range number left in the edit
    // is replaced. The write can run TakeValueText, which stores into this same field; the test
    // below then returns with the slider and preview already updated.
    SetDlgItemText(edit, Integer(value));
    if (value == field) {
        return;
    }
    field = value;
    Spin(*this, spin).SetPos(value);
    Slider(*this, slider).SetPos(value + kValueLimit);
    PreviewChanged();
}

void CDibBright::OnBrightnessSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    StepValue(IDC_BRIGHT_BRIGHTNESS_EDIT, IDC_BRIGHT_BRIGHTNESS_SPIN, IDC_BRIGHT_BRIGHTNESS_SLIDER,
              m_sheet.workSettings.brightness, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CDibBright::OnContrastSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    StepValue(IDC_BRIGHT_CONTRAST_EDIT, IDC_BRIGHT_CONTRAST_SPIN, IDC_BRIGHT_CONTRAST_SLIDER,
              m_sheet.workSettings.contrast, reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta);
    *pResult = 0;
}

void CDibBright::MoveGammaControls(double value) {
    Spin(*this, IDC_BRIGHT_GAMMA_SPIN).SetPos(GammaSpinPosition(value));
    Slider(*this, IDC_BRIGHT_GAMMA_SLIDER).SetPos(static_cast<int>(std::trunc(value * 100)));
}

// Ignored while the page is hidden, so filling the edit before the page is shown does not count as
// typing.
void CDibBright::OnGammaText() {
    if (!IsWindowVisible()) {
        return;
    }
    // A number half typed (empty, a lone sign) waits for the rest; leaving the page names
    // what is still unreadable then.
    CString text;
    GetDlgItemText(IDC_BRIGHT_GAMMA_EDIT, text);
    double value = 0;
    if (!ReadGamma(text, value) || value < kGammaLow || value > kGammaHigh) {
        return;
    }
    MoveGammaControls(value);
    gammaValue = CutGamma(value);
    // Rewriting the edit can call this handler again, but the cut number is unchanged by a second
    // cut, so it ends there. Typing 1.234 leaves 1.23 in the edit.
    if (gammaValue != value) {
        SetDlgItemText(IDC_BRIGHT_GAMMA_EDIT, GammaText(gammaValue));
    }
    m_sheet.workSettings.gamma = gammaValue;
    PreviewChanged();
}

void CDibBright::OnGammaSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // Copied first because writing the edit below can run OnGammaText, which changes gammaValue;
    // the comparison must be with the value before the step.
    const double old = gammaValue;
    const double value = std::clamp(old + reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta / 100.0,
                                    kGammaLow, kGammaHigh);
    SetDlgItemText(IDC_BRIGHT_GAMMA_EDIT, TwoDecimals(value));
    if (value == old) {
        return;
    }
    gammaValue = value;
    m_sheet.workSettings.gamma = value;
    MoveGammaControls(value);
    PreviewChanged();
}

// The slider arrives typed as a scroll bar and is only compared by pointer to find out which one
// moved.
void CDibBright::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    ImageAdjustSettings& s = m_sheet.workSettings;
    // UpdateData(FALSE) below rewrites all the edits, so both texts are read first; otherwise
    // moving one slider would put old text back into the other edit.
    GetDlgItemText(IDC_BRIGHT_BRIGHTNESS_EDIT, brightnessText);
    GetDlgItemText(IDC_BRIGHT_CONTRAST_EDIT, contrastText);
    if (bar == GetDlgItem(IDC_BRIGHT_BRIGHTNESS_SLIDER)) {
        s.brightness = Slider(*this, IDC_BRIGHT_BRIGHTNESS_SLIDER).GetPos() - kValueLimit;
        brightnessText = Integer(s.brightness);
        Spin(*this, IDC_BRIGHT_BRIGHTNESS_SPIN).SetPos(s.brightness);
    } else if (bar == GetDlgItem(IDC_BRIGHT_CONTRAST_SLIDER)) {
        s.contrast = Slider(*this, IDC_BRIGHT_CONTRAST_SLIDER).GetPos() - kValueLimit;
        contrastText = Integer(s.contrast);
        Spin(*this, IDC_BRIGHT_CONTRAST_SPIN).SetPos(s.contrast);
    } else if (bar == GetDlgItem(IDC_BRIGHT_GAMMA_SLIDER)) {
        const double value = Slider(*this, IDC_BRIGHT_GAMMA_SLIDER).GetPos() / 100.0;
        // A notification that leaves the position unchanged does not cost a new preview.
        if (value == gammaValue) {
            return;
        }
        gammaValue = value;
        s.gamma = value;
        Spin(*this, IDC_BRIGHT_GAMMA_SPIN).SetPos(GammaSpinPosition(value));
    } else {
        return;
    }
    UpdateData(FALSE);
    PreviewChanged();
}

void CDibBright::OnSoft(UINT id) {
    softRadio = static_cast<int>(id) - IDC_BRIGHT_SOFT_FIRST;
    m_sheet.workSettings.softness = SoftnessOf(softRadio);
    PreviewChanged();
}

// Mono and sepia replace the colour with their own, on the button too, so switching to the free
// colour afterwards starts from the last one used. Choosing no toning leaves the stored colour
// alone.
void CDibBright::OnToning(UINT id) {
    ImageAdjustSettings& s = m_sheet.workSettings;
    toningRadio = static_cast<int>(id) - IDC_BRIGHT_TONING_FIRST;
    s.toningKind = toningRadio;
    if (toningRadio == kToningMono || toningRadio == kToningSepia) {
        s.toningColour = toningRadio == kToningMono ? 0 : kSepia;
        m_toningButton.m_color = s.toningColour;
        m_toningButton.Invalidate();
    } else if (toningRadio == kToningColour) {
        // The colour shown on the button is the toning colour from now on.
        s.toningColour = m_toningButton.m_color;
    }
    ShowToningColour();
    PreviewChanged();
}

void CDibBright::ShowToningColour() {
    m_toningButton.ShowWindow(toningRadio == kToningColour ? SW_SHOW : SW_HIDE);
}

// The button is shown only for the free colour choice, and a cancelled pick changes nothing.
void CDibBright::OnToningColour() {
    if (!m_toningButton.IsWindowVisible() || !PickButtonColour(*this, m_toningButton)) {
        return;
    }
    m_sheet.workSettings.toningColour = m_toningButton.m_color;
    PreviewChanged();
}

void CDibBright::EnableMosaicRadios() {
    for (int id = IDC_BRIGHT_MOSAIC_FIRST; id <= IDC_BRIGHT_MOSAIC_LAST; ++id) {
        GetDlgItem(id)->EnableWindow(mosaicCheck != 0 ? TRUE : FALSE);
    }
}

// Unticking leaves mosaicRadio as it was, so ticking again brings back the earlier size.
void CDibBright::OnMosaicOn() {
    mosaicCheck = IsDlgButtonChecked(IDC_BRIGHT_MOSAIC_ON) == 1 ? 1 : 0;
    // Switched on with no size chosen yet, the smallest block is taken, so that the check
    // shows at once in the preview.
    if (mosaicCheck != 0 && mosaicRadio < 0) {
        mosaicRadio = 0;
    }
    mosaicIndex = mosaicCheck != 0 ? mosaicRadio + 1 : 0;
    EnableMosaicRadios();
    UpdateData(FALSE);
    // Selecting a list entry from code raises no selection notice, so the list handler is called
    // directly to store the size and refresh the preview.
    OnMosaicList();
}

// The third radio gives 2, so list index 3 and a block of 16.
void CDibBright::OnMosaicRadio(UINT id) {
    mosaicRadio = static_cast<int>(id) - IDC_BRIGHT_MOSAIC_FIRST;
    mosaicIndex = mosaicRadio + 1;
    UpdateData(FALSE);
    OnMosaicList();
}

// The list is the single source for the stored block size; the check and radio handlers set it
// first and then come through here.
void CDibBright::OnMosaicList() {
    mosaicIndex = static_cast<CComboBox*>(GetDlgItem(IDC_BRIGHT_MOSAIC_LIST))->GetCurSel();
    m_sheet.workSettings.mosaicBlock = MosaicSizeOf(mosaicIndex);
    PreviewChanged();
}

// An empty m_adjusted is the sign that the preview is out of date. Any change to a setting used by
// DrawPreview has to come through here to be seen.
void CDibBright::PreviewChanged() {
    m_adjusted.Free();
    m_preview.Invalidate(FALSE);
}

// Rebuilds the adjusted picture only when it is empty, so plain repaints reuse it. The work is
// done on a copy, leaving the sheet's preview picture as it was for the next change. With no
// picture to copy, m_adjusted stays empty and is passed on like that.
void CDibBright::DrawPreview(CDC& dc, const CRect& client) {
    const CDIB* picture = m_sheet.PreviewImage();
    if (m_adjusted.IsEmpty() && picture != nullptr && !picture->IsEmpty() &&
        m_adjusted.CopyFrom(*picture) != 0) {
        const ImageAdjustSettings& s = m_sheet.workSettings;
        m_adjusted.AdjustColors(s.contrast, s.brightness, s.gamma, FALSE, s.fadeStrength, FALSE,
                                s.toneCurve);
        if (s.softness > 0) {
            // The page's choices 25, 50 and 100 give strengths 0.5, 1.0 and 5.0.
            m_adjusted.SoftFocus(s.softness < 50 ? 0.5 : s.softness < 75 ? 1.0 : 5.0);
        }
        if (s.toningKind != 0) {
            m_adjusted.Colorize(GetRValue(s.toningColour), GetGValue(s.toningColour),
                                GetBValue(s.toningColour));
        }
        // Mosaic comes last, so its blocks are formed from the softened and toned picture;
        // softening afterwards would blur their edges.
        if (s.mosaicBlock > 0) {
            m_adjusted.Mosaic(s.mosaicBlock);
        }
    }
    PaintPreviewPicture(dc, client, m_adjusted);
}
