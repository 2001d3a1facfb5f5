/*
 * Edits the settings of a barcode: kind, sizes, ratio, printed text and code. LoadFromPart and
 * StoreToPart carry them between a part and the members, OnInitDialog shows them, the handlers
 * keep members and controls in step, and OnKillActive checks and settles them. In numbering mode
 * the kind and code come from the numbering page instead. The page's own writes go through
 * WriteCode and WriteFields, whose flag stops the change handlers from answering them. Each ratio
 * family remembers its last ratio in a member of its own.
 */
#include "dataparts/BarcodePage.h"

#include "dataparts/NumberingPage.h"
#include "dataparts/VxBarcodeParts.h"
#include "engine/FontList.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/BarcodePageTemplate.h"
#include "resources/DataPartStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CBarcodePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CBarcodePage, CPropertyPage)
ON_LBN_SELCHANGE(IDC_BARCODE_KIND, OnKindChanged)
ON_BN_CLICKED(IDC_BARCODE_SHOW_TEXT, OnShowTextClicked)
ON_BN_CLICKED(IDC_BARCODE_BEARER, OnBearerClicked)
ON_EN_CHANGE(IDC_BARCODE_HEIGHT, OnHeightChanged)
ON_EN_CHANGE(IDC_BARCODE_WIDTH, OnWidthChanged)
ON_NOTIFY(UDN_DELTAPOS, IDC_BARCODE_HEIGHT_SPIN, OnHeightSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_BARCODE_WIDTH_SPIN, OnWidthSpin)
ON_LBN_DBLCLK(IDC_BARCODE_SPECIAL, OnSpecialDoubleClick)
ON_EN_CHANGE(IDC_BARCODE_CODE, OnCodeChanged)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxCodeBytes = 32;
constexpr int kMinTextSize = 1;
constexpr int kMaxTextSize = 130;

struct SpecialCode {
    int value;
    const char* name;
};

// The list box is filled in this order and its selection is used as the index here, so both must
// stay in step. Values 64 to 95 are symbol values that set A reads as control characters; the
// function codes have negative numbers.
const SpecialCode kCode128SpecialCodes[] = {
    {64, "NUL"}, {65, "SOH"},    {66, "STX"},  {67, "ETX"},  {68, "EOT"},  {69, "ENQ"},
    {70, "ACK"}, {71, "BEL"},    {72, "BS"},   {73, "HT"},   {74, "LF"},   {75, "VT"},
    {76, "FF"},  {77, "CR"},     {78, "SO"},   {79, "SI"},   {80, "DLE"},  {81, "DC1"},
    {82, "DC2"}, {83, "DC3"},    {84, "DC4"},  {85, "NAK"},  {86, "SYN"},  {87, "ETB"},
    {88, "CAN"}, {89, "EM "},    {90, "SUB"},  {91, "ESC"},  {92, "FS"},   {93, "GS"},
    {94, "RS"},  {95, "US/DEL"}, {-1, "FNC1"}, {-2, "FNC2"}, {-3, "FNC3"}, {-4, "FNC4"},
};

// A kind outside the table is moved to the nearest row, so kBarcodeText (-1) gets the row of
// JAN-8.
const BarcodeKindRow& Row(int kind) {
    return BarcodeKindTable[static_cast<size_t>(std::clamp(kind, 0, kBarcodeKindCount - 1))];
}

// A length in cm or mm as whole hundredths, the way the page rounds it: printed with one
// decimal, then read back as a whole number.
int Hundredths(const CString& text) {
    // Printing first takes care of binary fractions: 0.29 * 100 is slightly below 29, which a
    // plain cast would turn into 28. Text that is no number gives 0.
    CString printed;
    printed.Format("%.1f", std::atof(text.c_str()) * 100.0);
    return std::atoi(printed.c_str());
}

// The same for the up-downs, which print with two decimals.
int SpinHundredths(const CString& text) {
    // Two decimals survive the printing and are then cut off: "1.2799" gives 127 here, but 128 in
    // Hundredths.
    CString printed;
    printed.Format("%-.2f", std::atof(text.c_str()) * 100.0);
    return std::atoi(printed.c_str());
}

