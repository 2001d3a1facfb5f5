/*
 * Builds a dialog of tabs and buttons around pages the caller owns, then passes tab changes and
 * button presses on to those pages. Build makes the widgets and all page windows; after that, tab
 * changes arrive in OnTabChanged and buttons, Escape and closing arrive in PressButton. m_nActive
 * is the page the sheet considers current, and it can differ for a moment from the tab Qt shows
 * while pages are being asked. m_bSwitching marks tab changes made by the sheet itself, which must
 * not ask the pages. DoModal tears the windows down again, so the same sheet can be run twice.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SheetTabs.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

#include <QtWidgets/QDialog>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {

// Qt calls reject() for Escape and for closing the dialog, so both take the Cancel path, where a
// page may refuse.
class SheetWidget : public QDialog {
public:
    SheetWidget(CPropertySheet* sheet, QWidget* parent) : QDialog(parent), m_sheet(sheet) {}
    void Forget() { m_sheet = nullptr; }
    void reject() override {
        if (m_sheet) {
            m_sheet->PressButton(PSBTN_CANCEL);
        }
    }
    // Left empty so that Qt cannot close the dialog without going through Apply; EndDialog calls
    // done() directly.
    void accept() override {}

private:
    CPropertySheet* m_sheet;
};

// The sheet's tab widget as the system's tab control window.
class TabControlWnd : public CWnd {
public:
    void Attach(QTabWidget* tabs, CWnd* sheet) {
        AttachWidget(tabs, sheet, AFX_IDC_TAB_CONTROL, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    }
};

constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

} // namespace

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nActive(static_cast<int>(iSelectPage)) {
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nActive(static_cast<int>(iSelectPage)) {
    m_strCaption.LoadString(nIDCaption);
}

// The widget forgets the sheet first, so a reject() during teardown does not call into an object
// being destroyed. Buttons are deleted here, pages are not.
CPropertySheet::~CPropertySheet() {
    if (auto* w = dynamic_cast<SheetWidget*>(GetWidget())) {
        w->Forget();
    }
    DestroyWindow();
    for (CButton* b : m_buttons) {
        delete b;
    }
}

QWidget* CPropertySheet::CreateWidget(QWidget* parent) {
    return new SheetWidget(this, parent);
}

// Stores the pointer without taking ownership, so the page must stay alive as long as the sheet
// uses it.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    if (m_pTabs) {
        auto* container = new QWidget;
        m_pTabs->addTab(container, ToQString(pPage->GetTabText()));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) {
        return;
    }
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    // The page's window sits inside the tab's container, so it goes before the container is
    // deleted.
    page->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    if (m_pTabs) {
        // Removing the current tab makes Qt report a new one; the flag keeps that report from
        // asking pages in the middle of the removal.
        m_bSwitching = true;
        QWidget* container = m_pTabs->widget(nPage);
        m_pTabs->removeTab(nPage);
        delete container;
        m_bSwitching = false;
    }
    // With three pages and the last one active, removing it moves the index from 2 to 1. An
    // emptied sheet keeps 0, for which GetPage returns null.
    if (m_nActive >= GetPageCount()) {
        m_nActive = std::max(0, GetPageCount() - 1);
    }
    if (m_pTabs && GetPageCount() > 0) {
        ShowPage(m_nActive);
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

// The -1 for an unknown page is rejected by the range checks of RemovePage and SetActivePage.
int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT) {
    m_strCaption = lpszText;
    SetWindowText(lpszText);
}

BOOL CPropertySheet::Build(CWnd* pParentWnd, bool modal) {
    m_bModal = modal;
    if (!CWnd::Create(nullptr, m_strCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                      CRect(0, 0, 10, 10), pParentWnd, 0)) {
        return FALSE;
    }
    QWidget* sheet = GetWidget();
    auto* tabs = new SheetTabs(sheet);
    m_pTabs = tabs;
    auto tabWnd = std::make_unique<TabControlWnd>();
    tabWnd->Attach(m_pTabs, this);
    tabWnd->m_bHoldsForeignChildren = true;
    m_pTabWnd = std::move(tabWnd);
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, Bridge(),
                     [this](int index) { OnTabChanged(index); });
    // Qt makes the first added tab current and reports it. With a start page of 2, that report
    // would otherwise count as a change from page 2 to page 0.
    m_bSwitching = true;
    for (CPropertyPage* page : m_pages) {
        m_pTabs->addTab(new QWidget, ToQString(page->GetTabText()));
    }
    m_bSwitching = false;
    // Cleared so that the check after OnInitDialog sees only a focus asked for while this sheet
    // was being set up.
    AfxFocusRequest() = nullptr;
    // Every page is made now so the sheet can take the size of the largest; each still hears
    // OnSetActive when first shown.
    QSize pageSize(0, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<size_t>(i)];
        if (page->GetSafeHwnd() || page->CreatePage(this, m_pTabs->widget(i))) {
            // Takes the larger of each dimension: pages of 200 x 100 and 150 x 180 give 200 x 180.
            pageSize = pageSize.expandedTo(page->GetWidget()->size());
        }
    }
    // Tabs that do not fit the page's width take more rows above it.
    tabs->Bar()->SetRowWidth(pageSize.width() + 8);
    // Follows SetRowWidth because the tab bar's height hint depends on how many rows the tabs
    // need.
    m_pTabs->setGeometry(kMargin, kMargin, pageSize.width() + 8,
                         pageSize.height() + m_pTabs->tabBar()->sizeHint().height() + 8);
    // The buttons, right-aligned below the tabs: OK, Cancel, Apply, Help.
    std::vector<std::pair<int, const char*>> buttons = {{IDOK, "OK"}, {IDCANCEL, "キャンセル"}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
        buttons.emplace_back(ID_APPLY_NOW, "適用(&A)");
    }
    if (m_psh.dwFlags & PSH_HASHELP) {
        buttons.emplace_back(IDHELP, "ヘルプ");
    }
    const int top = m_pTabs->geometry().bottom() + 1 + kMargin;
    // Three buttons span 3 * 81 - 6 = 237 pixels, so the first starts 237 left of the tabs' right
    // edge and the last ends on it. The + 1 is there because QRect::right() is the last pixel
    // inside.
    int x = m_pTabs->geometry().right() + 1 -
            static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) + kButtonGap;
    for (const auto& [id, text] : buttons) {
        auto* button = new CButton;
        button->Create(
            SJ(text),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
            CRect(x, top, x + kButtonWidth, top + kButtonHeight), this, static_cast<UINT>(id));
        m_buttons.push_back(button);
        x += kButtonWidth + kButtonGap;
    }
    sheet->setFixedSize(m_pTabs->geometry().right() + 1 + kMargin, top + kButtonHeight + kMargin);
    // Greys Apply from the start unless a page is already modified.
    UpdateApplyButton();
    if (m_nActive < 0 || m_nActive >= GetPageCount()) {
        m_nActive = 0;
    }
    // The tab is set quietly and ShowPage then calls OnSetActive, so the first page hears it once,
    // and no page is asked to leave.
    ShowTabQuietly(m_nActive);
    ShowPage(m_nActive);
    // Qt places the pages only inside a tab widget that was shown: the sheet is shown once off
    // the screen, so that OnInitDialog finds its pages where they will be.
    sheet->setAttribute(Qt::WA_DontShowOnScreen, true);
    sheet->show();
    sheet->hide();
    sheet->setAttribute(Qt::WA_DontShowOnScreen, false);
    // Placed first, so that OnInitDialog may move the sheet where it wants it.
    CenterWindow();
    OnInitDialog();
    // Unless the set-up chose a control, the first tab stop has the focus as the sheet opens.
    if (QWidget* sheetWidget = GetWidget()) {
        QWidget* chosen = AfxFocusRequest();
        if (!chosen || !sheetWidget->isAncestorOf(chosen)) {
            CWnd* first = AfxFirstTabStop(this);
            chosen = first ? first->GetWidget() : nullptr;
        }
        if (chosen) {
            chosen->setFocus(Qt::TabFocusReason);
        }
    }
    return GetWidget() != nullptr;
}

BOOL CPropertySheet::OnInitDialog() {
    return TRUE;
}

// Ignores the answer of OnSetActive, so a page shown this way cannot refuse.
void CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) {
        return;
    }
    m_nActive = index;
    page->OnSetActive();
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) {
        return FALSE;
    }
    if (!m_pTabs) {
        m_nActive = nPage; // before creation: the page shown first
        return TRUE;
    }
    if (nPage == m_nActive) {
        return TRUE;
    }
    // Qt emits currentChanged inside this call, so OnTabChanged has finished when it returns and
    // m_nActive tells whether the pages agreed.
    m_pTabs->setCurrentIndex(nPage);
    return m_nActive == nPage;
}

BOOL CPropertySheet::TurnPage(bool forward) {
    const int count = GetPageCount();
    if (!m_pTabs || count < 2) {
        return FALSE;
    }
    CPropertyPage* left = GetActivePage();
    // Read before the change, because hiding the old page moves the focus away from it.
    const QWidget* focus = GetWidget()->focusWidget();
    const bool focusInPage =
        left && left->GetWidget() && focus && left->GetWidget()->isAncestorOf(focus);
    // Going back adds count - 1 instead of subtracting 1, which keeps the sum from going negative:
    // from page 0 of 4, (0 + 3) % 4 = 3.
    if (!SetActivePage((m_nActive + (forward ? 1 : count - 1)) % count)) {
        return FALSE;
    }
    if (focusInPage) {
        // A page without a control to take it leaves the focus on the tabs.
        CWnd* first = AfxFirstTabStop(GetActivePage());
        QWidget* widget = first ? first->GetWidget() : m_pTabs->tabBar();
        widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return TRUE;
}

// Runs after Qt has already switched. The old page is asked first and the new one only if the old
// one agrees; either refusal ends with the old tab in front.
void CPropertySheet::OnTabChanged(int index) {
    if (m_bSwitching || index == m_nActive) {
        return;
    }
    const int previous = m_nActive;
    CPropertyPage* current = GetPage(previous);
    CPropertyPage* next = GetPage(index);
    // The tab widget has shown the next page already; the page being left comes back into
    // view while it is asked, so that a message about its values stands over them.
    ShowTabQuietly(previous);
    bool allowed = !current || current->OnKillActive();
    if (allowed && next) {
        ShowTabQuietly(index);
        // Set before OnSetActive so that the page finds itself active if it asks the sheet, and
        // put back if it refuses.
        m_nActive = index;
        allowed = next->OnSetActive();
        if (!allowed) {
            m_nActive = previous;
        }
    }
    if (!allowed) {
        // The page stays: put the tab back without asking anyone again.
        ShowTabQuietly(previous);
    }
}

void CPropertySheet::ShowTabQuietly(int index) {
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
}

// Does nothing when there is no Apply button, as with PSH_NOAPPLYNOW or before the sheet is built.
void CPropertySheet::UpdateApplyButton() {
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
        const bool modified = std::any_of(m_pages.begin(), m_pages.end(),
                                          [](CPropertyPage* p) { return p->IsModified(); });
        apply->EnableWindow(modified);
    }
}

// Only the active page needs checking here, since the others passed OnKillActive when they were
// left. The first page to refuse stops the loop, and pages before it stay applied.
bool CPropertySheet::Apply() {
    CPropertyPage* current = GetActivePage();
    if (current && !current->OnKillActive()) {
        return false;
    }
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd() && !page->OnApply()) {
            return false;
        }
    }
    UpdateApplyButton();
    return true;
}

// TRUE means the button is known, not that it succeeded: OK returns TRUE even when a page refuses
// and the sheet stays open.
BOOL CPropertySheet::PressButton(int nButton) {
    switch (nButton) {
    case PSBTN_OK:
        if (Apply()) {
            EndDialog(IDOK);
        }
        return TRUE;
    case PSBTN_APPLYNOW:
        Apply();
        return TRUE;
    case PSBTN_CANCEL: {
        CPropertyPage* current = GetActivePage();
        // Only the page in front can stop a cancel; after that every page with a window is reset.
        if (current && !current->OnQueryCancel()) {
            return TRUE;
        }
        for (CPropertyPage* page : m_pages) {
            if (page->GetSafeHwnd()) {
                page->OnReset();
            }
        }
        EndDialog(IDCANCEL);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The sheet's own buttons; anything else (buttons added by the program) goes to its table.
    if (CWnd::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case IDOK:
        return PressButton(PSBTN_OK);
    case IDCANCEL:
        return PressButton(PSBTN_CANCEL);
    case ID_APPLY_NOW:
        return PressButton(PSBTN_APPLYNOW);
    case IDHELP:
        ShowPageHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

// The sheet's help is that of the page in front: its ヘルプ button and F1 ask for its topic.
void CPropertySheet::ShowPageHelp() {
    if (CPropertyPage* page = GetActivePage(); page && page->GetSafeHwnd()) {
        page->SendMessage(WM_COMMAND, ID_HELP, 0);
    }
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing counts as Cancel, and the base class does not get the message.
    if (message == WM_CLOSE) {
        PressButton(PSBTN_CANCEL);
        return 0;
    }
    // A sheet that is itself a child window leaves help to the base class.
    if (message == WM_HELP && !(GetStyle() & WS_CHILD)) {
        ShowPageHelp();
        return TRUE;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// Modal sheets finish through QDialog::done, whereas a modeless one is only hidden and keeps its
// windows. The result is stored first because DoModal returns it.
void CPropertySheet::EndDialog(int nEndID) {
    m_nResult = nEndID;
    if (auto* w = static_cast<QDialog*>(GetWidget())) {
        if (m_bModal) {
            w->QDialog::done(nEndID);
        } else {
            w->hide();
        }
    }
}

namespace {

CPropertySheet::Answerer& SheetAnswerer() {
    static CPropertySheet::Answerer answerer;
    return answerer;
}

} // namespace

// Returns the previous answerer so that the caller can restore it afterwards.
CPropertySheet::Answerer CPropertySheet::SetAnswerer(Answerer answerer) {
    Answerer old = std::move(SheetAnswerer());
    SheetAnswerer() = std::move(answerer);
    return old;
}

INT_PTR CPropertySheet::DoModal() {
    // Reset on each run, so a sheet that ends without EndDialog reports a cancel and not the last
    // run's OK.
    m_nResult = IDCANCEL;
    if (!Build(m_pParentWnd ? m_pParentWnd : AfxGetMainWnd(), true)) {
        return -1;
    }
    if (SheetAnswerer()) {
        // The answerer's return value replaces whatever EndDialog stored while it ran.
        m_nResult = static_cast<int>(SheetAnswerer()(*this));
    } else if (auto* w = static_cast<QDialog*>(GetWidget())) {
        AfxRunModal(*w);
    }
    // Only the windows go; the page objects keep their members, which the caller can read after
    // DoModal returns.
    for (CPropertyPage* page : m_pages) {
        page->DestroyWindow();
    }
    DestroyWindow();
    // With a null m_pTabs, SetActivePage and AddPage again behave as they do before the first
    // build.
    m_pTabs = nullptr;
    m_pTabWnd.reset();
    for (CButton* b : m_buttons) {
        delete b;
    }
    // Emptied so that the destructor does not delete the buttons a second time.
    m_buttons.clear();
    return m_nResult;
}

// The parent passed here wins over the constructor's, and the two style arguments are not used.
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD, DWORD) {
    if (!Build(pParentWnd ? pParentWnd : m_pParentWnd, false)) {
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}
