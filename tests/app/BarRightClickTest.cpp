// A right click on any of the main frame's bars, on its handle or on what it holds, opens no
// menu: the frame offers none of its bars, and every bar stays as it was.
#include "AppFixture.h"
#include "platform/ui/ControlBar.h"

#include <string>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>

namespace {

// Where a right click on a bar is the bar's own: its handle, and a button or the bar itself under
// its middle. Fields and lists in a bar have menus of their own.
std::vector<QPoint> PlacesOfTheBar(QMainWindow& main, QToolBar& bar) {
    std::vector<QPoint> places = {bar.mapTo(&main, QPoint(2, 2))};
    const QPoint centre = bar.mapTo(&main, bar.rect().center());
    QWidget* hit = main.childAt(centre);
    if (hit && (qobject_cast<QAbstractButton*>(hit) ||
                dynamic_cast<CControlBar*>(CWnd::FromWidget(hit)))) {
        places.push_back(centre);
    }
    return places;
}

// A right click as the desktop delivers it: to the widget under the pointer, passed on to its
// parents while none takes it.
void RightClickAt(QMainWindow& main, const QPoint& at) {
    QWidget* hit = main.childAt(at);
    QWidget* target = hit ? hit : &main;
    const QPoint local = target->mapFrom(&main, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(AppFixture, ARightClickOnABarOpensNoMenu) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    auto* main = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    ASSERT_NE(main, nullptr);
    // A menu that opens is noted with its entries and closed, even one that waits for a choice.
    std::vector<std::string> menus;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) {
            return;
        }
        std::string entries;
        for (QAction* entry : popup->actions()) {
            entries += " \"" + entry->text().toStdString() + "\"";
        }
        menus.push_back(entries);
        popup->close();
    });
    closer.start();
    int clicked = 0;
    for (QToolBar* bar : main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden()) {
            continue;
        }
        for (const QPoint& at : PlacesOfTheBar(*main, *bar)) {
            menus.clear();
            RightClickAt(*main, at);
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 60) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            EXPECT_TRUE(menus.empty())
                << "bar " << bar->objectName().toStdString() << " at (" << at.x() << ", " << at.y()
                << ") opened a menu of" << (menus.empty() ? std::string() : menus.front());
            EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
            ++clicked;
        }
    }
    // The hot bar, the text and edit bars, the object list and both rulers, each on its handle
    // at least.
    EXPECT_GE(clicked, 6);
}
