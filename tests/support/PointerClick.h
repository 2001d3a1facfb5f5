// A left click of the pointer on a dialog's control, as a user gives it.
#pragma once

#include "platform/ui/Wnd.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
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

// Where a user clicks a check box or a radio button: on its box, or on its text.
enum class ButtonPart { Box, Text };

inline QPointF PointOnButton(const QAbstractButton& button, ButtonPart part) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect box = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
    if (part == ButtonPart::Box) {
        return QRectF(box).center();
    }
    const QRect contents = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &button);
    const int text = button.fontMetrics().horizontalAdvance(QString(button.text()).remove('&'));
    return QPointF(contents.left() + std::min(text, contents.width()) / 2.0,
                   contents.center().y() + 0.5);
}
