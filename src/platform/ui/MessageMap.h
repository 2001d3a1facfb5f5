// Per-class handler tables. A class that handles messages declares DECLARE_MESSAGE_MAP() and
// lists its handlers between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each entry
// holds a small thunk that unpacks the message and calls the member function, so handler
// signatures are checked by the compiler; lookup walks from the class to its bases.
#pragma once

#include "platform/base/CPoint.h"
#include "platform/base/CSize.h"
#include "platform/ui/UiDefs.h"

// Forward declarations are enough here because the header forms only pointers to these types. A
// file that expands a message map needs more: the thunk's static_cast from CCmdTarget requires the
// full definition of the handling class.
class CCmdTarget;
class CCmdUI;
class CDC;
class CWnd;
class CScrollBar;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

// What a thunk receives: the command or control id, the message parameters and, for commands,
// the CCmdUI or NMHDR result pointer.
struct AFX_MSGARGS {
    // The id that was actually matched. The range macros hand it to the handler, which is how one
    // function tells the items of a range apart.
    UINT nID;
    WPARAM wParam;
    LPARAM lParam;
    // Untyped, so sender and thunk must agree on the exact type: CCmdUI* for update entries,
    // LRESULT* for WM_NOTIFY and LPCREATESTRUCT for WM_CREATE. Each thunk casts it back without a
    // check.
    void* pExtra;
};
using AFX_PMSG = LRESULT (*)(CCmdTarget*, const AFX_MSGARGS&);

// Command codes of OnCmdMsg besides the control notification codes.
constexpr int CN_COMMAND = 0;
// Negative, while the table stores codes as UINT, so the update macros cast it and the entry holds
// 0xFFFFFFFF. A lookup has to compare against the value after the same conversion.
constexpr int CN_UPDATE_COMMAND_UI = -1;

// The ON_ macros fill this aggregate by position. The first four fields are all UINT, so
// reordering them would still compile and would quietly put codes into ids; change the macros
// together with the struct.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_COMMAND, WM_NOTIFY or the window message
    UINT nCode;    // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;      // first control or command id, 0 for window messages
    UINT nLastID;  // last id of a range
    AFX_PMSG pfn;  // null ends the table
};

// One class's table plus the way to the next one. Searching lpEntries up to the null pfn and then
// calling pfnGetBaseMap climbs one class at a time.
struct AFX_MSGMAP {
    // A function rather than a pointer to the base table, so building one table does not need any
    // other to exist yet and initialisation order between source files does not matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// The expansion leaves the access level at protected, so members declared after it are protected
// until another specifier appears. The override also requires a base class that declares
// GetMessageMap as virtual.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// GetMessageMap is virtual and yields the table of the object's real class; GetThisMessageMap is
// static and yields the table of the named class, which is what a derived table needs for its base
// link. The link goes to the baseClass given here, so naming a more distant ancestor leaves the
// classes between out of the chain. The ThisClass alias is what the thunks cast to, so the ON_
// macros compile only between this macro and END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The entry with the null pfn marks the end for the search, and it also keeps the array valid when
// a class lists no handlers. Each ON_ macro ends with its own comma, so entries are written one
// after another with no separator. Both tables are static locals, so the returned pointer stays
// valid after the call.
#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries};              \
    return &messageMap;                                                                            \
    }

// The lambda captures nothing, which is what lets it convert to the plain function pointer
// AFX_PMSG. The static_cast is unchecked: target must be an object whose class is ThisClass or
// derives from it, as it is when the table was reached through that object's own GetMessageMap.
// The body is a single macro argument, so a comma in it must sit inside parentheses; one inside
// only braces or angle brackets would split the argument. Every body has to return a value.
#define AFX_THUNK(body)                                                                            \
    [](CCmdTarget* target, [[maybe_unused]] const AFX_MSGARGS& a) -> LRESULT {                     \
        [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target);                        \
        body                                                                                       \
    }

// Commands from menus, accelerators, bars and buttons.
#define ON_COMMAND(id, fn)                                                                         \
    { WM_COMMAND, CN_COMMAND, (id), (id), AFX_THUNK(self->fn(); return TRUE;) }                    \
    ,
