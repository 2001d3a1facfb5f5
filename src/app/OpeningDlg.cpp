#include "app/OpeningDlg.h"

#include "app/VexaroApp.h"
#include "platform/ui/ResourceTables.h"
#include "resources/ShellIds.h"

BEGIN_MESSAGE_MAP(COpeningDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_NEW, OnNewDesign)
ON_BN_CLICKED(IDC_OPEN_FILE, OnOpenFile)
ON_BN_CLICKED(IDC_OPEN_EXIT, OnExit)
END_MESSAGE_MAP()

namespace {

constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 110;

} // namespace

COpeningDlg::COpeningDlg(CVexaroApp& app, CWnd* pParent)
    : CDialog(IDD_OPENING, pParent), m_app(app) {}

BOOL COpeningDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The backdrop gives the frame its size only: the frame's own picture draws it, so the
    // backdrop is not drawn here.
    const BitmapResource* background = FindBitmapResource(IDB_OPENING_BACKGROUND);
    if (m_frame.SubclassDlgItem(IDC_OPEN_FRAME, this) && background && background->width > 0 &&
        background->height > 0) {
        CWnd* frame = &m_frame;
        m_frame.LoadBitmaps("OPEN_FRAME");
        // The frame holds the backdrop with a pixel to spare on each side; the dialog grows by
        // what the frame grew.
        CRect old;
        frame->GetWindowRect(&old);
        ScreenToClient(&old);
        const CRect placed(old.left, old.top, old.left + background->width + 2,
                           old.top + background->height + 2);
        frame->MoveWindow(placed);
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width() + placed.Width() - old.Width(),
                     window.Height() + placed.Height() - old.Height(), SWP_NOMOVE | SWP_NOZORDER);
        CenterWindow();
        const struct {
            CBitmapButton* button;
            UINT id;
            int x;
        } buttons[] = {{&m_newButton, IDC_OPEN_NEW, 22},
                       {&m_fileButton, IDC_OPEN_FILE, 160},
                       {&m_exitButton, IDC_OPEN_EXIT, 298}};
        for (const auto& b : buttons) {
            if (!b.button->SubclassDlgItem(b.id, this)) {
                continue;
            }
            CString caption;
            b.button->GetWindowText(caption);
            b.button->LoadBitmaps(caption + "U", caption + "D", caption + "F", caption + "X");
            b.button->MoveWindow(placed.left + 1 + b.x, placed.top + 1 + 109, kButtonWidth,
                                 kButtonHeight);
        }
    }
    return TRUE;
}

void COpeningDlg::OnOK() {
    CWnd* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    if (id == IDC_OPEN_NEW || id == IDC_OPEN_FILE || id == IDC_OPEN_EXIT) {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
    }
}

void COpeningDlg::OnNewDesign() {
    // A cancelled or impossible paper choice keeps the dialog up.
    if (m_app.ChoosePaperAndCreate()) {
        m_nCommand = 0;
        EndDialog(IDOK);
    }
}

void COpeningDlg::OnOpenFile() {
    CString path;
    if (m_app.PromptDesignFile(IDS_OPEN_CAPTION, path)) {
        // Whatever the open gives, the choice is made.
        m_app.OpenChosenFile(path);
        m_nCommand = 0;
        EndDialog(IDOK);
    }
}

void COpeningDlg::OnExit() {
    m_nCommand = ID_APP_EXIT;
    EndDialog(IDOK);
}

void COpeningDlg::OnCancel() {
    OnExit();
}
