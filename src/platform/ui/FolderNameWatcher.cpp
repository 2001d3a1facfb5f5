/*
 * Turns Qt's directory-changed signals into window messages, and only when the set of sub-folder
 * names differs from the one remembered. Watch stores the first set under the native path, the
 * same string it gives the Qt watcher, so the path in a signal finds its entry; OnChanged reads
 * the folder again, compares and posts.
 */
#include "platform/ui/FolderNameWatcher.h"

#include "platform/base/FilePath.h"
#include "platform/ui/Wnd.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <QtCore/QFileSystemWatcher>

namespace fs = std::filesystem;

namespace {

// An error ends the walk with the names read so far instead of throwing, so a folder that is gone
// reads as an empty set.
std::set<std::string> SubfolderNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored)) {
            names.insert(it->path().filename().string());
        }
    }
    return names;
}

} // namespace

struct FolderNameWatcher::Impl {
    HWND target;
    UINT message;
    QFileSystemWatcher watcher;
    struct Watched {
        WPARAM tag;
        std::set<std::string> names;
    };
    std::map<std::string, Watched> folders;

    void OnChanged(const QString& path) {
        const auto it = folders.find(path.toStdString());
        if (it == folders.end()) {
            return;
        }
        std::set<std::string> names = SubfolderNames(it->first);
        if (names == it->second.names) {
            return;
        }
        // The new set is stored before the post, so the next signal is compared with what the
        // window has been told about. Several changes found by one reading give one message.
        it->second.names = std::move(names);
        if (CWnd* wnd = CWnd::FromHandle(target)) {
            wnd->PostMessage(message, it->second.tag, 0);
        }
    }
};

FolderNameWatcher::FolderNameWatcher(HWND target, UINT message) : m_impl(std::make_unique<Impl>()) {
    m_impl->target = target;
    m_impl->message = message;
    QObject::connect(&m_impl->watcher, &QFileSystemWatcher::directoryChanged,
                     [impl = m_impl.get()](const QString& path) { impl->OnChanged(path); });
}

FolderNameWatcher::~FolderNameWatcher() = default;

bool FolderNameWatcher::Watch(const CString& folder, WPARAM tag) {
    const std::string native = PathToNative(folder);
    // A folder watched already takes the new tag and keeps its remembered names.
    if (m_impl->folders.count(native)) {
        m_impl->folders[native].tag = tag;
        return true;
    }
    if (!m_impl->watcher.addPath(QString::fromStdString(native))) {
        return false;
    }
    // The names are read after the watch is in place, so a change that follows the reading still
    // brings a signal.
    m_impl->folders[native] = {tag, SubfolderNames(native)};
    return true;
}

bool FolderNameWatcher::IsWatching(const CString& folder) const {
    return m_impl->folders.count(PathToNative(folder)) != 0;
}

void FolderNameWatcher::Clear() {
    const QStringList paths = m_impl->watcher.directories();
    if (!paths.isEmpty()) {
        m_impl->watcher.removePaths(paths);
    }
    m_impl->folders.clear();
}
