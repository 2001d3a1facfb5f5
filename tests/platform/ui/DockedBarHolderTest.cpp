// A bar docked at an edge of the frame paints itself in tiles: its pixels must be those the
// toolkit's own tool bar paints, at every edge and at sizes that do not divide into whole tiles,
// with the bar inside covering part of it.
#include "platform/ui/DockedBarHolder.h"

#include <gtest/gtest.h>
#include <memory>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

namespace {

// An opaque bar of a fixed size, as the frame's control bars are.
class SolidBar : public QWidget {
public:
    explicit SolidBar(QSize size) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

// The application's style is Fusion while it lives, whatever the desktop's style: the holder tiles
// only under Fusion and leaves another style to the toolkit's own tool bar, so that the test
// would compare that bar with itself.
class FusionStyle {
public:
    FusionStyle() : m_before(QApplication::style()->name()) {
        QApplication::setStyle(QStringLiteral("fusion"));
    }
    ~FusionStyle() { QApplication::setStyle(m_before); }
    FusionStyle(const FusionStyle&) = delete;
    FusionStyle& operator=(const FusionStyle&) = delete;

private:
    QString m_before;
};

struct Case {
    Qt::ToolBarArea area;
    QSize window;
    QSize bar;
};

// The window with two bars docked at the case's edge, each held by a Holder.
template <class Holder>
QImage PaintedWindow(const Case& c) {
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    for (int i = 0; i < 2; ++i) {
        QToolBar* holder = new Holder(&window);
        holder->setMovable(i == 0);
        holder->addWidget(new SolidBar(c.bar));
        window.addToolBar(c.area, holder);
    }
    window.resize(c.window);
    window.show();
    return window.grab().toImage();
}

TEST(DockedBarHolder, PaintsTheSamePixelsAsTheToolkitsToolBar) {
    const FusionStyle fusion;
    ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    const Case cases[] = {
        {Qt::LeftToolBarArea, {400, 333}, {40, 150}},  // taller than a tile, cut tiles below
        {Qt::RightToolBarArea, {300, 700}, {70, 500}}, // bar wider than a tile
        {Qt::TopToolBarArea, {1111, 300}, {700, 30}},  // long lines across many tiles
        {Qt::BottomToolBarArea, {260, 200}, {90, 64}}, // a bar exactly a tile high
    };
    for (const Case& c : cases) {
        const QImage expected = PaintedWindow<QToolBar>(c);
        const QImage painted = PaintedWindow<DockedBarHolder>(c);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(painted.size(), expected.size()) << "area " << c.area;
        EXPECT_TRUE(painted == expected) << "area " << c.area << ": the pixels differ";
    }
}

} // namespace
