// Files dropped on a window that accepts them (DragAcceptFiles): the window receives
// WM_DROPFILES with a handle to the dropped files, which the functions below read. The handle
// is valid while the message is handled; GetKeyState reports the keys held at the drop.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include <vector>

struct HDROP__ {
    std::vector<CString> files; // code page 932 paths
    POINT point;                // client coordinates of the drop
};
using HDROP = HDROP__*;

// iFile 0xFFFFFFFF: the number of files. A null buffer: the length of the name without the
// terminating zero. Otherwise copies at most cch - 1 bytes and returns how many.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// TRUE when the drop was in the client area.
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
// The layer frees the handle once the message is handled; this only ends its use.
void DragFinish(HDROP hDrop);
