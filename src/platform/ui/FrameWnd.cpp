/*
 * Runs a frame window on a QMainWindow, with the views in a central client area and the control
 * bars in tool bar holders around it. LoadFrame creates the window, and through OnCreate its view,
 * before the menu, the accelerators and the title, which need the window. m_bars is the list that
 * layout, docking, lookup and the saved bar state work from; m_pViewActive is asked first for a
 * command and supplies the document for the title. Closing passes through OnClose, OnDestroy and
 * PostNcDestroy, and the last deletes the frame, so a frame has to be made with new.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/base/CRuntimeClass.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/DockedBarHolder.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

#include <QtGui/QShortcut>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// The client area of a frame: sizes the frame's views whenever it changes size.
class FrameClientArea : public QWidget {
public:
    FrameClientArea(CFrameWnd* frame, QWidget* parent) : QWidget(parent), m_frame(frame) {}
    // Cuts the link to the frame, so that a resize arriving after the frame object is gone does
    // not call into it.
    void Forget() { m_frame = nullptr; }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (m_frame) {
            m_frame->RecalcLayout(FALSE);
        }
    }

private:
    CFrameWnd* m_frame;
};

// The frame's main window. A right click on a bar opens no menu of the window's bars: on the
// desktop the program came from a frame offers none, and the bars the user may hide are hidden
// and shown again through the frame's own menu, which names them and keeps their check marks.
class FrameMainWindow : public QMainWindow {
public:
    using QMainWindow::QMainWindow;
    QMenu* createPopupMenu() override { return nullptr; }
};

// The reverse of AreaForStyle: SaveBarState writes this value and LoadBarState turns it back into
// an area.
DWORD AlignForArea(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea:
        return CBRS_ALIGN_LEFT;
    case Qt::RightToolBarArea:
        return CBRS_ALIGN_RIGHT;
    case Qt::BottomToolBarArea:
        return CBRS_ALIGN_BOTTOM;
    default:
        return CBRS_ALIGN_TOP;
    }
}

// The areas a bar may be moved to by the user: the edges both it and the frame allow.
void SetDocking(QToolBar* holder, DWORD align) {
    Qt::ToolBarAreas areas;
    if (align & CBRS_ALIGN_LEFT) {
        areas |= Qt::LeftToolBarArea;
    }
    if (align & CBRS_ALIGN_TOP) {
        areas |= Qt::TopToolBarArea;
    }
    if (align & CBRS_ALIGN_RIGHT) {
        areas |= Qt::RightToolBarArea;
    }
    if (align & CBRS_ALIGN_BOTTOM) {
        areas |= Qt::BottomToolBarArea;
    }
    // With no edge in common the bar is fixed where it is, and its allowed areas are left as they
    // were.
    holder->setMovable(areas != Qt::ToolBarAreas());
    if (areas != Qt::ToolBarAreas()) {
        holder->setAllowedAreas(areas);
    }
}

// The edges are tested in the order left, right, bottom, so a style with several bits takes the
// first of these; one with no alignment bit goes to the top.
Qt::ToolBarArea AreaForStyle(DWORD style) {
    if (style & CBRS_ALIGN_LEFT) {
        return Qt::LeftToolBarArea;
    }
    if (style & CBRS_ALIGN_RIGHT) {
        return Qt::RightToolBarArea;
    }
    if (style & CBRS_ALIGN_BOTTOM) {
        return Qt::BottomToolBarArea;
    }
    return Qt::TopToolBarArea;
}

Qt::ToolBarArea AreaForDockBar(UINT nDockBarID) {
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT:
        return Qt::LeftToolBarArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightToolBarArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {0, 0, 800, 600};

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // After PostNcDestroy the pointer is null and this does nothing; a frame destroyed without it
    // still has to be cut loose from its client area here.
    if (auto* area = static_cast<FrameClientArea*>(m_pClientArea)) {
        area->Forget();
    }
    delete m_pMenuDefault;
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent) {
    auto* main = new FrameMainWindow(parent);
    // Bars appear and move at once, as frames do on the desktop the program came from; Qt's
    // animation would resize and refill the view's back buffer at every step of it.
    main->setAnimated(false);
    auto* area = new FrameClientArea(this, main);
    m_pClientArea = area;
    main->setCentralWidget(area);
    return main;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext) {
    if (lpszWindowName) {
        m_strTitle = lpszWindowName;
    }
    // WS_CHILD is taken out, so a frame is a top-level window even when it has a parent.
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_CHILD, rect, pParentWnd, nID,
                        pContext);
}

// One resource ID serves for the help topic, the title, the menu and the accelerators. Only a
// window that cannot be created makes this fail; a missing title, menu or accelerator table is
// passed over.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    CString title;
    if (title.LoadString(nIDResource)) {
        // The title is the first line of the string: "Editor\nPlan" gives "Editor".
        const int nl = title.Find('\n');
        m_strTitle = nl >= 0 ? title.Left(nl) : title;
    }
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, 0, pContext)) {
        return FALSE;
    }
    auto menu = std::make_unique<CMenu>();
    if (menu->LoadMenu(nIDResource)) {
        m_pMenuDefault = menu.release();
        m_hMenuDefault = m_pMenuDefault->m_hMenu;
        SetMenu(m_pMenuDefault);
    }
    LoadAccelTable(nIDResource);
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) {
        return -1;
    }
    // The creation parameter is taken for a CCreateContext without a check, so a caller of Create
    // must pass one or null, although the parameter there is a void pointer.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    return OnCreateClient(lpcs, context) ? 0 : -1;
}

// Having no view class to create counts as success and leaves the client area empty; FALSE makes
// OnCreate return -1, which fails the creation of the frame.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass) {
        return nullptr;
    }
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    // An object that is no window has not been created yet and is still ours to delete; a null
    // object comes this way too, and deleting it does nothing.
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                      nID, pContext)) {
        return nullptr; // a view deletes itself when its creation fails
    }
    // The view was created with an empty rectangle and gets its size here, provided its ID is
    // AFX_IDW_PANE_FIRST, the one RecalcLayout looks for.
    RecalcLayout();
    return view;
}

// Activating the view that is active already notifies nobody. Otherwise the old view is told first
// and the new one after it, both with the same pair of views; without bNotify only the pointer
// changes.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (old == pViewNew) {
        return;
    }
    // While the old view hears of its loss no view is active, so a command sent from its handler
    // is not routed to either view.
    m_pViewActive = nullptr;
    if (old && bNotify) {
        old->OnActivateView(FALSE, pViewNew, old);
    }
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify) {
        pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = m_pViewActive;
    if (!view) {
        if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
            view = dynamic_cast<CView*>(pane);
        }
    }
    if (view) {
        // Set without a notice, because OnActivateView is called further down, once the views have
        // had their initial update and the frame is shown.
        SetActiveView(view, FALSE);
    }
    // Every view of the frame hears the initial update.
    if (m_pClientArea) {
        for (QWidget* child : m_pClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* v = dynamic_cast<CView*>(CWnd::FromWidget(child))) {
                v->OnInitialUpdate();
            }
        }
    }
    // The program's first window stays hidden when the run asked for no window (a print from
    // the command line).
    const CWinApp* app = AfxGetApp();
    const bool hidden = app && app->m_pMainWnd == this && app->m_nCmdShow == SW_HIDE;
    if (bMakeVisible && !hidden) {
        ActivateFrame();
        if (view) {
            // Called directly, since SetActiveView would return at once for a view that is active
            // already.
            view->OnActivateView(TRUE, view, view);
        }
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 stands for no particular show command and becomes SW_SHOW.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    SetForegroundWindow();
}

// Runs on each resize of the client area and after a view is created. The pane with the first pane
// ID fills the whole area; other children keep their geometry. The argument is not used.
void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_pClientArea) {
        return;
    }
    const QRect area = m_pClientArea->rect();
    for (QWidget* child : m_pClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CWnd* w = CWnd::FromWidget(child);
        if (w && w->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
            child->setGeometry(area);
        }
    }
    LayOutDynamicBars();
}

// Fits the bars with CBRS_SIZE_DYNAMIC to the window: each is told the length it has along its
// edge and answers with the size it needs, which is then fixed on its widget.
void CFrameWnd::LayOutDynamicBars() {
    auto* main = qobject_cast<QMainWindow*>(GetWidget());
    if (!main) {
        return;
    }
    for (CControlBar* bar : m_bars) {
        QWidget* widget = bar->GetWidget();
        QToolBar* holder = BarHolder(bar);
        if (!widget || !holder || !(bar->GetBarStyle() & CBRS_SIZE_DYNAMIC)) {
            continue;
        }
        const Qt::ToolBarArea area = main->toolBarArea(holder);
        const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
        // The holder's handle and margins take their part of the window's width or height.
        const int margin = 2 * (horizontal ? widget->x() : widget->y());
        // For a bar at the top of a window 800 wide, whose widget starts at x = 6 in its holder,
        // the margin is 12 and the length 788. A bar at the side is measured against the height of
        // the central widget. A window smaller than the margins gives a length of 1 below, not a
        // negative one.
        const int length = (horizontal ? main->width() : main->centralWidget()->height()) - margin;
        const CSize size = bar->CalcDynamicLayout(std::max(1, length),
                                                  horizontal ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
        // Fixing a size can resize the client area, which comes back here through RecalcLayout;
        // leaving an equal size alone lets that come to rest.
        if (widget->size() != QSize(size.cx, size.cy)) {
            widget->setFixedSize(size.cx, size.cy);
        }
    }
}

// Document "Plan" in a frame titled "Editor" shows as "Plan - Editor". m_strTitle itself is not
// changed, so repeated calls do not pile up names.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString title = m_strTitle;
    if (bAddToTitle) {
        if (CDocument* doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty()) {
            title = doc->GetTitle() + " - " + m_strTitle;
        }
    }
    CWnd::SetWindowText(title);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    // Without a status bar among the bars the text is dropped.
    if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar())) {
        bar->SetPaneText(0, lpszText);
    }
}

void CFrameWnd::SetMessageText(UINT nID) {
    CString text;
    if (text.LoadString(nID)) {
        const int nl = text.Find('\n'); // "prompt\ntip": the prompt
        SetMessageText(nl >= 0 ? text.Left(nl) : text);
    } else {
        // An ID without a string clears the pane, so that no earlier prompt stays behind.
        SetMessageText("");
    }
}

void CFrameWnd::SetIdleMessage() {
    CString text;
    // The program's own idle message goes first; the built-in text stands in when its resources
    // have none.
    if (!text.LoadString(AFX_IDS_IDLEMESSAGE)) {
        text = SJ(afxtext::kReady);
    }
    SetMessageText(text);
}

CWnd* CFrameWnd::GetMessageBar() {
    // The status bar is found by its ID, so it has to be created with AFX_IDW_STATUS_BAR and added
    // to the frame.
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

// Updates the bars present now; m_dwDockStyle is kept for PlaceBar, which applies it to bars added
// later. It decides where the user may drag a bar and moves none.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
    for (CControlBar* bar : m_bars) {
        if (auto* holder = BarHolder(bar)) {
            SetDocking(holder, bar->GetDockStyle() & m_dwDockStyle);
        }
    }
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    // DockControlBar adds its bar on each call, so a bar in the list already must not get a second
    // holder.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) {
        m_bars.push_back(pBar);
        PlaceBar(pBar);
    }
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    // Only the list forgets the bar; its widget and holder are not touched.
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

void CFrameWnd::PlaceBar(CControlBar* pBar) {
    auto* main = qobject_cast<QMainWindow*>(GetWidget());
    QWidget* widget = pBar->GetWidget();
    // A bar needs its widget before it is added: without one it enters the list but gets no
    // holder, and adding it again does not help, because AddControlBar then finds it listed.
    if (!main || !widget) {
        return;
    }
    if (auto* status = qobject_cast<QStatusBar*>(widget)) {
        main->setStatusBar(status);
        return;
    }
    // Other bars sit in a tool bar area chosen by their alignment.
    auto* holder = new DockedBarHolder(main);
    holder->setObjectName(QString("Bar%1").arg(pBar->GetDlgCtrlID()));
    CString title;
    pBar->GetWindowText(title);
    holder->setWindowTitle(ToQString(title));
    holder->setFloatable(false);
    SetDocking(holder, pBar->GetDockStyle() & m_dwDockStyle);
    holder->addWidget(widget);
    // A docked bar longer than the window is cut at the window's edge rather than making the
    // window that long.
    if (pBar->GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
        holder->setMinimumHeight(1);
    } else {
        holder->setMinimumWidth(1);
    }
    // Each bar docked along an edge takes a row (a column) of its own there, below (right of)
    // the bars docked before it.
    const Qt::ToolBarArea area = AreaForStyle(pBar->GetBarStyle());
    const auto bars = main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    // The new holder is a child of the main window already and so is among the bars found; it must
    // not count as its own neighbour.
    if (std::any_of(bars.begin(), bars.end(), [main, holder, area](QToolBar* other) {
            return other != holder && main->toolBarArea(other) == area;
        })) {
        main->addToolBarBreak(area);
    }
    main->addToolBar(area, holder);
    widget->setVisible((pBar->GetStyle() & WS_VISIBLE) != 0);
    // The holder follows the bar's visibility, since a holder shown around a hidden bar would
    // leave an empty strip.
    holder->setVisible((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT) {
    AddControlBar(pBar);
    auto* main = qobject_cast<QMainWindow*>(GetWidget());
    QToolBar* holder = BarHolder(pBar);
    // With ID 0 the bar stays at the edge its style chose in PlaceBar. For a holder the window
    // already has, addToolBar moves it and does not add it twice.
    if (main && holder && nDockBarID != 0) {
        main->addToolBar(AreaForDockBar(nDockBarID), holder);
    }
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (!pBar || !pBar->GetWidget()) {
        return;
    }
    QWidget* widget = pBar->GetWidget();
    // A bar in a tool bar area is shown or hidden together with its holder; a status bar has none,
    // and only the bar itself changes.
    if (auto* holder = qobject_cast<QToolBar*>(widget->parentWidget())) {
        holder->setVisible(bShow != FALSE);
    }
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (CControlBar* bar : m_bars) {
        if (bar->GetDlgCtrlID() == static_cast<int>(nID)) {
            return bar;
        }
    }
    return nullptr;
}

// Writes a section for each bar, named from the profile and the bar's ID: "Main" and ID 100 give
// "Main-Bar100". The edge is stored as a CBRS_ALIGN value, and a bar without a holder stores its
// visibility alone.
void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
    CWinApp* app = AfxGetApp();
    auto* main = qobject_cast<QMainWindow*>(GetWidget());
    if (!app || !main) {
        return;
    }
    for (CControlBar* bar : m_bars) {
        CString section;
        section.Format("%s-Bar%d", lpszProfileName, bar->GetDlgCtrlID());
        app->WriteProfileInt(section, "Visible", bar->IsVisible() ? 1 : 0);
        if (QToolBar* holder = BarHolder(bar)) {
            app->WriteProfileInt(section, "DockSide",
                                 static_cast<int>(AlignForArea(main->toolBarArea(holder))));
        }
    }
}

// Call this after the bars are added and EnableDocking is set: only bars in m_bars are restored,
// and an edge the frame does not allow yet is refused.
void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
    CWinApp* app = AfxGetApp();
    auto* main = qobject_cast<QMainWindow*>(GetWidget());
    if (!app || !main) {
        return;
    }
    for (CControlBar* bar : m_bars) {
        CString section;
        section.Format("%s-Bar%d", lpszProfileName, bar->GetDlgCtrlID());
        // -1 marks a missing entry, which leaves the bar's visibility as it is.
        const UINT visible = app->GetProfileInt(section, "Visible", -1);
        // Only an edge the bar may dock at counts; anything else in the profile is ignored.
        const auto side = static_cast<DWORD>(app->GetProfileInt(section, "DockSide", 0));
        QToolBar* holder = BarHolder(bar);
        const DWORD allowed = bar->GetDockStyle() & m_dwDockStyle & CBRS_ALIGN_ANY;
        // The value has to equal one edge exactly; testing bits alone would let a mix of two edges
        // through.
        if (holder &&
            (side == CBRS_ALIGN_LEFT || side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_RIGHT ||
             side == CBRS_ALIGN_BOTTOM) &&
            (side & allowed)) {
            // Visibility is carried across the move. isHidden reads the holder's own state, so a
            // bar in a frame not shown yet does not pass for a hidden one.
            const bool shown = !holder->isHidden();
            main->addToolBar(AreaForStyle(side), holder);
            holder->setVisible(shown);
        }
        if (visible != static_cast<UINT>(-1)) {
            ShowControlBar(bar, visible != 0, FALSE);
        }
    }
}

// The holder is the Qt parent of the bar's widget. Null for a bar without a widget and for one not
// in a tool bar, such as the status bar.
QToolBar* CFrameWnd::BarHolder(CControlBar* pBar) {
    QWidget* widget = pBar ? pBar->GetWidget() : nullptr;
    return widget ? qobject_cast<QToolBar*>(widget->parentWidget()) : nullptr;
}

// Replaces the frame's accelerators with those of the resource. When the table is empty or the
// window does not exist, it returns FALSE and the old ones stay in force.
BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
    const auto table = FindAcceleratorResource(nIDResource);
    if (table.empty() || !GetWidget()) {
        return FALSE;
    }
    // The old shortcuts go first: Qt treats two active shortcuts on one key as ambiguous and would
    // activate neither.
    for (QShortcut* s : m_accelerators) {
        delete s;
    }
    m_accelerators.clear();
    for (const ACCEL& a : table) {
        Qt::KeyboardModifiers mods;
        if (a.fVirt & FSHIFT) {
            mods |= Qt::ShiftModifier;
        }
        if (a.fVirt & FCONTROL) {
            mods |= Qt::ControlModifier;
        }
        if (a.fVirt & FALT) {
            mods |= Qt::AltModifier;
        }
        // A table entry holds a virtual key or a character. Qt's letter keys have the codes of the
        // capitals, so the character 'a' (97) has to become 'A' (65) to match.
        const int key =
            (a.fVirt & FVIRTKEY) ? QtKeyFromVirtualKey(a.key) : QChar(a.key).toUpper().unicode();
        // A virtual key with no Qt counterpart is left out, and the rest of the table still loads.
        if (key == Qt::Key_unknown) {
            continue;
        }
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key))), GetWidget());
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda outlives this round of the loop, so it takes a copy of the command and not a
        // reference to the entry.
        const UINT cmd = a.cmd;
        QObject::connect(shortcut, &QShortcut::activated, shortcut,
                         [this, cmd]() { RunAccelerator(cmd); });
        m_accelerators.push_back(shortcut);
    }
    return TRUE;
}

// Asks the command's update handlers for its state by passing them a probe in place of a menu
// item, then sends WM_COMMAND if it is still enabled. SetCheck and SetText are emptied because
// there is no item to change.
void CFrameWnd::RunAccelerator(UINT nID) {
    // A disabled command's accelerator does nothing, as its menu item would.
    struct StateProbe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int) override {}
        void SetText(LPCSTR) override {}
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(this, m_bAutoMenuEnable);
    if (probe.enabled) {
        // The 1 in the high word marks the command as coming from an accelerator, as in Windows; a
        // menu sends 0.
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 1), 0);
    }
}

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    QWidget* w = GetWidget();
    if (!w) {
        return FALSE;
    }
    // A maximised or minimised window reports the rectangle it would be restored to; the current
    // geometry serves when Qt has no valid normal one.
    const QRect r = w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    lpwndpl->showCmd = w->isMinimized()   ? SW_SHOWMINIMIZED
                       : w->isMaximized() ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    // Right and bottom lie one past the last pixel in a RECT, while QRect::right() is the last
    // pixel itself: left 10 and width 100 must give 110, not 109.
    lpwndpl->rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
    QWidget* w = GetWidget();
    if (!w) {
        return FALSE;
    }
    const RECT& r = lpwndpl->rcNormalPosition;
    switch (lpwndpl->showCmd) {
    case SW_HIDE:
        w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        // The geometry is set before the window is minimised, so that this is the rectangle it is
        // restored to.
        w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        // A window maximised already keeps its size: a new geometry would shrink it to the
        // normal rectangle while it still counts as maximised, and nothing would grow it back.
        if (!w->isMaximized()) {
            w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            w->showMaximized();
        }
        break;
    default:
        // The normal rectangle applies to a window shown normally.
        if (w->isMaximized() || w->isMinimized()) {
            w->showNormal();
        }
        w->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
        w->show();
        break;
    }
    return TRUE;
}

// Brings a menu and its sub-menus up to date through the command update handlers. GetMenuItemID
// gives -1 for an item that opens a sub-menu, handled by recursion, and 0 for a separator, which
// is skipped.
void CFrameWnd::UpdateMenuItems(CMenu* pMenu) {
    if (!pMenu) {
        return;
    }
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        // Counted before the handler runs, to see how many items it adds or removes. If the item
        // at index 3 of 8 is replaced by four, the count becomes 11, i moves to 6, and the loop
        // goes on at 7, the first item after the new ones.
        const int count = pMenu->GetMenuItemCount();
        const UINT id = pMenu->GetMenuItemID(i);
        if (id == static_cast<UINT>(-1)) {
            UpdateMenuItems(pMenu->GetSubMenu(i));
            continue;
        }
        if (id == 0) {
            continue;
        }
        CCmdUI state;
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(count);
        state.m_pMenu = pMenu;
        // The class library's own commands (0xF000 up) stay as they are without a handler.
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
        // A handler may put items in or take them out (the recent-file list): go on after them.
        i += pMenu->GetMenuItemCount() - count;
    }
}

// Enables an indicator while its key is toggled on. An ID other than the four is passed on to the
// next handler.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    UINT key = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        key = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        key = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        key = VK_SCROLL;
        break;
    case ID_INDICATOR_KANA:
        key = VK_KANA;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is
    // held down.
    pCmdUI->Enable((::GetKeyState(static_cast<int>(key)) & 1) != 0);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    UpdateMenuItems(GetMenu());
    // Works on a copy, because an update handler may add or remove a bar and so invalidate an
    // iterator into m_bars.
    const std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* bar : bars) {
        if (bar->GetWidget() && bar->IsWindowVisible()) {
            bar->OnUpdateCmdUI(this, TRUE);
        }
    }
}

LRESULT CFrameWnd::OnInitMenuPopupMsg(WPARAM wParam, LPARAM) {
    // Refreshes the popup about to open, so its items show the present state without waiting for
    // the next idle update.
    UpdateMenuItems(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
    return 0;
}

// Routes a command to the active view, then the frame, then the application, and stops at the
// first that handles it. Update handlers are found along the same path, so a view can override the
// frame's answer.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The main window asks about all modified documents and closes them before itself; another frame
// asks only its active document. A refusal leaves the window open.
void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified()) {
            return;
        }
        app->CloseAllDocuments(FALSE);
        // PostNcDestroy clears m_pMainWnd before it deletes the frame, so this compares the
        // pointer without touching a member of an object that may be gone.
        if (app->m_pMainWnd != this) {
            return; // closing the documents closed (and deleted) this frame
        }
    } else if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this)) {
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // The shortcuts are children of the frame's widget, which would delete them as well; doing it
    // here leaves no dangling pointers in m_accelerators.
    for (QShortcut* s : m_accelerators) {
        delete s;
    }
    m_accelerators.clear();
    // From here on OnCmdMsg must not route commands to a view that is going down with the window.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

// The end of the frame's life. The client area is cut off first, since its widget may still see a
// resize, and the loss of the main window ends the message loop. The deletion comes last, as no
// member may be used after it.
void CFrameWnd::PostNcDestroy() {
    if (auto* area = static_cast<FrameClientArea*>(m_pClientArea)) {
        area->Forget();
    }
    m_pClientArea = nullptr;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    delete this;
}
