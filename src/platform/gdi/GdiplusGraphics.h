// A GDI+ drawing surface over a device context. It draws in the context's device pixels, inside
// its clip region, antialiased only when the smoothing mode asks for it. Its only world transform
// is a translation.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GraphicsPath.h"
#include "platform/gdi/StrokeCache.h"

#include <vector>

class QPainter;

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
    // As DrawPath for each path in turn, each moved by its offset as well, with the paths'
    // outlines made first, together, shared out by share.
    Status DrawPaths(const Pen* pen, const std::vector<const GraphicsPath*>& paths,
                     const std::vector<PointF>& offsets, const ShareOut& share);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status GetLastStatus() const { return m_lastStatus; }

private:
    Status Result(Status s) {
        m_lastStatus = s;
        return s;
    }
    // Whether the stroker's outline of the path, moved by (dx, dy), may touch a pixel that can
    // be seen: on a device that keeps only pixels, those outside the clip and the device are
    // not worth the outlining.
    bool MayShow(const GraphicsPath& path, const QPainterPathStroker& stroker, REAL dx,
                 REAL dy) const;
    Status Fill(const QPainterPath& path, ARGB color) { return Fill(path, color, m_dx, m_dy); }
    Status Fill(const QPainterPath& path, ARGB color, REAL dx, REAL dy);
    void FillOn(QPainter& p, const QPainterPath& path, ARGB color, REAL dx, REAL dy) const;
    // Fills the paths, each moved by its place, in strips of the device painted at once; false
    // with nothing drawn where the device cannot be painted so.
    bool FillInTiles(const std::vector<QPainterPath>& paths, ARGB color,
                     const std::vector<PointF>& places, const ShareOut& share);

    HDC m_dc;
    SmoothingMode m_smoothing = SmoothingModeNone;
    REAL m_dx = 0;
    REAL m_dy = 0;
    Status m_lastStatus = Ok;
};

} // namespace Gdiplus
