// What the tests of the pages that cut a picture with a frame on their preview share: a picture
// of four bands to cut, and the pointer on the preview box as a user moves it.
#pragma once

#include "images/DibTestUtil.h"
#include "platform/ui/Wnd.h"
#include "resources/DibCutOutPageTemplates.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

// Four bands of colour across, each a quarter of width.
inline HGLOBAL MakeFourBands(int width, int height) {
    const COLORREF bands[] = {RGB(0, 160, 220), RGB(250, 200, 40), RGB(200, 40, 90),
                              RGB(60, 180, 60)};
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(bands[x * 4 / width]);
        }
    }
    return dibtest::Make24(width, height, pixels);
}

// The pointer on the page's preview box, at a point of the page's client area.
inline void PreviewPointer(CWnd& page, QEvent::Type type, CPoint at, Qt::MouseButton button,
                           Qt::MouseButtons held) {
    CWnd* box = page.GetDlgItem(IDC_CUTOUT_PREVIEW);
    ASSERT_NE(box, nullptr);
    CRect r;
    box->GetWindowRect(&r);
    page.ScreenToClient(&r);
    QWidget* widget = box->GetWidget();
    const QPointF local(at.x - r.left, at.y - r.top);
    QMouseEvent e(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

// A drag on the preview from one point to another through their middle; with cancel the right
// button is pressed before the left one is let go.
inline void PreviewDrag(CWnd& page, CPoint from, CPoint to, bool cancel = false) {
    PreviewPointer(page, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const CPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
    PreviewPointer(page, QEvent::MouseMove, half, Qt::NoButton, Qt::LeftButton);
    PreviewPointer(page, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    if (cancel) {
        PreviewPointer(page, QEvent::MouseButtonPress, to, Qt::RightButton,
                       Qt::LeftButton | Qt::RightButton);
    }
    PreviewPointer(page, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}
