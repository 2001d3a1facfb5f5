// The dialog manager's keyboard rules, as users know them from the desktop the system was
// designed for, for a dialog or a property sheet and the pages inside it:
// - Tab and Shift+Tab move among the visible, enabled WS_TABSTOP controls in the order they were
//   made; a radio group is entered at its checked button, and Tab never checks one;
// - the arrow keys move to the next or previous button of the focused button's group (the
//   controls from a WS_GROUP control up to the next), and an automatic radio button reached so
//   is checked, as a click would;
// - Return presses the focused push button, or else the default button (the BS_DEFPUSHBUTTON,
//   or IDOK); a multi-line edit with ES_WANTRETURN keeps its Return;
// - Escape is IDCANCEL;
// - Alt and a letter a shown, enabled label, group box or button marks with "&" (or the letter
//   alone where the focus takes no characters: on a button, a slider, a scroll bar): a label's
//   or a group box's moves the focus to the next tab stop after it and presses nothing; a
//   button's own presses it (a push button is pressed, a check box or radio button focused and
//   clicked); a letter several share moves the focus to the next of them at each press and
//   presses none;
// - Up and Down in the buddy of an up-down control with UDS_ARROWKEYS step it as its arrows do;
// - a focus moved by the keyboard is marked where it is.
// Controls that use the arrows themselves (edits, lists, combo boxes, sliders, painted windows)
// keep them.
#pragma once

#include "platform/ui/Wnd.h"

#include <vector>

#include <QtCore/QPointer>

// Handles a key message for the dialog that holds its window; TRUE when it was taken.
BOOL AfxIsDialogMessage(CWnd* pDialog, MSG* pMsg);

// The controls of a dialog in tab order, pages of a sheet included (their own controls).
std::vector<CWnd*> AfxDialogControls(const CWnd* pDialog);

// The first control that takes the focus as the dialog opens, or null.
CWnd* AfxFirstTabStop(const CWnd* pDialog);

// The window the program last gave the focus with SetFocus: a sheet keeps the control a page's
// set-up chose, whatever Qt focused while the sheet was built.
QPointer<QWidget>& AfxFocusRequest();

// The dialog or sheet whose dialog manager handles the keys of a window, or null.
CWnd* AfxDialogOf(CWnd* pWnd);
