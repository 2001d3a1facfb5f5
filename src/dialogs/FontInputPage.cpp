/*
 * Runs the tab where a text is typed, or where a year or month label is chosen together with a
 * display format. Control values travel through DoDataExchange into the members, the handlers
 * derive previewText from them, and the preview is then invalidated so that the sheet paints it.
 * labelKind decides which controls are shown and exchanged, and it has to be set before the dialog
 * opens. Several change handlers do nothing until m_created is set, because filling the controls
 * raises the same notifications as typing. Style buttons work on the sheet's state and finish by
 * reloading or registering it.
 */
#include "dialogs/FontInputPage.h"

#include "calendar/CalendarDates.h"
#include "calendar/CalendarLabels.h"
#include "controls/DecoSelect.h"
#include "dialogs/FontSheet.h"
#include "dialogs/SampleText.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CharacterBoundary.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/FontInputPageTemplate.h"

#include <initializer_list>

IMPLEMENT_DYNAMIC(CFontInputPage, CFontSheetPage)

BEGIN_MESSAGE_MAP(CFontInputPage, CFontSheetPage)
ON_EN_CHANGE(IDC_FONT_TEXT, OnTextChange)
ON_EN_SETFOCUS(IDC_FONT_TEXT, OnTextFocus)
ON_EN_CHANGE(IDC_FONT_YEAR, OnYearChange)
ON_LBN_SELCHANGE(IDC_FONT_FORMAT, OnFormatChange)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FONT_MONTH_FIRST, IDC_FONT_MONTH_LAST, OnMonthClicked)
ON_BN_CLICKED(IDC_FONT_ACTUAL_SIZE, OnActualSize)
ON_BN_CLICKED(IDC_FONT_SPLIT_ENDS, OnSplitEnds)
ON_BN_CLICKED(IDC_FONT_QUICK_STYLE, OnQuickStyle)
ON_BN_CLICKED(IDC_FONT_ADD_STYLE, OnAddStyle)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// A line of the text is read up to this many bytes.
constexpr int kLineBytes = 1024;

// A control missing from the template is skipped, so the same id lists serve whatever the page
// holds.
void Show(CWnd* page, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        if (CWnd* w = page->GetDlgItem(id)) {
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
            w->EnableWindow(show);
        }
    }
}

// Relies on the month buttons having consecutive ids, as the message map range and the arithmetic
// in OnMonthClicked also do.
void ShowMonthButtons(CWnd* page, bool show) {
    for (int id = IDC_FONT_MONTH_FIRST; id <= IDC_FONT_MONTH_LAST; ++id) {
        Show(page, {id}, show);
    }
}

} // namespace

// The comma expression registers the template before the base class receives its id, since a
// constructor body would run too late for that.
CFontInputPage::CFontInputPage()
    : CFontSheetPage((RegisterFontInputPageTemplate(), IDD_FONT_INPUT_PAGE)) {}

CString CFontInputPage::ClipText(const CString& text, int limit) {
    // The limit counts bytes, not characters: with a limit of 5, three two-byte characters are cut
    // to 4 bytes rather than through the middle of the third.
    const std::string_view bytes = text.view();
    return CString(bytes.substr(0, PrefixAtCharacterBoundary(bytes, static_cast<size_t>(limit))));
}

void CFontInputPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FONT_TEXT, text);
    DDX_Check(pDX, IDC_FONT_AUTO_ARCH, autoArch);
    DDX_Check(pDX, IDC_FONT_ACTUAL_SIZE, actualSize);
    // Controls that do not belong to the label kind are left out of the exchange, so their members
    // keep their values in both directions.
    if (labelKind == kYearLabel) {
        DDX_Text(pDX, IDC_FONT_YEAR, yearText);
    }
    if (labelKind != kPlainText) {
        DDX_LBIndex(pDX, IDC_FONT_FORMAT, formatIndex);
    }
    if (labelKind == kMonthLabel) {
        DDX_Radio(pDX, IDC_FONT_MONTH_FIRST, monthIndex);
    }
}

BOOL CFontInputPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    text = previewText;
    // Must come before UpdateData(FALSE) below: it fills the format list and sets the year, month
    // and text members that the exchange then shows.
    SetUpLabelKind();
    m_preview.Attach(this, [this](CDC& dc, const RECT& area) { PaintPreview(dc, area); });
    TakeSheetFlags();
    Show(this, {IDC_FONT_AUTO_ARCH}, false);
    UpdateData(FALSE);
    m_created = 1;
    // The first painted preview fulfils this request and clears it, see PaintPreview.
    caretRequest = 1;
    return TRUE;
}

