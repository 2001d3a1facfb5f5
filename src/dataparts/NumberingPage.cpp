/*
 * Edits a number format, start value, step, text style and barcode kind on a property page, and
 * checks that the numbers they produce fit the chosen barcode. LoadFromPart and StoreToPart copy
 * values from and to a part, and between them the page works on its own members. OnKillActive is
 * the gate: it reads the controls, checks the fields, rebuilds the text style and, for a barcode
 * kind, tries the numbers on a sample part. Font, kind and colour bypass DoDataExchange and are
 * handled by their own code. Two sheet pages share the kind, so the barcode page is synchronised
 * when this one is left.
 */
#include "dataparts/NumberingPage.h"

#include "dataparts/BarcodeCheckSub.h"
#include "dataparts/BarcodePage.h"
#include "dataparts/DataPartColours.h"
#include "dataparts/VxNumberingParts.h"
#include "engine/FontList.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "resources/DataPartStrings.h"
#include "resources/NumberingPageTemplate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CNumberingPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CNumberingPage, CPropertyPage)
ON_CBN_SELCHANGE(IDC_NUMBERING_KIND, OnKindChanged)
ON_BN_CLICKED(IDC_NUMBERING_COLOUR, OnColour)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxDigits = 16;
constexpr int kMinSize = 1;
constexpr int kMaxSize = 999;

const char* const kPlacements[] = {"左寄せ", "中央合わせ", "右寄せ", "均等割付"};

} // namespace

// Counts the # signs of the first run, in which single commas may stand as separators. "No.#,###"
// gives 4, "###-##" gives 3, and "##,,##" gives 2 because the second comma ends the run.
int FormatDigitCount(const CString& format) {
    const int first = format.Find('#');
    if (first < 0) {
        return 0;
    }
    int count = 0;
    for (int i = first; i < format.GetLength(); ++i) {
        if (format[i] == '#') {
            // Looking back one character stays within the text, since the run starts at a # and
            // the first pass takes the branch above.
            ++count;
        } else if (format[i] != ',' || format[i - 1] == ',') {
            break;
        }
    }
    return count;
}

// Accepts digits with at most one dot and an optional leading minus. Empty text passes as well,
// which is why CheckFields tests the start value for emptiness separately.
bool IsNumberText(const CString& text) {
    int dots = 0;
    for (int i = text.GetLength() > 0 && text[0] == '-' ? 1 : 0; i < text.GetLength(); ++i) {
        if (text[i] == '.') {
            ++dots;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return dots <= 1;
}

// The leading minus is left out but a dot counts: "-12.5" has length 4.
int NumberLength(const CString& text) {
    return text.GetLength() - (text.GetLength() > 0 && text[0] == '-' ? 1 : 0);
}

CNumberingPage::CNumberingPage()
    : CPropertyPage(IDD_NUMBERING_PAGE), fontName(DataPartString(IDS_DEFAULT_FACE)) {
    RegisterNumberingPageTemplate();
    // The size is held in tenths, so this is 12.
    textStyle.size = 120;
}

void CNumberingPage::LoadFromPart(const CVxNumberingParts& part) {
    formatText = part.formatText;
    startText = part.startText;
    incrementText = part.incrementText;
    textStyle = part.textStyle;
    barcodeKind = part.barcodePart.kind;
    // The length is bounded because the face array may be full and lack a final zero.
    fontName = CString(textStyle.faceName,
                       static_cast<int>(strnlen(textStyle.faceName, sizeof textStyle.faceName)));
    // Tenths are shown only when present: 105 becomes "10.5" and 120 becomes "12".
    if (textStyle.size % 10 != 0) {
        sizeText.Format("%.1f", textStyle.size / 10.0);
    } else {
        sizeText.Format("%.0f", textStyle.size / 10.0);
    }
    placementIndex = textStyle.placement;
    bold = textStyle.Bold() ? 1 : 0;
    italic = textStyle.Italic() ? 1 : 0;
    underline = textStyle.Underline() ? 1 : 0;
}

// Writes only what OnKillActive has put into the members, so it belongs after the sheet has closed
// with OK.
void CNumberingPage::StoreToPart(CVxNumberingParts& part) const {
    part.incrementText = incrementText;
    part.startText = startText;
    part.formatText = formatText;
    part.textStyle = textStyle;
    // The kind belongs to the barcode part inside the numbering part, not to the numbering part
    // itself.
    part.barcodePart.kind = barcodeKind;
}

void CNumberingPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBERING_FORMAT, formatText);
    DDX_Text(pDX, IDC_NUMBERING_START, startText);
    DDX_CBString(pDX, IDC_NUMBERING_SIZE, sizeText);
    DDX_CBIndex(pDX, IDC_NUMBERING_PLACEMENT, placementIndex);
    DDX_Check(pDX, IDC_NUMBERING_BOLD, bold);
    DDX_Check(pDX, IDC_NUMBERING_ITALIC, italic);
    DDX_Check(pDX, IDC_NUMBERING_UNDERLINE, underline);
    DDX_Text(pDX, IDC_NUMBERING_STEP, incrementText);
}

