/*
 * Draws through a callback into a memory bitmap and lets a reader take the result while the bitmap
 * is still selected. RenderPackedDib is RenderPicture with ReadPackedDib as that reader. The block
 * it returns belongs to the caller, who must free it.
 */
#include "document/PackedDibRender.h"

#include "images/DibUtil.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"

// Rounds up to a depth a bitmap can have: 16 and 32 both give 24, and 3 gives 4.
int PackedDibBitCount(int screenBits) {
    if (screenBits >= 9) {
        return 24;
    }
    if (screenBits >= 5) {
        return 8;
    }
    return screenBits >= 2 ? 4 : 1;
}

bool RenderPicture(CDC* screen, int cx, int cy, int windowWidth, int windowHeight,
                   const std::function<void(CDC&)>& draw, const RenderedPictureReader& read) {
    if (cx < 1 || cy < 1) {
        return false;
    }
    const int bits =
        PackedDibBitCount(screen->GetDeviceCaps(BITSPIXEL) * screen->GetDeviceCaps(PLANES));
    // Checked before the bitmap is made: its size grows with the square of the resolution.
    const long long rowBytes = (static_cast<long long>(cx) * bits + 31) / 32 * 4;
    // Rows are padded to four bytes: 10 pixels at 24 bits need 30 bytes and take 32. The
    // arithmetic is in long long because the product can exceed an int.
    if (rowBytes * cy > kMaxPackedDibBytes) {
        return false;
    }
    // The picture is made for the display as a whole, not for the window it was asked from: its
    // text then shows as the screen shows it, smoothed and fitted to the pixel rows.
    CDC display;
    CDC memory;
    CBitmap bitmap;
    if (!display.CreateDC("DISPLAY", nullptr, nullptr, nullptr) ||
        !memory.CreateCompatibleDC(&display) || !bitmap.CreateCompatibleBitmap(screen, cx, cy)) {
        return false;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    // The mode comes first, since extents set under MM_TEXT are ignored.
    memory.SetMapMode(MM_ANISOTROPIC);
    memory.SetViewportExt(cx, cy);
    // Puts logical 0,0 at the bitmap's centre: with a window 400 wide on 200 pixels, -200 falls on
    // pixel 0 and 200 on pixel 200.
    memory.SetViewportOrg(cx / 2, cy / 2);
    memory.SetWindowExt(windowWidth, windowHeight);
    memory.SetWindowOrg(0, 0);
    draw(memory);
    // Going back to MM_TEXT does not reset the origins, so they are cleared for the reader too.
    memory.SetWindowOrg(0, 0);
    memory.SetViewportOrg(0, 0);
    memory.SetMapMode(MM_TEXT);
    const bool taken = read(memory, bitmap, bits);
    // The bitmap must be out of the context before its destructor can delete it.
    memory.SelectObject(old);
    return taken;
}

HGLOBAL ReadPackedDib(CDC& memory, CBitmap& bitmap, int bits) {
    BITMAP size{};
    bitmap.GetBitmap(&size);
    HGLOBAL block = AllocDib(size.bmWidth, size.bmHeight, bits);
    if (!block) {
        return nullptr;
    }
    int got = 0;
    {
        DibLock lock(block);
        got = GetDIBits(memory.GetSafeHdc(), bitmap, 0, static_cast<UINT>(size.bmHeight),
                        DibBits(lock.header()), reinterpret_cast<BITMAPINFO*>(lock.header()),
                        DIB_RGB_COLORS);
    }
    // GetDIBits returns the number of rows copied; a partial picture counts as a failure and its
    // block is freed here.
    if (got != size.bmHeight) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

HGLOBAL RenderPackedDib(CDC* screen, int cx, int cy, int windowWidth, int windowHeight,
                        const std::function<void(CDC&)>& draw) {
    HGLOBAL block = nullptr;
    // The result can be ignored: if RenderPicture stops before the reader runs, block is still
    // null.
    RenderPicture(screen, cx, cy, windowWidth, windowHeight, draw,
                  [&](CDC& memory, CBitmap& bitmap, int bits) {
                      block = ReadPackedDib(memory, bitmap, bits);
                      return block != nullptr;
                  });
    return block;
}
