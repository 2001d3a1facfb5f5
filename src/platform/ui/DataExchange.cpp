/*
 * Moves values between a dialog's member variables and its controls, and checks them on the way
 * in. UpdateData builds a CDataExchange and hands it to DoDataExchange, whose overrides call the
 * DDX and DDV routines in turn; m_bSaveAndValidate picks the direction in each. A DDX routine that
 * finds its control through the exchange object leaves it there as the last control, and a DDV
 * routine names none, so it has to follow the DDX call of its own field. A refusal travels as a
 * CUserException from Fail up to UpdateData. Fields taken before the refusal keep their new
 * values.
 */
#include "platform/ui/DataExchange.h"

#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace {

// Never returns, since Fail throws; callers rely on this and go on without a return. The message
// comes first, so the focus is set after the box has closed.
void ShowAndFail(CDataExchange* pDX, const CString& message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// A whole number with optional blanks around it, within [lo, hi].
bool ParseInteger(const CString& text, long long lo, long long hi, long long& out) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    char* end = nullptr;
    // strtoll sets errno only on overflow and never clears it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    // With no digits at all, as in "" or "abc", end stays at p.
    if (end == p || errno == ERANGE) {
        return false;
    }
    // strtoll skips blanks before the number but not after it. " 42 " gives 42, while "42 x" stops
    // at the x and is refused below.
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0' || v < lo || v > hi) {
        return false;
    }
    out = v;
    return true;
}

// Shared by the integer DDX_Text overloads. A missing control leaves value as it was, and so does
// a refused text, because the assignment comes after the check.
template <typename T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, const char* format) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        CString text;
        control->GetWindowText(text);
        long long v = 0;
        // The limits of T are the accepted range: for a short, 40000 is refused instead of
        // wrapping. The bounds of UINT fit in a long long, so "-1" is refused too and does not
        // become 4294967295.
        if (!ParseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) {
            ShowAndFail(pDX, SJ(afxtext::kParseInt));
        }
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(format, value);
        control->SetWindowText(text);
    }
}

// The counterpart of TextInteger for double and float. On load, digits is the precision the type
// can hold: 0.1f widened to double would show as 0.100000001490116 with 15 digits, but shows as
// 0.1 with 6.
template <typename T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        CString text;
        control->GetWindowText(text);
        double v = 0;
        if (!ParseReal(text, v)) {
            ShowAndFail(pDX, SJ(afxtext::kParseReal));
        }
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format("%.*g", digits, static_cast<double>(value));
        control->SetWindowText(text);
    }
}

// Widens v to the largest type of its kind, so that one format per kind fits whatever the width of
// long or DWORD is.
template <typename T>
CString NumberText(T v) {
    CString s;
    if constexpr (std::is_floating_point_v<T>) {
        s.Format("%.*g", DBL_DIG, static_cast<double>(v));
    } else if constexpr (std::is_signed_v<T>) {
        s.Format("%lld", static_cast<long long>(v));
    } else {
        s.Format("%llu", static_cast<unsigned long long>(v));
    }
    return s;
}

// Both bounds are allowed values: with 1 to 10, 10 passes and 11 is refused with "1" and "10" in
// the message. Nothing is checked on load, so a member outside its range can still be shown.
template <typename T>
void MinMax(CDataExchange* pDX, T value, T lo, T hi, const char*, bool real) {
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi)) {
        return;
    }
    const CString loText = NumberText(lo);
    const CString hiText = NumberText(hi);
    ShowAndFail(pDX, AfxFormatText(SJ(real ? afxtext::kParseRealRange : afxtext::kParseIntRange),
                                   loText, hiText));
}

} // namespace

bool ParseReal(const CString& text, double& out) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        return false;
    }
    std::istringstream in(trimmed.str());
    // The classic locale keeps the point as decimal separator even if the program has set another
    // global locale.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Stopping before the end means something follows the number. Reading one more non-blank
    // character settles it: "1.5x" yields 1.5, then finds the x and is refused. out is written
    // only on success.
    if (in.fail() || !in.eof()) {
        char rest = 0;
        if (in.fail() || (in >> rest)) {
            return false;
        }
    }
    out = v;
    return true;
}

// Records the control even when it is null, so a later Fail cannot focus the control of an earlier
// field. Clearing the edit flag here means only PrepareEditCtrl turns it on.
CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_pLastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_bEditLastControl = FALSE;
    return m_pLastControl;
}

// The flag must be set after PrepareCtrl, which clears it.
CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

