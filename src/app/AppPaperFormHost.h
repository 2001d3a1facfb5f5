// What the paper-form files need of the running program: the program folder, the user's form
// file, a wait cursor while the lists are read, and the main frame's first status pane.
#pragma once

#include "print/PaperFormHost.h"

#include <memory>

class CWaitDlg;

class AppPaperFormHost : public IPaperFormHost {
public:
    AppPaperFormHost();
    ~AppPaperFormHost() override;
    AppPaperFormHost(const AppPaperFormHost&) = delete;
    AppPaperFormHost& operator=(const AppPaperFormHost&) = delete;

    CString GetProgramFolder() const override;
    CString GetUserFormFile() const override;
    void BeginWait(const CString& text) override;
    void SetWaitText(const CString& text) override;
    void EndWait() override;
    void SetStatusText(const CString& text) override;

private:
    std::unique_ptr<CWaitDlg> m_wait;
};
