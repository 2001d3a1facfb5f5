// A window of the system over a Qt widget. Qt events become the window messages the system's
// handlers expect (mouse with MK_* flags in client coordinates, keys as virtual key codes,
// timers by id, WM_SIZE, WM_PAINT …) and go through the handler tables; posted messages are
// queued Qt events. A window found by HWND or by widget is the one that created or attached it.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WindowStyles.h"

#include <map>

#include <QtCore/QPointer>

class QObject;
class QWidget;
class CDC;
class CDataExchange;
struct HDROP__;
using HDROP = HDROP__*;
class CFrameWnd;
class CMenu;
class CRgn;
class PaintSurface;
class WndBridge;
class WndWidget;
class WindowScrollBars;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

// A message as PreTranslateMessage sees it.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// What BeginPaint hands out: the context, whether the background still needs erasing and the
// bounds of the area to paint.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Flags of ScrollWindowEx and RedrawWindow.
enum : UINT {
    SW_SCROLLCHILDREN = 0x0001,
    SW_INVALIDATE = 0x0002,
    SW_ERASE = 0x0004,
    RDW_INVALIDATE = 0x0001,
    RDW_ERASE = 0x0004,
    RDW_UPDATENOW = 0x0100,
    RDW_ERASENOW = 0x0200,
};
// Arrow flags of EnableScrollBar.
enum : UINT { ESB_ENABLE_BOTH = 0x0000, ESB_DISABLE_BOTH = 0x0003 };

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // A plain child or top-level window (views, bars, custom controls). The class name is
    // accepted for the callers' sake; every such window is the layer's own painted widget.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL DestroyWindow();

    // Takes over a control the dialog made from its template (its widget and id), so that a
    // member control object of the system's own class drives it.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromWidget(const QWidget* widget);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Help for a context id (HELP_CONTEXT) or the help file's contents, index or search; a
    // window hands it to the program's main window, which owns the help.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // A request the parent hands back to the control it came from (owner drawing); TRUE when
    // the control took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The message being handled now, by whichever window (the innermost one).
    static const MSG* GetCurrentMessage();
    // Offers the message to this window and its parents up to pStop, innermost first.
    static BOOL WalkPreTranslateTree(CWnd* pStop, MSG* pMsg);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);

    // Family and ids.
    int GetDlgCtrlID() const { return m_nID; }
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetDlgItem(int nID) const;
    // The child's rectangle in this window's client coordinates; empty without such a child.
    CRect GetDlgItemRect(int nID) const;
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetParentFrame() const;
    CWnd* GetWindow(UINT nCmd) const;
    BOOL IsChild(const CWnd* pWnd) const;
    DWORD GetStyle() const { return m_dwStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Text.
    virtual void SetWindowText(LPCSTR lpszString);
    virtual void GetWindowText(CString& rString) const;
    int GetWindowText(LPSTR lpszBuffer, int nMaxCount) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    // State and geometry (client coordinates of the parent for child windows).
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    BOOL SetForegroundWindow();

    // Painting. Windows the layer paints itself keep a back buffer: the paint (WM_PAINT, with
    // CPaintDC) draws the invalid area into it, drawing outside a paint (CClientDC, GetDC)
    // goes into it too, inverting drawing outside a paint into the window's overlay.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    // Paints the invalid area now (a visible window only, as on Windows).
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Moves the client area's pixels (and the overlay over them) and invalidates what the move
    // uncovered; lpRect limits the part moved, lpClipRect the part changed.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                      LPCRECT lpClipRect = nullptr);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    // A context over the client area, released with ReleaseDC. Windows without a back buffer
    // (frames, dialogs, controls) give a display context, good for measuring.
    CDC* GetDC();
    CDC* GetWindowDC() { return GetDC(); }
    int ReleaseDC(CDC* pDC);

    // The window's own scroll bars (nBar SB_HORZ or SB_VERT).
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);

    // Focus, capture, timers, files.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // While a command runs: TRUE when the command took the mouse from this window before it
    // ran, so the window's drag has ended already; a command that itself ends a drag (Escape)
    // then has none left to end.
    BOOL LostMouseToCommand() const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Menus shown on this window (top-level windows only).
    CMenu* GetMenu() const { return m_pMenu; }
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // Data exchange between member variables and controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // The widget behind the window (layer use).
    QWidget* GetWidget() const { return m_pWidget; }
    // Where child windows' widgets go: the widget itself, or a frame's client area.
    virtual QWidget* GetChildContainer() const { return m_pWidget; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy() {}
    // Called when the layer's painted widget must paint: sends WM_PAINT.
    virtual void OnPaintEvent();

    // Tells the parent of a control notification (WM_COMMAND with the code).
    void NotifyParent(UINT nCode);
    // Tells the parent of a WM_NOTIFY notification; returns its result.
    LRESULT NotifyParent(NMHDR* pHeader);

    // Makes an existing widget this window: ids, map and bridge. The widget becomes owned by
    // this window (or by its Qt parent).
    void AttachWidget(QWidget* widget, CWnd* pParent, UINT nID, DWORD dwStyle);
    // Connects the widget's signals to this window; the bridge is the connections' context,
    // so they end when the widget is detached.
    virtual void ConnectWidget() {}
    QObject* Bridge() const;
    // Creates the layer's painted widget for Create.
    virtual QWidget* CreateWidget(QWidget* parent);

    // Default handlers that derived handlers call as their base behaviour.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnFontChange();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    // Hand the item back to the control that asked (see OwnerDraw.h).
    afx_msg void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;

private:
    friend class WndBridge;
    friend class WndWidget;
    friend class CPropertySheet;
    friend BOOL TrackMouseEvent(struct TRACKMOUSEEVENT* lpEventTrack);
    void DetachWidget();
    void NotifyDestroy();
    // The paint surface and scroll bars of a window the layer paints itself, else null.
    WndWidget* PaintedWidget() const;
    WindowScrollBars* ScrollBarsOf(int nBar, bool create);
    // Waits (a little at most) until a top-level window shown just now is on the screen.
    void ShowAtOnce();
    // A top-level window with a sizing border takes its smallest size from WM_GETMINMAXINFO.
    void ApplyTrackLimits();
    static constexpr int kExposeWaitMs = 1000;

    QWidget* m_pWidget = nullptr;
    WndBridge* m_pBridge = nullptr;
    // Set for a window that only holds others for Qt's sake (a sheet's tab control holds the
    // pages): the windows inside it have the window above it as their parent.
    bool m_bHoldsForeignChildren = false;
    CWnd* m_pOwner = nullptr;
    CMenu* m_pMenu = nullptr;
    QPointer<QObject> m_pMenuLink; // context of the menu bar's connections
    UINT m_nID = 0;
    bool m_bDestroyed = false;
    bool m_bQtDefault = false; // the current input message asked for the widget's own handling
    std::map<UINT_PTR, int> m_timers; // id → Qt timer id
    bool m_bTrackLeave = false;       // WM_MOUSELEAVE asked for with TrackMouseEvent
    MSG m_currentMsg{};
    // While a message is handled: set when a handler deletes the window.
    bool* m_pDestroyedFlag = nullptr;

    DECLARE_MESSAGE_MAP()
};