// Unlike ON_COMMAND, the handler receives the id. The result is TRUE whatever the handler does;
// use ON_COMMAND_EX_RANGE when it must be able to decline.
#define ON_COMMAND_RANGE(id, idLast, fn)                                                           \
    { WM_COMMAND, CN_COMMAND, (id), (idLast), AFX_THUNK(self->fn(a.nID); return TRUE;) }           \
    ,
// The handler returns FALSE to let the command route on.
#define ON_COMMAND_EX(id, fn)                                                                      \
    { WM_COMMAND, CN_COMMAND, (id), (id), AFX_THUNK(return self->fn(a.nID);) }                     \
    ,
// The cast is required, since a constant -1 inside braces is a narrowing error for a UINT field.
// The handler returns nothing; whether routing stops is read afterwards from the arguments by
// AfxUpdateHandled, so the handler has to run first.
#define ON_UPDATE_COMMAND_UI(id, fn)                                                               \
    {                                                                                              \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id),                           \
            AFX_THUNK(self->fn(static_cast<CCmdUI*>(a.pExtra)); return AfxUpdateHandled(a);)       \
    }                                                                                              \
    ,
// The handler gets only the CCmdUI, not a.nID, so a function shared by a range has to learn from
// that object which item it is updating.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn)                                                 \
    {                                                                                              \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (idLast),                       \
            AFX_THUNK(self->fn(static_cast<CCmdUI*>(a.pExtra)); return AfxUpdateHandled(a);)       \
    }                                                                                              \
    ,

// Control notifications carried by WM_COMMAND.
#define ON_CONTROL(code, id, fn)                                                                   \
    { WM_COMMAND, static_cast<UINT>(code), (id), (id), AFX_THUNK(self->fn(); return TRUE;) }       \
    ,
// Passes the control's id, so one function can serve a row of like controls. As with ON_CONTROL,
// the notification counts as handled once the function returns.
#define ON_CONTROL_RANGE(code, id, idLast, fn)                                                     \
    {                                                                                              \
        WM_COMMAND, static_cast<UINT>(code), (id), (idLast),                                       \
            AFX_THUNK(self->fn(a.nID); return TRUE;)                                               \
    }                                                                                              \
    ,
// BN_CLICKED is 0 in the Windows API, the same value as CN_COMMAND, so this produces an entry
// equal in code to ON_COMMAND for the same id. A button click and a menu command sharing an id
// therefore reach the same handler.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
// The handlers of these shorthands take no arguments. A function that has to serve several
// controls and know which one spoke needs ON_CONTROL_RANGE, even if the range covers a single id.
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
// Codes are unique only within one kind of control: LBN_SELCHANGE and CBN_SELCHANGE are both 1 in
// the Windows API. The id decides which control is meant, so a list macro on a combo box id would
// match without complaint.
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
// STN_CLICKED is 0 as well, so a click on a static control is matched like a command with that id.
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)

// Notifications carried by WM_NOTIFY: fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn)                                                                    \
    {                                                                                              \
        WM_NOTIFY, static_cast<UINT>(code), (id), (id),                                            \
            AFX_THUNK(                                                                             \
                self->fn(reinterpret_cast<NMHDR*>(a.lParam), static_cast<LRESULT*>(a.pExtra));     \
                return TRUE;)                                                                      \
    }                                                                                              \
    ,
// The handler takes the id before the NMHDR and result pointers. Its answer goes through the
// LRESULT pointer, because the entry itself returns TRUE. Notification codes are often negative,
// such as NM_CLICK, -2, which the cast stores as 0xFFFFFFFE.
#define ON_NOTIFY_RANGE(code, id, idLast, fn)                                                      \
    {                                                                                              \
        WM_NOTIFY, static_cast<UINT>(code), (id), (idLast),                                        \
            AFX_THUNK(self->fn(a.nID, reinterpret_cast<NMHDR*>(a.lParam),                          \
                               static_cast<LRESULT*>(a.pExtra));                                   \
                      return TRUE;)                                                                \
    }                                                                                              \
    ,

// Any message, private ones included: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(msg, fn)                                                                        \
    { static_cast<UINT>(msg), 0, 0, 0, AFX_THUNK(return self->fn(a.wParam, a.lParam);) }           \
    ,

