// The help system's text pop-up: a short explanation shown in a small window of its own, as
// dialogs give it for a control on F1; any click or key closes it.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

struct HINSTANCE__;

enum : UINT { HH_DISPLAY_TEXT_POPUP = 0x000E };

// pt is where the top centre of the pop-up goes, in screen coordinates; the text comes from
// pszText (code page 932), or the string resource idString when pszText is null. Colours and
// font are the desktop's tool-tip ones.
struct HH_POPUP {
    int cbStruct = sizeof(HH_POPUP);
    HINSTANCE__* hinst = nullptr;
    UINT idString = 0;
    LPCSTR pszText = nullptr;
    POINT pt{0, 0};
    COLORREF clrForeground = static_cast<COLORREF>(-1);
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    RECT rcMargins{-1, -1, -1, -1};
    LPCSTR pszFont = nullptr;
};

// Only HH_DISPLAY_TEXT_POPUP with an HH_POPUP in dwData is offered (the file is not used);
// TRUE when the pop-up is shown.
BOOL HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);
