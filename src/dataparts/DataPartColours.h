// The colour buttons of the data part pages open the shared colour picker below themselves.
#pragma once

class CColorButton;
class CWnd;

// Opens the picker on the button's colour (black when it shows none); after a choice the
// button shows it. False when the user cancelled.
bool PickButtonColour(CWnd& owner, CColorButton& button);