bool IsLeadAt(const CString& text, int i) {
    return cp932::IsLeadByte(static_cast<unsigned char>(text[i]));
}

} // namespace

CString SpecialCodeListText(int value, const char* name) {
    CString text;
    // Function codes have no symbol number to show: -1 gives " FNC1", 64 gives " 64 NUL".
    if (value < 1) {
        text.Format(" %s", name);
    } else {
        text.Format(" %2d %s", value, name);
    }
    return text;
}

// 105 gives "10.5" and 100 gives "10"; StoreToPart multiplies by ten to get back.
CString TenthsToPointText(int tenths) {
    CString text;
    if (tenths % 10 != 0) {
        text.Format("%.1f", tenths / 10.0);
    } else {
        text.Format("%d", tenths / 10);
    }
    return text;
}

// Every byte after the first dot counts, trailing blanks and zeros too: "1.230" has more than two.
bool HasMoreThanTwoDecimals(const CString& text) {
    const char* dot = std::strchr(text.c_str(), '.');
    return dot != nullptr && std::strlen(dot + 1) > 2;
}

CBarcodePage::CBarcodePage(const void* owner)
    : CPropertyPage(IDD_BARCODE_PAGE), faceName(DataPartString(IDS_DEFAULT_FACE)) {
    RegisterBarcodePageTemplate();
    // The owner is only tested for null: any owner puts the page in numbering mode, and the
    // pointer is not kept here.
    if (owner != nullptr) {
        numberingMode = TRUE;
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.strTitle = "ﾊﾞｰｺｰﾄﾞ"_sj;
    }
}

void CBarcodePage::LoadFromPart(const CVxBarcodeParts& part) {
    kind = part.kind;
    data = part.data;
    heightText = part.heightText;
    moduleText = part.moduleText;
    checkDigit = part.checkDigit;
    sideMargins = part.sideMargins;
    showText = part.showText;
    ratioText = part.ratioText;
    sizeText = TenthsToPointText(part.textSize);
    bearerFrame = part.bearerFrame;
    // At most 31 bytes are read, so the stored name needs no terminating zero within them.
    faceName = CString(part.faceName, static_cast<int>(strnlen(part.faceName, 31)));
    specialCodeCount = 0;
    if (part.kind == kBarcodeCode128) {
        // The count from the part is limited before it decides how much is copied. For other kinds
        // it stays 0.
        specialCodeCount = std::clamp(part.specialCodeCount, 0, kMaxSpecialCodes);
        std::copy_n(part.specialCodes, specialCodeCount, specialCodes);
    }
}

void CBarcodePage::StoreToPart(CVxBarcodeParts& part) const {
    part.kind = kind;
    part.data = data;
    part.heightText = heightText;
    part.moduleText = moduleText;
    part.checkDigit = checkDigit;
    part.sideMargins = sideMargins;
    part.showText = showText;
    part.ratioText = ratioText;
    // The cast cuts off what is finer than a tenth: "10.55" is stored as 105.
    part.textSize = static_cast<std::int32_t>(std::atof(sizeText.c_str()) * 10.0);
    part.bearerFrame = bearerFrame;
    // Clearing the field first and copying at most its size less one guarantees a terminating
    // zero, also for a name that had to be cut.
    std::memset(part.faceName, 0, sizeof part.faceName);
    std::memcpy(part.faceName, faceName.c_str(),
                std::min<size_t>(faceName.GetLength(), sizeof part.faceName - 1));
    // Other kinds leave the part's old codes in place, which does no harm on reloading:
    // LoadFromPart reads them only for CODE 128.
    if (kind == kBarcodeCode128) {
        part.specialCodeCount = specialCodeCount;
        std::copy_n(specialCodes, specialCodeCount, part.specialCodes);
    }
}

void CBarcodePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_LBIndex(pDX, IDC_BARCODE_KIND, kind);
    DDX_Text(pDX, IDC_BARCODE_HEIGHT, heightText);
    DDX_Text(pDX, IDC_BARCODE_WIDTH, moduleText);
    DDX_Check(pDX, IDC_BARCODE_SHOW_TEXT, showText);
    DDX_CBString(pDX, IDC_BARCODE_SIZE, sizeText);
    DDX_Check(pDX, IDC_BARCODE_CHECK_DIGIT, checkDigit);
    DDX_Check(pDX, IDC_BARCODE_SIDE_MARGINS, sideMargins);
    DDX_Text(pDX, IDC_BARCODE_CODE, data);
    // The length check applies to the control exchanged just before it, so it must stay directly
    // behind the exchange of the code.
    DDV_MaxChars(pDX, data, kMaxCodeBytes);
    DDX_LBIndex(pDX, IDC_BARCODE_SPECIAL, specialSelection);
    DDX_CBString(pDX, IDC_BARCODE_RATIO, ratioText);
    DDX_Check(pDX, IDC_BARCODE_BEARER, bearerFrame);
}

BOOL CBarcodePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (auto* kinds = dynamic_cast<CListBox*>(GetDlgItem(IDC_BARCODE_KIND))) {
        for (const char* name : BarcodeKindNames) {
            kinds->AddString(name);
        }
    }
    if (auto* specials = dynamic_cast<CListBox*>(GetDlgItem(IDC_BARCODE_SPECIAL))) {
        for (const SpecialCode& code : kCode128SpecialCodes) {
            specials->AddString(SpecialCodeListText(code.value, code.name));
        }
    }
    FillFontCombo();
    if (auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_SIZE))) {
        FontList::FillSizeCombo(*sizes);
    }
    if (numberingMode) {
        for (const int id : {IDC_BARCODE_KIND, IDC_BARCODE_CODE, IDC_BARCODE_SPECIAL}) {
            GetDlgItem(id)->EnableWindow(FALSE);
        }
    }
    const BarcodeKindRow& row = Row(kind);
    if (heightText.IsEmpty()) {
        heightText = row.heightText;
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BARCODE_HEIGHT_SPIN))) {
        // The up-down counts in hundredths, so 2.54 cm is position 254. The range goes in first
        // because a position is held within it.
        spin->SetRange32(row.heightMin, row.heightMax);
        spin->SetBase(10);
        spin->SetPos(SpinHundredths(heightText));
    }
    if (moduleText.IsEmpty()) {
        moduleText = row.moduleText;
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_BARCODE_WIDTH_SPIN))) {
        spin->SetRange32(row.moduleMin, row.moduleMax);
        spin->SetBase(10);
        spin->SetPos(SpinHundredths(moduleText));
    }
    // The loaded ratio must reach its family's member before UpdateKindControls runs, which copies
    // that member back into ratioText and would otherwise put the default over it.
    if (IsRetailKind(kind)) {
        magnificationText = ratioText;
    } else if (IsRatioKind(kind)) {
        thickThinText = ratioText;
    }
    UpdateKindControls();
    EnableTextControls();
    // The lists were still empty when the base made its first exchange, so the selections can only
    // be set by this second one.
    WriteFields();
    // Written after the exchange, so the box shows sizeText exactly even when the list has no such
    // size.
    SetDlgItemText(IDC_BARCODE_SIZE, sizeText);
    // From here on SyncKindFromPart leaves the page alone and OnSetActive takes over the kind.
    initialised = TRUE;
    return TRUE;
}

void CBarcodePage::FillFontCombo() {
    if (!fontCombo.SubclassDlgItem(IDC_BARCODE_FONT, this)) {
        return;
    }
    fontCombo.m_nItemHeight = 24;
    CClientDC dc(this);
    fontCombo.ReloadFonts(&dc);
    fontCombo.FillFontList(&faceName, CFontComboBox::kJapaneseFirst, nullptr);
    fontCombo.SetCurSel(fontCombo.FindFont(faceName));
}

