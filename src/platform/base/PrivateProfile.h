// Reading of the INI data files the program ships (holiday and era tables and the like): text in
// code page 932, "[section]" headers and "key=value" lines, read the way the Windows profile
// calls read them, so that callers sized for those calls get the same answers.
#pragma once

#include "platform/base/WinTypes.h"

#include <memory>

// Copies the value of key in section of the file at path (a code page 932 path, as the system's
// strings hold it) into buffer and returns the number of bytes copied, without the NUL.
// - Section and key names match without regard to ASCII letter case.
// - The value is trimmed of blanks, and one pair of matching quotes around it is removed.
// - A missing file, section or key gives def (trailing blanks removed; null means "").
// - A value that does not fit is cut to size - 1 bytes, never inside a double-byte character,
//   and the call returns size - 1.
// - With a null key, buffer gets the names of the keys of the section; with a null section, the
//   names of the sections. Each name ends with a NUL and the list with one more; a list that
//   does not fit is cut, still ends with two NULs, and the call returns size - 2.
// Lines whose first character is ';' are comments; lines before the first section are ignored;
// the first of two sections or keys of the same name counts. A file larger than
// kMaxPrivateProfileBytes is treated as missing.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size,
                              LPCSTR path);

inline constexpr long kMaxPrivateProfileBytes = 4 * 1024 * 1024;

struct ParsedProfile;

// The file at path as it is now, for a caller that reads a table of many values from it: each
// value read gives what GetPrivateProfileString gives, without looking at the file on disk again
// (which costs more than finding the value).
class PrivateProfileFile {
public:
    explicit PrivateProfileFile(LPCSTR path);

    DWORD GetString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size) const;

private:
    std::shared_ptr<const ParsedProfile> m_file;
};
