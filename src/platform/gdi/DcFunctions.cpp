// The context calls made on a bare HDC.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiFunctions.h"

#include <cmath>
#include <cstring>
#include <utility>

// A null dc takes its caps from DisplayCaps(). The constructor selects the stock bitmap into a
// memory context, and Painter() refuses to draw on that, so the caller has to select a bitmap of
// its own before drawing.
HDC CreateCompatibleDC(HDC dc) {
    const DeviceCaps caps = dc ? dc->caps : DisplayCaps();
    auto* memory = new DeviceContext(DeviceContext::Target::Memory, caps);
    // Set only when the source is itself a non-printing Info context on a raster display. A copy
    // made from another memory context, or from null, gets false, and IsScreenRaster() then
    // answers false for it.
    memory->forDisplay = dc && dc->target == DeviceContext::Target::Info && !dc->printing &&
                         dc->caps.technology == DT_RASDISPLAY;
    return memory;
}

// The device name counts only when driver is null, and the comparison is case-sensitive. The
// result is an Info context, which has no raster: it answers queries, but PaintWithRop() draws
// nothing on it.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
    const bool display = (driver && std::strcmp(driver, "DISPLAY") == 0) ||
                         (!driver && device && std::strcmp(device, "DISPLAY") == 0);
    if (!display) {
        return nullptr;
    }
    return new DeviceContext(DeviceContext::Target::Info, DisplayCaps());
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
    return CreateDC(driver, device, output, initData);
}

BOOL DeleteDC(HDC dc) {
    if (!dc) {
        return FALSE;
    }
    // Both CDC objects that may point here lose their handles before the delete, or they would
    // keep a dangling pointer.
    if (dc->owner) {
        dc->owner->m_hDC = nullptr;
        dc->owner->m_hAttribDC = nullptr;
    }
    if (dc->wrapper) {
        dc->wrapper->m_hDC = nullptr;
        dc->wrapper->m_hAttribDC = nullptr;
    }
    // The destructor ends the painter and releases a selected non-stock bitmap, which stays alive
    // and can be selected elsewhere.
    delete dc;
    return TRUE;
}

// Stores the new object in the state and hands back the previous one, so the caller can restore it
// later. The drawing code reads pen and brush from the state at each call.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
    if (!dc || !h) {
        return nullptr;
    }
    GdiObjectData* data = GdiObjectFromHandle(h);
    DcState& s = dc->state;
    switch (data->type) {
    case OBJ_PEN:
        return std::exchange(s.pen, static_cast<HPEN>(h));
    case OBJ_BRUSH:
        return std::exchange(s.brush, static_cast<HBRUSH>(h));
    case OBJ_FONT:
        return std::exchange(s.font, static_cast<HFONT>(h));
    case OBJ_PAL:
        return std::exchange(s.palette, static_cast<HPALETTE>(h));
    case OBJ_REGION: {
        // A region yields SelectClipRgn's result code cast to a handle, not a previous object to
        // select back.
        const int result =
            CDC::FromHandle(dc)->SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(h)));
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(result));
    }
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<HBITMAP>(h);
        if (!dc->IsMemory()) {
            return nullptr;
        }
        // Must precede the selectedInto test, which would refuse a bitmap already held by this
        // same context.
        if (bitmap == dc->bitmap) {
            return bitmap;
        }
        // A non-stock bitmap belongs to one context at a time; the stock one is shared and never
        // tracked.
        if (!bitmap->stock && bitmap->selectedInto) {
            return nullptr;
        }
        // Gathered glyphs must reach the old bitmap before the swap, and Painter() would otherwise
        // keep returning the painter still active on the old image.
        dc->EndPainter();
        HBITMAP old = dc->bitmap;
        if (old && !old->stock) {
            old->selectedInto = nullptr;
        }
        dc->bitmap = bitmap;
        if (!bitmap->stock) {
            bitmap->selectedInto = dc;
        }
        return old;
    }
    default:
        return nullptr;
    }
}

int GetDeviceCaps(HDC dc, int index) {
    if (!dc) {
        return 0;
    }
    const DeviceCaps& c = dc->caps;
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return c.technology;
    case HORZSIZE:
        // Pixels over dots per inch, in millimetres: 1920 pixels at 96 dpi give 1920 * 25.4 / 96 =
        // 508.
        return static_cast<int>(std::lround(c.width * 25.4 / c.dpiX));
    case VERTSIZE:
        return static_cast<int>(std::lround(c.height * 25.4 / c.dpiY));
    case HORZRES:
        return c.width;
    case VERTRES:
        return c.height;
    case BITSPIXEL:
        return c.bitsPixel;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case ASPECTX:
    case ASPECTY:
        return 36;
    // The diagonal of the 36 by 36 aspect above: 36 * sqrt(2) is about 50.9, rounded to 51.
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
        return c.dpiX;
    case LOGPIXELSY:
        return c.dpiY;
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case COLORRES:
        return 24;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case PHYSICALWIDTH:
        // DisplayCaps() fills the physical size too, so the target decides: anything but a paged
        // context reports 0.
        return dc->target == DeviceContext::Target::Paged ? c.physicalWidth : 0;
    case PHYSICALHEIGHT:
        return dc->target == DeviceContext::Target::Paged ? c.physicalHeight : 0;
    case PHYSICALOFFSETX:
        return dc->target == DeviceContext::Target::Paged ? c.offsetX : 0;
    case PHYSICALOFFSETY:
        return dc->target == DeviceContext::Target::Paged ? c.offsetY : 0;
    default:
        return 0;
    }
}

int SaveDC(HDC dc) {
    return dc ? CDC::FromHandle(dc)->SaveDC() : 0;
}

BOOL RestoreDC(HDC dc, int saved) {
    return dc ? CDC::FromHandle(dc)->RestoreDC(saved) : FALSE;
}

int SetStretchBltMode(HDC dc, int mode) {
    return dc ? CDC::FromHandle(dc)->SetStretchBltMode(mode) : 0;
}

// Converts the points in place; TRUE means only that both pointers were given.
BOOL LPtoDP(HDC dc, POINT* points, int count) {
    if (!dc || !points) {
        return FALSE;
    }
    CDC::FromHandle(dc)->LPtoDP(points, count);
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
    if (!dc || !points) {
        return FALSE;
    }
    CDC::FromHandle(dc)->DPtoLP(points, count);
    return TRUE;
}

int SelectClipRgn(HDC dc, HRGN rgn) {
    return dc ? CDC::FromHandle(dc)->SelectClipRgn(CRgn::FromHandle(rgn)) : ERROR;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    // Only the destination is tested here. A null src is passed on, since operations such as
    // PATCOPY need no source.
    return dst ? CDC::FromHandle(dst)->BitBlt(x, y, width, height, CDC::FromHandle(src), srcX, srcY,
                                              rop)
               : FALSE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    return dst ? CDC::FromHandle(dst)->StretchBlt(x, y, width, height, CDC::FromHandle(src), srcX,
                                                  srcY, srcWidth, srcHeight, rop)
               : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    return dc ? CDC::FromHandle(dc)->PatBlt(x, y, width, height, rop) : FALSE;
}
