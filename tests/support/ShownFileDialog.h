// The desktop's file dialog shown now, and what a user does in it: a name typed, a file type
// chosen in the type list with the keyboard, the accept button pressed.
#pragma once

class QFileDialog;
class QLineEdit;
class QString;

// The file dialog shown now and its field for the file name; a failure noted, and both null,
// when there is none.
struct ShownFileDialog {
    QFileDialog* dialog = nullptr;
    QLineEdit* name = nullptr;
};
ShownFileDialog FindShownFileDialog();

// Chooses the type-th file type (from 1) in the shown file dialog's type list as the arrow keys
// do, types name and presses 保存 or 開く. False, with a failure noted, when a step finds
// no control.
bool AcceptShownFileDialog(const QString& name, int type);

// Types name into the shown file dialog's name field and clicks its accept button (保存 or 開く)
// with the pointer, which takes the focus from the field. False, with a failure noted and the
// dialog closed, when there is no such button or the dialog stays open.
bool ClickAcceptShownFileDialog(const QString& name);
