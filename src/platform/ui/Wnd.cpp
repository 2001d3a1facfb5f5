/*
 * Carries the window class of the layer: each CWnd is tied to one QWidget, whose address serves as
 * its HWND, and to a bridge object that filters the widget's events. Messages run through
 * SendMessage and WindowProc to OnWndMsg, then to DefWindowProc if no handler took them.
 * AttachWidget and DetachWidget make and break the tie, and the rest of the code takes a null
 * m_pWidget to mean there is no window. Painting goes through the surface of a WndWidget, while
 * mouse capture, cursor confinement and the current message are shared by all windows.
 */
#include "platform/ui/Wnd.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowScrollBars.h"
#include "platform/ui/WndBridge.h"
#include "platform/ui/WndWidget.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

namespace {

// Ties each widget to the CWnd that now stands for it. AttachWidget adds or replaces an entry and
// DetachWidget erases it, so a lookup never needs to touch the widget itself. Being a local
// static, the map is built at its first use, whichever window comes first.
std::unordered_map<const QWidget*, CWnd*>& WidgetMap() {
    static std::unordered_map<const QWidget*, CWnd*> map;
    return map;
}

CWnd* g_pCapture = nullptr;
// The desktop grabs the pointer only for a window it has put on the screen: a window that takes
// the mouse as it is being shown (a pop-up that waits for a click anywhere) gets the grab when it
// first paints, so that a click outside it still reaches it.
bool g_bGrabPending = false;
// The pointer's confinement (ClipCursor) and the window that held the mouse when it was set,
// which the confinement belongs to; null when no window held the mouse then.
std::optional<QRect> g_cursorClip;
const CWnd* g_pConfiner = nullptr;
// The window whose mouse the command now running took before it ran.
const CWnd* g_pTakenByCommand = nullptr;

// Both are cleared together: a confiner left behind without a clip would be compared with later
// captures.
void FreeCursorClip() {
    g_cursorClip.reset();
    g_pConfiner = nullptr;
}

// The holder's capture ends, and a confinement it set ends with it: a drag given up by any way
// must not leave every later mouse position clamped into its strip.
void EndCapture() {
    // The null check matters. A confinement set while no window held the mouse has a null
    // confiner, which would equal a null g_pCapture, and SetCapture calls this even when nobody
    // holds the mouse; such a confinement has to stay.
    if (g_pConfiner != nullptr && g_pConfiner == g_pCapture) {
        FreeCursorClip();
    }
    g_pCapture = nullptr;
    g_bGrabPending = false;
}

// Records for the length of a scope which window held the mouse when a command began. Commands can
// nest (one may send another), so the former value is put back at the end rather than null.
class MouseTakenByCommand {
public:
    explicit MouseTakenByCommand(const CWnd* wnd) : m_outer(g_pTakenByCommand) {
        g_pTakenByCommand = wnd;
    }
    ~MouseTakenByCommand() { g_pTakenByCommand = m_outer; }
    MouseTakenByCommand(const MouseTakenByCommand&) = delete;
    MouseTakenByCommand& operator=(const MouseTakenByCommand&) = delete;

private:
    const CWnd* m_outer;
};
// The message being handled by whichever window is innermost now; WindowProc saves and restores it
// around each message.
MSG g_currentMessage{};
// The keys held at a drop, while its WM_DROPFILES is handled.
std::optional<Qt::KeyboardModifiers> g_keyOverride;

// An owned pop-up's window flags.
Qt::WindowFlags OwnedWindowFlags(DWORD dwStyle) {
    // WS_CAPTION is two bits, so the whole mask is compared: a pop-up with WS_BORDER alone stays
    // frameless.
    if ((dwStyle & WS_CAPTION) != WS_CAPTION) {
        // No caption: the window is all client area, as a pop-up without a frame is.
        return Qt::Tool | Qt::FramelessWindowHint;
    }
    // A caption gets the desktop's title bar, so the window moves; the system menu brings the
    // close box, and only the boxes the style names are offered besides.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dwStyle & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (dwStyle & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (dwStyle & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// QRect's corner points are inclusive while a RECT's right and bottom lie just outside. The RECT
// 0,0,10,10 becomes the corners 0,0 and 9,9, which is 10 wide; without the subtraction each area
// would be one pixel too large.
QRect QtRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
// The last cursor given to SetCursor, kept so that the next call can return it.
HCURSOR g_hCursor = nullptr;

} // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // A WindowProc of this object may still be on the stack. It watches a local flag through this
    // pointer and touches no member once the flag is set.
    if (m_pDestroyedFlag) {
        *m_pDestroyedFlag = true;
    }
    // Destroyed without DestroyWindow, the window has no handlers left to hear that it lost the
    // capture; the widget's end lets go of the mouse.
    if (g_pCapture == this) {
        EndCapture();
    }
    if (!m_pWidget) {
        return;
    }
    // Destroyed without DestroyWindow (a member window going out of scope): the widget goes
    // with it; derived handlers are gone already, as with the class library.
    QWidget* widget = m_pWidget;
    // Detaching first disconnects the destroyed signal and takes the widget out of the map, so the
    // delete that follows cannot call back into this half-destroyed object. It also clears
    // m_pWidget, hence the local copy.
    DetachWidget();
    delete widget;
}

// The handle is only looked up as a key, not followed, so null or the handle of a window already
// detached gives null.
CWnd* CWnd::FromHandle(HWND hWnd) {
    return FromWidget(reinterpret_cast<QWidget*>(hWnd));
}

CWnd* CWnd::FromWidget(const QWidget* widget) {
    if (!widget) {
        return nullptr;
    }
    const auto& map = WidgetMap();
    const auto it = map.find(widget);
    return it == map.end() ? nullptr : it->second;
}

// The default kind of widget is one the layer paints, the kind PaintedWidget finds. A window built
// on another Qt widget gets null from PaintedWidget, and the painting methods then take their
// second branch.
QWidget* CWnd::CreateWidget(QWidget* parent) {
    return new WndWidget(this, parent);
}

// Makes this object the window of the widget. The map entry and the event filter must be in place
// before messages are sent, since handlers find windows by handle. The bridge is the context of
// the destroyed connection, so DetachWidget can cut that connection by naming the bridge.
void CWnd::AttachWidget(QWidget* widget, CWnd* pParent, UINT nID, DWORD dwStyle) {
    m_pWidget = widget;
    m_hWnd = reinterpret_cast<HWND>(widget);
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_bDestroyed = false;
    WidgetMap()[widget] = this;
    m_pBridge = new WndBridge(this, widget);
    widget->installEventFilter(m_pBridge);
    // Keys of a widget that hands its focus to a part of its own (a tab widget to its bar)
    // are the window's.
    if (QWidget* proxy = widget->focusProxy(); proxy && !FromWidget(proxy)) {
        proxy->installEventFilter(m_pBridge);
    }
    QObject::connect(widget, &QObject::destroyed, m_pBridge, [this]() {
        // The Qt parent took the widget with it. A window that held the mouse capture hears
        // that it lost it, once its widget, half destroyed now, is out of its reach.
        const bool held = g_pCapture == this;
        // This ends the capture as well, which is why the question whether this window held it is
        // asked beforehand.
        DetachWidget();
        if (held) {
            SendMessage(WM_CAPTURECHANGED, 0, 0);
        }
        PostNcDestroy();
    });
    // Only a window without WS_CHILD records an owner; GetParent returns it for top-level widgets,
    // while children find their parent through the Qt tree.
    if (pParent && !(dwStyle & WS_CHILD) && pParent->m_pWidget) {
        m_pOwner = pParent;
    }
    if (dwStyle & WS_DISABLED) {
        widget->setEnabled(false);
    }
}

