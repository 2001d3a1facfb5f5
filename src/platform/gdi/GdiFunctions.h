// The handle-based GDI calls: object creation and deletion, regions, and the context calls the
// system's code makes on a bare HDC. The class-library wrappers (CDC, CPen, CRgn ...) use these.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// Objects.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);
// Geometric pens take their caps, join and dash style from the style bits; only solid brushes
// colour them. A user style takes styleCount dash and gap lengths.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleLengths);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
HFONT CreateFontIndirect(const LOGFONT* logFont);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
// Bitmaps hold at most 2^28 pixels; a larger or failing request returns null. A width or
// height of 0 gives the 1 x 1 monochrome bitmap, as the original does.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A palette of the record's entries; null without entries or for a version other than 0x300.
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// Copies up to count entries from start; returns how many were copied, or with out null the
// palette's entry count.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ h);
DWORD GetObjectType(HGDIOBJ h);
// Fills a LOGPEN, LOGBRUSH, LOGFONT or BITMAP; returns the bytes written (the size needed when
// out is null), 0 on failure.
int GetObject(HGDIOBJ h, int size, void* out);

// Regions. Rectangles exclude their right and bottom edges.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* r);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
// The part of those two regions inside within, made at the cost of that part only, for clips
// of shapes far larger than the device they are used on; the outline is the whole shape's.
HRGN CreateEllipticRgnWithin(int left, int top, int right, int bottom, const RECT& within);
HRGN CreateRoundRectRgnWithin(int left, int top, int right, int bottom, int ellipseWidth,
                              int ellipseHeight, const RECT& within);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dst may be one of the sources. Returns the complexity of the result, ERROR on failure.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* r);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* box);

// Contexts.
HDC CreateCompatibleDC(HDC dc);
// "DISPLAY" gives an information context of the screen; other devices are not known here.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ h);
int GetDeviceCaps(HDC dc, int index);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
int SetStretchBltMode(HDC dc, int mode);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);
int SelectClipRgn(HDC dc, HRGN rgn);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Device-independent bitmaps: bottom-up rows padded to 4 bytes, colour tables of RGBQUAD.
// Returns the scan lines drawn, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage);
// With bits null and biBitCount 0 fills the header only. Writes 1, 4, 8, 24 or 32 bits a
// pixel with a colour table for the first three; returns the lines copied.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage);
