// A pen: cosmetic (one device pixel, Windows dash patterns) or geometric (a logical width with
// caps, joins and a miter limit).
#pragma once

#include "platform/gdi/CGdiObject.h"

// Creates pens through GDI and hands each new handle to Attach, which records this object as owner
// and turns a null handle into FALSE. The creating constructors go through the same CreatePen
// overloads, and the inherited destructor releases the pen.
class CPen : public CGdiObject {
public:
    CPen() = default;
    // The result is dropped, so after a failed creation m_hObject stays null; check GetSafeHandle.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
         const DWORD* styleLengths = nullptr) {
        CreatePen(style, width, brush, styleCount, styleLengths);
    }

    BOOL CreatePen(int style, int width, COLORREF color) {
        return Attach(::CreatePen(style, width, color));
    }
    // The dash array matters for PS_USERSTYLE; other styles take the defaults, 0 and null.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                   const DWORD* styleLengths = nullptr) {
        return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                     static_cast<DWORD>(styleCount), styleLengths));
    }
    BOOL CreatePenIndirect(const LOGPEN* logPen) { return Attach(::CreatePenIndirect(logPen)); }
    int GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
};