QObject* CWnd::Bridge() const {
    return m_pBridge;
}

// Takes over the widget of a control that already exists on the parent instead of making a new
// one. It fails when there is no such control, when that control is this object, or when this
// object already has a widget. The former CWnd remains as an object without a window.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    CWnd* existing = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!existing || existing == this || m_pWidget) {
        return FALSE;
    }
    QWidget* widget = existing->m_pWidget;
    const DWORD style = existing->m_dwStyle;
    const DWORD exStyle = existing->m_dwExStyle;
    existing->DetachWidget();
    AttachWidget(widget, pParent, nID, style);
    if (auto* painted = dynamic_cast<WndWidget*>(widget)) {
        // The painted widget holds its own link to its window, separate from the map, so it is
        // pointed at this object too.
        painted->Rebind(this);
    }
    m_dwExStyle = exStyle;
    ConnectWidget();
    return TRUE;
}

// Sends WM_COMMAND with the control's id in the low word and the code in the high word: id 1001
// (0x3E9) with code 0x300 gives 0x030003E9. The window handle in lParam is what tells OnCommand
// that the code counts. Without a parent nothing is sent.
void CWnd::NotifyParent(UINT nCode) {
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(WM_COMMAND,
                            MAKEWPARAM(static_cast<WORD>(m_nID), static_cast<WORD>(nCode)),
                            reinterpret_cast<LPARAM>(m_hWnd));
    }
}

// Fills in the sender's fields, so the caller sets just the code and any data of its own. The
// parent's answer is handed back, and it is 0 when there is no parent.
LRESULT CWnd::NotifyParent(NMHDR* pHeader) {
    pHeader->hwndFrom = m_hWnd;
    pHeader->idFrom = m_nID;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(pHeader)) : 0;
}

// Breaks the tie to the widget without deleting the widget. Everything that could still lead from
// Qt to this object is cut here: timers, the painted widget's link, the filters, the destroyed
// signal, the map entry and the capture. A second call finds no widget and does nothing, so
// several ways of ending a window may each call it.
void CWnd::DetachWidget() {
    if (!m_pWidget) {
        return;
    }
    for (const auto& [id, qtId] : m_timers) {
        m_pBridge->killTimer(qtId);
    }
    m_timers.clear();
    if (auto* painted = dynamic_cast<WndWidget*>(m_pWidget)) {
        painted->Forget();
    }
    m_pBridge->Forget();
    QObject::disconnect(m_pWidget, nullptr, m_pBridge, nullptr);
    m_pWidget->removeEventFilter(m_pBridge);
    if (QWidget* proxy = m_pWidget->focusProxy()) {
        proxy->removeEventFilter(m_pBridge);
    }
    // Deleted later, not now: the call may have come from an event the bridge is still passing on.
    m_pBridge->deleteLater();
    WidgetMap().erase(m_pWidget);
    // State only; no WM_CAPTURECHANGED is sent from here. NotifyDestroy and the destroyed handler
    // tell the window where it should hear of it.
    if (g_pCapture == this) {
        EndCapture();
    }
    m_pWidget = nullptr;
    m_pBridge = nullptr;
    m_hWnd = nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

// PreCreateWindow may change the style, position and size, which are read back from the structure;
// the title, the id and the parent come from the arguments. The class name is ignored, since
// CreateWidget decides the kind of widget.
BOOL CWnd::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext) {
    CREATESTRUCT cs{};
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    // Refusing here costs nothing to undo, because no widget has been made yet.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    dwStyle = static_cast<DWORD>(cs.style);
    QWidget* parentWidget = pParentWnd ? pParentWnd->GetChildContainer() : nullptr;
    // Without WS_CHILD the widget starts parentless, and the flags of an owned pop-up are set
    // together with its parent just below.
    QWidget* widget = CreateWidget((dwStyle & WS_CHILD) ? parentWidget : nullptr);
    if (!(dwStyle & WS_CHILD) && parentWidget) {
        // An owned pop-up: a top-level window kept above its owner.
        widget->setParent(parentWidget, OwnedWindowFlags(dwStyle));
    }
    widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    if (lpszWindowName) {
        widget->setWindowTitle(ToQString(lpszWindowName));
    }
    AttachWidget(widget, pParentWnd, nID, dwStyle);
    // The bars come before WM_CREATE, so a handler that asks for the client area there already
    // gets it without their room.
    if (dwStyle & WS_HSCROLL) {
        ShowScrollBar(SB_HORZ);
    }
    if (dwStyle & WS_VSCROLL) {
        ShowScrollBar(SB_VERT);
    }
    // A handler refuses the window by returning -1. The window is fully attached by then, so it
    // goes through the ordinary destruction, WM_DESTROY included.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if ((dwStyle & WS_VISIBLE) && m_pWidget) {
        m_pWidget->show();
    }
    // A handler run by WM_CREATE or by the showing may have destroyed the window, so success is
    // judged by whether the widget is still attached.
    return m_pWidget != nullptr;
}

// Sends WM_DESTROY to this window and then to the windows directly below it, while their widgets
// still exist. The flag is set before anything is sent, so a handler that calls DestroyWindow
// again does not cause a second WM_DESTROY.
void CWnd::NotifyDestroy() {
    if (m_bDestroyed || !m_pWidget) {
        return;
    }
    m_bDestroyed = true;
    // A drag ends with its window: the window hears it lost the mouse while it is still whole.
    if (g_pCapture == this) {
        ReleaseCapture();
    }
    SendMessage(WM_DESTROY);
    // Children hear of it after their parent, as on Windows.
    if (!m_pWidget) {
        return;
    }
    // The list is fixed before the first child hears of it, and each entry is looked up in the map
    // at its turn: a child that an earlier handler destroyed is no longer found there and is
    // passed over.
    for (QWidget* child : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (CWnd* w = FromWidget(child)) {
            w->NotifyDestroy();
        }
    }
}

