/*
 * Moves the general settings between the profile, the dialog's members and its controls. Load
 * fills the members, DoDataExchange carries them to and from the controls, and Save writes them
 * back. The members are the only link between the two sides, so Load has to come before the dialog
 * is shown and Save after its data was taken. A click on a print option also runs the exchange, to
 * keep the hint text in step.
 */
#include "app/EnvEtcPage.h"

#include "platform/base/Profile.h"
#include "platform/base/StringTable.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/EnvEtcDialogTemplate.h"
#include "view/EditingPartKinds.h"

namespace {

constexpr const char* kConfig = "Config";
// Limits both the typed undo count and the spin arrows.
constexpr int kMaxUndo = 16;

// A member pointer beside its key lets Load and Save walk one table, so a setting added there is
// both read and written.
struct FlagKey {
    int CEnvEtcPage::*member;
    const char* key;
    int fallback;
};

// The plain on/off and number keys; the folder and the inverted "PrintDirect" are apart.
constexpr FlagKey kKeys[] = {
    {&CEnvEtcPage::m_bPrintCheck, "PrintCheck", 1},
    {&CEnvEtcPage::m_bCheckPolyStyle, "CheckPolyStyle", kCheckPolyStyleDefault},
    {&CEnvEtcPage::m_nUndo, "Undo", 1},
    {&CEnvEtcPage::m_bGridSkip, "GridSkip", 0},
    {&CEnvEtcPage::m_bLabelReverse, "LabelReverse", 0},
    {&CEnvEtcPage::m_bPrintInvert, "PrintInvert", 0},
    {&CEnvEtcPage::m_nPrintResolution, "PrintResolution", 0},
    {&CEnvEtcPage::m_bSaveAlbum, "SaveAlbum", 1},
    {&CEnvEtcPage::m_bTransparentIllust, "TransparentIllust", 0},
};

// A missing string resource gives an empty text.
CString LoadText(UINT id) {
    const CString* text = FindStringResource(id);
    return text != nullptr ? *text : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(CEnvEtcPage, CDialog)
ON_BN_CLICKED(IDC_ENV_PRINT_AS_BITMAP, OnPrintOptionClicked)
ON_BN_CLICKED(IDC_ENV_PRINT_NORMAL, OnPrintOptionClicked)
ON_BN_CLICKED(IDC_ENV_PRINT_FINE, OnPrintOptionClicked)
ON_BN_CLICKED(IDC_ENV_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CEnvEtcPage::CEnvEtcPage(CWnd* pParent) : CDialog(IDD_ENV_ETC, pParent) {
    // The template has to be registered before the dialog window is created from it.
    RegisterEnvEtcDialogTemplate();
}

void CEnvEtcPage::Load(CProfile& profile) {
    for (const FlagKey& k : kKeys) {
        this->*k.member = profile.GetProfileInt(kConfig, k.key, k.fallback);
    }
    m_strDefaultFolder = profile.GetProfileString(kConfig, "DefaultFolder", "");
    // The key holds the opposite of the member: a missing key or 0 gives 1, and any other number
    // gives 0. Save turns it round again.
    m_bPrintAsBitmap = profile.GetProfileInt(kConfig, "PrintDirect", 0) == 0 ? 1 : 0;
}

void CEnvEtcPage::Save(CProfile& profile) const {
    for (const FlagKey& k : kKeys) {
        profile.WriteProfileInt(kConfig, k.key, this->*k.member);
    }
    profile.WriteProfileString(kConfig, "DefaultFolder", m_strDefaultFolder);
    profile.WriteProfileInt(kConfig, "PrintDirect", m_bPrintAsBitmap != 0 ? 0 : 1);
}

void CEnvEtcPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ENV_PRINT_CHECK, m_bPrintCheck);
    DDX_Check(pDX, IDC_ENV_CHECK_POLY_STYLE, m_bCheckPolyStyle);
    DDX_Text(pDX, IDC_ENV_DEFAULT_FOLDER, m_strDefaultFolder);
    DDX_Text(pDX, IDC_ENV_UNDO, m_nUndo);
    // A range check must directly follow the exchange of its own field, since a refusal is
    // reported on the control exchanged last.
    DDV_MinMaxInt(pDX, m_nUndo, 0, kMaxUndo);
    DDX_Check(pDX, IDC_ENV_GRID_SKIP, m_bGridSkip);
    DDX_Check(pDX, IDC_ENV_LABEL_REVERSE, m_bLabelReverse);
    DDX_Check(pDX, IDC_ENV_PRINT_INVERT, m_bPrintInvert);
    // Only the first button of the group is named; the member receives the index of the chosen
    // one.
    DDX_Radio(pDX, IDC_ENV_PRINT_NORMAL, m_nPrintResolution);
    DDX_Check(pDX, IDC_ENV_PRINT_AS_BITMAP, m_bPrintAsBitmap);
    DDX_Check(pDX, IDC_ENV_SAVE_ALBUM, m_bSaveAlbum);
    DDX_Check(pDX, IDC_ENV_TRANSPARENT_ILLUST, m_bTransparentIllust);
}

BOOL CEnvEtcPage::OnInitDialog() {
    CDialog::OnInitDialog();
    // Typing 0 is accepted; the arrows stop at one step.
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_ENV_UNDO_SPIN))) {
        spin->SetRange(1, kMaxUndo);
    }
    UpdateData(FALSE);
    // Needs the loaded members, and sets the enabled states before the user sees the dialog.
    RefreshPrintOptions();
    return TRUE;
}

