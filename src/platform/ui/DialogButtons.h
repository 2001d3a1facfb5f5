// The large buttons of the system's dialogs and property sheets.
#pragma once

#include "platform/base/WinTypes.h"

class CWnd;

// Makes the dialog's control nID 88 by 32 pixels about its centre: each side moves by half the
// difference, rounded toward zero, so an odd difference leaves it one pixel short. FALSE when the
// dialog has no such control.
BOOL ResizeDialogButton(CWnd* pDialog, UINT nID);