// Runs in stages: notify, detach this window and those below, schedule the widget's deletion, and
// call PostNcDestroy last. By the time any PostNcDestroy runs, no window of the group has a
// widget, so none can be reached through its handle.
BOOL CWnd::DestroyWindow() {
    if (!m_pWidget) {
        return FALSE;
    }
    NotifyDestroy();
    // A WM_DESTROY handler that called DestroyWindow has finished the work in that inner call.
    if (!m_pWidget) {
        return TRUE;
    }
    // Detach every window below this one now; the widgets themselves are deleted once the
    // event that led here has finished with them.
    std::vector<CWnd*> below;
    for (QWidget* child : m_pWidget->findChildren<QWidget*>()) {
        if (CWnd* w = FromWidget(child)) {
            below.push_back(w);
        }
    }
    QWidget* widget = m_pWidget;
    widget->hide();
    DetachWidget();
    for (CWnd* w : below) {
        w->DetachWidget();
    }
    widget->deleteLater();
    for (CWnd* w : below) {
        w->PostNcDestroy();
    }
    // Comes last, because an override commonly deletes its object; nothing of this window is read
    // afterwards.
    PostNcDestroy();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

// The message waits in Qt's event queue, addressed to the bridge, and Qt owns the event from here
// on. Events still waiting when the bridge is deleted are dropped with it. FALSE means that there
// is no window to post to.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_pBridge) {
        return FALSE;
    }
    QCoreApplication::postEvent(m_pBridge, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

// Records the message for Default and GetCurrentMessage, runs the handlers, then restores what was
// recorded before. Handlers send messages in turn, so calls nest on one object: when WM_SIZE sends
// WM_PAINT, Default in the WM_SIZE handler must see WM_SIZE again afterwards.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG saved = m_currentMsg;
    const MSG savedGlobal = g_currentMessage;
    m_currentMsg = MSG{m_hWnd, message, wParam, lParam, 0, {0, 0}};
    g_currentMessage = m_currentMsg;
    bool destroyed = false;
    bool* const outerFlag = m_pDestroyedFlag;
    // Each nested call points the member at a flag of its own. If the object dies in the innermost
    // call, every outer call learns of it as the flag is handed outward below.
    m_pDestroyedFlag = &destroyed;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    // The global does not belong to the window, so it is restored even when the window is gone.
    g_currentMessage = savedGlobal;
    if (destroyed) {
        // A handler deleted the window (a frame closing itself): nothing of it may be touched.
        if (outerFlag) {
            *outerFlag = true;
        }
        return result;
    }
    m_pDestroyedFlag = outerFlag;
    m_currentMsg = saved;
    return result;
}

// Says whether a handler took the message; on FALSE WindowProc goes on to DefWindowProc. Commands
// and notifications are routed by id or code through their own virtuals, and everything else is
// looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        return FALSE;
    }
    // WM_CREATE has its structure passed on as a ready pointer besides the raw lParam.
    void* extra = message == WM_CREATE ? reinterpret_cast<void*>(lParam) : nullptr;
    return DispatchToMap(message, 0, AFX_MSGARGS{0, wParam, lParam, extra}, pResult);
}

// Splits the command into id and code. An accelerator's wParam of 0x00018003 with a zero lParam
// has 1 in its high word, yet it counts as the plain command 0x8003; with a control's handle in
// lParam the same high word would be a notification code. Notifications skip the cancelling below,
// so a control reporting a change does not end a drag.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(static_cast<DWORD>(wParam));
    // Menus and accelerators (no control window) send commands, whatever their code word.
    const int nCode = lParam == 0 ? CN_COMMAND : HIWORD(static_cast<DWORD>(wParam));
    if (nCode != CN_COMMAND) {
        return OnCmdMsg(nID, nCode, nullptr, nullptr);
    }
    // A command (a menu item, an accelerator, a button) may replace or delete what a drag
    // holds: the drag ends first, changing nothing, as a modal window ends it. The window whose
    // drag it was can ask while the command runs.
    const MouseTakenByCommand scope(g_pCapture);
    AfxCancelModes();
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The map is searched by the header's code and the sender's id, and the handler writes its result
// straight through pResult. A null header counts as not handled.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) {
        return FALSE;
    }
    return DispatchToMap(WM_NOTIFY, hdr->code,
                         AFX_MSGARGS{static_cast<UINT>(hdr->idFrom), 0, lParam, pResult}, nullptr);
}

// Hands the request to the main window. The comparison with this stops the main window from
// calling itself without end.
void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    CWnd* main = AfxGetMainWnd();
    if (main && main != this) {
        main->WinHelp(dwData, nCmd);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // A TRUE from the parent ends the matter, so a parent can impose its cursor on its children.
    // The widget's own cursor is dropped only over the client area, which lets the inherited one
    // show.
    case WM_SETCURSOR: {
        // The parent decides first; otherwise the class cursor, an arrow.
        CWnd* parent = (m_dwStyle & WS_CHILD) ? GetParent() : nullptr;
        if (parent && parent->SendMessage(WM_SETCURSOR, wParam, lParam)) {
            return TRUE;
        }
        if (m_pWidget && LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT) {
            m_pWidget->unsetCursor();
        }
        return FALSE;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_HELP: {
        // A child without help of its own passes the request to its parent.
        CWnd* parent = (m_dwStyle & WS_CHILD) ? GetParent() : nullptr;
        return parent ? parent->SendMessage(WM_HELP, wParam, lParam) : 0;
    }
    // Only the holder gives up the mouse; ReleaseCapture then sends it WM_CAPTURECHANGED, where a
    // drag can clean up.
    case WM_CANCELMODE:
        if (g_pCapture == this) {
            ReleaseCapture();
        }
        return 0;
    case WM_PAINT: {
        // A window without a paint handler still validates and erases what was invalid.
        PAINTSTRUCT ps;
        BeginPaint(&ps);
        EndPaint(&ps);
        return 0;
    }
    // Fills the clip area with white and answers 1. The 0 given when there is no context or no
    // painted widget makes BeginPaint leave fErase set.
    case WM_ERASEBKGND: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (!dc || !PaintedWidget()) {
            return 0;
        }
        RECT box;
        dc->GetClipBox(&box);
        dc->FillSolidRect(&box, RGB(255, 255, 255));
        return 1;
    }
    case WM_CREATE:
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: {
        LRESULT result = 0;
        return AfxReflectOwnerDraw(this, message, wParam, lParam, &result) ? TRUE : FALSE;
    }
    default:
        // Marks that the message reached the end of the switch with no case for it. The cases
        // above leave the flag alone, so giving a message its own case also stops it from raising
        // the flag.
        m_bQtDefault = true;
        return 0;
    }
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

void CWnd::OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct) {
    LRESULT result = 0;
    AfxReflectOwnerDraw(this, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                        reinterpret_cast<LPARAM>(lpDrawItemStruct), &result);
}

void CWnd::OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    LRESULT result = 0;
    AfxReflectOwnerDraw(this, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                        reinterpret_cast<LPARAM>(lpMeasureItemStruct), &result);
}

// Repeats the recorded message, not the handler's arguments: a handler that changes its parameters
// and calls the base class still gets the default action for the original values. It makes sense
// only while a message is being handled.
LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMsg.message, m_currentMsg.wParam, m_currentMsg.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

const MSG* CWnd::GetCurrentMessage() {
    return &g_currentMessage;
}

// Keeps a copy of the modifiers, which GetKeyState then prefers over the live ones. Passing null
// ends the override; until then every key query sees the state at the drop.
void AfxSetDropKeyState(const Qt::KeyboardModifiers* modifiers) {
    g_keyOverride.reset();
    if (modifiers) {
        g_keyOverride = *modifiers;
    }
}

