/*
 * Edits the place, size and angle of a part as texts in millimetres and degrees. OnInitDialog
 * prepares the controls and the aspect ratios; after that each change notice keeps paired controls
 * in step, width with height and angle text with slider. Those handlers write controls whose own
 * notices come back to them, so flags and comparisons end each round. OnKillActive has the final
 * say: it checks the texts against what can be stored and keeps the page active on a refusal. The
 * storage limits and cellOrigin are in tenths of a millimetre, hence the factors of ten.
 */
#include "dialogs/PositionPage.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/PositionDialogTemplates.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

IMPLEMENT_DYNAMIC(CPositionPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CPositionPage, CPropertyPage)
ON_EN_CHANGE(IDC_POSITION_WIDTH, OnWidthChange)
ON_EN_CHANGE(IDC_POSITION_HEIGHT, OnHeightChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_POSITION_TOP_SPIN, OnStep)
ON_NOTIFY(UDN_DELTAPOS, IDC_POSITION_LEFT_SPIN, OnStep)
ON_NOTIFY(UDN_DELTAPOS, IDC_POSITION_WIDTH_SPIN, OnStep)
ON_NOTIFY(UDN_DELTAPOS, IDC_POSITION_HEIGHT_SPIN, OnStep)
ON_WM_HSCROLL()
ON_EN_CHANGE(IDC_POSITION_ANGLE, OnAngleChange)
END_MESSAGE_MAP()

