// The installed faces as the calendar drawing asks for them: every date label, weekday label
// and display item of a calendar looks its face up, many times per drawing, so the list is
// enumerated once and kept. Faces installed while the program runs count from its next start,
// as in the face lists of the dialogs.
#pragma once

#include "platform/base/WinTypes.h"

class CDC;

struct InstalledFace {
    bool found = false;
    BYTE charSet = 128;
    BYTE pitchAndFamily = 0;
};

// The character set and pitch of an installed face; Shift-JIS and default pitch, not found,
// for one that is not installed or empty.
InstalledFace FindInstalledFace(CDC& dc, const char* face);