// With no last control the focus stays where it is, but the exception is thrown all the same. The
// text is selected only if the control is a CEdit and was prepared as one, so that typing replaces
// the refused entry.
void CDataExchange::Fail() {
    if (m_pLastControl) {
        m_pLastControl->SetFocus();
        if (auto* edit = dynamic_cast<CEdit*>(m_pLastControl); edit && m_bEditLastControl) {
            edit->SetSel(0, -1);
        }
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    TextInteger(pDX, nIDC, value, "%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    TextInteger(pDX, nIDC, value, "%u");
}
// Goes through an int, so the accepted range is that of int even where long is wider.
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    int v = static_cast<int>(value);
    TextInteger(pDX, nIDC, v, "%d");
    value = v;
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    TextInteger(pDX, nIDC, value, "%hd");
}
// Read as a UINT so the text is taken as a number, not a character. 300 passes TextInteger and is
// refused here with the range 0 to 255, before value changes.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    UINT v = value;
    TextInteger(pDX, nIDC, v, "%u");
    if (pDX->m_bSaveAndValidate && v > 255) {
        ShowAndFail(pDX, AfxFormatText(SJ(afxtext::kParseIntRange), "0", "255"));
    }
    value = static_cast<BYTE>(v);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    TextReal(pDX, nIDC, value, DBL_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    TextReal(pDX, nIDC, value, FLT_DIG);
}

// The value is the check state as BM_GETCHECK reports it, not reduced to 0 or 1.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    } else {
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* first = pDX->PrepareCtrl(nIDC);
    if (!first || !first->GetWidget()) {
        return;
    }
    // The group: the radios from nIDC up to the next control with WS_GROUP, in creation order.
    std::vector<CWnd*> group;
    bool started = false;
    for (QObject* child : first->GetWidget()->parentWidget()->children()) {
        CWnd* w = CWnd::FromWidget(qobject_cast<QWidget*>(child));
        if (!w) {
            continue;
        }
        // The first radio is tested before WS_GROUP, because it normally carries that style itself
        // and would otherwise end its own group.
        if (w == first) {
            started = true;
        } else if (started && (w->GetStyle() & WS_GROUP)) {
            break;
        }
        // Other controls lying between the radios are passed over and take no index: radio,
        // static, radio gives indexes 0 and 1.
        if (started && dynamic_cast<CButton*>(w)) {
            const DWORD type = w->GetStyle() & BS_TYPEMASK;
            if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
                group.push_back(w);
            }
        }
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) {
                value = static_cast<int>(i);
                break;
            }
        }
    } else {
        // Each radio is set, not just the chosen one, so the old choice is cleared; a value of -1
        // clears the whole group.
        for (size_t i = 0; i < group.size(); ++i) {
            group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : 0);
        }
    }
}

// The cast also yields null for a control of another class, which is then skipped like a missing
// one, with index unchanged. The combo, list, slider and scroll bar routines below do the same.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        index = combo->GetCurSel();
    } else {
        combo->SetCurSel(index);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        // Text that matches no item is put into the combo's own text instead.
        combo->GetWindowText(value);
    } else if (combo->SelectString(-1, value) == CB_ERR) {
        combo->SetWindowText(value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!combo) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        combo->GetWindowText(value);
    } else {
        // Unlike DDX_CBString, the item is looked up with FindStringExact before anything is
        // selected.
        const int index = combo->FindStringExact(-1, value);
        if (index == CB_ERR) {
            combo->SetWindowText(value);
        } else {
            combo->SetCurSel(index);
        }
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        index = list->GetCurSel();
    } else {
        list->SetCurSel(index);
    }
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        const int index = list->GetCurSel();
        // Emptied first, so having no selection gives an empty string and not the previous value.
        value.Empty();
        if (index != LB_ERR) {
            list->GetText(index, value);
        }
    } else {
        list->SelectString(-1, value);
    }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    auto* slider = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
    if (!slider) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = slider->GetPos();
    } else {
        slider->SetPos(value);
    }
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    auto* bar = dynamic_cast<CScrollBar*>(pDX->PrepareCtrl(nIDC));
    if (!bar) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = bar->GetScrollPos();
    } else {
        bar->SetScrollPos(value);
    }
}

// Acts in both directions but only while rControl has no window, so repeated exchanges do not
// attach it again. It does not call PrepareCtrl, so the last control stays that of the preceding
// DDX call.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.GetSafeHwnd() == nullptr && pDX->m_pDlgWnd) {
        rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%d", false);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%u", false);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%ld", false);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%u", false);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    MinMax(pDX, static_cast<int>(value), static_cast<int>(minVal), static_cast<int>(maxVal), "%d",
           false);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    MinMax(pDX, static_cast<UINT>(value), static_cast<UINT>(minVal), static_cast<UINT>(maxVal),
           "%u", false);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    MinMax(pDX, value, minVal, maxVal, "%.*g", true);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    MinMax(pDX, static_cast<double>(value), static_cast<double>(minVal),
           static_cast<double>(maxVal), "%g", true);
}

// On load the limit goes to the last control if that is a CEdit; for others only the check on save
// applies. A length equal to nChars passes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        if (auto* edit = dynamic_cast<CEdit*>(pDX->LastControl())) {
            edit->SetLimitText(static_cast<UINT>(nChars));
        }
        return;
    }
    if (value.GetLength() > nChars) {
        CString n;
        n.Format("%d", nChars);
        ShowAndFail(pDX, AfxFormatText(SJ(afxtext::kParseStringSize), n));
    }
}

// The default exchanges nothing, so UpdateData on a window without an override returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}

// Only CUserException counts as a refusal; other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE; // the user has been told; the dialog stays as it is
    }
    return TRUE;
}