BOOL CNumberingPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    colourButton.SubclassDlgItem(IDC_NUMBERING_COLOUR, this);
    // The swatch colour is set by hand here, because DoDataExchange does not carry it.
    colourButton.m_color = textStyle.colour;
    if (fontCombo.SubclassDlgItem(IDC_NUMBERING_FONT, this)) {
        fontCombo.m_nItemHeight = 24;
        CClientDC dc(this);
        fontCombo.ReloadFonts(&dc);
        fontCombo.FillFontList(&fontName, CFontComboBox::kJapaneseFirst, nullptr);
        // The face can be found only once the list has been filled, so selecting it comes last.
        fontCombo.SetCurSel(fontCombo.FindFont(fontName));
    }
    auto* sizes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NUMBERING_SIZE));
    if (sizes != nullptr) {
        FontList::FillSizeCombo(*sizes);
        sizes->SelectString(-1, sizeText);
    }
    if (auto* placements = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NUMBERING_PLACEMENT))) {
        for (const char* name : kPlacements) {
            placements->AddString(SJ(name));
        }
    }
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NUMBERING_KIND))) {
        kinds->AddString(" 数  字"_sj);
        for (const char* name : BarcodeKindNames) {
            kinds->AddString(name);
        }
        // Entry 0 is the plain number and the barcode names follow, so each kind sits one place
        // further down; EnableTextControls takes the 1 off again.
        kinds->SetCurSel(barcodeKind + 1);
    }
    UpdateData(FALSE);
    // Combo selection matches by prefix and may pick a longer entry, so the exact size text is
    // written once more.
    SetDlgItemText(IDC_NUMBERING_SIZE, sizeText);
    EnableTextControls();
    return TRUE;
}

// Also refreshes barcodeKind from the list, so it must run after the selection is set and whenever
// it changes.
void CNumberingPage::EnableTextControls() {
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NUMBERING_KIND))) {
        barcodeKind = kinds->GetCurSel() - 1;
    }
    // Font, size, style, colour and placement apply to a plain number, so a barcode kind greys
    // them out.
    const bool text = barcodeKind == kBarcodeText;
    for (const int id : {IDC_NUMBERING_FONT, IDC_NUMBERING_SIZE, IDC_NUMBERING_STYLE_GROUP,
                         IDC_NUMBERING_ITALIC, IDC_NUMBERING_BOLD, IDC_NUMBERING_UNDERLINE,
                         IDC_NUMBERING_COLOUR, IDC_NUMBERING_PLACEMENT}) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(text);
        }
    }
}

void CNumberingPage::OnKindChanged() {
    UpdateData(TRUE);
    EnableTextControls();
}

void CNumberingPage::OnColour() {
    if (PickButtonColour(*this, colourButton)) {
        textStyle.colour = colourButton.m_color;
    }
}

void CNumberingPage::OnClose() {
    // The font items are released while the combo box still exists, before the default handling
    // goes on with the close.
    fontCombo.ClearItems();
    Default();
}

bool CNumberingPage::CheckFields() {
    struct Failure {
        UINT message;
        int control;
        bool selectAll;
    };
    // Shows the message, moves the focus to the faulty control and returns false, so each check
    // below can report and leave in one statement. Text is selected only where there is something
    // to retype over.
    auto fail = [this](const Failure& f) {
        AfxMessageBox(DataPartString(f.message), MB_OK);
        CWnd* target = GetDlgItem(f.control);
        if (auto* edit = dynamic_cast<CEdit*>(target); edit != nullptr && f.selectAll) {
            edit->SetSel(0, -1);
        }
        GotoDlgCtrl(target);
        return false;
    };
    // The checks stop at the first failure, so the user sees one message at a time. No # at all is
    // reported differently from more than 16 of them.
    if (FormatDigitCount(formatText) == 0) {
        return fail({IDS_NUMBERING_FORMAT, IDC_NUMBERING_FORMAT, true});
    }
    if (FormatDigitCount(formatText) > kMaxDigits) {
        return fail({IDS_NUMBERING_FORMAT_DIGITS, IDC_NUMBERING_FORMAT, true});
    }
    if (startText.IsEmpty()) {
        return fail({IDS_NUMBERING_NO_START, IDC_NUMBERING_START, false});
    }
    if (!IsNumberText(startText)) {
        return fail({IDS_NUMBERING_START_NUMBER, IDC_NUMBERING_START, true});
    }
    if (NumberLength(startText) > kMaxDigits) {
        return fail({IDS_NUMBERING_START_DIGITS, IDC_NUMBERING_START, true});
    }
    // An empty step passes both this test and the length test.
    if (!IsNumberText(incrementText)) {
        return fail({IDS_NUMBERING_STEP_NUMBER, IDC_NUMBERING_STEP, true});
    }
    if (NumberLength(incrementText) > kMaxDigits) {
        return fail({IDS_NUMBERING_STEP_DIGITS, IDC_NUMBERING_STEP, true});
    }
    // Text that is not a number reads as 0 and falls below the minimum. This case does not use
    // fail, because its message needs the two limits filled in.
    const double size = std::atof(sizeText.c_str());
    if (size < kMinSize || size > kMaxSize) {
        CString text;
        text.Format(DataPartString(IDS_NUMBERING_TEXT_SIZE).c_str(), kMinSize, kMaxSize);
        AfxMessageBox(text, MB_OK);
        GotoDlgCtrl(GetDlgItem(IDC_NUMBERING_SIZE));
        return false;
    }
    return true;
}

