/*
 * Finds the temporary folder and makes file names in it, holding paths in code page 932 and
 * converting them only at the border to the system. GetTempFileName either formats the number it
 * is given or tries numbers from a random start until one creates a new file.
 */
#include "platform/base/TempFile.h"

#include "platform/base/FilePath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

DWORD GetTempPath(DWORD size, LPSTR buffer) {
    const char* env = std::getenv("TMPDIR");
    std::string folder = PathFromNative(env && *env ? env : "/tmp").str();
    if (folder.back() != '/') {
        folder += '/';
    }
    if (!buffer || folder.size() + 1 > size) {
        // With "/tmp/" a buffer of 6 bytes or more gets the text and the result is 5; a smaller or
        // null one gets nothing and the result is 6. A result of at least size therefore means too
        // small.
        return static_cast<DWORD>(folder.size() + 1);
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<DWORD>(folder.size());
}

namespace {

// Empty when the name would not fit in MAX_PATH bytes.
std::string MakeName(LPCSTR folder, LPCSTR prefix, unsigned number) {
    // Folder "/tmp", prefix "abcd" and number 0x1A give "/tmp/abc001A.tmp".
    std::string name = folder ? folder : "";
    if (!name.empty() && name.back() != '/') {
        name += '/';
    }
    name.append(prefix ? prefix : "", prefix ? strnlen(prefix, 3) : 0);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X.tmp", number & 0xFFFF);
    name += digits;
    // Strictly less, so that the NUL still fits in the caller's MAX_PATH bytes.
    return name.size() < MAX_PATH ? name : std::string();
}

} // namespace

UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR name) {
    if (!name) {
        return 0;
    }
    if (unique != 0) {
        const std::string fixed = MakeName(folder, prefix, unique);
        if (fixed.empty()) {
            return 0;
        }
        std::memcpy(name, fixed.c_str(), fixed.size() + 1);
        return unique & 0xFFFF;
    }
    std::random_device seed;
    // A random start keeps programs that share the folder from all trying the same numbers first.
    unsigned number = seed() & 0xFFFF;
    for (unsigned tries = 0; tries < 0xFFFF; ++tries, number = (number + 1) & 0xFFFF) {
        if (number == 0) {
            // 0 is the failure result, so it cannot serve as a number.
            continue;
        }
        const std::string candidate = MakeName(folder, prefix, number);
        if (candidate.empty()) {
            return 0;
        }
        // O_EXCL makes the test for an existing file and the creation one step, so two programs
        // cannot both get the same name.
        const int fd = open(PathToNative(CString(candidate)).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The empty file stays behind to hold the name for the caller.
            close(fd);
            std::memcpy(name, candidate.c_str(), candidate.size() + 1);
            return number;
        }
        // Only a name already taken is worth another number; other errors end the search.
        if (errno != EEXIST) {
            return 0;
        }
    }
    return 0;
}
