// A GDI+ drawing surface over a device context. It draws in the context's device pixels, inside
// its clip region, antialiased only when the smoothing mode asks for it. Its only world transform
// is a translation.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GraphicsPath.h"

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(HDC dc);
    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }

    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }
    // Moves everything drawn after it by (dx, dy) device pixels.
    Status TranslateTransform(REAL dx, REAL dy);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status GetLastStatus() const { return m_lastStatus; }

private:
    Status Result(Status s) {
        m_lastStatus = s;
        return s;
    }
    Status Fill(const QPainterPath& path, ARGB color);

    HDC m_dc;
    SmoothingMode m_smoothing = SmoothingModeNone;
    REAL m_dx = 0;
    REAL m_dy = 0;
    Status m_lastStatus = Ok;
};

} // namespace Gdiplus