// Offers the message to the window it is meant for, then to each parent in turn until one takes
// it. pStop is asked as well before the walk ends. With a null pStop the walk goes to the top and
// passes from an owned pop-up to its owner, as GetParent does.
BOOL CWnd::WalkPreTranslateTree(CWnd* pStop, MSG* pMsg) {
    for (CWnd* w = FromHandle(pMsg->hwnd); w; w = w->GetParent()) {
        if (w->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
        if (w == pStop) {
            break;
        }
    }
    return FALSE;
}

// Without bDeep only direct child widgets are reached. Widgets that have no CWnd of their own are
// passed over, and the answers of the handlers are discarded.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    if (!m_pWidget) {
        return;
    }
    const auto options = bDeep ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (QWidget* child : m_pWidget->findChildren<QWidget*>(options)) {
        if (CWnd* w = FromWidget(child)) {
            w->SendMessage(message, wParam, lParam);
        }
    }
}

int CWnd::SetDlgCtrlID(int nID) {
    const int old = static_cast<int>(m_nID);
    m_nID = static_cast<UINT>(nID);
    return old;
}

// For a child this is the nearest widget above it that has a CWnd, skipping Qt's containers and
// windows marked as holding foreign children. For a top-level widget it is the owner recorded in
// AttachWidget, which may be null.
CWnd* CWnd::GetParent() const {
    if (!m_pWidget) {
        return nullptr;
    }
    if (!m_pWidget->isWindow()) {
        for (QWidget* p = m_pWidget->parentWidget(); p; p = p->parentWidget()) {
            CWnd* w = FromWidget(p);
            if (w && !w->m_bHoldsForeignChildren) {
                return w;
            }
        }
        return nullptr;
    }
    return m_pOwner;
}

CRect CWnd::GetDlgItemRect(int nID) const {
    CRect rect;
    if (CWnd* control = GetDlgItem(nID)) {
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.NormalizeRect();
    }
    return rect;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!m_pWidget) {
        return nullptr;
    }
    // Controls are direct children of the dialog in the system's terms; Qt may put a container
    // (a page of a tab, a scroll viewport) between them, which is searched through.
    for (QWidget* child : m_pWidget->findChildren<QWidget*>()) {
        CWnd* w = FromWidget(child);
        // The search is deep, so the parent check is needed: a control with the same id inside a
        // nested dialog has that dialog as its parent and must not match.
        if (w && w->m_nID == static_cast<UINT>(nID) && w->GetParent() == this) {
            return w;
        }
    }
    return nullptr;
}

// Climbs as far as the first top-level widget and stops there, so unlike a plain GetParent walk it
// does not go from a pop-up to its owner. A window without a widget or parent returns itself.
CWnd* CWnd::GetTopLevelParent() const {
    const CWnd* w = this;
    while (w->m_pWidget && !w->m_pWidget->isWindow() && w->GetParent()) {
        w = w->GetParent();
    }
    return const_cast<CWnd*>(w);
}

// Starts at the parent, so a frame asked for its parent frame does not return itself.
CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) {
            return frame;
        }
    }
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT) const {
    return nullptr;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    for (const CWnd* w = pWnd ? pWnd->GetParent() : nullptr; w; w = w->GetParent()) {
        if (w == this) {
            return TRUE;
        }
    }
    return FALSE;
}

// Removal comes before addition, so a bit named in both ends up set. Of the style bits, a change
// in WS_DISABLED or WS_THICKFRAME is carried over to the widget here; others are just recorded.
// The exclusive or picks out bits that really changed, and the result is TRUE only if there were
// some.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (m_pWidget && ((old ^ m_dwStyle) & WS_DISABLED)) {
        m_pWidget->setEnabled(!(m_dwStyle & WS_DISABLED));
    }
    if (m_pWidget && m_pWidget->isWindow() && ((old ^ m_dwStyle) & WS_THICKFRAME)) {
        const bool sizable = (m_dwStyle & WS_THICKFRAME) != 0;
        if (sizable) {
            m_pWidget->setMinimumSize(0, 0);
            m_pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            // Qt has no separate switch for sizing by the user, so the present size becomes both
            // the minimum and the maximum. The branch above lifts both limits again.
            m_pWidget->setFixedSize(m_pWidget->size());
        }
        // The grip stands in for the one a sizable dialog paints in its corner.
        if (auto* dialog = qobject_cast<QDialog*>(m_pWidget)) {
            dialog->setSizeGripEnabled(sizable);
        }
        ApplyTrackLimits();
    }
    return old != m_dwStyle;
}

// Asks the window for its smallest size through WM_GETMINMAXINFO and sets it on the widget. The
// structure starts zeroed, so a window that does not answer gets no minimum. A limit of 320 with a
// frame 10 wide becomes a widget minimum of 310, and the result is kept from going below zero.
void CWnd::ApplyTrackLimits() {
    if (!m_pWidget || !m_pWidget->isWindow() || !(m_dwStyle & WS_THICKFRAME)) {
        return;
    }
    MINMAXINFO info{};
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The frame belongs to the window manager: the widget's size is the rest.
    const QSize frame = m_pWidget->frameGeometry().size() - m_pWidget->geometry().size();
    m_pWidget->setMinimumSize(std::max(0, info.ptMinTrackSize.x - frame.width()),
                              std::max(0, info.ptMinTrackSize.y - frame.height()));
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD old = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
    if (m_pWidget && ((old ^ m_dwExStyle) & WS_EX_TOPMOST) && m_pWidget->isWindow()) {
        m_pWidget->setWindowFlag(Qt::WindowStaysOnTopHint, (m_dwExStyle & WS_EX_TOPMOST) != 0);
    }
    return old != m_dwExStyle;
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    if (m_pWidget) {
        m_pWidget->setWindowTitle(ToQString(lpszString));
    }
}

void CWnd::GetWindowText(CString& rString) const {
    rString = m_pWidget ? FromQString(m_pWidget->windowTitle()) : CString();
}

// nMaxCount includes the terminating zero: with 5, the title "Hello" is copied as "Hell" and 4 is
// returned. A count of zero or less leaves the buffer untouched, even without a terminator.
int CWnd::GetWindowText(LPSTR lpszBuffer, int nMaxCount) const {
    if (nMaxCount <= 0) {
        return 0;
    }
    CString s;
    GetWindowText(s);
    const int n = std::min(s.GetLength(), nMaxCount - 1);
    std::copy_n(s.c_str(), n, lpszBuffer);
    lpszBuffer[n] = '\0';
    return n;
}

int CWnd::GetWindowTextLength() const {
    CString s;
    GetWindowText(s);
    return s.GetLength();
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return AfxShowMessageBox(this, lpszText, lpszCaption, nType);
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
    if (CWnd* w = GetDlgItem(nID)) {
        w->SetWindowText(lpszString);
    }
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    if (CWnd* w = GetDlgItem(nID)) {
        w->GetWindowText(rString);
    }
    return rString.GetLength();
}