namespace {

// The spinners of the millimetre fields rest here and only report steps, so they never meet
// the ends of their range.
constexpr int kStepperRest = 50;
constexpr int kStepperMax = 100;

// A tenth of a millimetre as the page writes it: "40", "40.5", "-0.5".
CString TenthsText(int tenths) {
    // Whole values lose their decimal: 400 gives "40", while 405 goes on to give "40.5".
    if (tenths % 10 == 0) {
        return FormatString("%d", tenths / 10);
    }
    // The sign is written apart: -0.5 has no whole part to carry it.
    const long long magnitude = std::llabs(static_cast<long long>(tenths));
    // For -5 the magnitude is 5, so the parts are "-", 0 and 5.
    return FormatString("%s%lld.%lld", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

// The message that names the range a value must lie in, its ends rounded inward to tenths.
CString RangeMessage(const char* what, const CPositionPage::Span& span) {
    // Rounding inward makes the named ends acceptable themselves: a span from -12.34 to 45.67 is
    // announced as -12.3 to 45.6.
    const CString low = TenthsText(TruncateToInt(std::ceil(span.low * 10.0)));
    const CString high = TenthsText(TruncateToInt(std::floor(span.high * 10.0)));
    return FormatString(SJ("%sは %s～%smm の範囲で指定してください。").c_str(), SJ(what).c_str(),
                        low.c_str(), high.c_str());
}

// How much of the width and of the height a turned part covers along its own axis, for the
// angle text (|cos|, |sin|); the part turns by whole tenths of a degree, and quarter turns
// are exact so that a part turned upright gets the same range as one drawn so.
std::pair<double, double> TurnFactors(const CString& angleText) {
    // "45.06" counts as 450 tenths, and "360" wraps to 0.
    const int tenths = TruncateToInt(crt::atof(angleText) * 10.0) % 3600;
    // 900 and 2700 tenths swap width and height exactly, 0 and 1800 keep them; std::cos would
    // leave a tiny remainder at 90 degrees.
    if (tenths % 900 == 0) {
        return tenths % 1800 == 0 ? std::pair{1.0, 0.0} : std::pair{0.0, 1.0};
    }
    const double radians = tenths / 10.0 * std::numbers::pi / 180.0;
    return {std::fabs(std::cos(radians)), std::fabs(std::sin(radians))};
}

// Whole degrees as the page reads them from its text: halves up.
int RoundedAngle(const CString& text) {
    return TruncateToInt(crt::atof(text) + 0.5);
}

// Null when the control is absent or of another class, so callers test the result; Slider works
// the same way.
CSpinButtonCtrl* Spin(CWnd* page, int id) {
    return dynamic_cast<CSpinButtonCtrl*>(page->GetDlgItem(id));
}

CSliderCtrl* Slider(CWnd* page) {
    return dynamic_cast<CSliderCtrl*>(page->GetDlgItem(IDC_POSITION_ANGLE_SLIDER));
}

void Show(CWnd* page, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (CWnd* w = page->GetDlgItem(id)) {
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
}

// The range is set before the position, so that the resting place already lies inside it.
void RestStepper(CWnd* page, int id) {
    if (CSpinButtonCtrl* spin = Spin(page, id)) {
        spin->SetRange32(0, kStepperMax);
        spin->SetPos(kStepperRest);
    }
}

} // namespace

CPositionPage::CPositionPage()
    : CPropertyPage((RegisterPositionDialogTemplates(), IDD_POSITION_PAGE)) {}

// Works from whichever ratio is larger, dividing by it or multiplying with it. With ratios 1 and 2
// a typed 80 gives 1 * (80 / 2) = 40; with 2 and 1 a typed 40 gives 80. The division is reached
// only when typedOverOther is the larger one, so with ratios of zero or more the divisor is not
// zero.
double CPositionPage::CoupledSize(double typed, double otherOverTyped, double typedOverOther) {
    if (otherOverTyped < typedOverOther) {
        return otherOverTyped * (typed / typedOverOther);
    }
    return otherOverTyped * typed;
}

// Cuts to tenths rather than rounding: 26.67 gives "26.6".
CString CPositionPage::SizeText(double value) {
    return TenthsText(TruncateToInt(value * 10.0));
}

CPositionPage::Span CPositionPage::StorableSpan(double origin, double size, double placed) {
    // The part's own frame is centred in the box it covers on the page, and that box starts
    // at the typed place.
    const double inset = (placed - size) / 2.0;
    // Solves for the typed place: the frame starts at origin + 10 * typed + inset, and neither
    // that nor its end, size further on, may pass the limits. A part 400 wide that covers only 200
    // after a quarter turn has an inset of -100, which moves both ends of the span up by 10 mm.
    // The arguments are tenths, the result is millimetres.
    return {(-kMaxStoredCoordinate - origin - inset) / 10.0,
            (kMaxStoredCoordinate - origin - inset - size) / 10.0};
}

void CPositionPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_POSITION_LEFT, leftText);
    DDX_Text(pDX, IDC_POSITION_TOP, topText);
    DDX_Text(pDX, IDC_POSITION_WIDTH, widthText);
    DDX_Text(pDX, IDC_POSITION_HEIGHT, heightText);
    DDX_Text(pDX, IDC_POSITION_ANGLE, angleText);
    DDX_Check(pDX, IDC_POSITION_NO_PRINT, noPrint);
}

BOOL CPositionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    RestStepper(this, IDC_POSITION_LEFT_SPIN);
    RestStepper(this, IDC_POSITION_TOP_SPIN);
    // Either the edits with their spinners or the plain texts are shown for the size, never both.
    if (sizeEditable) {
        Show(this,
             {IDC_POSITION_WIDTH, IDC_POSITION_WIDTH_SPIN, IDC_POSITION_HEIGHT,
              IDC_POSITION_HEIGHT_SPIN},
             true);
        Show(this, {IDC_POSITION_WIDTH_TEXT, IDC_POSITION_HEIGHT_TEXT}, false);
        RestStepper(this, IDC_POSITION_WIDTH_SPIN);
        RestStepper(this, IDC_POSITION_HEIGHT_SPIN);
    } else {
        SetDlgItemText(IDC_POSITION_WIDTH_TEXT, widthText);
        SetDlgItemText(IDC_POSITION_HEIGHT_TEXT, heightText);
        Show(this, {IDC_POSITION_WIDTH_TEXT, IDC_POSITION_HEIGHT_TEXT}, true);
        Show(this,
             {IDC_POSITION_WIDTH, IDC_POSITION_WIDTH_SPIN, IDC_POSITION_HEIGHT,
              IDC_POSITION_HEIGHT_SPIN},
             false);
    }
    if (angleEditable) {
        // The slider and spinner take whole degrees, so "90.5" places them at 90 while the text
        // keeps its fraction.
        const int angle = crt::atoi(angleText);
        if (CSpinButtonCtrl* spin = Spin(this, IDC_POSITION_ANGLE_SPIN)) {
            spin->SetRange32(0, 359);
            spin->SetPos(angle);
        }
        if (CSliderCtrl* slider = Slider(this)) {
            slider->SetRange(0, 359);
            slider->SetPos(angle);
            slider->SetTicFreq(45);
        }
    } else {
        Show(this,
             {IDC_POSITION_ANGLE_GROUP, IDC_POSITION_ANGLE_MIN, IDC_POSITION_ANGLE_MAX,
              IDC_POSITION_ANGLE_LABEL, IDC_POSITION_ANGLE_SLIDER, IDC_POSITION_ANGLE,
              IDC_POSITION_ANGLE_SPIN, IDC_POSITION_DEGREES},
             false);
    }
    const double w = crt::atof(widthText);
    const double h = crt::atof(heightText);
    // Only the ratio of the longer side to the shorter is set, the other keeps its value: 80 by 40
    // sets widthOverHeight to 2. A zero side gives 0 instead of a division by zero.
    if (h >= w) {
        heightOverWidth = w != 0.0 ? h / w : 0.0;
    } else {
        widthOverHeight = h != 0.0 ? w / h : 0.0;
    }
    UpdateData(FALSE);
    // Set only after the controls are filled. Until then their change notices must not reach the
    // coupling, which would read half-filled controls back into the texts.
    initialised = 1;
    return TRUE;
}