// Window messages, unpacked as the class library does.
#define AFX_ON_MOUSE(msg, fn)                                                                      \
    {                                                                                              \
        msg, 0, 0, 0,                                                                              \
            AFX_THUNK(self->fn(static_cast<UINT>(a.wParam),                                        \
                               CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));            \
                      return 0;)                                                                   \
    }                                                                                              \
    ,
// These macros take no arguments, so the class must declare the handler under exactly the name
// given here, with the parameters (UINT, CPoint). The coordinates are read as signed 16-bit words:
// a low word of 0xFFFB becomes x = -5, which matters when the mouse is captured and leaves the
// window to the left or above.
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_ON_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
// The first parameter carries the MK_* flags, so a handler can tell a drag from a plain move by
// testing for MK_LBUTTON instead of keeping its own button state.
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
// The low word of wParam holds the key flags and the high word the signed turn: 0xFF880000 gives
// flags 0 and a delta of -120, one notch towards the user. Unlike the button entries, this one
// returns the handler's own result, so the handler decides whether the wheel counts as used.
#define ON_WM_MOUSEWHEEL()                                                                         \
    {                                                                                              \
        WM_MOUSEWHEEL, 0, 0, 0,                                                                    \
            AFX_THUNK(return self->OnMouseWheel(                                                   \
                LOWORD(static_cast<DWORD>(a.wParam)), GET_WHEEL_DELTA_WPARAM(a.wParam),            \
                CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));)                          \
    }                                                                                              \
    ,
// Carries no position or flags, so the handler can only reset what earlier mouse moves set up.
#define ON_WM_MOUSELEAVE()                                                                         \
    { WM_MOUSELEAVE, 0, 0, 0, AFX_THUNK(self->OnMouseLeave(); return 0;) }                         \
    ,
// wParam must hold a CWnd pointer, not a window handle, because it is cast directly. lParam splits
// into the hit-test code and the mouse message: 0x02000001 gives 1 (HTCLIENT) and 0x0200
// (WM_MOUSEMOVE). The handler's result is returned, so TRUE can tell the sender that the cursor
// has been set.
#define ON_WM_SETCURSOR()                                                                          \
    {                                                                                              \
        WM_SETCURSOR, 0, 0, 0,                                                                     \
            AFX_THUNK(return self->OnSetCursor(reinterpret_cast<CWnd*>(a.wParam),                  \
                                               LOWORD(static_cast<DWORD>(a.lParam)),               \
                                               HIWORD(static_cast<DWORD>(a.lParam)));)             \
    }                                                                                              \
    ,
// Splits lParam into the repeat count (low word) and the key flags (high word): 0x001E0003 means
// three repeats with flags 0x001E. Both are unsigned.
#define AFX_ON_KEY(msg, fn)                                                                        \
    {                                                                                              \
        msg, 0, 0, 0,                                                                              \
            AFX_THUNK(self->fn(static_cast<UINT>(a.wParam), LOWORD(static_cast<DWORD>(a.lParam)),  \
                               HIWORD(static_cast<DWORD>(a.lParam)));                              \
                      return 0;)                                                                   \
    }                                                                                              \
    ,
// The first argument is a virtual-key code here and for WM_KEYUP, but a character code for
// WM_CHAR, so the same number can mean different keys in OnKeyDown and OnChar.
#define ON_WM_KEYDOWN() AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_ON_KEY(WM_CHAR, OnChar)
// The low word of wParam is the SB_* code and the high word the position. The cast to SHORT keeps
// the sign, so 0xFFFB arrives as -5, and positions carried this way run from -32768 to 32767.
// lParam must be a CScrollBar pointer or 0, which reaches the handler as null.
#define AFX_ON_SCROLL(msg, fn)                                                                     \
    {                                                                                              \
        msg, 0, 0, 0,                                                                              \
            AFX_THUNK(self->fn(LOWORD(static_cast<DWORD>(a.wParam)),                               \
                               static_cast<SHORT>(HIWORD(static_cast<DWORD>(a.wParam))),           \
                               reinterpret_cast<CScrollBar*>(a.lParam));                           \
                      return 0;)                                                                   \
    }                                                                                              \
    ,
