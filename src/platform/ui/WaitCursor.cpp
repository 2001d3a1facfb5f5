/*
 * Counts nested waits alongside Qt's stack of override cursors: a level more pushes a wait cursor,
 * a level less pops one.
 */
#include "platform/ui/WaitCursor.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace {
int g_waitLevel = 0;
}

void AfxDoWaitCursor(int nCode) {
    if (nCode > 0) {
        ++g_waitLevel;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (nCode < 0) {
        // A release at level zero is ignored, leaving override cursors set elsewhere alone.
        if (g_waitLevel > 0) {
            --g_waitLevel;
            QApplication::restoreOverrideCursor();
        }
    } else if (g_waitLevel > 0) {
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    }
}