// The same 32 bits are written either way: 0xFFFFFFFF reads "-1" when signed and "4294967295" when
// not.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    CString s;
    if (bSigned) {
        s.Format("%d", static_cast<int>(nValue));
    } else {
        s.Format("%u", nValue);
    }
    SetDlgItemText(nID, s);
}

// The whole text, trimmed of blanks, has to be a number: " 12 " gives 12, while "12a" and an empty
// field fail. Parsing in 64 bits lets values beyond 32 bits be noticed and refused instead of
// wrapped. A signed -5 comes back as 0xFFFFFFFB, to be cast by the caller. Failure returns 0, so
// lpTrans is needed to tell it from a real zero.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    const char* p = s.c_str();
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    const bool ok = end != p && *end == '\0' && (bSigned || v >= 0) &&
                    v >= (bSigned ? INT32_MIN : 0) && v <= (bSigned ? INT32_MAX : UINT32_MAX);
    if (lpTrans) {
        *lpTrans = ok;
    }
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (CWnd* w = GetDlgItem(nIDButton)) {
        w->SendMessage(BM_SETCHECK, nCheck);
    }
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    CWnd* w = GetDlgItem(nIDButton);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK)) : 0;
}

// Walks every id in the range, so the ids of a group should be consecutive; those without a
// control are skipped. If nIDCheckButton lies outside the range, the whole group ends up
// unchecked.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED) {
            return id;
        }
    }
    return 0;
}

// The result tells whether the window was disabled before, not whether the call worked. Qt also
// counts a widget as disabled when one of its parents is, so that is reported as well.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    const BOOL wasDisabled = !IsWindowEnabled();
    if (bEnable) {
        m_dwStyle &= ~WS_DISABLED;
    } else {
        m_dwStyle |= WS_DISABLED;
    }
    if (m_pWidget) {
        m_pWidget->setEnabled(bEnable != FALSE);
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_pWidget && m_pWidget->isEnabled();
}

// Returns whether the window was visible before the call. The WS_VISIBLE bit is kept in step with
// each change made here.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget) {
        return FALSE;
    }
    const BOOL wasVisible = m_pWidget->isVisible();
    switch (nCmdShow) {
    case SW_HIDE:
        m_pWidget->hide();
        m_dwStyle &= ~WS_VISIBLE;
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        m_pWidget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        m_pWidget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        // showNormal also undoes a minimized or maximized state, which only a top-level window
        // has; a child is simply shown.
        if (m_pWidget->isWindow()) {
            m_pWidget->showNormal();
        } else {
            m_pWidget->show();
        }
        break;
    default:
        m_pWidget->show();
        break;
    }
    m_dwStyle |= WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return m_pWidget && m_pWidget->isVisible();
}

BOOL CWnd::IsIconic() const {
    return m_pWidget && m_pWidget->isMinimized();
}

BOOL CWnd::IsZoomed() const {
    return m_pWidget && m_pWidget->isMaximized();
}

namespace {

// Windows of a fixed size (dialogs, bars) take the size the program gives them as their new
// fixed size, so that the layouts around them keep it.
void ResizeWidget(QWidget* widget, int width, int height) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    // The fixed size has to be changed first. For a widget fixed at 200 by 100, a plain resize to
    // 300 by 100 would be cut back to the old limits.
    if (widget->minimumSize() == widget->maximumSize() && widget->minimumSize() != size) {
        widget->setFixedSize(size);
    }
    widget->resize(size);
}

} // namespace

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL) {
    if (!m_pWidget) {
        return;
    }
    if (m_pWidget->isWindow()) {
        // The rectangle is the window's with its frame, as GetWindowRect gives it.
        const QSize frame = m_pWidget->frameGeometry().size() - m_pWidget->geometry().size();
        m_pWidget->move(x, y);
        ResizeWidget(m_pWidget, nWidth - frame.width(), nHeight - frame.height());
        return;
    }
    // The position is in the client area of the parent window; Qt may hold the widget in a
    // container of its own below that window (a page of a sheet's tab).
    QPoint at(x, y);
    CWnd* parent = GetParent();
    QWidget* holder = m_pWidget->parentWidget();
    // The coordinates are mapped only when a container lies between the parent's client area and
    // this widget. When the widget sits directly in the client area they already fit.
    if (parent && holder && parent->GetChildContainer() != holder &&
        parent->GetChildContainer()->isAncestorOf(holder)) {
        at = holder->mapFrom(parent->GetChildContainer(), at);
    }
    m_pWidget->move(at);
    ResizeWidget(m_pWidget, nWidth, nHeight);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    if (!m_pWidget) {
        return FALSE;
    }
    if (!(nFlags & SWP_NOMOVE)) {
        m_pWidget->move(x, y);
    }
    if (!(nFlags & SWP_NOSIZE)) {
        ResizeWidget(m_pWidget, cx, cy);
    }
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == nullptr) {
        m_pWidget->raise();
    }
    // Showing comes after the move and the resize, so the window appears in its new place.
    if (nFlags & SWP_SHOWWINDOW) {
        ShowWindow(SW_SHOW);
    }
    if (nFlags & SWP_HIDEWINDOW) {
        ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// The origin is always 0,0. A painted widget leaves out the room its scroll bars take; for other
// widgets the full size counts.
void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = RECT{0, 0, 0, 0};
    if (const WndWidget* w = PaintedWidget()) {
        const QRect client = w->ClientRect();
        lpRect->right = client.width();
        lpRect->bottom = client.height();
    } else if (m_pWidget) {
        lpRect->right = m_pWidget->width();
        lpRect->bottom = m_pWidget->height();
    }
}

// In screen coordinates: a top-level window is measured with its frame, a child by its widget
// alone. The far edges are built from the width and height, because QRect::right() would give one
// less: x 100 and width 50 must give a right edge of 150.
void CWnd::GetWindowRect(LPRECT lpRect) const {
    *lpRect = RECT{0, 0, 0, 0};
    if (!m_pWidget) {
        return;
    }
    const QRect frame = m_pWidget->isWindow() ? m_pWidget->frameGeometry() : m_pWidget->geometry();
    const QPoint topLeft =
        m_pWidget->isWindow() ? frame.topLeft() : m_pWidget->mapToGlobal(QPoint(0, 0));
    *lpRect =
        RECT{topLeft.x(), topLeft.y(), topLeft.x() + frame.width(), topLeft.y() + frame.height()};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    if (m_pWidget) {
        const QPoint p = m_pWidget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = POINT{p.x(), p.y()};
    }
}

