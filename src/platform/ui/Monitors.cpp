/*
 * Picks a screen by comparing overlap areas and hands out the QScreen pointer itself, cast, as the
 * monitor handle.
 */
#include "platform/ui/Monitors.h"

#include <QtCore/QRect>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
    // RECT's right and bottom are exclusive, QRect's corners inclusive: left 0 and right 100 give
    // a last column of 99, width 100.
    const QRect wanted(QPoint(lprc->left, lprc->top), QPoint(lprc->right - 1, lprc->bottom - 1));
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(wanted);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best && dwFlags != MONITOR_DEFAULTTONULL) {
        best = QGuiApplication::primaryScreen();
    }
    return reinterpret_cast<HMONITOR>(best);
}
