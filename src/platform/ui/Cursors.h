// Cursors: the standard shapes by their IDC_ names and the system's own cursors, drawn as SVG
// and registered by resource id (see ResourceTables.h).
#pragma once

#include "platform/ui/UiDefs.h"

class CDC;
class QCursor;

inline LPCSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCSTR p) {
    return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0;
}

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// A standard cursor (hInstance null) or a registered one by id; null when unknown.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR AfxLoadCursor(UINT nIDResource);
QCursor AfxCursorToQt(HCURSOR hCursor);

// Icons are cursor resources drawn at their own size; an icon's hot spot is where it is
// centred (the middle for an icon, the tip for a cursor).
struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
};
// FALSE for a null handle.
BOOL GetIconInfo(HICON hIcon, ICONINFO* info);
// Draws the icon with its top-left corner at (x, y) of the context's logical space.
BOOL AfxDrawIcon(CDC* dc, int x, int y, HICON hIcon);