// Fits the page to the current kind. Besides showing and enabling controls it sets checkDigit and
// ratioText, so the callers follow it with WriteFields to bring those to the screen.
void CBarcodePage::UpdateKindControls() {
    auto show = [this](int id, bool visible) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
        }
    };
    auto enable = [this](int id, bool enabled) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(enabled);
        }
    };
    const bool ratioShown = IsRatioKind(kind);
    if (IsRetailKind(kind)) {
        checkDigit = 1;
        if (magnificationText.IsEmpty()) {
            magnificationText = Row(kind).ratioText;
        }
        ratioText = magnificationText;
    } else if (ratioShown) {
        // NW-7 goes without a check digit and ITF and GTIN-14 always have one. CODE 39 keeps the
        // user's choice, which is why the box is enabled for that kind alone.
        if (kind == kBarcodeNw7) {
            checkDigit = 0;
        } else if (kind != kBarcodeCode39) {
            checkDigit = 1;
        }
        if (thickThinText.IsEmpty()) {
            thickThinText = Row(kind).ratioText;
        }
        ratioText = thickThinText;
        if (auto* ratios = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_RATIO))) {
            ratios->ResetContent();
            for (const char* ratio : ThickThinRatios) {
                ratios->AddString(ratio);
            }
            ratios->SelectString(-1, ratioText);
        }
    } else {
        checkDigit = 1;
    }
    enable(IDC_BARCODE_CHECK_DIGIT, kind == kBarcodeCode39);
    show(IDC_BARCODE_RATIO_LABEL, ratioShown);
    show(IDC_BARCODE_RATIO, ratioShown);
    show(IDC_BARCODE_SPECIAL, kind == kBarcodeCode128);
    const bool bearerKind = kind == kBarcodeItf || kind == kBarcodeGtin14;
    show(IDC_BARCODE_BEARER, bearerKind);
    // A bearer frame requires the side margins, so the box is locked while the frame is on. Kinds
    // that cannot have a frame ignore its setting.
    enable(IDC_BARCODE_SIDE_MARGINS, !bearerKind || bearerFrame == 0);
}

void CBarcodePage::ResetSizesToKindDefaults() {
    heightText = Row(kind).heightText;
    moduleText = Row(kind).moduleText;
}

void CBarcodePage::EnableTextControls() {
    for (const int id :
         {IDC_BARCODE_FONT_LABEL, IDC_BARCODE_FONT, IDC_BARCODE_SIZE_LABEL, IDC_BARCODE_SIZE}) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(showText != 0);
        }
    }
}

void CBarcodePage::OnKindChanged() {
    // The exchange overwrites kind, so the old one is saved first. Choosing the same kind again
    // then keeps the code and sizes.
    const int before = kind;
    UpdateData(TRUE);
    if (kind == before) {
        return;
    }
    // The ratio shown belongs to the kind just left: its family keeps it for its return.
    if (IsRatioKind(before)) {
        thickThinText = ratioText;
    }
    // The code and its special codes go together; a count left over would no longer match the
    // marks in the text.
    data.Empty();
    specialCodeCount = 0;
    UpdateKindControls();
    ResetSizesToKindDefaults();
    WriteFields();
}

void CBarcodePage::OnShowTextClicked() {
    UpdateData(TRUE);
    EnableTextControls();
}

void CBarcodePage::OnBearerClicked() {
    UpdateData(TRUE);
    // Switching the frame on forces the margins on. Switching it off only unlocks the box, and the
    // margins stay ticked.
    if (bearerFrame != 0) {
        sideMargins = 1;
        GetDlgItem(IDC_BARCODE_SIDE_MARGINS)->EnableWindow(FALSE);
        WriteFields();
    } else {
        GetDlgItem(IDC_BARCODE_SIDE_MARGINS)->EnableWindow(TRUE);
    }
}

