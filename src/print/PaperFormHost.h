// What the paper-form files need of the application shell: its folders and its progress
// displays (the wait dialog and the first pane of the main frame's status bar). The application
// implements it; tests give a recording fake.
#pragma once

#include "platform/base/CString.h"

class IPaperFormHost {
public:
    virtual ~IPaperFormHost() = default;

    // The folder the program's data files are installed in.
    virtual CString GetProgramFolder() const = 0;
    // The full path of the user's own form file ("USER.SFT" in the user's data folder).
    virtual CString GetUserFormFile() const = 0;

    // Shows the modeless wait dialog with a wait cursor.
    virtual void BeginWait(const CString& text) = 0;
    virtual void SetWaitText(const CString& text) = 0;
    // Destroys the wait dialog.
    virtual void EndWait() = 0;
    // Progress text in the status bar's first pane; empty clears it.
    virtual void SetStatusText(const CString& text) = 0;
};
