// Message boxes answered in tests.
#pragma once

#include "platform/base/CodePage.h"
#include "platform/ui/MessageBox.h"

#include <string>
#include <vector>

// Answers every message box with OK and keeps its text (UTF-8).
class MessageRecorder {
public:
    MessageRecorder() {
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            texts.push_back(cp932::ToUtf8(r.text.c_str()));
            return IDOK;
        });
    }
    ~MessageRecorder() { AfxSetMessageBoxAnswerer(m_old); }

    std::vector<std::string> texts;

private:
    MessageBoxAnswerer m_old;
};
