// The application's settings profile: integers, strings and byte blocks by section and key, kept
// in an INI file in UTF-8 under the user's configuration folder. Section and key names match
// without regard to ASCII letter case; names and strings are code page 932 at this interface.
//
// The file stays readable and editable by hand:
//   [Config]
//   PrintDirect=1
//   DefaultFolder=/home/user/文書
//   Style=0a00ff...            (byte blocks as hexadecimal digits)
// Backslash escapes keep any text on one line (\\, \n, \r, \t, \xHH; \= in keys, \] in section
// names; blanks at either end as \x20), so no value can add lines, keys or sections of its own.
//
// Every write rewrites the whole file atomically (a new file renamed over the old one); a change
// made to the file by another process is picked up at the next call.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CProfile {
public:
    // A file larger than this is left alone: its values read as defaults and writes fail, so that
    // nothing the user had is overwritten by a partial copy.
    static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

    // Without a file, every value reads as its default and every write fails.
    CProfile() = default;
    explicit CProfile(std::string nativePath) : m_path(std::move(nativePath)) {}
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // "<XDG_CONFIG_HOME or ~/.config>/<company>/<application>.ini".
    static std::string UserProfilePath(const CString& company, const CString& application);

    // Points the profile at another file (a file system path); tests point it at a temporary one.
    void SetPath(std::string nativePath);
    std::string GetPath() const;

    // A whole decimal number (blanks around it allowed, up to 32 bits, unsigned forms wrap), or
    // def when the value is missing or is not such a number.
    int GetProfileInt(LPCSTR section, LPCSTR entry, int def);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    // def (null: empty) when the value is missing.
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR def = nullptr);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // On success *data is a new[] block of *bytes bytes that the caller deletes with delete[].
    // FALSE, with *data null and *bytes 0, when the value is missing, empty or not hexadecimal.
    BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT bytes);

private:
    struct Entry {
        std::string key; // UTF-8, unescaped
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    // Every write renames a new file into place, so the file's identity changes with each one.
    struct Stamp {
        bool exists = false;
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::uintmax_t bytes = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

    // Loads the file again when it changed on disk. False when there is no usable file.
    bool Refresh();
    bool Lookup(LPCSTR section, LPCSTR entry, std::string& value);
    // Applies the change to a copy, writes the copy and keeps it only when the file was written.
    template <typename Change>
    BOOL Modify(Change change);
    bool Save(const std::vector<Section>& sections);

    mutable std::mutex m_mutex;
    std::string m_path;
    bool m_loaded = false;
    bool m_usable = false;
    Stamp m_stamp;
    std::vector<Section> m_sections;
};

// The profile of the running program; the application object selects its file at start-up and
// forwards its profile calls here. Until then it has no file.
CProfile& GetUserProfile();