// Treats left and top as one POINT and right and bottom as another, which depends on the order of
// the members in RECT. ScreenToClient does the same.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    if (m_pWidget) {
        const QPoint p = m_pWidget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = POINT{p.x(), p.y()};
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Centres over the given window, else over the owner, else on the free area of the primary screen.
// The target is worked out in screen coordinates, so for a child it is mapped into its parent
// before the move.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    if (!m_pWidget) {
        return;
    }
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetOwner();
    QRect area;
    if (owner && owner->m_pWidget) {
        area = QRect(owner->m_pWidget->mapToGlobal(QPoint(0, 0)), owner->m_pWidget->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    QRect r = m_pWidget->frameGeometry();
    r.moveCenter(area.center());
    QPoint target = r.topLeft();
    if (!m_pWidget->isWindow() && m_pWidget->parentWidget()) {
        target = m_pWidget->parentWidget()->mapFromGlobal(target);
    }
    m_pWidget->move(target);
}

void CWnd::BringWindowToTop() {
    if (m_pWidget) {
        m_pWidget->raise();
    }
}

BOOL CWnd::SetForegroundWindow() {
    if (!m_pWidget) {
        return FALSE;
    }
    m_pWidget->window()->raise();
    m_pWidget->window()->activateWindow();
    return TRUE;
}

// Null when there is no widget or when it is a Qt widget that paints itself. The painting and
// scrolling methods use this to choose between the layer's surface and Qt's own handling.
WndWidget* CWnd::PaintedWidget() const {
    return dynamic_cast<WndWidget*>(m_pWidget);
}

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

// Two records are needed: the surface remembers the area and whether to erase it, for BeginPaint
// to collect, and Qt's update brings about the paint event. The surface is sized to the client
// area first, so that the region is laid on a buffer of the right size.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (WndWidget* w = PaintedWidget()) {
        const QRect client = w->ClientRect();
        const QRect area = lpRect ? QtRect(*lpRect).intersected(client) : client;
        w->Surface().Resize(client.size());
        w->Surface().Invalidate(QRegion(area), bErase != FALSE);
        w->update(area);
    } else if (m_pWidget) {
        m_pWidget->update(lpRect ? QtRect(*lpRect) : m_pWidget->rect());
    }
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    WndWidget* w = PaintedWidget();
    // With no region, or with a widget the layer does not paint, the whole window is invalidated
    // instead.
    if (!w || !pRgn || !pRgn->GetSafeHandle()) {
        Invalidate(bErase);
        return;
    }
    const QRegion area = static_cast<HRGN>(pRgn->GetSafeHandle())->Region();
    w->Surface().Resize(w->ClientRect().size());
    w->Surface().Invalidate(area, bErase != FALSE);
    w->update(area);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    if (WndWidget* w = PaintedWidget()) {
        w->Surface().Validate(lpRect ? QRegion(QtRect(*lpRect)) : QRegion(w->ClientRect()));
    }
}

// Reports the box around the invalid area without validating it. The added 1 turns Qt's inclusive
// edges into RECT's exclusive ones: columns 10 to 19 give left 10 and right 20.
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) {
    WndWidget* w = PaintedWidget();
    const QRect box = w ? w->Surface().Invalid().boundingRect() : QRect();
    if (lpRect) {
        *lpRect = box.isEmpty() ? RECT{0, 0, 0, 0}
                                : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    }
    return !box.isEmpty();
}

void CWnd::UpdateWindow() {
    if (!m_pWidget || !m_pWidget->isVisible()) {
        return;
    }
    if (WndWidget* w = PaintedWidget()) {
        // The paint happens now, as WM_PAINT is sent at once; the screen follows.
        w->PaintInvalid();
        w->update();
    } else {
        m_pWidget->repaint();
    }
    ShowAtOnce();
}

void CWnd::ShowAtOnce() {
    QWindow* window = m_pWidget && m_pWidget->isWindow() ? m_pWidget->windowHandle() : nullptr;
    if (!window || window->isExposed()) {
        return;
    }
    // A window shown just now paints once the desktop has mapped it. A modeless dialog shown
    // before long work (a wait or printing dialog) must appear although the work does not
    // pump messages: wait for the desktop, running none of the program's code meanwhile.
    AfxHoldWindowMessages(true);
    QElapsedTimer waited;
    waited.start();
    // Bounded by kExposeWaitMs, so a desktop that never maps the window cannot hang the program.
    // User input is left in the queue and is handled after the wait.
    while (!window->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    AfxHoldWindowMessages(false);
    // Looked at again because events ran meanwhile, and they may have ended the window.
    if (m_pWidget) {
        m_pWidget->repaint();
    }
}

// A region takes precedence over a rectangle. Invalidating comes before the immediate update, so
// the update paints the area just named.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    if (flags & RDW_INVALIDATE) {
        if (prgnUpdate) {
            InvalidateRgn(prgnUpdate, (flags & RDW_ERASE) != 0);
        } else {
            InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        UpdateWindow();
    }
    return TRUE;
}

// Shifts the pixels of the area, cut to the client area and to the clip rectangle, within the
// surface. The whole client area is then handed to Qt to be shown again.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    WndWidget* w = PaintedWidget();
    if (!w) {
        return;
    }
    const QRect client = w->ClientRect();
    QRect area = lpRect ? QtRect(*lpRect).intersected(client) : client;
    if (lpClipRect) {
        area = area.intersected(QtRect(*lpClipRect));
    }
    w->Surface().Resize(client.size());
    w->Surface().Scroll(xAmount, yAmount, area);
    w->update(client);
}

// Hands out a context clipped to the area due for painting. During a paint event that area comes
// from the surface's current pass; outside one, the invalid area is taken and so validated.
// EndPaint has to follow, as it deletes the context.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) {
    *lpPaint = PAINTSTRUCT{};
    WndWidget* w = PaintedWidget();
    if (!w) {
        // Nothing of this window is painted by the layer: a context that draws nowhere.
        lpPaint->hdc = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        GetClientRect(&lpPaint->rcPaint);
        return CDC::FromHandle(lpPaint->hdc);
    }
    PaintSurface& surface = w->Surface();
    surface.Resize(w->ClientRect().size());
    bool erase = false;
    QRegion area;
    if (PaintSurface::Pass* pass = surface.CurrentPass()) {
        area = pass->area;
        // Reading the flag also clears it, so a second BeginPaint in the same pass does not erase
        // what the first one painted.
        erase = std::exchange(pass->erase, false);
    } else {
        // Outside a paint event the window paints (and validates) what is invalid now.
        area = surface.TakeInvalid(&erase);
        surface.Painted(area);
    }
    CDC dc;
    dc.CreateImageDC(&surface.Buffer());
    dc.GetSafeHdc()->paintArea = area;
    CRgn clip;
    clip.CreateRectRgn(0, 0, 0, 0);
    static_cast<HRGN>(clip.GetSafeHandle())->SetRegion(area);
    dc.SelectClipRgn(&clip);
    // Detach takes the handle out of the local CDC, whose end would otherwise take the context
    // with it. From here the handle belongs to the caller's PAINTSTRUCT.
    lpPaint->hdc = dc.Detach();
    const QRect box = area.boundingRect();
    lpPaint->rcPaint = box.isEmpty()
                           ? RECT{0, 0, 0, 0}
                           : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    // The background is erased first; a window that erases nothing leaves the flag set.
    lpPaint->fErase =
        erase && SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc)) == 0;
    return CDC::FromHandle(lpPaint->hdc);
}

// Clearing the handle makes a second call with the same structure harmless to the context.
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) {
    if (lpPaint->hdc) {
        ::DeleteDC(lpPaint->hdc);
        lpPaint->hdc = nullptr;
    }
}