void CFontInputPage::SetUpLabelKind() {
    const bool year = labelKind == kYearLabel;
    const bool month = labelKind == kMonthLabel;
    Show(this, {IDC_FONT_TEXT_LABEL, IDC_FONT_TEXT, IDC_FONT_SPLIT_ENDS}, !year && !month);
    Show(this, {IDC_FONT_LABEL_CAPTION, IDC_FONT_FORMAT_LABEL, IDC_FONT_FORMAT}, year || month);
    Show(this, {IDC_FONT_YEAR, IDC_FONT_YEAR_SPIN}, year);
    ShowMonthButtons(this, month);
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FONT_FORMAT));
    if (year) {
        SetDlgItemText(IDC_FONT_LABEL_CAPTION, SJ("年"));
        // -1 means no value was given, so the current year is taken; the month branch does
        // likewise.
        if (labelValue == -1) {
            labelValue = CurrentLocalMonth().year;
        }
        yearText = FormatString("%d", labelValue);
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FONT_YEAR_SPIN))) {
            spin->SetRange32(kFirstYear, kLastYear);
            spin->SetPos(labelValue);
        }
        if (list != nullptr) {
            FillYearFormatList(*list);
        }
        text = previewText = MakeYearLabel(formatIndex, labelValue);
    } else if (month) {
        SetDlgItemText(IDC_FONT_LABEL_CAPTION, SJ("月"));
        if (labelValue == -1) {
            labelValue = CurrentLocalMonth().month;
        }
        // Months count from 1 and the radio group from 0, so March is value 3 and index 2.
        monthIndex = labelValue - 1;
        if (list != nullptr) {
            FillMonthFormatList(*list);
        }
        text = previewText = MakeMonthLabel(formatIndex, labelValue);
    }
}

BOOL CFontInputPage::OnSetActive() {
    // The flags are taken before UpdateData so that the check boxes show what the sheet holds now.
    TakeSheetFlags();
    if (m_created) {
        UpdateData(FALSE);
    }
    return CPropertyPage::OnSetActive();
}

BOOL CFontInputPage::OnKillActive() {
    // The base class reads and validates the controls first, so the sheet gets flags that match
    // the screen; on failure nothing is handed over and the page stays active.
    if (!CPropertyPage::OnKillActive()) {
        return FALSE;
    }
    GiveSheetFlags();
    return TRUE;
}

void CFontInputPage::Reload() {
    if (!m_created) {
        return;
    }
    UpdateData(FALSE);
    InvalidatePreview();
}

void CFontInputPage::InvalidatePreview() {
    m_preview.InvalidatePreview();
}

BOOL CFontInputPage::ValidateText(int emptyAllowed) {
    // Reads the edit first, so the checks apply to what is on screen and not to an older member
    // value.
    UpdateData(TRUE);
    const auto refuse = [this](const CString& message) {
        AfxMessageBox(message, MB_OK);
        if (CWnd* edit = GetDlgItem(IDC_FONT_TEXT)) {
            edit->SetFocus();
        }
        return FALSE;
    };
    if (text.IsEmpty() && !emptyAllowed) {
        return refuse(SJ("文字がありません。"));
    }
    // The length is in bytes, so a two-byte character uses up two of the limit.
    if (text.GetLength() > CFontSheet::kMaxTextBytes) {
        return refuse(FormatString(SJ("文字数は 1 ～ %d の間で入力してください。").c_str(),
                                   CFontSheet::kMaxTextBytes));
    }
    return TRUE;
}

// Preview ------------------------------------------------------------------------------------

void CFontInputPage::PaintPreview(CDC& dc, const RECT& area) {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    sheet->PaintPagePreview(dc, area, actualSize, m_preview);
    // A one-shot request: later repaints must not move the caret while the user is editing.
    if (caretRequest) {
        PutCaretAtEnd();
        caretRequest = 0;
    }
}

void CFontInputPage::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (CFontSheet* sheet = Sheet()) {
        sheet->ScrollPagePreview(m_preview, pScrollBar, nSBCode, nPos);
    }
}

void CFontInputPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Forwarding is enough for both directions, because the sheet is handed the bar itself along
    // with the code.
    OnHScroll(nSBCode, nPos, pScrollBar);
}

void CFontInputPage::OnActualSize() {
    UpdateData(TRUE);
    InvalidatePreview();
}

void CFontInputPage::PutCaretAtEnd() {
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_FONT_TEXT));
        edit && edit->IsWindowVisible()) {
        // Only reached for a visible edit, so the hidden text field of a year or month label is
        // left alone.
        const int end = edit->GetWindowTextLength();
        edit->SetSel(end, end);
    }
}

