// A GDI+ pen: width, colour, line join and miter limit. The miter limit is GDI+'s: the longest
// miter allowed, from the inner to the outer corner, in pen widths.
#pragma once

#include "platform/gdi/GdiplusTypes.h"

class QPainterPathStroker;

namespace Gdiplus {

class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f, Unit unit = UnitWorld);

    Status SetWidth(REAL width);
    REAL GetWidth() const { return m_width; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const { return m_join; }
    Status SetMiterLimit(REAL limit);
    REAL GetMiterLimit() const { return m_miterLimit; }
    Status GetLastStatus() const { return m_lastStatus; }

    // The stroker that outlines a path as this pen draws it (flat caps, as GDI+ pens start).
    void ConfigureStroker(QPainterPathStroker& stroker) const;

private:
    Status Result(Status s) const {
        m_lastStatus = s;
        return s;
    }

    Color m_color;
    REAL m_width;
    LineJoin m_join = LineJoinMiter;
    REAL m_miterLimit = 10.0f;
    mutable Status m_lastStatus = Ok;
};

class Brush {
public:
    virtual ~Brush() = default;
    Status GetLastStatus() const { return m_lastStatus; }
    // The colour the brush paints with.
    virtual ARGB PaintColor() const = 0;

protected:
    mutable Status m_lastStatus = Ok;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : m_color(color) {}
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    ARGB PaintColor() const override { return m_color.GetValue(); }

private:
    Color m_color;
};

} // namespace Gdiplus