#define ON_WM_HSCROLL() AFX_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_SCROLL(WM_VSCROLL, OnVScroll)
// The id keeps its full pointer width, so a timer id made from an address is not cut off. One
// OnTimer serves all timers of the window and has to compare ids.
#define ON_WM_TIMER()                                                                              \
    { WM_TIMER, 0, 0, 0, AFX_THUNK(self->OnTimer(static_cast<UINT_PTR>(a.wParam)); return 0;) }    \
    ,
// The creation data comes from pExtra, not from lParam, so whoever sends WM_CREATE has to fill
// that field. OnCreate's result is returned unchanged; by the library's convention -1 refuses the
// window and 0 accepts it.
#define ON_WM_CREATE()                                                                             \
    {                                                                                              \
        WM_CREATE, 0, 0, 0,                                                                        \
            AFX_THUNK(return self->OnCreate(static_cast<LPCREATESTRUCT>(a.pExtra));)               \
    }                                                                                              \
    ,
#define ON_WM_DESTROY()                                                                            \
    { WM_DESTROY, 0, 0, 0, AFX_THUNK(self->OnDestroy(); return 0;) }                               \
    ,
// The result is 0 whether or not the handler closed anything, so the sender cannot read a refusal
// from it.
#define ON_WM_CLOSE()                                                                              \
    { WM_CLOSE, 0, 0, 0, AFX_THUNK(self->OnClose(); return 0;) }                                   \
    ,
// No drawing context is passed, so OnPaint has to create its own, whereas OnEraseBkgnd is handed
// one.
#define ON_WM_PAINT()                                                                              \
    { WM_PAINT, 0, 0, 0, AFX_THUNK(self->OnPaint(); return 0;) }                                   \
    ,
// Width and height are unsigned words, unlike mouse coordinates: 0x01E00280 gives 640 by 480. The
// first argument is the SIZE_* kind, which lets a handler skip its layout for a minimised window.
#define ON_WM_SIZE()                                                                               \
    {                                                                                              \
        WM_SIZE, 0, 0, 0,                                                                          \
            AFX_THUNK(self->OnSize(static_cast<UINT>(a.wParam),                                    \
                                   LOWORD(static_cast<DWORD>(a.lParam)),                           \
                                   HIWORD(static_cast<DWORD>(a.lParam)));                          \
                      return 0;)                                                                   \
    }                                                                                              \
    ,
// The pointer is the window that lost the focus, and a wParam of 0 gives null, so check it before
// use.
#define ON_WM_SETFOCUS()                                                                           \
    {                                                                                              \
        WM_SETFOCUS, 0, 0, 0,                                                                      \
            AFX_THUNK(self->OnSetFocus(reinterpret_cast<CWnd*>(a.wParam)); return 0;)              \
    }                                                                                              \
    ,
// Here the pointer is the window receiving the focus, the opposite of OnSetFocus, and it can
// likewise be null.
#define ON_WM_KILLFOCUS()                                                                          \
    {                                                                                              \
        WM_KILLFOCUS, 0, 0, 0,                                                                     \
            AFX_THUNK(self->OnKillFocus(reinterpret_cast<CWnd*>(a.wParam)); return 0;)             \
    }                                                                                              \
    ,
// The position is signed, so points on a screen left of the primary one survive. An lParam of
// 0xFFFFFFFF yields (-1, -1), which Windows uses for a menu asked for by keyboard; such a handler
// has to choose its own place.
#define ON_WM_CONTEXTMENU()                                                                        \
    {                                                                                              \
        WM_CONTEXTMENU, 0, 0, 0,                                                                   \
            AFX_THUNK(self->OnContextMenu(reinterpret_cast<CWnd*>(a.wParam),                       \
                                          CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam))); \
                      return 0;)                                                                   \
    }                                                                                              \
    ,
// Returns the handler's result, so it can report whether help was given. The HELPINFO is passed by
// pointer and the entry makes no copy.
#define ON_WM_HELPINFO()                                                                           \
    {                                                                                              \
        WM_HELP, 0, 0, 0,                                                                          \
            AFX_THUNK(return self->OnHelpInfo(reinterpret_cast<HELPINFO*>(a.lParam));)             \
    }                                                                                              \
    ,
