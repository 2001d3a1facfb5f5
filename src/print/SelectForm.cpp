/*
 * Lets the user pick a sheet form from a list filtered by maker and paper size, with a live
 * preview, and manage user-made sheets. The radio buttons feed index members, FillList turns those
 * into list entries, and m_entryForms ties each entry to a position in forms. SelectedForm
 * resolves the current entry for the preview, the editors and OnOK. Edits change forms in memory
 * at once and reach the user's file only when the dialog closes, by OK or by Cancel.
 */
#include "print/SelectForm.h"

#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "print/SheetInfoDialog.h"
#include "print/UserSheetEdit.h"
#include "resources/PaperFormResources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

BEGIN_MESSAGE_MAP(CSelectForm, CDialog)
ON_BN_CLICKED(IDC_SELFORM_SIZE_A4, OnSizeClicked)
ON_BN_CLICKED(IDC_SELFORM_SIZE_A5, OnSizeClicked)
ON_BN_CLICKED(IDC_SELFORM_SIZE_POSTCARD, OnSizeClicked)
ON_BN_CLICKED(IDC_SELFORM_SIZE_ALL, OnSizeClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SELFORM_MAKER_FIRST, IDC_SELFORM_MAKER_LAST, OnMakerClicked)
ON_LBN_SELCHANGE(IDC_SELFORM_LIST, OnListSelChange)
ON_BN_CLICKED(IDC_SELFORM_PORTRAIT, OnOrientationClicked)
ON_BN_CLICKED(IDC_SELFORM_LANDSCAPE, OnOrientationClicked)
ON_BN_CLICKED(IDC_SELFORM_SAME_LAYOUT, OnLayoutClicked)
ON_BN_CLICKED(IDC_SELFORM_PER_LABEL, OnLayoutClicked)
ON_BN_CLICKED(IDC_SELFORM_INFO, OnInfo)
ON_BN_CLICKED(IDC_SELFORM_NEW, OnNewSheet)
ON_BN_CLICKED(IDC_SELFORM_DERIVE, OnDeriveSheet)
ON_BN_CLICKED(IDC_SELFORM_MODIFY, OnModifySheet)
ON_BN_CLICKED(IDC_SELFORM_DELETE, OnDeleteSheet)
END_MESSAGE_MAP()

namespace {

// The index of the maker radio group selects a row here, so the buttons, these rows and the three
// row constants below must stay in the same order.
const char* const kMakerRows[CSelectForm::kMakerCount] = {
    "エレコム",       "エーワン", "コクヨ", "サンワサプライ",
    "ナナクリエイト", "ニチバン", "ヒサゴ", "プラス",
    "(定形)",         "その他",   "",       "ﾕｰｻﾞｰｼｰﾄ",
};
constexpr int kOtherMakers = 9;
constexpr int kEveryMaker = 10;
constexpr int kUserSheets = 11;
// Paper classes of the size buttons; the last lists every class.
constexpr int kSizeClasses[] = {2, 3, 6, -1};
// A design holds at most this many labels on one sheet.
constexpr long long kMaxOfferedLabels = 10000;

const char* const kPaper = "Paper";

bool Exists(const CString& path) {
    std::error_code ignored;
    return std::filesystem::exists(PathToNative(path), ignored);
}

// The maker row a company belongs to: one of the named makers, else "その他".
int MakerRowOf(const CString& company) {
    // Only rows 0 to 8 are compared, so a form carrying the user-sheet row's company name is also
    // counted under row 9.
    for (int i = 0; i < kOtherMakers; ++i) {
        if (company == SJ(kMakerRows[i])) {
            return i;
        }
    }
    return kOtherMakers;
}

// Row 9 collects whatever matches no named maker, row 10 lets everything through, and the others
// need the exact company name.
bool PassesMaker(const CSheetForm& form, int makerIndex) {
    if (makerIndex == kEveryMaker) {
        return true;
    }
    if (makerIndex == kOtherMakers) {
        return MakerRowOf(form.companyName) == kOtherMakers;
    }
    return form.companyName == CSelectForm::MakerRow(makerIndex);
}

// Index 1 passes only paper class 3; index 3 maps to -1 and passes every class.
bool PassesSize(const CSheetForm& form, int sizeIndex) {
    const int cls = kSizeClasses[std::clamp(sizeIndex, 0, 3)];
    return cls < 0 || form.paperClass == cls;
}

// The product name must stay at the start of the entry, because FillList finds the entry to select
// by comparing its beginning.
CString EntryText(const CSheetForm& form) {
    return FormatString("%-20s", form.productName.c_str()) + "  ";
}

} // namespace