BOOL CPositionPage::OnSetActive() {
    if (hiddenWhileActive) {
        hiddenWhileActive->ShowWindow(SW_HIDE);
    }
    return CPropertyPage::OnSetActive();
}

// The base call comes first because it reads the controls into the texts checked below. The checks
// stop at the first failure, so one message appears at a time and the focus goes to the field it
// names.
BOOL CPositionPage::OnKillActive() {
    if (!CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    const auto refuse = [this](const CString& message, int id) {
        AfxMessageBox(message, MB_OK);
        if (CWnd* edit = GetDlgItem(id)) {
            edit->SetFocus();
        }
        return FALSE;
    };
    // Checked in whole degrees, with 360 itself accepted.
    const int angle = crt::atoi(angleText);
    if (angle > 360 || angle < 0) {
        return refuse(SJ("角度は 0～360°の範囲で指定してください。"), IDC_POSITION_ANGLE);
    }
    // A value is refused exactly when the part would be saved where a design cannot be read
    // back from: its frame must stay within the stored coordinates about the cell's centre.
    if (sizeEditable) {
        // A frame cannot be longer than the whole stored range, which runs from minus to plus the
        // limit. This is checked before the places, because a larger size would turn their span
        // around, with its low end above its high end.
        const Span sizes{0.0, 2.0 * kMaxStoredCoordinate / 10.0};
        for (const auto& [text, id] :
             {std::pair{&widthText, IDC_POSITION_WIDTH}, {&heightText, IDC_POSITION_HEIGHT}}) {
            if (!sizes.Holds(crt::atof(*text))) {
                return refuse(RangeMessage("大きさ", sizes), id);
            }
        }
    }
    const double width = crt::atof(widthText) * 10.0;
    const double height = crt::atof(heightText) * 10.0;
    const auto [c, s] = TurnFactors(angleText);
    // The second size is that of the upright box around the turned part. For 40 by 20 mm at 90
    // degrees c is 0 and s is 1, so the box is 200 tenths wide and 400 high.
    const Span places[2] = {StorableSpan(cellOrigin.x, width, width * c + height * s),
                            StorableSpan(cellOrigin.y, height, width * s + height * c)};
    const std::pair<const CString*, int> typed[2] = {{&leftText, IDC_POSITION_LEFT},
                                                     {&topText, IDC_POSITION_TOP}};
    for (int axis = 0; axis < 2; ++axis) {
        if (!places[axis].Holds(crt::atof(*typed[axis].first))) {
            return refuse(RangeMessage("位置", places[axis]), typed[axis].second);
        }
    }
    // Reached only when every check passed; after a refusal the page stays active and the window
    // stays hidden.
    if (hiddenWhileActive) {
        hiddenWhileActive->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CPositionPage::OnWidthChange() {
    CoupleSize(true);
}

void CPositionPage::OnHeightChange() {
    CoupleSize(false);
}

// Writing the other field raises that field's change notice, which enters here again with the
// roles swapped. The flag of the field being edited marks that echo: the inner call finds it as
// other, clears it and returns, so the two fields do not keep recomputing each other.
void CPositionPage::CoupleSize(bool fromWidth) {
    if (!initialised) {
        return;
    }
    // Done even when the aspect is not kept, so that the texts follow the controls.
    UpdateData(TRUE);
    int& own = fromWidth ? m_widthWriting : m_heightWriting;
    int& other = fromWidth ? m_heightWriting : m_widthWriting;
    if (!keepAspect || other) {
        other = 0;
        return;
    }
    own = 1;
    const CString& typedText = fromWidth ? widthText : heightText;
    CString& otherText = fromWidth ? heightText : widthText;
    const double coupled =
        fromWidth ? CoupledSize(crt::atof(typedText), heightOverWidth, widthOverHeight)
                  : CoupledSize(crt::atof(typedText), widthOverHeight, heightOverWidth);
    const CString text = SizeText(coupled);
    if (text != otherText) {
        otherText = text;
        SetDlgItemText(fromWidth ? IDC_POSITION_HEIGHT : IDC_POSITION_WIDTH, text);
    } else {
        // Nothing was written, so no echo will come to clear the flag; left set, it would swallow
        // the next real edit of the other field.
        own = 0;
    }
    if (auto* edit = dynamic_cast<CEdit*>(
            GetDlgItem(fromWidth ? IDC_POSITION_WIDTH : IDC_POSITION_HEIGHT))) {
        const int end = typedText.GetLength();
        edit->SetSel(end, end);
    }
}

void CPositionPage::OnStep(NMHDR* pNMHDR, LRESULT* pResult) {
    // The step is made here; the spinner itself must not move off its resting place.
    *pResult = 1;
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (step->iDelta == 0) {
        return;
    }
    const int spin = static_cast<int>(pNMHDR->idFrom);
    int edit = 0;
    switch (spin) {
    case IDC_POSITION_LEFT_SPIN:
        edit = IDC_POSITION_LEFT;
        break;
    case IDC_POSITION_TOP_SPIN:
        edit = IDC_POSITION_TOP;
        break;
    case IDC_POSITION_WIDTH_SPIN:
        edit = IDC_POSITION_WIDTH;
        break;
    case IDC_POSITION_HEIGHT_SPIN:
        edit = IDC_POSITION_HEIGHT;
        break;
    default:
        return;
    }
    CString text;
    GetDlgItemText(edit, text);
    // iDelta can be more than one step: from "40" a delta of 5 gives "40.5". Setting the text also
    // raises the change notice, so a step in width or height goes through the coupling as typing
    // does.
    SetDlgItemText(edit, FormatString("%.1f", crt::atof(text) + 0.1 * step->iDelta));
    if (CSpinButtonCtrl* s = Spin(this, spin)) {
        s->SetPos(kStepperRest);
    }
}

void CPositionPage::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    CSliderCtrl* slider = Slider(this);
    if (!slider || reinterpret_cast<CWnd*>(pScrollBar) != slider) {
        return;
    }
    const int pos = slider->GetPos();
    CString text;
    GetDlgItemText(IDC_POSITION_ANGLE, text);
    // Compared as whole degrees, so a typed "44.6" is not overwritten while the slider stands at
    // 45. Together with the comparison in OnAngleChange this ends the exchange between text and
    // slider.
    if (pos != RoundedAngle(text)) {
        angleText = FormatString("%d", pos);
        SetDlgItemText(IDC_POSITION_ANGLE, angleText);
    }
}

void CPositionPage::OnAngleChange() {
    // Ignores the notices that arise while the page is being filled or is hidden.
    if (!initialised || !IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_POSITION_ANGLE, text);
    const int v = RoundedAngle(text);
    if (v < 0) {
        // The corrected text raises this notice again, and that inner call moves the slider.
        // Typing 400 thus ends with "359" and the slider at 359.
        SetDlgItemText(IDC_POSITION_ANGLE, "0");
    } else if (v >= 360) {
        SetDlgItemText(IDC_POSITION_ANGLE, "359");
    } else if (CSliderCtrl* slider = Slider(this); slider && slider->GetPos() != v) {
        slider->SetPos(v);
    }
}
