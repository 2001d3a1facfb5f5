// The clipboard as the system uses it: open, set or get blocks by format, close. Formats
// registered by name travel as a private MIME type holding the block's bytes, but for "PNG",
// which is the desktop's PNG file; CF_DIB travels as an image, so pictures pass to and from
// other programs. Setting a format keeps the others
// already on the clipboard unless EmptyClipboard cleared them.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/UiDefs.h"

class CWnd;

using HANDLE = HGLOBAL;

enum : UINT {
    CF_TEXT = 1,
    CF_BITMAP = 2,
    CF_DIB = 8,
};

// The same name gives the same id (0xC000 up) for the life of the program; null or empty
// names give 0.
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
// One owner at a time; FALSE while another window has it open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the block over (the caller must not free it) and frees it when its data
// is replaced; null on failure, when the clipboard is not open, and for a DIB it cannot read.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A block the clipboard keeps (the caller must neither free nor change it) until it is opened
// again: for a format this program set, the block handed to SetClipboardData itself. Null when
// the format is not there, the clipboard is not open or the data is unusable.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
