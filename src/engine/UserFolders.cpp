/*
 * Works out where a user's settings, documents and desktop lie from environment variables and
 * user-dirs.dirs, and creates the program's folders. XdgFolderBases supplies the two roots that
 * CreateUserFolders builds on, each folder having a fallback. Paths are worked out as native
 * strings and pass through PathFromNative and PathToNative where they meet CString. File system
 * calls take an error_code, so their failures show as return values or fallbacks instead of
 * exceptions.
 */
#include "engine/UserFolders.h"

#include "platform/base/FilePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMakerFolder = "HALVEK";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// An environment value that is an absolute path, else the fallback.
std::string AbsoluteEnv(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : fallback;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs; "$HOME" is the only variable it uses.
std::string FolderFromUserDirs(const std::string& configHome, const std::string& home,
                               const char* name) {
    std::ifstream in(fs::path(configHome) / "user-dirs.dirs");
    std::string line;
    const std::string key = std::string(name) + "=";
    while (std::getline(in, line)) {
        // Only a line that starts with the key counts, and the first such line decides: if its
        // value is unusable the search ends with an empty result.
        if (line.compare(0, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            return {};
        }
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            // With home "/home/u", "$HOME/Documents" becomes "/home/u/Documents".
            value = home + value.substr(5);
        }
        // "$HOME/" must lose its slash here, or the comparison with home below would see two
        // different paths. A bare "/" is kept.
        while (value.size() > 1 && value.back() == '/') {
            value.pop_back();
        }
        // A value naming the home folder itself means "no documents folder" for the tool that
        // wrote it; the designs are not meant to land loose in the home folder.
        if (value.empty() || value.front() != '/' ||
            fs::path(value).lexically_normal() == fs::path(home).lexically_normal()) {
            return {};
        }
        return value;
    }
    return {};
}

// Makes the folder (and any missing parents); TRUE when it is a folder afterwards.
bool MakeFolder(const CString& folder) {
    std::error_code error;
    const fs::path path(PathToNative(folder));
    // The result is ignored because it is also false when the folder already exists; the
    // is_directory test decides.
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

} // namespace

CString ProgramFolderFromModulePath(const CString& modulePath) {
    const int slash = modulePath.ReverseFind('/');
    // "/opt/app/prog" gives "/opt/app"; "/prog" (slash at 0) and a name without a slash (-1) both
    // give "/".
    if (slash <= 0) {
        return CString("/");
    }
    return modulePath.Left(slash);
}

CString JoinPath(const CString& folder, const CString& name) {
    // An empty folder returns name alone, so a relative name does not turn into one under the
    // root.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

FolderBases XdgFolderBases() {
    const std::string home = HomeFolder();
    const std::string dataHome = AbsoluteEnv("XDG_DATA_HOME", home + "/.local/share");
    const std::string configHome = AbsoluteEnv("XDG_CONFIG_HOME", home + "/.config");
    std::string documents = FolderFromUserDirs(configHome, home, "XDG_DOCUMENTS_DIR");
    if (documents.empty()) {
        documents = home + "/Documents";
    }
    return {PathFromNative(dataHome), PathFromNative(documents)};
}

CString XdgDesktopFolder() {
    const std::string home = HomeFolder();
    const std::string configHome = AbsoluteEnv("XDG_CONFIG_HOME", home + "/.config");
    std::string desktop = FolderFromUserDirs(configHome, home, "XDG_DESKTOP_DIR");
    if (desktop.empty()) {
        desktop = home + "/Desktop";
    }
    return PathFromNative(desktop);
}

UserFolders CreateUserFolders(const FolderBases& bases, const CString& title,
                              const CString& programFolder) {
    UserFolders folders;
    const CString settings = JoinPath(JoinPath(bases.appData, kMakerFolder), title);
    folders.settings = MakeFolder(settings) ? settings : programFolder;

    const CString maker = JoinPath(bases.documents, kMakerFolder);
    const CString documents = JoinPath(maker, title);
    // Falls back one level at a time: the title's folder, then the maker's, then the documents
    // root, which is returned whether or not it could be made.
    if (MakeFolder(documents)) {
        folders.documents = documents;
    } else if (MakeFolder(maker)) {
        folders.documents = maker;
    } else {
        MakeFolder(bases.documents);
        folders.documents = bases.documents;
    }
    const CString border = JoinPath(folders.documents, "Border");
    // The border folder hangs off whichever documents folder was chosen above, and shares it when
    // it cannot be made.
    folders.border = MakeFolder(border) ? border : folders.documents;
    return folders;
}

BOOL CopyFileIfMissing(const CString& source, const CString& target) {
    std::error_code error;
    const fs::path to(PathToNative(target));
    if (fs::exists(to, error)) {
        return TRUE;
    }
    // Copied under another name and renamed into place: a copy cut short never passes for the
    // user's file, which later starts would leave alone.
    fs::path partial = to;
    // The partial copy sits beside the target, so the rename stays within one folder;
    // overwrite_existing lets a leftover from an interrupted run be replaced.
    partial += ".~copy";
    if (!fs::copy_file(PathToNative(source), partial, fs::copy_options::overwrite_existing,
                       error)) {
        fs::remove(partial, error);
        return FALSE;
    }
    fs::rename(partial, to, error);
    if (error) {
        fs::remove(partial, error);
        return FALSE;
    }
    return TRUE;
}

// FALSE for a folder and when the path cannot be examined; a link is judged by what it points to.
BOOL FileExists(const CString& path) {
    std::error_code error;
    return fs::is_regular_file(PathToNative(path), error);
}
