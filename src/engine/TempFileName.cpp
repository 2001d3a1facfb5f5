/*
 * Finds the temporary folder, then creates a file there, working in local buffers.
 */
#include "engine/TempFileName.h"

#include "platform/base/TempFile.h"

BOOL MakeTempFileName(CString& name) {
    char folder[MAX_PATH];
    const DWORD length = GetTempPath(MAX_PATH, folder);
    // A length above MAX_PATH is the size needed, so folder holds no path.
    if (length == 0 || length > MAX_PATH) {
        return FALSE;
    }
    char file[MAX_PATH];
    if (GetTempFileName(folder, "~Vx", 0, file) == 0) {
        return FALSE;
    }
    name = file;
    return TRUE;
}
