// A device-dependent bitmap: 24-bit colour, or monochrome.
#pragma once

#include "platform/gdi/CGdiObject.h"

class CDC;
class QImage;

class CBitmap : public CGdiObject {
public:
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
    // The pixels, top-down, 32 bits a pixel (0xFFRRGGBB); for the layer's own users.
    QImage* Image() const;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h) {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(h));
    }
};
