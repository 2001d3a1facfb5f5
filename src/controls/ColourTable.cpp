/*
 * Holds one live palette as four-byte entries, red, green and blue first, and loads it from or
 * saves it to a file. LiveTable starts it from the built-in colours on first use; reset, load and
 * save all work on that same array. A load that fails leaves the live palette as it was.
 */
#include "controls/ColourTable.h"

#include "engine/ProgramFolders.h"
#include "engine/UserFolders.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/FilePath.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kOwnFile = "Zelnar5V.Pal";
constexpr const char* kDefaultFile = "Default.pal";

// Written as 0xRRGGBB, the reverse of COLORREF's byte order.
constexpr std::array<DWORD, 60> kBuiltIn = {
    0x000000, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xB0B0B0, 0xC0C0C0, 0xD0D0D0,
    0xE0E0E0, 0xF0F0F0, 0xFFFFFF, 0x800000, 0x804000, 0xC00000, 0xFF0000, 0xFF4040, 0xFFC0C0,
    0xFF8000, 0xFFC000, 0xFFFF00, 0xFFFF80, 0xFFFFC0, 0xFFFFE0, 0x004000, 0x008000, 0x00FF00,
    0x80FF00, 0xC0FF00, 0xE0FFC0, 0x008080, 0x00C0C0, 0x00FFFF, 0x80FFFF, 0xC0FFFF, 0xE0FFFF,
    0x000040, 0x000080, 0x0000C0, 0x0000FF, 0x4040E0, 0x8080FF, 0x400080, 0x8000FF, 0xC000FF,
    0xC040FF, 0xC080FF, 0xE0C0FF, 0x800080, 0xFF00FF, 0xFF40FF, 0xFF80FF, 0xFFC0FF, 0xFFE0FF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

std::array<BYTE, kColourTableBytes>& LiveTable() {
    static std::array<BYTE, kColourTableBytes> table = BuiltInColourTable();
    return table;
}

} // namespace

const std::array<BYTE, kColourTableBytes>& BuiltInColourTable() {
    static const std::array<BYTE, kColourTableBytes> table = [] {
        std::array<BYTE, kColourTableBytes> t{};
        for (size_t i = 0; i < kBuiltIn.size(); ++i) {
            // Entry 18, 0xFF8000, is stored as FF 80 00 00 at bytes 72 to 75, and ColourTableEntry
            // reads it back as RGB(255, 128, 0). Bytes after the last listed colour stay zero,
            // which is black.
            t[i * 4] = static_cast<BYTE>(kBuiltIn[i] >> 16);
            t[i * 4 + 1] = static_cast<BYTE>(kBuiltIn[i] >> 8);
            t[i * 4 + 2] = static_cast<BYTE>(kBuiltIn[i]);
        }
        return t;
    }();
    return table;
}

void ResetColourTable() {
    LiveTable() = BuiltInColourTable();
}

BYTE* GetColourTable(int& columns, int& rows) {
    columns = 16;
    rows = 16;
    // The pointer leads to the live bytes, not to a copy: writing through it changes the palette,
    // and a later reset or load shows through it.
    return LiveTable().data();
}

COLORREF ColourTableEntry(const BYTE* table, int index) {
    const BYTE* entry = table + index * 4;
    return RGB(entry[0], entry[1], entry[2]);
}

BOOL LoadColourTable(LPCSTR path) {
    CString file;
    if (!path && GetSettingsFolder().IsEmpty()) {
        return FALSE;
    }
    if (path) {
        file = path;
    } else {
        file = JoinPath(GetSettingsFolder(), kOwnFile);
        if (!FileExists(file)) {
            file = JoinPath(GetProgramFolder(), kDefaultFile);
        }
    }
    // The file is read into a buffer first, so a short or failed read cannot leave a half-changed
    // palette. Bytes beyond the table's size are ignored.
    std::array<BYTE, kColourTableBytes> buffer{};
    CFile in;
    if (!in.Open(file, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return FALSE;
    }
    try {
        if (in.Read(buffer.data(), kColourTableBytes) != kColourTableBytes) {
            return FALSE;
        }
    } catch (const CFileException&) {
        return FALSE;
    }
    LiveTable() = buffer;
    return TRUE;
}

BOOL SaveColourTable(LPCSTR path) {
    // Without a settings folder the program's own file has no place; the working folder is none.
    if (!path && GetSettingsFolder().IsEmpty()) {
        return FALSE;
    }
    const CString file = path ? CString(path) : JoinPath(GetSettingsFolder(), kOwnFile);
    // The palette is written under a second name and renamed only when complete, so a failed write
    // leaves no partial file under the real name.
    const CString partial = file + ".new";
    try {
        CFile out(partial,
                  CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary);
        out.Write(LiveTable().data(), kColourTableBytes);
        // Closed before the rename, because the file is held open for exclusive use.
        out.Close();
        CFile::Rename(partial, file);
    } catch (const CFileException&) {
        // The old palette stays as it was; only the unfinished copy goes.
        std::error_code ignored;
        std::filesystem::remove(PathToNative(partial), ignored);
        return FALSE;
    }
    return TRUE;
}
