#include "engine/ProgramFolders.h"

namespace {

CString& ProgramFolder() {
    static CString folder;
    return folder;
}

CString& SettingsFolder() {
    static CString folder;
    return folder;
}

CString& BorderFolder() {
    static CString folder;
    return folder;
}

} // namespace

const CString& GetProgramFolder() {
    return ProgramFolder();
}

const CString& GetSettingsFolder() {
    return SettingsFolder();
}

void SetProgramFolders(const CString& program, const CString& settings) {
    ProgramFolder() = program;
    SettingsFolder() = settings;
}

const CString& GetBorderFolder() {
    return BorderFolder();
}

void SetBorderFolder(const CString& folder) {
    BorderFolder() = folder;
}

CString PathInFolder(const CString& folder, const char* name) {
    // A folder that was never set holds no files: a bare name would be read from and written
    // into whatever the working directory happens to be.
    if (folder.IsEmpty()) {
        return CString();
    }
    if (folder[folder.GetLength() - 1] == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}