BOOL CEnvEtcPage::TakeData() {
    return UpdateData(TRUE);
}

// Resolution matters only to bitmap printing. With bitmap off, the choices are greyed and the hint
// says bitmap is needed, whatever the resolution; with bitmap on and resolution 1, the fine hint
// appears. A resolution of -1 leaves the hint empty.
void CEnvEtcPage::RefreshPrintOptions() {
    const bool bitmap = m_bPrintAsBitmap != 0;
    for (const int id : {IDC_ENV_PRINT_NORMAL, IDC_ENV_PRINT_FINE, IDC_ENV_PRINT_INFO}) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(bitmap ? TRUE : FALSE);
        }
    }
    CString info;
    if (!bitmap) {
        info = LoadText(IDS_ENV_PRINT_NEEDS_BITMAP);
    } else if (m_nPrintResolution == 0) {
        info = LoadText(IDS_ENV_PRINT_NORMAL_INFO);
    } else if (m_nPrintResolution == 1) {
        info = LoadText(IDS_ENV_PRINT_FINE_INFO);
    }
    SetDlgItemText(IDC_ENV_PRINT_INFO, info);
}

void CEnvEtcPage::OnPrintOptionClicked() {
    // A click changes only the controls, so the members are read back before the hint is worked
    // out from them.
    TakeData();
    RefreshPrintOptions();
}

void CEnvEtcPage::OnBrowse() {
    CString folder;
    // Works on the field's text and not on the member, so the chosen folder becomes the setting
    // only when the dialog's data is next taken.
    GetDlgItemText(IDC_ENV_DEFAULT_FOLDER, folder);
    if (BrowseForFolder(&folder, "ﾃﾞﾌｫﾙﾄのﾌｫﾙﾀﾞを選択してください")) {
        SetDlgItemText(IDC_ENV_DEFAULT_FOLDER, folder);
    }
}

BOOL CEnvEtcPage::BrowseForFolder(CString* folder, const CString& title) {
    // Trimming is done on a copy, so a cancelled choice leaves the caller's folder as it was.
    CString start = *folder;
    // A drive root keeps its backslash; any other folder loses a trailing one.
    if (start.GetLength() > 3 && start.Right(1) == "\\") {
        start = start.Left(start.GetLength() - 1);
    }
    // An empty folder is passed as null, which names no starting place.
    CFolderPickerDialog picker(start.IsEmpty() ? nullptr : start.c_str(), 0, this);
    picker.m_ofn.strTitle = title;
    if (picker.DoModal() != IDOK) {
        return FALSE;
    }
    *folder = picker.GetFolderPath();
    return TRUE;
}
