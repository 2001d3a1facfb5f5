// A brush: solid, one of the six hatches, or a bitmap pattern.
#pragma once

#include "platform/gdi/CGdiObject.h"

class CBitmap;

// Each Create method passes a new handle to Attach and returns its result. The constructors drop
// that result, so code that must notice a failure starts from an empty brush and calls the method
// itself.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }

    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) {
        return Attach(::CreateHatchBrush(hatch, color));
    }
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush) {
        return Attach(::CreateBrushIndirect(logBrush));
    }
    int GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    // The cast is not checked: h must be a brush handle.
    static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }
};
