// A right click on any of the main frame's bars, on its handle or on what it holds, opens no
// menu: the frame offers none of its bars, and every bar stays as it was.
#include "AppFixture.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace {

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
    int clicked = 0;
    for (QToolBar* bar : main->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden()) {
            continue;
        }
        const QPoint corner = bar->mapTo(main, QPoint(2, 2));
        const QPoint centre = bar->mapTo(main, bar->rect().center());
        for (const QPoint& at : {corner, centre}) {
            RightClickAt(*main, at);
            QWidget* popup = QApplication::activePopupWidget();
            std::string entries;
            if (auto* menu = qobject_cast<QMenu*>(popup)) {
                for (QAction* entry : menu->actions()) {
                    entries += " \"" + entry->text().toStdString() + "\"";
                }
            }
            EXPECT_EQ(popup, nullptr)
                << "bar " << bar->objectName().toStdString() << " at (" << at.x() << ", " << at.y()
                << ") opened a menu of" << entries;
            if (popup) {
                popup->close();
            }
            EXPECT_FALSE(bar->isHidden()) << bar->objectName().toStdString();
            ++clicked;
        }
    }
    // The hot bar, the text and edit bars, the object list and both rulers.
    EXPECT_EQ(clicked, 2 * 6);
}
