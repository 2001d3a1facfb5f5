// The tab widget of a property sheet. Tabs that do not fit in one row of the sheet's width are
// laid out in several rows, each stretched to the full width, and the row of the chosen tab
// lies next to the page, the others above it in turn: every tab stays in view and none is
// hidden behind scroll arrows. Tabs that fit keep the one row of the style.
#pragma once

#include <vector>

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

class SheetTabBar : public QTabBar {
public:
    explicit SheetTabBar(QWidget* parent = nullptr);

    // The width the rows are filled to.
    void SetRowWidth(int width);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // Where tab index is drawn and takes clicks; the style's own place while one row holds
    // every tab.
    QRect TabPlace(int index) const;
    // The tab at a point of the bar, -1 for none.
    int TabAtPoint(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void tabLayoutChange() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The tabs of each row, first row first.
    std::vector<std::vector<int>> m_rows;
    int m_rowWidth = 0;
    int m_rowHeight = 0;

    void LayOutRows();
    bool ManyRows() const { return m_rows.size() > 1; }
    int RowOf(int index) const;
};

class SheetTabs : public QTabWidget {
public:
    explicit SheetTabs(QWidget* parent = nullptr);

    SheetTabBar* Bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    SheetTabBar* m_bar;
};
