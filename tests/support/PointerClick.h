// A left click of the pointer on a dialog's control, as a user gives it.
#pragma once

#include "platform/ui/Wnd.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

// The left button pressed and released at a point of the widget.
inline void ClickWidgetAt(QWidget& widget, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// A click in the middle of the control.
inline void ClickControl(CWnd& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    QWidget* widget = control ? control->GetWidget() : nullptr;
    if (!widget) {
        return;
    }
    ClickWidgetAt(*widget, QPointF(widget->width() / 2.0, widget->height() / 2.0));
}
