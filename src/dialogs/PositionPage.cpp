#include "dialogs/PositionPage.h"

#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/PositionDialogTemplates.h"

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

// The largest position and size the page takes, in millimetres.
constexpr double kMaxPositionMm = 1000.0;

// The spinners of the millimetre fields rest here and only report steps, so they never meet
// the ends of their range.
constexpr int kStepperRest = 50;
constexpr int kStepperMax = 100;

// Whole degrees as the page reads them from its text: halves up.
int RoundedAngle(const CString& text) {
    return TruncateToInt(crt::atof(text) + 0.5);
}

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

void RestStepper(CWnd* page, int id) {
    if (CSpinButtonCtrl* spin = Spin(page, id)) {
        spin->SetRange32(0, kStepperMax);
        spin->SetPos(kStepperRest);
    }
}

} // namespace

CPositionPage::CPositionPage()
    : CPropertyPage((RegisterPositionDialogTemplates(), IDD_POSITION_PAGE)) {}

double CPositionPage::CoupledSize(double typed, double otherOverTyped, double typedOverOther) {
    if (otherOverTyped < typedOverOther) {
        return otherOverTyped * (typed / typedOverOther);
    }
    return otherOverTyped * typed;
}

CString CPositionPage::SizeText(double value) {
    const int tenths = TruncateToInt(value * 10.0);
    if (tenths % 10 != 0) {
        return FormatString("%.1f", tenths / 10.0);
    }
    return FormatString("%d", tenths / 10);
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
    if (h >= w) {
        heightOverWidth = w != 0.0 ? h / w : 0.0;
    } else {
        widthOverHeight = h != 0.0 ? w / h : 0.0;
    }
    UpdateData(FALSE);
    initialised = 1;
    return TRUE;
}

BOOL CPositionPage::OnSetActive() {
    if (hiddenWhileActive) {
        hiddenWhileActive->ShowWindow(SW_HIDE);
    }
    return CPropertyPage::OnSetActive();
}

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
    const int angle = crt::atoi(angleText);
    if (angle > 360 || angle < 0) {
        return refuse(SJ("角度は 0～360°の範囲で指定してください。"), IDC_POSITION_ANGLE);
    }
    // A part placed or sized beyond these would be saved where no design can be read back from.
    const auto within = [](const CString& text, double low, double high) {
        const double mm = crt::atof(text);
        return mm >= low && mm <= high;
    };
    for (const auto& [text, id] :
         {std::pair{&leftText, IDC_POSITION_LEFT}, {&topText, IDC_POSITION_TOP}}) {
        if (!within(*text, -kMaxPositionMm, kMaxPositionMm)) {
            return refuse(SJ("位置は -1000～1000mm の範囲で指定してください。"), id);
        }
    }
    if (sizeEditable) {
        for (const auto& [text, id] :
             {std::pair{&widthText, IDC_POSITION_WIDTH}, {&heightText, IDC_POSITION_HEIGHT}}) {
            if (!within(*text, 0.0, kMaxPositionMm)) {
                return refuse(SJ("大きさは 0～1000mm の範囲で指定してください。"), id);
            }
        }
    }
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

void CPositionPage::CoupleSize(bool fromWidth) {
    if (!initialised) {
        return;
    }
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
    if (pos != RoundedAngle(text)) {
        angleText = FormatString("%d", pos);
        SetDlgItemText(IDC_POSITION_ANGLE, angleText);
    }
}

void CPositionPage::OnAngleChange() {
    if (!initialised || !IsWindowVisible()) {
        return;
    }
    CString text;
    GetDlgItemText(IDC_POSITION_ANGLE, text);
    const int v = RoundedAngle(text);
    if (v < 0) {
        SetDlgItemText(IDC_POSITION_ANGLE, "0");
    } else if (v >= 360) {
        SetDlgItemText(IDC_POSITION_ANGLE, "359");
    } else if (CSliderCtrl* slider = Slider(this); slider && slider->GetPos() != v) {
        slider->SetPos(v);
    }
}