CString CSelectForm::MakerRow(int index) {
    return SJ(kMakerRows[std::clamp(index, 0, kMakerCount - 1)]);
}

CSelectForm::CSelectForm(CWnd* pParent) : CDialog(IDD_SELECT_FORM, pParent) {
    RegisterPaperFormResources();
    currentForm.Clear();
    chosenForm.Clear();
}

// The :: is needed: inside the class the member of the same name hides the free function.
BOOL CSelectForm::LoadFormFile(LPCSTR path, BOOL clearFirst) {
    return ::LoadFormFile(forms, path, clearFirst, nullptr, &fileVersion);
}

BOOL CSelectForm::SaveUserForms(LPCSTR path) const {
    return ::SaveUserForms(forms, path);
}

// A grid item adds its columns times its rows, so 2 columns and 5 rows add 10, while a free item
// adds 1. Exactly 10000 labels still pass. The products are taken in long long, and counting stops
// as soon as the limit is passed.
bool CSelectForm::IsOfferable(const CSheetForm& form) {
    long long count = 0;
    for (const SheetFormEntry& e : form.items) {
        if (const auto* g = form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            count += static_cast<long long>(g->columnPositions.size()) *
                     static_cast<long long>(g->rowPositions.size());
        } else if (form.IsFree() && std::holds_alternative<CSheetFormFreeItem>(e)) {
            ++count;
        }
        if (count > kMaxOfferedLabels) {
            return false;
        }
    }
    return true;
}

// DDX_Radio takes the first button of a group and exchanges a zero-based index, so each group's
// buttons must stay contiguous in the template.
void CSelectForm::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SELFORM_MAKER_FIRST, makerIndex);
    DDX_Radio(pDX, IDC_SELFORM_SIZE_A4, sizeIndex);
    DDX_Radio(pDX, IDC_SELFORM_PORTRAIT, orientationIndex);
    DDX_Radio(pDX, IDC_SELFORM_SAME_LAYOUT, layoutIndex);
}

// The base call comes first so that the controls exist. The start filter comes from the profile,
// is overridden by currentForm if that form is found, and is shown by the UpdateData(FALSE) near
// the end.
BOOL CSelectForm::OnInitDialog() {
    CDialog::OnInitDialog();
    m_preview.Attach(this, this);
    CProfile& profile = GetUserProfile();
    // The profile is the user's to edit: indices outside the buttons fall back to the defaults.
    makerIndex = profile.GetProfileInt(kPaper, "SelectCompanyName", 8);
    if (makerIndex < 0 || makerIndex >= kMakerCount) {
        makerIndex = 8;
    }
    sizeIndex = profile.GetProfileInt(kPaper, "SelectSheetSize", 3);
    if (sizeIndex < 0 || sizeIndex > 3) {
        sizeIndex = 3;
    }
    productToSelect = profile.GetProfileString(kPaper, "SelectProduct", "A4");
    makerFilter = MakerRow(makerIndex);
    // The company matches if it merely contains the current one, the product only if equal. The
    // size filter is opened to all classes so it cannot hide the form. With several matches the
    // last one decides.
    if (!currentForm.companyName.IsEmpty()) {
        for (const CSheetForm& form : forms) {
            if (form.companyName.Find(currentForm.companyName) >= 0 &&
                form.productName == currentForm.productName) {
                sizeIndex = 3;
                productToSelect = form.productName;
                makerIndex = MakerRowOf(form.companyName);
                makerFilter = MakerRow(makerIndex);
            }
        }
    }
    // Filtering reads the index members rather than the buttons, so it can run before they are
    // shown.
    FillList();
    orientationIndex = portrait == 1 ? 0 : 1;
    layoutIndex = sameLayout == 1 ? 0 : 1;
    UpdateData(FALSE);
    EnableUserSheetButtons();
    return TRUE;
}

