// Menus, accelerator tables, dialog templates and cursors as C++ tables, registered by
// resource id (the design's numbers) the way a resource script would declare them. Texts in
// the tables are UTF-8 (source files are UTF-8) and reach the widgets as they are; the strings
// the system reads back are code page 932.
#pragma once

#include "platform/base/WinTypes.h"

#include <span>
#include <vector>

// Menu: a flat list; an MF_POPUP entry opens a submenu that runs to its MFR_END entry.
constexpr UINT MFR_END = 0x80;
struct MenuResource {
    UINT flags; // MF_STRING, MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED or MFR_END
    UINT id;
    const char* text; // "項目(&X)\tCtrl+X"
};

// Accelerators: the key is a virtual key code when FVIRTKEY is set, else an ASCII character.
enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// Dialog templates in dialog units. The class names are those of the resource script:
// "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR", "msctls_updown32",
// "msctls_trackbar32", "msctls_progress32", "SysListView32", "SysTreeView32",
// "SysTabControl32"; any other name makes a plain painted window.
struct DialogItemTemplate {
    int id;
    const char* className;
    const char* text;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD exStyle = 0;
};
struct DialogTemplate {
    UINT id;
    DWORD style;
    const char* caption;
    const char* fontName; // "ＭＳ Ｐゴシック" and the like: the font alias table maps it
    int pointSize;
    short x;
    short y;
    short cx;
    short cy;
    std::span<const DialogItemTemplate> items;
};

// A cursor drawn as SVG on a 32 × 32 grid, with its hot spot.
struct CursorResource {
    UINT id;
    const char* svg;
    int hotX;
    int hotY;
};

// A bitmap drawn as SVG at its size in pixels; image lists cut it into images side by side.
// A bitmap with a name is found by that name (as bitmap buttons load theirs), else by its id.
class CBitmap;

struct BitmapResource {
    UINT id;
    const char* svg;
    int width;
    int height;
    const char* name = nullptr;
};

// Registration keeps pointers: the tables must be static.
void RegisterMenuResource(UINT id, std::span<const MenuResource> entries);
void RegisterAcceleratorResource(UINT id, std::span<const ACCEL> entries);
void RegisterDialogTemplate(const DialogTemplate& dialog);
void RegisterCursorResource(const CursorResource& cursor);
void RegisterBitmapResource(const BitmapResource& bitmap);

// Lookups: empty span or null when the id is not registered.
std::span<const MenuResource> FindMenuResource(UINT id);
std::span<const ACCEL> FindAcceleratorResource(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);
// The dialog templates registered so far, ordered by id.
std::vector<const DialogTemplate*> RegisteredDialogTemplates();
const CursorResource* FindCursorResource(UINT id);
const BitmapResource* FindBitmapResource(UINT id);
// Names compare without regard to ASCII case, as resource names do.
const BitmapResource* FindBitmapResource(const char* name);
// Draws a bitmap resource over white into a new bitmap of its size; FALSE, leaving the bitmap
// empty, when it is missing, broken or larger than a control's picture can be.
BOOL AfxLoadBitmapResource(CBitmap& bitmap, const BitmapResource* resource);
