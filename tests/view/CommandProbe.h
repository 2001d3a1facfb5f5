// What a command's update handler shows: enabled, check mark and text.
#pragma once

#include "platform/base/CodePage.h"
#include "platform/ui/CmdUI.h"

#include <string>

struct ItemState {
    bool enabled = true;
    int check = 0;
    std::string text;
};

// Runs the target's update handler of the command, as a menu or a bar does when it shows.
inline ItemState QueryCommandState(CCmdTarget* target, UINT id) {
    struct Probe : CCmdUI {
        ItemState state;
        void Enable(BOOL on) override {
            state.enabled = on != 0;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int check) override { state.check = check; }
        void SetText(LPCSTR text) override { state.text = cp932::ToUtf8(text); }
    } probe;
    probe.m_nID = id;
    probe.DoUpdate(target, TRUE);
    return probe.state;
}
