// Watches folders for sub-folders created, removed or renamed, and posts a message to a window
// for each such change, with the tag the folder was given. inotify also reports files written
// and is not recursive, so each folder is watched by itself and a change that leaves its
// sub-folder names as they were posts nothing. Everything runs on the user-interface thread.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

#include <memory>

class FolderNameWatcher {
public:
    FolderNameWatcher(HWND target, UINT message);
    ~FolderNameWatcher();
    FolderNameWatcher(const FolderNameWatcher&) = delete;
    FolderNameWatcher& operator=(const FolderNameWatcher&) = delete;

    // False when the folder cannot be watched (then nothing is posted for it).
    bool Watch(const CString& folder, WPARAM tag);
    bool IsWatching(const CString& folder) const;
    // Stops watching every folder.
    void Clear();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