void CBarcodePage::OnHeightChanged() {
    // Changes that come while the page is hidden or from its own writes are not read back, as the
    // controls may not yet hold the members' values.
    if (IsWindowVisible() && !m_writing) {
        UpdateData(TRUE);
    }
}

void CBarcodePage::OnWidthChanged() {
    if (!IsWindowVisible() || m_writing) {
        return;
    }
    UpdateData(TRUE);
    if (!IsRetailKind(kind)) {
        return;
    }
    CString magnification;
    // The magnification is the module width over the kind's default: "0.40" against 0.33 mm gives
    // 40 / 33, shown as "1.2".
    magnification.Format("%.1f",
                         Hundredths(moduleText) / static_cast<double>(Row(kind).moduleDefault));
    if (magnification != magnificationText) {
        magnificationText = magnification;
        ratioText = magnification;
    }
}

// Steps from the text in the box rather than from the up-down's position, so a typed value counts:
// "2.54" with a step of -10 becomes "2.44". The result stays within the limits given, and the
// caller's text is updated along with both controls.
int CBarcodePage::StepLength(const NMHDR* pNMHDR, CString& text, int lowest, int highest, int spin,
                             int edit) {
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    const int value = std::clamp(SpinHundredths(text) + step->iDelta, lowest, highest);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(spin))->SetPos(value);
    text.Format("%.2f", value / 100.0);
    SetDlgItemText(edit, text);
    static_cast<CEdit*>(GetDlgItem(edit))->SetSel(0, -1);
    return value;
}

void CBarcodePage::OnHeightSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const BarcodeKindRow& row = Row(kind);
    StepLength(pNMHDR, heightText, row.heightMin, row.heightMax, IDC_BARCODE_HEIGHT_SPIN,
               IDC_BARCODE_HEIGHT);
    *pResult = 0;
}

void CBarcodePage::OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult) {
    const BarcodeKindRow& row = Row(kind);
    const int value = StepLength(pNMHDR, moduleText, row.moduleMin, row.moduleMax,
                                 IDC_BARCODE_WIDTH_SPIN, IDC_BARCODE_WIDTH);
    if (IsRetailKind(kind)) {
        // This must follow StepLength, whose write to the box lets OnWidthChanged set a
        // magnification with one decimal. The finer value replaces it: 0.34 / 0.33 gives "1.03030"
        // instead of "1.0".
        magnificationText.Format("%.5f", (value / 100.0) / std::atof(row.moduleText));
    }
    *pResult = 0;
}

void CBarcodePage::OnSpecialDoubleClick() {
    UpdateData(TRUE);
    if (specialSelection < 0 || data.GetLength() >= kMaxCodeBytes ||
        specialCodeCount >= kMaxSpecialCodes) {
        return;
    }
    // Mark and value are both added at the end, so the first mark in the code belongs to the first
    // value, the second to the second, and so on. Nothing else links them.
    data += static_cast<char>(kSpecialCodeMark);
    specialCodes[specialCodeCount++] = kCode128SpecialCodes[specialSelection].value;
    WriteCode();
}

