#include "platform/ui/ModalRun.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

int AfxRunModal(QDialog& dialog) {
    AfxCancelModes();
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const int result = dialog.exec();
    // The desktop may hand the activation to any window once the dialog is gone (the main
    // window, which a sheet still blocks): the owner that was active takes its input back.
    if (previous && previous->isVisible() && previous != &dialog) {
        previous->activateWindow();
        if (focus && focus->window() == previous) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    return result;
}