// Rebuilds the list and m_entryForms together from the current filters. The two stay in step only
// while the list box keeps entries in the order they are added; a sorting list would tie entries
// to the wrong forms.
void CSelectForm::FillList() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SELFORM_LIST));
    if (!list) {
        return;
    }
    CWaitCursor wait;
    list->ResetContent();
    m_entryForms.clear();
    for (size_t i = 0; i < forms.size(); ++i) {
        const CSheetForm& form = forms[i];
        if (!PassesMaker(form, makerIndex) || !PassesSize(form, sizeIndex) || !IsOfferable(form)) {
            continue;
        }
        list->AddString(EntryText(form));
        m_entryForms.push_back(i);
        // With no product to look for, the first form that passes becomes the one to select, and
        // later refills look for it too.
        if (productToSelect.IsEmpty()) {
            productToSelect = form.productName;
        }
    }
    // The first entry that begins with the wanted name wins, so "A4" also accepts an entry
    // starting "A4 wide" if it comes earlier.
    int selection = -1;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        if (text.Left(productToSelect.GetLength()) == productToSelect) {
            selection = i;
            break;
        }
    }
    if (selection < 0 && list->GetCount() > 1) {
        selection = 0;
    }
    // Setting -1 clears the selection; reading it back leaves -1 in listSelection, for which
    // SelectedForm gives null.
    list->SetCurSel(selection);
    listSelection = list->GetCurSel();
}

// The pointer leads into forms and is invalidated by adding or erasing there, so callers copy what
// they need beforehand.
CSheetForm* CSelectForm::SelectedForm() {
    // Entries are tied to their forms by position, so two forms of one product name stay apart.
    if (listSelection < 0 || static_cast<size_t>(listSelection) >= m_entryForms.size()) {
        return nullptr;
    }
    const size_t index = m_entryForms[static_cast<size_t>(listSelection)];
    return index < forms.size() ? &forms[index] : nullptr;
}

// Modify and delete work only while the user-sheet row is the filter; creating and deriving are
// not restricted here.
void CSelectForm::EnableUserSheetButtons() {
    const BOOL user = makerFilter == SJ(kMakerRows[kUserSheets]) ? TRUE : FALSE;
    for (const int id : {IDC_SELFORM_MODIFY, IDC_SELFORM_DELETE}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->EnableWindow(user);
        }
    }
}

void CSelectForm::RepaintPreview() {
    if (m_preview.GetSafeHwnd()) {
        m_preview.Invalidate(TRUE);
    }
}

// The buttons must be read first, since makerFilter, the list and the enabled state all follow
// from makerIndex.
void CSelectForm::OnMakerClicked(UINT) {
    UpdateData(TRUE);
    makerFilter = MakerRow(makerIndex);
    FillList();
    RepaintPreview();
    EnableUserSheetButtons();
}

void CSelectForm::OnSizeClicked() {
    UpdateData(TRUE);
    FillList();
    RepaintPreview();
}

// The list selection is not part of DoDataExchange, so it has to be fetched here before the
// preview asks for the form.
void CSelectForm::OnListSelChange() {
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SELFORM_LIST))) {
        listSelection = list->GetCurSel();
    }
    RepaintPreview();
}

void CSelectForm::OnOrientationClicked() {
    UpdateData(TRUE);
    portrait = orientationIndex == 0 ? 1 : 0;
    RepaintPreview();
}

// No repaint is needed, as PaintPreview does not use the layout choice.
void CSelectForm::OnLayoutClicked() {
    UpdateData(TRUE);
    sameLayout = layoutIndex == 0 ? 1 : 0;
}

void CSelectForm::OnInfo() {
    if (const CSheetForm* form = SelectedForm()) {
        CSheetInfoDialog info(this);
        info.form = *form;
        info.DoModal();
    }
}

// Call this after every change to forms: an erase shifts later positions, which would leave
// m_entryForms pointing at other forms. The flag makes OnOK or OnCancel write the file.
void CSelectForm::AfterUserSheetChange() {
    FillList();
    UpdateData(FALSE);
    RepaintPreview();
    userFormsChanged = 1;
}

void CSelectForm::OnNewSheet() {
    CUserSheetEdit editor(this);
    editor.createMode = 1;
    editor.formList = &forms;
    if (editor.DoModal() == IDOK) {
        forms.push_back(editor.form);
        AfterUserSheetChange();
    }
}

void CSelectForm::OnDeriveSheet() {
    const CSheetForm* selected = SelectedForm();
    if (!selected) {
        return;
    }
    // The editor works on a copy, so the source form stays as it is. Group and company are both
    // set to the user-sheet row, which is what makes the new form appear under that filter.
    CUserSheetEdit editor(this);
    editor.form = *selected;
    editor.form.groupName = SJ(kMakerRows[kUserSheets]);
    editor.form.companyName = editor.form.groupName;
    editor.saveAsNew = 1;
    editor.formList = &forms;
    if (editor.DoModal() == IDOK) {
        forms.push_back(editor.form);
        AfterUserSheetChange();
    }
}