// Guards the link between marks and values while a CODE 128 text is edited. Since it rests on
// order alone, characters may be deleted singly from the end, but not from the middle or several
// at a time; a refused edit is undone from the copy taken before the exchange. Other kinds are
// simply read.
void CBarcodePage::OnCodeChanged() {
    if (!IsWindowVisible() || m_writing) {
        return;
    }
    const CString before = data;
    UpdateData(TRUE);
    if (kind != kBarcodeCode128) {
        return;
    }
    const int removed = before.GetLength() - data.GetLength();
    if (removed > 0) {
        int first = 0;
        // Finds where the texts part: "ABCD" cut to "ABD" gives 2. The old text is the longer one
        // here, so indexing it stays in range.
        while (first < data.GetLength() && data[first] == before[first]) {
            ++first;
        }
        // Two missing bytes are one deleted character if a lead byte stood at that place.
        const bool oneDoubleByte = removed == 2 && IsLeadAt(before, first);
        const bool many = (removed > 2 && !data.IsEmpty()) || (removed == 2 && !oneDoubleByte);
        int start = 0;
        int end = 0;
        static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_CODE))->GetSel(start, end);
        // After deleting the last character the caret stands behind the remaining text. Deleting
        // "C" from "ABCD" leaves it at 2 with a length of 3, which shows an inner deletion.
        const bool atEnd = start == end && end == data.GetLength();
        // Emptying a code of more than two bytes in one go is allowed, since no mark is left that
        // could lose its value.
        if (many || (!data.IsEmpty() && !atEnd)) {
            AfxMessageBox(
                DataPartString(many ? IDS_CODE128_DELETE_MANY : IDS_CODE128_DELETE_INNER));
            data = before;
            WriteCode();
            return;
        }
    }
    if (data.GetLength() > kMaxCodeBytes) {
        return;
    }
    if (data.IsEmpty()) {
        specialCodeCount = 0;
    } else if (removed == 1 &&
               static_cast<unsigned char>(before[before.GetLength() - 1]) == kSpecialCodeMark) {
        specialCodeCount = std::max(0, specialCodeCount - 1);
    } else if (removed == -1 &&
               static_cast<unsigned char>(data[data.GetLength() - 1]) == kSpecialCodeMark &&
               !checks.MarkCountMatches(data, specialCodeCount)) {
        AfxMessageBox(DataPartString(IDS_CODE128_MARK_TYPED));
        data = before;
        WriteCode();
        static_cast<CEdit*>(GetDlgItem(IDC_BARCODE_CODE))->SetSel(0, -1);
    }
}

// In numbering mode the code is fetched anew at each activation, but the sizes are reset only when
// the kind has changed, so the user's sizes survive a visit to another page. A number drawn as
// text has no barcode settings, and the page refuses to open.
BOOL CBarcodePage::OnSetActive() {
    if (numberingMode && numberingPage != nullptr) {
        if (numberingPage->barcodeKind == kBarcodeText) {
            AfxMessageBox("属性がﾊﾞｰｺｰﾄﾞではありません"_sj);
            return FALSE;
        }
        data = numberingPage->formattedStart;
        if (numberingPage->barcodeKind != kind) {
            kind = numberingPage->barcodeKind;
            ResetSizesToKindDefaults();
        }
        UpdateKindControls();
        WriteFields();
    }
    return CPropertyPage::OnSetActive();
}

// Follows a change of kind while the page has not been shown yet. There are no controls then, so
// it sets only the members, by the same rules for check digit and ratio as UpdateKindControls.
void CBarcodePage::SyncKindFromPart() {
    if (numberingPage == nullptr || initialised || numberingPage->barcodeKind == kind) {
        return;
    }
    kind = numberingPage->barcodeKind;
    ResetSizesToKindDefaults();
    if (kind == kBarcodeCode128) {
        checkDigit = 1;
        return;
    }
    checkDigit = kind == kBarcodeNw7 ? 0 : 1;
    // A reference, so a default filled in below is also remembered for the family.
    CString& ratio = IsRetailKind(kind) ? magnificationText : thickThinText;
    if (ratio.IsEmpty()) {
        ratio = Row(kind).ratioText;
    }
    ratioText = ratio;
}

void CBarcodePage::Refuse(UINT message, int number, int control) {
    CString text;
    text.Format(DataPartString(message).c_str(), number);
    Refuse(text, control);
}

void CBarcodePage::RefuseRange(UINT message, int low, int high, const char* unit, int control) {
    // The values allowed, in hundredths, are named in the unit shown beside the box.
    CString range;
    // Limits of 10 and 10000 hundredths read as 0.10 to 100.00.
    range.Format(SJ("（%.2f～%.2f %s）").c_str(), low / 100.0, high / 100.0, unit);
    Refuse(DataPartString(message) + "\n" + range, control);
}

