/*
 * Breaks a tab bar into several rows once its tabs need more width than the sheet has, and leaves
 * a one-row bar to Qt. SheetTabs::resizeEvent passes the width down, LayOutRows turns it into
 * m_rows and m_rowHeight, and the size hints, painting and clicks are worked out from those two.
 * TabPlace is the one source of a tab's rectangle, so what is drawn and what takes a click agree.
 * The size, paint and mouse overrides ask ManyRows first and hand over to QTabBar when one row is
 * enough.
 */
#include "platform/ui/SheetTabs.h"

#include <algorithm>

#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QStyleOptionFocusRect>
#include <QtWidgets/QStyleOptionTab>
#include <QtWidgets/QStylePainter>

SheetTabBar::SheetTabBar(QWidget* parent) : QTabBar(parent) {
    // With scroll arrows or shortened texts Qt would fit the tabs into one row in its own way; the
    // rows here need full-size tabs.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // The rows turn so that the chosen tab's row lies next to the page.
    connect(this, &QTabBar::currentChanged, this, [this] { update(); });
}

void SheetTabBar::SetRowWidth(int width) {
    if (width == m_rowWidth) {
        return;
    }
    m_rowWidth = width;
    LayOutRows();
}

void SheetTabBar::tabLayoutChange() {
    LayOutRows();
}

// Fills rows greedily in tab order, by natural widths. With a width of 200 and tabs of 80, 70 and
// 60, the first two use 150 and the third would make 210, so it opens a second row. A width of 0,
// before the first resize, keeps all tabs in one row.
void SheetTabBar::LayOutRows() {
    const size_t rowsBefore = m_rows.size();
    const int heightBefore = m_rowHeight;
    m_rows.clear();
    m_rowHeight = 0;
    std::vector<int> row;
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize hint = tabSizeHint(i);
        m_rowHeight = std::max(m_rowHeight, hint.height());
        // The check for an empty row gives a tab wider than the whole bar a row to itself instead
        // of an empty row before it.
        if (!row.empty() && m_rowWidth > 0 && used + hint.width() > m_rowWidth) {
            m_rows.push_back(std::move(row));
            // A moved-from vector has no promised content, so it is cleared before it is filled
            // again.
            row.clear();
            used = 0;
        }
        row.push_back(i);
        used += hint.width();
    }
    if (!row.empty()) {
        m_rows.push_back(std::move(row));
    }
    // The bar's height follows from the row count and the row height, so the layout around it is
    // asked to run again only when one of them changed.
    if (m_rows.size() != rowsBefore || m_rowHeight != heightBefore) {
        updateGeometry();
    }
    update();
}

