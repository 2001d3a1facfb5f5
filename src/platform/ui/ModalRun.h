// Runs a Qt dialog as a modal window of the system, with what the desktop does around one: the
// window holding the mouse capture loses it before the dialog appears (so the dialog takes the
// mouse), and the window that was active before gets the activation and its keyboard focus back
// when the dialog ends.
#pragma once

class QDialog;

// The dialog's exec result.
int AfxRunModal(QDialog& dialog);

// What the desktop does as a modal window starts, and what a command does before it runs: the
// window holding the mouse capture hears WM_CANCELMODE, whose default releases it, so that the
// modal window takes the mouse and no drag outlives the command.
void AfxCancelModes();
