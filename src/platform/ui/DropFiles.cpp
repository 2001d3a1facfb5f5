/*
 * Answers queries on a drop handle by reading its file list and point, with 0 or FALSE for a null
 * handle.
 */
#include "platform/ui/DropFiles.h"

#include <algorithm>
#include <cstring>

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
    if (!hDrop) {
        return 0;
    }
    if (iFile == 0xFFFFFFFF) {
        return static_cast<UINT>(hDrop->files.size());
    }
    if (iFile >= hDrop->files.size()) {
        return 0;
    }
    const CString& name = hDrop->files[iFile];
    const auto length = static_cast<UINT>(name.GetLength());
    if (!lpszFile) {
        return length;
    }
    if (cch == 0) {
        return 0;
    }
    // One byte is kept for the terminating zero: a 10-byte name with cch 5 copies 4 bytes.
    const UINT n = std::min(length, cch - 1);
    std::memcpy(lpszFile, name.c_str(), n);
    lpszFile[n] = '\0';
    return n;
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt) {
    if (!hDrop || !lppt) {
        return FALSE;
    }
    *lppt = hDrop->point;
    return TRUE;
}

void DragFinish(HDROP) {}