// The window gaining the capture is in lParam, not in wParam as for the focus messages. A handler
// that tracks a drag should end it here, since the mouse has already gone elsewhere.
#define ON_WM_CAPTURECHANGED()                                                                     \
    {                                                                                              \
        WM_CAPTURECHANGED, 0, 0, 0,                                                                \
            AFX_THUNK(self->OnCaptureChanged(reinterpret_cast<CWnd*>(a.lParam)); return 0;)        \
    }                                                                                              \
    ,
#define ON_WM_CANCELMODE()                                                                         \
    { WM_CANCELMODE, 0, 0, 0, AFX_THUNK(self->OnCancelMode(); return 0;) }                         \
    ,
#define ON_WM_SYSCOLORCHANGE()                                                                     \
    { WM_SYSCOLORCHANGE, 0, 0, 0, AFX_THUNK(self->OnSysColorChange(); return 0;) }                 \
    ,
#define ON_WM_FONTCHANGE()                                                                         \
    { WM_FONTCHANGE, 0, 0, 0, AFX_THUNK(self->OnFontChange(); return 0;) }                         \
    ,
// The first argument tells showing from hiding. The second is the reason, which is 0 in Windows
// when the change comes from a direct ShowWindow call.
#define ON_WM_SHOWWINDOW()                                                                         \
    {                                                                                              \
        WM_SHOWWINDOW, 0, 0, 0,                                                                    \
            AFX_THUNK(                                                                             \
                self->OnShowWindow(static_cast<BOOL>(a.wParam), static_cast<UINT>(a.lParam));      \
                return 0;)                                                                         \
    }                                                                                              \
    ,

// The drop handle is passed on as it is; the entry does not release it afterwards.
#define ON_WM_DROPFILES()                                                                          \
    {                                                                                              \
        WM_DROPFILES, 0, 0, 0,                                                                     \
            AFX_THUNK(self->OnDropFiles(reinterpret_cast<HDROP>(a.wParam)); return 0;)             \
    }                                                                                              \
    ,

// The first argument is the control id and the second points to the sender's own structure. The
// entry returns TRUE even if the handler drew nothing, so the handler has to cover every control
// whose drawing it takes over.
#define ON_WM_DRAWITEM()                                                                           \
    {                                                                                              \
        WM_DRAWITEM, 0, 0, 0,                                                                      \
            AFX_THUNK(self->OnDrawItem(static_cast<int>(a.wParam),                                 \
                                       reinterpret_cast<DRAWITEMSTRUCT*>(a.lParam));               \
                      return TRUE;)                                                                \
    }                                                                                              \
    ,
// The handler answers by writing the size into the structure, so it must change the sender's
// object through the pointer and not a local copy.
#define ON_WM_MEASUREITEM()                                                                        \
    {                                                                                              \
        WM_MEASUREITEM, 0, 0, 0,                                                                   \
            AFX_THUNK(self->OnMeasureItem(static_cast<int>(a.wParam),                              \
                                          reinterpret_cast<MEASUREITEMSTRUCT*>(a.lParam));         \
                      return TRUE;)                                                                \
    }                                                                                              \
    ,

// The context WM_ERASEBKGND carries in its first parameter.
CDC* AfxDCFromWParam(WPARAM wParam);
// The parameter goes through AfxDCFromWParam instead of a plain cast, so the way a context is
// packed into wParam is known in one place. The handler's result is returned: nonzero says the
// background has been erased.
#define ON_WM_ERASEBKGND()                                                                         \
    { WM_ERASEBKGND, 0, 0, 0, AFX_THUNK(return self->OnEraseBkgnd(AfxDCFromWParam(a.wParam));) }   \
    ,

// After an update handler ran: whether routing stops there (it goes on when the handler asked
// for it with ContinueRouting).
LRESULT AfxUpdateHandled(const AFX_MSGARGS& a);

// The range form of ON_COMMAND_EX: the handler gets the id and its own result is returned, so it
// can take some ids of the range and return FALSE to let the others route on.
#define ON_COMMAND_EX_RANGE(id, idLast, fn)                                                        \
    { WM_COMMAND, CN_COMMAND, (id), (idLast), AFX_THUNK(return self->fn(a.nID);) }                 \
    ,
