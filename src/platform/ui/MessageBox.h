// Message boxes with code page 932 texts, the MB_* button and icon sets, and IDOK, IDYES …
// results. Tests install an answerer that sees each box and returns the button pressed.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

#include <functional>

class CWnd;

// What a box shows, for the answerer.
struct MessageBoxRequest {
    CString text;
    CString caption;
    UINT type;
};
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;

// Replaces how boxes are answered (null restores the real dialog); returns the previous one.
MessageBoxAnswerer AfxSetMessageBoxAnswerer(MessageBoxAnswerer answerer);

int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
// A box owned by a window (null for none), captioned with the caption or the application name.
int AfxShowMessageBox(CWnd* pOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
// The warning sound of a refused action (MB_OK and the MB_ICON* types alike).
BOOL MessageBeep(UINT uType);