void CSelectForm::OnModifySheet() {
    CSheetForm* selected = SelectedForm();
    if (!selected) {
        return;
    }
    CUserSheetEdit editor(this);
    editor.form = *selected;
    editor.formList = &forms;
    if (editor.DoModal() == IDOK) {
        // The pointer may not outlive a change of the list.
        if (editor.saveAsNew) {
            forms.push_back(editor.form);
        } else {
            *selected = editor.form;
        }
        AfterUserSheetChange();
    }
}

void CSelectForm::OnDeleteSheet() {
    const CSheetForm* selected = SelectedForm();
    if (!selected || AfxMessageBox(IDS_ASK_DELETE_FORM, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // The distance from the start of the vector is the index: a pointer to the third form gives 2.
    // Afterwards the pointer must not be used.
    forms.erase(forms.begin() + (selected - forms.data()));
    AfterUserSheetChange();
}

// Returns true when the user file may be written: nothing was lost in loading, no file exists, or
// a copy has been made.
bool CSelectForm::KeepDamagedUserFile() {
    if (userFileIntact || !Exists(userFormFile)) {
        return true;
    }
    // The first free backup name: an earlier backup is never overwritten.
    CString backup = userFormFile + ".bak";
    // Names run .bak, .bak2, .bak3 up to .bak999. If all are taken, copy_file fails on the
    // existing target and the save is refused.
    for (int n = 2; Exists(backup) && n < 1000; ++n) {
        backup = userFormFile + FormatString(".bak%d", n);
    }
    std::error_code error;
    std::filesystem::copy_file(PathToNative(userFormFile), PathToNative(backup), error);
    if (error) {
        return false;
    }
    // Marks the file as dealt with, so a later save makes no second backup.
    userFileIntact = 1;
    AfxMessageBox(FormatString(SJ("ユーザーシートのファイルに読み込めなかった部分があったため、"
                                  "元のファイルを %s に残しました。"),
                               backup.c_str()),
                  MB_OK | MB_ICONINFORMATION);
    return true;
}

void CSelectForm::SaveChangedUserForms() {
    if (!userFormsChanged) {
        return;
    }
    // The order matters: the backup must succeed before the user file is written. On failure the
    // changed flag stays set.
    if (userFormFile.IsEmpty() || !KeepDamagedUserFile() || !SaveUserForms(userFormFile)) {
        AfxMessageBox(IDS_FORMS_NOT_SAVED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    userFormsChanged = 0;
}

// Without a selection it beeps and stays open. Otherwise it saves edits, publishes the form and
// the portrait and layout results, stores the profile entries and closes.
void CSelectForm::OnOK() {
    UpdateData(TRUE);
    const CSheetForm* selected = SelectedForm();
    if (!selected) {
        MessageBeep(MB_OK);
        return;
    }
    // A copy, so the results do not depend on the list or its storage from here on.
    const CSheetForm chosen = *selected;
    SaveChangedUserForms();
    currentForm = chosen;
    chosenForm = chosen;
    resultPortrait = portrait;
    resultSameLayout = sameLayout;
    CProfile& profile = GetUserProfile();
    // A choice made under the user-sheet filter leaves the remembered start filter alone; the two
    // entries keyed by group name are written in either case.
    if (makerFilter != SJ(kMakerRows[kUserSheets])) {
        profile.WriteProfileInt(kPaper, "SelectCompanyName", makerIndex);
        profile.WriteProfileInt(kPaper, "SelectSheetSize", sizeIndex);
        profile.WriteProfileString(kPaper, "SelectProduct", chosen.productName);
    }
    profile.WriteProfileString(kPaper, chosen.groupName + "_01", chosen.companyName);
    profile.WriteProfileString(kPaper, chosen.groupName + "_02", chosen.productName);
    EndDialog(IDOK);
}

// Cancelling drops the choice but not the edits to user sheets, which are still saved; the result
// fields stay untouched.
void CSelectForm::OnCancel() {
    UpdateData(TRUE);
    SaveChangedUserForms();
    EndDialog(IDCANCEL);
}

// The background is filled before the selection is checked, so an empty selection wipes the
// previous drawing. The mapping must be set before DrawPreview, and both must be given the same
// orientation.
void CSelectForm::PaintPreview(CDC* dc, const CRect& client) {
    CRect box = client;
    box.DeflateRect(1, 1);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&box, &black);
    box.DeflateRect(4, 4);
    const CSheetForm* form = SelectedForm();
    if (!form) {
        return;
    }
    const BOOL landscape = orientationIndex == 1 ? TRUE : FALSE;
    form->SetPreviewMapping(dc, box, nullptr, landscape);
    form->DrawPreview(dc, !landscape, FALSE, FALSE);
}