// TrackMouseEvent: WM_MOUSELEAVE is sent once, when the pointer next leaves the window.
enum : DWORD { TME_LEAVE = 0x00000002, TME_CANCEL = 0x80000000 };
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;
BOOL TrackMouseEvent(TRACKMOUSEEVENT* lpEventTrack);
inline BOOL _TrackMouseEvent(TRACKMOUSEEVENT* lpEventTrack) {
    return TrackMouseEvent(lpEventTrack);
}
// Confines the pointer to a rectangle of the screen (null frees it). The desktop may not let a
// program hold the pointer, so the positions of mouse messages and GetCursorPos are kept
// inside the rectangle instead. A confinement set while a window holds the mouse ends when that
// window loses it (released, taken, hidden, disabled, destroyed).
BOOL ClipCursor(const RECT* lpRect);
BOOL GetClipCursor(LPRECT lpRect);

// Free functions of the window system.
CWnd* GetCapture();
// The window that holds the capture loses it and hears WM_CAPTURECHANGED (lParam 0). A window
// loses it the same way when it is hidden or disabled (itself or with a window it is in) or
// destroyed, and through WM_CANCELMODE when a command is given (CWnd::OnCommand), a modal
// window runs or a menu opens (AfxCancelModes).
BOOL ReleaseCapture();
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int nVirtKey);
DWORD GetTickCount();
