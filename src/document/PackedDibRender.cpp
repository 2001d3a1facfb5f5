#include "document/PackedDibRender.h"

#include "images/DibUtil.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"

int PackedDibBitCount(int screenBits) {
    if (screenBits >= 9) {
        return 24;
    }
    if (screenBits >= 5) {
        return 8;
    }
    return screenBits >= 2 ? 4 : 1;
}

HGLOBAL RenderPackedDib(CDC* screen, int cx, int cy, int windowWidth, int windowHeight,
                        const std::function<void(CDC&)>& draw) {
    if (cx < 1 || cy < 1) {
        return nullptr;
    }
    const int bits =
        PackedDibBitCount(screen->GetDeviceCaps(BITSPIXEL) * screen->GetDeviceCaps(PLANES));
    // Checked before the bitmap is made: its size grows with the square of the resolution.
    const long long rowBytes = (static_cast<long long>(cx) * bits + 31) / 32 * 4;
    if (rowBytes * cy > kMaxPackedDibBytes) {
        return nullptr;
    }
    // The picture is made for the display as a whole, not for the window it was asked from: its
    // text then shows as the screen shows it, smoothed and fitted to the pixel rows.
    CDC display;
    CDC memory;
    CBitmap bitmap;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr) ||
        !memory.CreateCompatibleDC(&display) || !bitmap.CreateCompatibleBitmap(screen, cx, cy)) {
        return nullptr;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.SetMapMode(MM_ANISOTROPIC);
    memory.SetViewportExt(cx, cy);
    memory.SetViewportOrg(cx / 2, cy / 2);
    memory.SetWindowExt(windowWidth, windowHeight);
    memory.SetWindowOrg(0, 0);
    draw(memory);
    memory.SetWindowOrg(0, 0);
    memory.SetViewportOrg(0, 0);
    memory.SetMapMode(MM_TEXT);

    HGLOBAL block = AllocDib(cx, cy, bits);
    int got = 0;
    if (block) {
        DibLock lock(block);
        got =
            GetDIBits(memory.GetSafeHdc(), bitmap, 0, static_cast<UINT>(cy), DibBits(lock.header()),
                      reinterpret_cast<BITMAPINFO*>(lock.header()), DIB_RGB_COLORS);
    }
    memory.SelectObject(old);
    if (got != cy) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}
