// Font family enumeration in the shape the system's font lists expect: one callback per family
// with an ENUMLOGFONT (a LOGFONT followed by the full and style names) and a NEWTEXTMETRIC (a
// TEXTMETRIC followed by the outline-font fields), metrics in font design units.
#pragma once

#include "platform/gdi/GdiTypes.h"

constexpr int LF_FULLFACESIZE = 64;

struct ENUMLOGFONT {
    LOGFONT elfLogFont;
    char elfFullName[LF_FULLFACESIZE];
    char elfStyle[LF_FACESIZE];
};
using ENUMLOGFONTA = ENUMLOGFONT;

struct NEWTEXTMETRIC : TEXTMETRIC {
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};
using NEWTEXTMETRICA = NEWTEXTMETRIC;

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
constexpr DWORD NTM_ITALIC = 0x00000001;
constexpr DWORD NTM_BOLD = 0x00000020;
constexpr DWORD NTM_REGULAR = 0x00000040;

// The records behind the two pointers are an ENUMLOGFONT and a NEWTEXTMETRIC.
using FONTENUMPROC = int (*)(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD fontType,
                             LPARAM data);
using FONTENUMPROCA = FONTENUMPROC;

// Calls proc for every installed family (family null or empty), Japanese faces followed by their
// "@" vertical twins, or for the one family named, until proc returns 0. Every face is an
// outline face: fonts with cubic outlines are offered too, their outlines arriving as quadratic
// splines. The device does not change the list. Returns proc's last result, 1 when it was never
// called.
int EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data);
inline int EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data) {
    return EnumFontFamilies(dc, family, proc, data);
}

// Counts the changes of the installed fonts: while it stays the same, the enumeration calls proc
// with the same records. It looks for a change as the enumeration does.
int InstalledFontsGeneration();