// Shows the message, then takes the user to the faulty entry with its text selected, ready to be
// typed over.
void CBarcodePage::Refuse(const CString& text, int control) {
    AfxMessageBox(text);
    CWnd* target = GetDlgItem(control);
    if (auto* edit = dynamic_cast<CEdit*>(target)) {
        edit->SetSel(0, -1);
    } else if (auto* combo = dynamic_cast<CComboBox*>(target)) {
        combo->SetEditSel(0, -1);
    }
    GotoDlgCtrl(target);
}

// Checks the entries one after another and stops at the first failure; FALSE keeps the page
// active.
BOOL CBarcodePage::OnKillActive() {
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    if (data.IsEmpty()) {
        Refuse(IDS_BARCODE_NO_CODE, 0, IDC_BARCODE_CODE);
        return FALSE;
    }
    // In numbering mode the code is not tested by kind here, since it is not typed on this page.
    if (!numberingMode) {
        int number = 0;
        if (const UINT fault = checks.KindFault(kind, data, specialCodeCount, TRUE, number);
            fault != 0) {
            Refuse(fault, number, IDC_BARCODE_CODE);
            return FALSE;
        }
    }
    const BarcodeKindRow& row = Row(kind);
    // The range is tested on the rounded value, so "100.001" cm passes it as 10000 and is caught
    // by the test for decimals that follows.
    const int height = Hundredths(heightText);
    if (height < row.heightMin || height > row.heightMax) {
        RefuseRange(IDS_BARCODE_HEIGHT_RANGE, row.heightMin, row.heightMax, "cm",
                    IDC_BARCODE_HEIGHT);
        return FALSE;
    }
    if (HasMoreThanTwoDecimals(heightText)) {
        Refuse(IDS_BARCODE_HEIGHT_DECIMALS, 0, IDC_BARCODE_HEIGHT);
        return FALSE;
    }
    const int width = Hundredths(moduleText);
    if (width < row.moduleMin || width > row.moduleMax) {
        RefuseRange(IDS_BARCODE_WIDTH_RANGE, row.moduleMin, row.moduleMax, "mm", IDC_BARCODE_WIDTH);
        return FALSE;
    }
    if (HasMoreThanTwoDecimals(moduleText)) {
        Refuse(IDS_BARCODE_WIDTH_DECIMALS, 0, IDC_BARCODE_WIDTH);
        return FALSE;
    }
    // Text that is no number reads as 0 and falls below the lower limit. Fractions such as "10.5"
    // are allowed.
    const double size = std::atof(sizeText.c_str());
    if (size < kMinTextSize || size > kMaxTextSize) {
        CString text;
        text.Format(DataPartString(IDS_BARCODE_TEXT_SIZE).c_str(), kMinTextSize, kMaxTextSize);
        AfxMessageBox(text);
        static_cast<CComboBox*>(GetDlgItem(IDC_BARCODE_SIZE))->SetEditSel(0, -1);
        GotoDlgCtrl(GetDlgItem(IDC_BARCODE_SIZE));
        return FALSE;
    }
    // The base reads the controls once more, the hidden ratio list among them: the values
    // the page settles come after it.
    const BOOL left = CPropertyPage::OnKillActive();
    if (IsRetailKind(kind)) {
        ratioText = magnificationText;
    }
    // With no font selected, or no name for the selection, the default face is stored.
    const char* face =
        fontCombo.GetCurSel() >= 0 ? fontCombo.GetFontName(fontCombo.GetCurSel()) : nullptr;
    faceName = face != nullptr ? CString(face) : DataPartString(IDS_DEFAULT_FACE);
    return left;
}

void CBarcodePage::WriteCode() {
    // The edit control reports its change before the call returns, so the flag needs to be up only
    // around it.
    m_writing = true;
    SetDlgItemText(IDC_BARCODE_CODE, data);
    m_writing = false;
}

void CBarcodePage::WriteFields() {
    m_writing = true;
    UpdateData(FALSE);
    m_writing = false;
}

void CBarcodePage::OnClose() {
    // The items are cleared while the combo box still exists; after that the message takes its
    // normal course.
    fontCombo.ClearItems();
    Default();
}
