/*
 * Runs a QTabBar as a Windows tab control whose parent can refuse a change of tab. m_nCurrent
 * holds the last accepted tab; when Qt reports another one, OnTabChosen puts the old tab back,
 * asks the parent, and only then moves the bar. Changes made by the program block the bar's
 * signals and set m_nCurrent themselves, so they don't reach OnTabChosen. Item data is kept as the
 * Qt tab data of each tab.
 */
#include "platform/ui/TabCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/QtText.h"

#include <algorithm>
#include <cstring>

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QStyleOptionTab>
#include <QtWidgets/QStylePainter>
#include <QtWidgets/QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Null when the window has no widget or one of another class; the methods use this as their test
// that the control exists.
QTabBar* Bar(const CWnd* w) {
    return qobject_cast<QTabBar*>(w->GetWidget());
}

// Tabs whose shapes Qt draws and whose insides the owner draws.
class OwnerDrawnTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // Draws in two passes: first the tab shapes with their text removed, then the owner's content
    // on top. With no window attached to the widget only the shapes appear.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            opt.text.clear();
            painter.drawControl(QStyle::CE_TabBarTabShape, opt);
        }
        CWnd* control = CWnd::FromWidget(this);
        for (int i = 0; i < count() && control; ++i) {
            // Keeps the owner's drawing off the tab's border: a tab of 80 by 24 leaves 74 by 19,
            // starting 3 pixels in and down.
            const QRect inside = tabRect(i).adjusted(3, 3, -3, -2);
            AfxDrawOwnerItem(control, ODT_TAB, painter, inside, static_cast<UINT>(i),
                             i == currentIndex() ? static_cast<UINT>(ODS_SELECTED) : 0u,
                             static_cast<DWORD_PTR>(tabData(i).toLongLong()), CLR_NONE);
        }
    }
};

} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetChildContainer() : nullptr;
    auto* bar = (dwStyle & TCS_OWNERDRAWFIXED) ? new OwnerDrawnTabBar(parent) : new QTabBar(parent);
    bar->setShape((dwStyle & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    bar->setExpanding(false);
    bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(bar, pParentWnd, nID, dwStyle);
    // Must follow AttachWidget, since ConnectWidget finds the bar through GetWidget.
    ConnectWidget();
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CTabCtrl::ConnectWidget() {
    if (QTabBar* bar = Bar(this)) {
        m_nCurrent = bar->currentIndex();
        QObject::connect(bar, &QTabBar::currentChanged, Bridge(),
                         [this](int index) { OnTabChosen(index); });
    }
}

void CTabCtrl::OnTabChosen(int index) {
    QTabBar* bar = Bar(this);
    // Qt also reports a current index that is already the accepted one; that is no change to ask
    // about.
    if (!bar || index == m_nCurrent) {
        return;
    }
    // The tab shows as it was until the parent agrees to the change.
    {
        // Without the blocker, putting the old tab back would raise currentChanged and enter this
        // method again.
        const QSignalBlocker block(bar);
        bar->setCurrentIndex(m_nCurrent);
    }
    NMHDR changing{nullptr, 0, TCN_SELCHANGING};
    // The parent's handler may have destroyed the widget, so the bar is looked up again before it
    // is used.
    if (NotifyParent(&changing) != 0 || !Bar(this)) {
        return;
    }
    {
        const QSignalBlocker block(bar);
        bar->setCurrentIndex(index);
    }
    // Set before the parent is told: a TCN_SELCHANGE handler may call SetCurSel, and a later
    // assignment would overwrite what that stored.
    m_nCurrent = index;
    NMHDR changed{nullptr, 0, TCN_SELCHANGE};
    NotifyParent(&changed);
}

// The cast is sound because the other overload only reads pszText. With no TCIF_PARAM the tab's
// data is 0.
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(lpszItem), 0, -1, 0};
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0) {
        return -1;
    }
    // The first tab inserted becomes Qt's current one, which must not pass for a user's choice. An
    // insertion before the current tab shifts its index, so m_nCurrent is read back below.
    const QSignalBlocker block(bar);
    const QString text = (pTabCtrlItem->mask & TCIF_TEXT) && pTabCtrlItem->pszText
                             ? ToQString(pTabCtrlItem->pszText)
                             : QString();
    // A position past the end appends: with 3 tabs, 10 becomes 3. The caller gets the index really
    // used.
    const int index = bar->insertTab(std::min(nItem, bar->count()), text);
    bar->setTabData(index, QVariant::fromValue<qlonglong>(
                               (pTabCtrlItem->mask & TCIF_PARAM) ? pTabCtrlItem->lParam : 0));
    m_nCurrent = bar->currentIndex();
    return index;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count()) {
        return FALSE;
    }
    const QSignalBlocker block(bar);
    bar->removeTab(nItem);
    // When the current tab goes, Qt picks another; it is accepted here without notifying the
    // parent.
    m_nCurrent = bar->currentIndex();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    QTabBar* bar = Bar(this);
    if (!bar) {
        return FALSE;
    }
    const QSignalBlocker block(bar);
    while (bar->count() > 0) {
        bar->removeTab(0);
    }
    m_nCurrent = -1;
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    QTabBar* bar = Bar(this);
    return bar ? bar->count() : 0;
}

int CTabCtrl::GetCurSel() const {
    QTabBar* bar = Bar(this);
    return bar ? bar->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem) {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count()) {
        return -1;
    }
    const int old = bar->currentIndex();
    const QSignalBlocker block(bar);
    bar->setCurrentIndex(nItem);
    // If this were left stale, a later click on the old tab would look like no change and be
    // ignored.
    m_nCurrent = nItem;
    return old;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count()) {
        return FALSE;
    }
    if ((pTabCtrlItem->mask & TCIF_TEXT) && pTabCtrlItem->pszText && pTabCtrlItem->cchTextMax > 0) {
        const CString text = FromQString(bar->tabText(nItem));
        // The length is in bytes and leaves room for the terminator: "Settings" with cchTextMax 5
        // copies 4 bytes and gives "Sett".
        const int n = std::min(text.GetLength(), pTabCtrlItem->cchTextMax - 1);
        std::memcpy(pTabCtrlItem->pszText, text.c_str(), static_cast<size_t>(n));
        pTabCtrlItem->pszText[n] = '\0';
    }
    if (pTabCtrlItem->mask & TCIF_PARAM) {
        pTabCtrlItem->lParam = static_cast<LPARAM>(bar->tabData(nItem).toLongLong());
    }
    return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count()) {
        return FALSE;
    }
    if ((pTabCtrlItem->mask & TCIF_TEXT) && pTabCtrlItem->pszText) {
        bar->setTabText(nItem, ToQString(pTabCtrlItem->pszText));
    }
    if (pTabCtrlItem->mask & TCIF_PARAM) {
        bar->setTabData(nItem, QVariant::fromValue<qlonglong>(pTabCtrlItem->lParam));
    }
    return TRUE;
}

// The rectangle is relative to the tab bar, with right and bottom one past the tab.
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count()) {
        return FALSE;
    }
    const QRect r = bar->tabRect(nItem);
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}
