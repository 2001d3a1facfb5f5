// Runs a Qt dialog as a modal window of the system, with what the desktop does around one: the
// window holding the mouse capture loses it before the dialog appears (so the dialog takes the
// mouse), and the window that was active before gets the activation and its keyboard focus back
// when the dialog ends.
#pragma once

class QDialog;

// The dialog's exec result.
int AfxRunModal(QDialog& dialog);

// The mouse taken from the window holding the capture: it hears WM_CANCELMODE, whose default
// releases it. The desktop does this as a modal window starts or a menu opens, which then take
// the mouse. This program does it too before every command runs, a rule of its own and not the
// desktop's, so that no drag outlives a command that may change what it holds.
void AfxCancelModes();
