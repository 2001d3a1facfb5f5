// What the paper-form dialog tests share: a profile in a temporary folder, message boxes
// answered and recorded, and pictures of dialogs for a person to look at.
#pragma once

#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

class ScopedTestProfile {
public:
    ScopedTestProfile() : m_old(GetUserProfile().GetPath()) {
        GetUserProfile().SetPath(m_dir / "Vexarin.ini");
    }
    ~ScopedTestProfile() { GetUserProfile().SetPath(m_old); }
    CProfile& Get() { return GetUserProfile(); }

private:
    TempDir m_dir;
    std::string m_old;
};

// Answers every box with answer and keeps its text (UTF-8).
class AnsweredMessages {
public:
    AnsweredMessages() {
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            texts.push_back(cp932::ToUtf8(r.text.c_str()));
            return answer;
        });
    }
    ~AnsweredMessages() { AfxSetMessageBoxAnswerer(m_old); }

    std::vector<std::string> texts;
    int answer = IDOK;

private:
    MessageBoxAnswerer m_old;
};

// With VX_SCREENSHOT_DIR set (a run under a display), the window is saved there as name.
inline void SaveScreenshot(CWnd& wnd, const char* name) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir || !wnd.GetWidget()) {
        return;
    }
    QCoreApplication::processEvents();
    wnd.UpdateWindow();
    wnd.GetWidget()->window()->grab().save(
        QString::fromUtf8((std::string(dir) + "/" + name).c_str()));
}
