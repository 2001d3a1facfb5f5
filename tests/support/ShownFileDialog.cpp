/*
 * Drives the open modal QFileDialog from a test. Both accept functions find the dialog through
 * FindShownFileDialog, fill in the name, press the accept button and take a dialog that is no
 * longer visible as success. Failures are also recorded with ADD_FAILURE, so the test fails even
 * if the caller ignores the result.
 */
#include "support/ShownFileDialog.h"

#include "support/PointerClick.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Finds the button by its standard role, not its label, through the object name Qt gives its
// button box; null when either is absent.
QPushButton* AcceptButton(const QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    if (!buttons) {
        return nullptr;
    }
    return buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                          : QDialogButtonBox::Open);
}

} // namespace

ShownFileDialog FindShownFileDialog() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QLineEdit* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!name) {
        ADD_FAILURE() << "no file dialog";
        return {};
    }
    return {dialog, name};
}

bool AcceptShownFileDialog(const QString& name, int type) {
    const auto [dialog, nameField] = FindShownFileDialog();
    auto* types = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
    QPushButton* accept = dialog ? AcceptButton(*dialog) : nullptr;
    if (!types || !accept) {
        ADD_FAILURE() << "no type list or accept button in the file dialog";
        return false;
    }
    types->setFocus();
    // Types count from 1 and rows from 0: type 3 from row 0 takes two Down presses. A press that
    // moves nothing ends the loop, so a type the list lacks cannot hang the test.
    while (types->currentIndex() != type - 1) {
        const int before = types->currentIndex();
        QKeyEvent press(QEvent::KeyPress, before < type - 1 ? Qt::Key_Down : Qt::Key_Up,
                        Qt::NoModifier);
        QApplication::sendEvent(types, &press);
        if (types->currentIndex() == before) {
            ADD_FAILURE() << "the type list has no type " << type;
            return false;
        }
    }
    nameField->setFocus();
    nameField->setText(name);
    accept->click();
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog stayed open after " << accept->text().toStdString()
                      << " with " << nameField->text().toStdString();
        return false;
    }
    return true;
}

// Presses with mouse events at the button's centre rather than click(), and leaves the type list
// as it is. On failure it rejects the dialog, so that its modal loop does not keep waiting.
bool ClickAcceptShownFileDialog(const QString& name) {
    const auto [dialog, field] = FindShownFileDialog();
    QPushButton* accept = dialog ? AcceptButton(*dialog) : nullptr;
    if (!accept) {
        ADD_FAILURE() << "no accept button in the file dialog";
        if (dialog) {
            dialog->reject();
        }
        return false;
    }
    field->setFocus();
    field->setText(name);
    ClickWidgetAt(*accept, QRectF(accept->rect()).center());
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog stayed open in "
                      << dialog->directory().path().toStdString() << " after "
                      << accept->text().toStdString() << " with " << field->text().toStdString();
        dialog->reject();
        return false;
    }
    return true;
}