// Drawing outside WM_PAINT goes to the surface's overlay and not to the buffer that BeginPaint
// draws in. The caller ends it with ReleaseDC, which deletes the context.
CDC* CWnd::GetDC() {
    WndWidget* w = PaintedWidget();
    if (!w) {
        return CDC::FromHandle(::CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    }
    w->Surface().Resize(w->ClientRect().size());
    CDC dc;
    dc.CreateOverlayDC(&w->Surface().Overlay());
    return CDC::FromHandle(dc.Detach());
}

int CWnd::ReleaseDC(CDC* pDC) {
    if (!pDC || !pDC->m_hDC) {
        return 0;
    }
    ::DeleteDC(pDC->m_hDC);
    return 1;
}

CDC* AfxDCFromWParam(WPARAM wParam) {
    return CDC::FromHandle(reinterpret_cast<HDC>(wParam));
}

BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

// With create false, asking about bars does not bring them into being: the getters answer 0 or
// FALSE for a window that has none. Setters pass true.
WindowScrollBars* CWnd::ScrollBarsOf(int, bool create) {
    WndWidget* w = PaintedWidget();
    if (!w || (!create && !w->HasScrollBars())) {
        return nullptr;
    }
    return &w->ScrollBars();
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL) {
    WindowScrollBars* bars = ScrollBarsOf(nBar, true);
    // SB_BOTH is refused, because the information describes a single bar.
    if (!bars || (nBar != SB_HORZ && nBar != SB_VERT)) {
        return FALSE;
    }
    bars->SetInfo(nBar, *lpScrollInfo);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    WindowScrollBars* bars = ScrollBarsOf(nBar, false);
    if (!bars || (nBar != SB_HORZ && nBar != SB_VERT)) {
        return FALSE;
    }
    lpScrollInfo->fMask = nMask;
    return bars->GetInfo(nBar, lpScrollInfo);
}

// The mask marks nPos as the one field that counts, so the zeros for range and page are not meant
// as values. The position before the call is returned.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    const int old = GetScrollPos(nBar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(nBar, &info, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const {
    WindowScrollBars* bars = const_cast<CWnd*>(this)->ScrollBarsOf(nBar, false);
    return bars ? bars->Position(nBar) : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(nBar, &info, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    SCROLLINFO info{};
    *lpMinPos = *lpMaxPos = 0;
    if (const_cast<CWnd*>(this)->GetScrollInfo(nBar, &info, SIF_RANGE)) {
        *lpMinPos = info.nMin;
        *lpMaxPos = info.nMax;
    }
}

int CWnd::GetScrollLimit(int nBar) {
    WindowScrollBars* bars = ScrollBarsOf(nBar, false);
    return bars ? bars->Limit(nBar) : 0;
}

// Making a bar appear or vanish changes the client area, as the bars take their room from it.
// SB_BOTH sets or clears 0x00300000, the two style bits together.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    WindowScrollBars* bars = ScrollBarsOf(static_cast<int>(nBar), true);
    if (!bars) {
        return;
    }
    bars->Show(static_cast<int>(nBar), bShow != FALSE);
    // As on Windows, the style tells which bars are shown.
    const DWORD bits = (nBar == SB_HORZ ? WS_HSCROLL : 0u) | (nBar == SB_VERT ? WS_VSCROLL : 0u) |
                       (nBar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0u);
    m_dwStyle = bShow ? (m_dwStyle | bits) : (m_dwStyle & ~bits);
}

// Here enabling means showing: the bar is hidden, not greyed, when bEnable is FALSE. Greying is
// what EnableScrollBar does.
void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
    ShowScrollBar(static_cast<UINT>(nBar), bEnable);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    WindowScrollBars* bars = ScrollBarsOf(nSBFlags, false);
    if (!bars) {
        return FALSE;
    }
    bars->Enable(nSBFlags, nArrowFlags != ESB_DISABLE_BOTH);
    return TRUE;
}

void CWnd::OnPaintEvent() {
    SendMessage(WM_PAINT);
}

CWnd* CWnd::SetFocus() {
    CWnd* old = GetFocus();
    if (m_pWidget) {
        // Recorded before setFocus, which can send focus events at once.
        AfxFocusRequest() = m_pWidget;
        m_pWidget->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

CWnd* CWnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

// Moves the mouse to this window and returns the former holder, or this window itself if it held
// the mouse already, in which case nobody is told anything.
CWnd* CWnd::SetCapture() {
    CWnd* old = g_pCapture;
    if (old == this) {
        return old;
    }
    EndCapture();
    // Set before the old holder hears of its loss, so that GetCapture in its WM_CAPTURECHANGED
    // handler names the new holder.
    g_pCapture = this;
    if (old) {
        if (old->m_pWidget) {
            old->m_pWidget->releaseMouse();
        }
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
    }
    // A hidden window becomes the holder without a grab. For a window that is visible to Qt but
    // not yet on the screen, the grab is tried now and marked to be repeated by
    // AfxGrabPendingMouse.
    if (m_pWidget && m_pWidget->isVisible()) {
        m_pWidget->grabMouse();
        const QWindow* shown = m_pWidget->window()->windowHandle();
        g_bGrabPending = !shown || !shown->isExposed();
    }
    return old;
}

// Acts only if the window painted is still the holder; a capture that ended or moved on meanwhile
// has cleared or replaced the mark. The flag falls first, so the grab is repeated once.
void AfxGrabPendingMouse(const CWnd* painted) {
    if (g_bGrabPending && painted == g_pCapture && painted->GetWidget()) {
        g_bGrabPending = false;
        painted->GetWidget()->grabMouse();
    }
}

// Asks the holder to give up its drag. It is a message and not a direct release, so a window can
// add its own handling; the default calls ReleaseCapture.
void AfxCancelModes() {
    if (g_pCapture) {
        g_pCapture->SendMessage(WM_CANCELMODE);
    }
}

CWnd* CWnd::GetCapture() {
    return g_pCapture;
}

BOOL CWnd::LostMouseToCommand() const {
    return g_pTakenByCommand == this;
}

CWnd* GetCapture() {
    return CWnd::GetCapture();
}

BOOL ReleaseCapture() {
    CWnd* old = g_pCapture;
    if (!old) {
        return TRUE;
    }
    // The state is cleared before the holder is told, so a WM_CAPTURECHANGED handler that calls
    // ReleaseCapture again finds no holder and returns at once.
    EndCapture();
    if (old->GetWidget()) {
        old->GetWidget()->releaseMouse();
    }
    old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// The program's ids are mapped to Qt's, which are chosen by Qt. An interval of 0 becomes 1
// millisecond. Since 0 stands for failure, a timer with the id 0 cannot be told from one that did
// not start.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    if (!m_pBridge) {
        return 0;
    }
    // Setting an id again replaces its timer. Without this the earlier Qt timer would keep running
    // with no entry left to stop it by.
    KillTimer(nIDEvent);
    const int qtId = m_pBridge->startTimer(static_cast<int>(std::max(nElapse, 1u)));
    if (qtId == 0) {
        return 0;
    }
    m_timers[nIDEvent] = qtId;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    const auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end()) {
        return FALSE;
    }
    if (m_pBridge) {
        m_pBridge->killTimer(it->second);
    }
    m_timers.erase(it);
    return TRUE;
}

