// A frame window on a QMainWindow: menu bar, accelerators, bars at its edges, the status bar
// and a client area holding its views. The view with the pane id fills the client area; views
// with other ids stay hidden and unsized. Commands arriving at the frame go to the active view
// (and its document) first, then to the frame, then to the application.
#pragma once

#include "platform/ui/CreateContext.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CCmdUI;
class CControlBar;
class CDocument;
class CView;
class QEventLoop;
class QShortcut;
class QToolBar;

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    // Creates the window with the menu and accelerators of the resource id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;

    // Views.
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // Title: the document's title, then " - " and the frame's own title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetTitle() const { return m_strTitle; }

    // Status bar message pane.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();
    // The message shown while no command is pointed at.
    void SetIdleMessage();

    // Bars. Bars sit in the frame's bar areas by their alignment; with docking enabled for an
    // edge the user may move them there. The bar state (which bars show, and at which edge) is
    // kept in the profile under "<name>-Bar<id>".
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);

    // Accelerators of the resource id replace the frame's table.
    BOOL LoadAccelTable(UINT nIDResource);
    // Menu shown when no document template gives one.
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;
    BOOL m_bAutoMenuEnable = TRUE;

    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);

    // Runs the update handlers of the menu items and bar items (the idle pass).
    void OnIdleUpdateCmdUI();
    void UpdateMenuItems(CMenu* pMenu);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Help mode (Shift+F1): the help cursor until a click, which asks the help for the topic of
    // what was clicked (a menu command, a bar button, the frame), or Escape, which asks none.
    afx_msg void OnContextHelp();
    BOOL m_bHelpMode = FALSE;
    QWidget* GetChildContainer() const override { return m_pClientArea; }

    // Layer use: bars register themselves.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    // The status bar's CAP, NUM, SCRL and カナ panes show while their lock key is on.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    CString m_strTitle;
    CView* m_pViewActive = nullptr;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RunAccelerator(UINT nID);
    void PlaceBar(CControlBar* pBar);
    // Gives each CBRS_SIZE_DYNAMIC bar the length of the edge it is docked along.
    void LayOutDynamicBars();
    // The tool bar area item holding a bar, null for the status bar.
    static QToolBar* BarHolder(CControlBar* pBar);

    QWidget* m_pClientArea = nullptr;
    std::vector<CControlBar*> m_bars;
    std::vector<QShortcut*> m_accelerators;
    CMenu* m_pMenuDefault = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    DWORD m_dwDockStyle = 0;
    // The topic help mode ends with: a command chosen from the menu while it runs.
    DWORD m_dwHelpContext = 0;
    QEventLoop* m_pHelpModeLoop = nullptr;

    DECLARE_MESSAGE_MAP()
};
