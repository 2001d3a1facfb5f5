// A property sheet: pages on tabs and the OK, Cancel, Apply (id 12321, left out with
// PSH_NOAPPLYNOW) and Help buttons. Changing the page asks the current page first; OK and
// Apply apply every page that was shown; Cancel resets them. Buttons the program creates as
// children of the sheet send their commands to the sheet.
#pragma once

#include "platform/ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CPropertyPage;
class CButton;
class QTabWidget;

enum : DWORD { PSH_DEFAULT = 0, PSH_NOAPPLYNOW = 0x80, PSH_HASHELP = 0x200 };
enum : int {
    PSBTN_BACK = 0,
    PSBTN_NEXT = 1,
    PSBTN_FINISH = 2,
    PSBTN_OK = 3,
    PSBTN_APPLYNOW = 4,
    PSBTN_CANCEL = 5,
    PSBTN_HELP = 6
};

struct PROPSHEETHEADER {
    DWORD dwFlags = PSH_DEFAULT;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(LPCSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr,
                            UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    int GetPageIndex(CPropertyPage* pPage) const;
    // FALSE when a page refused the change.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    // The next page (or the previous one), round from the last to the first, as Ctrl+Tab and
    // Ctrl+Shift+Tab turn them; a focus inside the page left moves to the new page's first
    // control, or to the tabs. FALSE when a page refused the change.
    BOOL TurnPage(bool forward);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);

    virtual INT_PTR DoModal();
    // Tests answer modal sheets: with an answerer set, DoModal builds the sheet, hands it to
    // the answerer (which may use its pages and buttons) and returns the answerer's result
    // instead of running the loop.
    using Answerer = std::function<INT_PTR(CPropertySheet&)>;
    static Answerer SetAnswerer(Answerer answerer);
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    virtual BOOL OnInitDialog();
    void EndDialog(int nEndID);
    BOOL PressButton(int nButton);
    // Apply enabled while any page is modified.
    void UpdateApplyButton();
    // The tab control that holds the pages (id AFX_IDC_TAB_CONTROL), null before the window
    // exists. Moving it moves the pages' containers with it.
    CWnd* GetTabControl() const { return m_pTabWnd.get(); }

    PROPSHEETHEADER m_psh;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Build(CWnd* pParentWnd, bool modal);
    bool Apply();
    void OnTabChanged(int index);
    // Shows the tab without asking the pages.
    void ShowTabQuietly(int index);
    void ShowPage(int index);
    void ShowPageHelp();

    CString m_strCaption;
    CWnd* m_pParentWnd;
    std::vector<CPropertyPage*> m_pages;
    std::vector<CButton*> m_buttons; // owned
    QTabWidget* m_pTabs = nullptr;
    std::unique_ptr<CWnd> m_pTabWnd;
    int m_nActive = 0;
    int m_nResult = IDCANCEL;
    bool m_bModal = false;
    bool m_bSwitching = false;
};