void CFontInputPage::OnTextFocus() {
    // The request stays set here; only a painted preview clears it.
    if (caretRequest) {
        PutCaretAtEnd();
    }
}

// Text and labels ----------------------------------------------------------------------------

void CFontInputPage::OnTextChange() {
    if (!m_created) {
        return;
    }
    UpdateData(TRUE);
    // text keeps everything typed so that ValidateText can refuse it for its length, while the
    // preview gets the clipped copy.
    previewText = ClipText(text, CFontSheet::kMaxTextBytes);
    InvalidatePreview();
}

void CFontInputPage::Relabel() {
    text = previewText = labelKind == kYearLabel ? MakeYearLabel(formatIndex, labelValue)
                                                 : MakeMonthLabel(formatIndex, labelValue);
    UpdateData(FALSE);
    InvalidatePreview();
}

void CFontInputPage::OnYearChange() {
    if (!m_created || labelKind != kYearLabel || !IsWindowVisible()) {
        return;
    }
    UpdateData(TRUE);
    const int year = crt::atoi(yearText);
    // A half-typed year such as 20 lies outside 2001 to 2037, so the label keeps its last valid
    // year until the number is complete.
    if (year < kFirstYear || year > kLastYear) {
        return;
    }
    labelValue = year;
    Relabel();
}

void CFontInputPage::OnMonthClicked(UINT id) {
    if (!m_created || labelKind != kMonthLabel || !IsWindowVisible()) {
        return;
    }
    UpdateData(TRUE);
    // The third button has the id IDC_FONT_MONTH_FIRST + 2, which gives month 3.
    labelValue = static_cast<int>(id) - IDC_FONT_MONTH_FIRST + 1;
    Relabel();
}

void CFontInputPage::OnFormatChange() {
    if (!m_created || labelKind == kPlainText || !IsWindowVisible()) {
        return;
    }
    UpdateData(TRUE);
    Relabel();
}

// Buttons ------------------------------------------------------------------------------------

void CFontInputPage::OnSplitEnds() {
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_FONT_TEXT));
    if (edit == nullptr) {
        return;
    }
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    // A caret at the very start of a line belongs to that line.
    const int line = edit->LineFromChar(start);
    CString content;
    edit->GetLine(line, content);
    content = ClipText(content, kLineBytes);
    // The tab marks the split, and a line takes just one; a second press on the same line gives
    // the message instead.
    if (content.Find('\t') >= 0) {
        AfxMessageBox(SJ("この行には既に挿入されています。"), MB_OK);
        return;
    }
    // Collapsing the selection to its start makes ReplaceSel insert the tab without deleting
    // selected text.
    edit->SetSel(start, start);
    edit->ReplaceSel("\t");
    edit->SetFocus();
}

void CFontInputPage::OnQuickStyle() {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    UpdateData(TRUE);
    // The snapshot and the remembered text are both taken before the picker opens, after the
    // controls were read, so cancelling returns to exactly this state.
    sheet->SaveSnapshot();
    rememberedText = text;
    CDecoSelect picker(sheet);
    picker.m_pQuickStyles = &sheet->Presets();
    picker.m_pMyStyles = &sheet->UserStyles();
    if (picker.DoModal() == IDOK) {
        sheet->ApplyTextStyle(picker.m_nQuickSel, picker.m_nMySel, picker.m_bUseStyleFont, TRUE);
    } else {
        text = rememberedText;
        previewText = ClipText(text, CFontSheet::kMaxTextBytes);
        sheet->RestoreSnapshot();
    }
    rememberedText.Empty();
    // Runs after OK and cancel alike, since the members may differ from the controls in both
    // cases.
    Reload();
}

void CFontInputPage::OnAddStyle() {
    CFontSheet* sheet = Sheet();
    if (sheet == nullptr) {
        return;
    }
    UpdateData(TRUE);
    // Image fills are refused before a name is asked for: 1 stands for the text colour, 2 for the
    // shadow colour and 3 for both.
    switch (sheet->GetImageFillKinds()) {
    case 1:
        AfxMessageBox(SJ("文字の色がイメージの場合、スタイルとして登録できません。"), MB_OK);
        return;
    case 2:
        AfxMessageBox(SJ("影の色がイメージの場合、スタイルとして登録できません。"), MB_OK);
        return;
    case 3:
        AfxMessageBox(SJ("文字の色や、影の色がイメージの場合、スタイルとして登録できません。"),
                      MB_OK);
        return;
    default:
        break;
    }
    CSampleText dialog(this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Passes this page's flags to the sheet first, because the style is registered from the sheet.
    GiveSheetFlags();
    sheet->RegisterUserStyle(dialog.name);
}