// Builds a throwaway part from the page's current values, so the part's own formatting and fitting
// code can be used without touching the part being edited.
CVxNumberingParts CNumberingPage::Sample() const {
    CVxNumberingParts sample;
    sample.formatText = formatText;
    sample.startText = startText;
    sample.incrementText = incrementText;
    sample.textStyle = textStyle;
    sample.barcodePart.kind = barcodeKind;
    return sample;
}

bool CNumberingPage::CheckBarcode() {
    CVxNumberingParts sample = Sample();
    // FormatNumber puts the start value through the format, and displayText then holds what the
    // barcode would have to encode.
    sample.FormatNumber(startText);
    formattedStart = sample.displayText;

    int number = 0;
    // The result is 0 when the text suits the kind, otherwise the id of the message to show;
    // number fills the placeholder in that message.
    const UINT fault = CBarcodeCheckSub().KindFault(barcodeKind, formattedStart, 0, FALSE, number);
    if (fault != 0) {
        CString text;
        text.Format(DataPartString(fault).c_str(), number);
        AfxMessageBox(text, MB_OK);
        return false;
    }
    return true;
}

// Unlike CheckBarcode this only warns: the first label may fit while a later, longer number does
// not, and the user may go on regardless.
bool CNumberingPage::ConfirmLaterLabels() {
    const int label = Sample().FirstLabelBeyondBarcode(sheetLabels);
    if (label < 0) {
        return true;
    }
    CString text;
    // Labels count from 0 and a negative result means that none fails, so index 11 is shown as
    // label 12.
    text.Format(DataPartString(IDS_NUMBERING_OUTGROWS).c_str(), label + 1);
    if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) {
        return true;
    }
    GotoDlgCtrl(GetDlgItem(IDC_NUMBERING_START));
    return false;
}

BOOL CNumberingPage::OnKillActive() {
    // The order matters: CheckFields looks at the members, which UpdateData has to fill first.
    if (!UpdateData(TRUE) || !CheckFields()) {
        return FALSE;
    }
    // CheckFields has limited the size to 1..999, so ten times it is at most 9990 and fits 16
    // bits. Further decimals are cut: 10.55 becomes 105.
    textStyle.size = static_cast<std::uint16_t>(std::atof(sizeText.c_str()) * 10.0);
    const char* face =
        fontCombo.GetCurSel() >= 0 ? fontCombo.GetFontName(fontCombo.GetCurSel()) : nullptr;
    // With no face selected the default one is used, so the style is never left without a name.
    fontName = face != nullptr ? CString(face) : DataPartString(IDS_DEFAULT_FACE);
    std::memset(textStyle.faceName, 0, sizeof textStyle.faceName);
    // At most one byte less than the array is copied, so the cleared last byte stays as the
    // terminator.
    std::memcpy(textStyle.faceName, fontName.c_str(),
                std::min<size_t>(fontName.GetLength(), sizeof textStyle.faceName - 1));
    textStyle.placement = placementIndex;
    // Only the three low bits are replaced and the others survive: style 9 with italic alone
    // becomes 8 | 2, which is 10.
    textStyle.style = static_cast<std::uint16_t>((textStyle.style & ~7u) | (bold ? 1u : 0u) |
                                                 (italic ? 2u : 0u) | (underline ? 4u : 0u));
    if (barcodeKind != kBarcodeText) {
        // Both checks use Sample, so they must follow the updates above. The confirmation is asked
        // only when the start number itself fits.
        if (!CheckBarcode() || !ConfirmLaterLabels()) {
            return FALSE;
        }
        // The link is set when both pages share a sheet; a page used alone has none.
        if (barcodePage != nullptr) {
            barcodePage->SyncKindFromPart();
        }
    }
    return CPropertyPage::OnKillActive();
}