// Gives -1 for an index in no row, which includes the -1 that currentIndex returns when no tab is
// chosen.
int SheetTabBar::RowOf(int index) const {
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (std::find(m_rows[r].begin(), m_rows[r].end(), index) != m_rows[r].end()) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

QRect SheetTabBar::TabPlace(int index) const {
    if (!ManyRows()) {
        return tabRect(index);
    }
    const int row = RowOf(index);
    if (row < 0) {
        return {};
    }
    const int rows = RowCount();
    // With no chosen tab the first row counts as the chosen one.
    const int chosenRow = std::max(0, RowOf(currentIndex()));
    // Counted from the page up: the chosen row first, then the rows after it in turn.
    const int fromPage = (row - chosenRow + rows) % rows;
    // With three rows of height 20 and row 1 chosen, row 1 gets top 40, row 2 top 20 and row 0 top
    // 0. Adding rows before the remainder keeps the left side from going negative.
    const int top = (rows - 1 - fromPage) * m_rowHeight;
    const std::vector<int>& tabs = m_rows[static_cast<size_t>(row)];
    int natural = 0;
    for (const int tab : tabs) {
        natural += tabSizeHint(tab).width();
    }
    // The room left over is shared out so that the row ends at the bar's right edge.
    const int extra = std::max(0, m_rowWidth - natural);
    const int n = static_cast<int>(tabs.size());
    int left = 0;
    for (int k = 0; k < n; ++k) {
        // Each share is the difference of two rounded-down running totals, so no pixel is lost: 10
        // spare pixels over three tabs give 3, 3 and 4.
        const int width =
            tabSizeHint(tabs[static_cast<size_t>(k)]).width() + extra * (k + 1) / n - extra * k / n;
        if (tabs[static_cast<size_t>(k)] == index) {
            return {left, top, width, m_rowHeight};
        }
        left += width;
    }
    return {};
}

int SheetTabBar::TabAtPoint(const QPoint& point) const {
    for (int i = 0; i < count(); ++i) {
        if (TabPlace(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

QSize SheetTabBar::sizeHint() const {
    return ManyRows() ? QSize(m_rowWidth, RowCount() * m_rowHeight) : QTabBar::sizeHint();
}

QSize SheetTabBar::minimumSizeHint() const {
    return ManyRows() ? sizeHint() : QTabBar::minimumSizeHint();
}

void SheetTabBar::paintEvent(QPaintEvent* event) {
    if (!ManyRows()) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const int chosen = currentIndex();
    const auto draw = [&](int index, QStyleOptionTab::TabPosition position) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        // The style option comes filled for Qt's own one-row layout, so the rectangle and the
        // position in the row are replaced.
        option.rect = TabPlace(index);
        option.position = position;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        option.state &= ~QStyle::State_MouseOver;
        if (index != chosen) {
            option.state &= ~QStyle::State_Selected;
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
        if (index == chosen && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = option.rect.adjusted(3, 3, -3, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    };
    // The chosen tab last, over its neighbours.
    QStyleOptionTab::TabPosition chosenPosition = QStyleOptionTab::OnlyOneTab;
    for (const std::vector<int>& row : m_rows) {
        const int n = static_cast<int>(row.size());
        for (int k = 0; k < n; ++k) {
            const int index = row[static_cast<size_t>(k)];
            const QStyleOptionTab::TabPosition position = n == 1       ? QStyleOptionTab::OnlyOneTab
                                                          : k == 0     ? QStyleOptionTab::Beginning
                                                          : k == n - 1 ? QStyleOptionTab::End
                                                                       : QStyleOptionTab::Middle;
            if (index == chosen) {
                // The chosen tab is skipped in this pass, so its position in the row is kept for
                // the draw after the loop.
                chosenPosition = position;
            } else {
                draw(index, position);
            }
        }
    }
    if (chosen >= 0) {
        draw(chosen, chosenPosition);
    }
}

// QTabBar would look the click up in its own one-row places, so with many rows the tab is found
// through TabAtPoint. The event is accepted even when it hits no tab or a disabled one, and so
// does not travel on to the parent.
void SheetTabBar::mousePressEvent(QMouseEvent* event) {
    if (!ManyRows()) {
        QTabBar::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const int index = TabAtPoint(event->position().toPoint());
        if (index >= 0 && isTabEnabled(index)) {
            setCurrentIndex(index);
        }
    }
    event->accept();
}

void SheetTabBar::mouseMoveEvent(QMouseEvent* event) {
    if (!ManyRows()) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    // Swallowed for the same reason as the press: the base class goes by its one-row places.
    event->accept();
}

void SheetTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!ManyRows()) {
        QTabBar::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

SheetTabs::SheetTabs(QWidget* parent) : QTabWidget(parent), m_bar(new SheetTabBar) {
    // Qt wants its tab bar replaced before any tab is added, hence in the constructor. The tab
    // widget becomes the bar's parent and deletes it.
    setTabBar(m_bar);
}

void SheetTabs::resizeEvent(QResizeEvent* event) {
    // The rows must be settled first, because the base class lays out bar and page by the bar's
    // size hint.
    m_bar->SetRowWidth(event->size().width());
    QTabWidget::resizeEvent(event);
}
