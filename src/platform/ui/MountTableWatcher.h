// Tells a window when volumes are mounted or unmounted: the kernel marks /proc/self/mountinfo
// with poll's priority event on every change of the mount table, which a socket notifier hears
// on the user-interface thread. No timer and no thread; the message carries no data.
#pragma once

#include "platform/ui/UiDefs.h"

#include <memory>

class MountTableWatcher {
public:
    MountTableWatcher(HWND target, UINT message, WPARAM wParam);
    ~MountTableWatcher();
    MountTableWatcher(const MountTableWatcher&) = delete;
    MountTableWatcher& operator=(const MountTableWatcher&) = delete;

    // False when the mount table could not be opened; then no change is told.
    bool IsActive() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