// The style bit is kept even without a widget, but drops are switched on only for a widget that
// exists at the time of the call.
void CWnd::DragAcceptFiles(BOOL bAccept) {
    if (bAccept) {
        m_dwExStyle |= WS_EX_ACCEPTFILES;
    } else {
        m_dwExStyle &= ~WS_EX_ACCEPTFILES;
    }
    if (m_pWidget) {
        m_pWidget->setAcceptDrops(bAccept != FALSE);
    }
}

// Works only on a window built on a QMainWindow. The bar is emptied and filled anew, and the
// connections hang on a link object of their own, so deleting that object is enough to silence the
// previous menu. A null pMenu leaves an empty bar.
BOOL CWnd::SetMenu(CMenu* pMenu) {
    auto* main = qobject_cast<QMainWindow*>(m_pWidget);
    if (!main) {
        return FALSE;
    }
    m_pMenu = pMenu;
    QMenuBar* bar = main->menuBar();
    bar->clear();
    delete m_pMenuLink; // ends the previous menu's connections
    m_pMenuLink = nullptr;
    if (pMenu) {
        pMenu->FillMenuBar(bar);
        m_pMenuLink = new QObject(main);
        // Null for a window that is not a frame; the menu's commands still work then, but updating
        // items and showing prompts are skipped.
        auto* frame = dynamic_cast<CFrameWnd*>(this);
        AfxConnectMenu(
            pMenu->GetQMenu(), m_pMenuLink,
            [frame](CMenu* popup) {
                if (frame) {
                    frame->UpdateMenuItems(popup);
                }
            },
            // Posted, as the window system does: the command may replace or delete the menu
            // (closing the window does), which must not happen while the menu still handles
            // the choice.
            [this](UINT nID) { PostMessage(WM_COMMAND, nID, 0); },
            [frame](UINT nID) {
                // The prompt of the item pointed at shows in the status bar.
                if (frame && nID != 0) {
                    frame->SetMessageText(nID);
                } else if (frame) {
                    frame->SetIdleMessage();
                }
            });
    }
    return TRUE;
}

void CWnd::DrawMenuBar() {
    // Setting the same menu again rebuilds the bar from its present items.
    SetMenu(m_pMenu);
}

// This and the handlers below are the ends of the chain for derived classes: each leaves its
// arguments unused and lets Default repeat the recorded message. Where a message has an answer,
// Default's result is passed back.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnFontChange() {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnDropFiles(HDROP) {
    Default();
}

// Remembers the cursor and puts it on a widget: the capture holder's, else the one under the
// pointer, else the one the bridge last named as having the mouse. A null cursor hides the
// pointer. With no widget at all the cursor is still remembered and returned by GetCursor.
HCURSOR SetCursor(HCURSOR hCursor) {
    const HCURSOR old = g_hCursor;
    g_hCursor = hCursor;
    // The cursor belongs to the window under the mouse, or to the one holding the capture.
    QWidget* target = g_pCapture ? g_pCapture->GetWidget() : QApplication::widgetAt(QCursor::pos());
    if (!target) {
        target = WndBridge::CurrentMouseWidget();
    }
    if (target) {
        if (hCursor) {
            target->setCursor(AfxCursorToQt(hCursor));
        } else {
            target->setCursor(Qt::BlankCursor);
        }
    }
    return old;
}

HCURSOR GetCursor() {
    return g_hCursor;
}

// The pointer itself is not held back: the rectangle is stored and applied to positions passed
// through AfxClipCursorPoint or read by GetCursorPos. Null lifts it; an empty rectangle is refused
// and leaves the former one in force.
BOOL ClipCursor(const RECT* lpRect) {
    if (!lpRect) {
        FreeCursorClip();
        return TRUE;
    }
    const CRect r(*lpRect);
    if (r.IsRectEmpty()) {
        return FALSE;
    }
    g_cursorClip = QRect(r.left, r.top, r.Width(), r.Height());
    // Ties the confinement to the present capture, so that EndCapture lifts it with that capture.
    g_pConfiner = g_pCapture;
    return TRUE;
}

BOOL GetClipCursor(LPRECT lpRect) {
    if (!lpRect) {
        return FALSE;
    }
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->virtualGeometry()
                             : QRect(0, 0, 1024, 768);
    // With no confinement the whole virtual desktop is reported, as the pointer may go anywhere on
    // it.
    const QRect r = g_cursorClip.value_or(screen);
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

QPoint AfxClipCursorPoint(const QWidget* widget, QPoint local) {
    if (!g_cursorClip || !widget) {
        return local;
    }
    // The clip is in screen coordinates, so the point is mapped out, clamped and mapped back. Qt's
    // right and bottom are inclusive: a clip from 100 to 200 allows x from 100 to 199.
    const QPoint global = widget->mapToGlobal(local);
    const QPoint clamped(std::clamp(global.x(), g_cursorClip->left(), g_cursorClip->right()),
                         std::clamp(global.y(), g_cursorClip->top(), g_cursorClip->bottom()));
    return widget->mapFromGlobal(clamped);
}

// Handles requests about leaving only. TME_LEAVE alone switches the notice on, and together with
// TME_CANCEL it switches it off.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* lpEventTrack) {
    CWnd* wnd = lpEventTrack ? CWnd::FromHandle(lpEventTrack->hwndTrack) : nullptr;
    if (!wnd || !(lpEventTrack->dwFlags & TME_LEAVE)) {
        return FALSE;
    }
    wnd->m_bTrackLeave = !(lpEventTrack->dwFlags & TME_CANCEL);
    return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
    QPoint p = QCursor::pos();
    if (g_cursorClip) {
        p = QPoint(std::clamp(p.x(), g_cursorClip->left(), g_cursorClip->right()),
                   std::clamp(p.y(), g_cursorClip->top(), g_cursorClip->bottom()));
    }
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    QCursor::setPos(x, y);
    return TRUE;
}

// A key held down gives 0x8000, which is negative in a SHORT, so both a test for below zero and a
// mask with 0x8000 work. Modifiers come from the drop override if there is one, while the mouse
// buttons are asked of Qt.
SHORT GetKeyState(int nVirtKey) {
    // The keys as of the input being handled, not as the display has them now.
    const Qt::KeyboardModifiers mods = g_keyOverride ? *g_keyOverride : AfxHeldModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
        down = mods & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = mods & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = mods & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = buttons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = buttons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = buttons & Qt::MiddleButton;
        break;
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_KANA:
        // A lock key answers whether it is on (the toggled bit), not whether it is held.
        return IsLockKeyOn(static_cast<UINT>(nVirtKey)) ? 1 : 0;
    default:
        break;
    }
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int nVirtKey) {
    return GetKeyState(nVirtKey);
}

// Counts milliseconds from the first call, not from the start of the system, so only differences
// mean anything. The cut to 32 bits wraps after about 49.7 days; unsigned subtraction carries
// across it, as 5 - 0xFFFFFFFB gives 10.
DWORD GetTickCount() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<DWORD>(clock.elapsed());
}
