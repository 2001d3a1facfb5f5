// Lines, shapes, rectangle fills and pixels. Logical coordinates become device pixels with the
// context's mapping; rectangles keep the original's rule of leaving out their right and bottom
// edges, and lines leave out their end point.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws lines, shapes, fills and single pixels on a context. The line and shape calls look at the
// path bracket: while it is open they add device-space figures to the path and paint nothing,
// otherwise they give Paint a function that uses the context's pen and brush. FillRect and the
// other rectangle and region fills do not look at the path, and apart from PaintRgn they name
// their own raster operation. The current position is held in logical units and is changed here by
// MoveTo, LineTo, PolylineTo and PolyBezierTo.
QPointF DevF(const DeviceContext* dc, double x, double y) {
    return dc->state.mapping.LPtoDPF(x, y);
}

// Lines painted at once use these whole pixels, while lines recorded in a path keep the fractions
// that DevF gives.
QPoint Dev(const DeviceContext* dc, int x, int y) {
    const POINT p = dc->state.mapping.LPtoDP(POINT{x, y});
    return QPoint(p.x, p.y);
}

std::vector<QPoint> DevPoints(const DeviceContext* dc, const POINT* points, int count) {
    std::vector<QPoint> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out[static_cast<size_t>(i)] = Dev(dc, points[i].x, points[i].y);
    }
    return out;
}

// The device box of a logical rectangle, ordered, right and bottom exclusive.
QRect DevBox(const DeviceContext* dc, int l, int t, int r, int b) {
    const QPoint a = Dev(dc, l, t);
    const QPoint c = Dev(dc, r, b);
    // QRect built from two corners includes both, so 1 is taken off: 10 to 20 mapped one to one
    // gives left 10, right 19 and width 10. Ordering the corners first allows for flipped axes,
    // and equal edges give width 0, which callers can test as empty.
    return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
                 QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}

bool PathOpen(const DeviceContext* dc) {
    return dc->state.path.state == DcPath::State::Open;
}

// A logical shape made device, for transforms that turn or shear.
QPainterPath MapPath(const DeviceContext* dc, const QPainterPath& logical) {
    return dc->state.mapping.ToDevice().map(logical);
}

// Start and sweep (degrees, counter-clockwise on the screen) of an arc of the box from the ray
// through a to the ray through b.
std::pair<double, double> ArcAngles(const QRectF& box, QPointF a, QPointF b) {
    const QPointF c = box.center();
    // The tiny lower limit keeps a flat box from dividing by zero.
    const double rx = std::max(box.width() / 2, 1e-9);
    const double ry = std::max(box.height() / 2, 1e-9);
    const auto angle = [&](QPointF p) {
        // Offsets are divided by the radii, so the angle is that of the circle the ellipse is
        // stretched from, and y is negated because device rows count downwards. In a 200 by 100
        // box centred at (100, 50), the ray through (200, 0) gives 45 degrees, not the 26.6 seen
        // on the screen.
        return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
    };
    const double start = angle(a);
    double sweep = angle(b) - start;
    // The sweep must be positive to run counter-clockwise: from 90 to 0 degrees gives -90, which
    // becomes 270. Two equal rays give 360, the whole ellipse.
    while (sweep <= 0) {
        sweep += 360.0;
    }
    return {start, sweep};
}

} // namespace

CPoint CDC::GetCurrentPosition() const {
    // This reads the attribute context while LineTo starts from the output context, so changes of
    // the position go through ForBoth to keep the two equal.
    return m_hAttribDC ? CPoint(m_hAttribDC->state.currentPos) : CPoint();
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old;
    ForBoth([&](HDC dc) {
        old = dc->state.currentPos;
        dc->state.currentPos = POINT{x, y};
    });
    if (m_hDC && PathOpen(m_hDC)) {
        m_hDC->state.path.MoveTo(DevF(m_hDC, x, y));
    }
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_hDC) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    // The start is read before ForBoth overwrites it, or the line would have no length.
    const POINT from = dc->state.currentPos;
    ForBoth([&](HDC h) { h->state.currentPos = POINT{x, y}; });
    if (PathOpen(dc)) {
        dc->state.path.LineTo(DevF(dc, from.x, from.y), DevF(dc, x, y));
        return TRUE;
    }
    const QPoint a = Dev(dc, from.x, from.y);
    const QPoint b = Dev(dc, x, y);
    dc->Paint(
        [&](QPainter& p) {
            const QPen pen = dc->CurrentPen();
            p.setPen(pen);
            // The ends are compared as pixels, so two different logical points can meet on one; a
            // thin pen then draws nothing.
            if (a != b) {
                p.drawLine(a, b);
            } else if (pen.width() > 1 && pen.capStyle() != Qt::FlatCap) {
                // A wide pen's caps make a dot of a line without length.
                p.drawPoint(a);
            }
        },
        dc->PenReach(QRectF(a, b).normalized()));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    if (PathOpen(dc)) {
        dc->state.path.MoveTo(DevF(dc, points[0].x, points[0].y));
        for (int i = 1; i < count; ++i) {
            dc->state.path.LineTo(DevF(dc, points[i - 1].x, points[i - 1].y),
                                  DevF(dc, points[i].x, points[i].y));
        }
        return TRUE;
    }
    const std::vector<QPoint> pts = DevPoints(dc, points, count);
    const QByteArray geometry(reinterpret_cast<const char*>(pts.data()),
                              static_cast<qsizetype>(pts.size() * sizeof(QPoint)));
    dc->Paint(
        [&](QPainter& p) {
            p.setPen(dc->CurrentPen());
            p.drawPolyline(pts.data(), count);
        },
        dc->PenReach(QPolygon(QList<QPoint>(pts.begin(), pts.end())).boundingRect()), &geometry);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count) {
    if (!m_hDC || !points || count < 1) {
        return FALSE;
    }
    std::vector<POINT> all;
    // The current position becomes the first point, so one point from the caller is enough for a
    // line.
    all.push_back(m_hDC->state.currentPos);
    all.insert(all.end(), points, points + count);
    const BOOL ok = Polyline(all.data(), static_cast<int>(all.size()));
    ForBoth([&](HDC h) { h->state.currentPos = points[count - 1]; });
    return ok;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    return PolyPolygon(points, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
    if (!m_hDC || !points || !counts || polygons < 1) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    QPainterPath path;
    path.setFillRule(dc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Points of all polygons follow one another, and at is the first index of the current one:
    // counts of 3 and 4 make the second read points 3 to 6.
    int at = 0;
    for (int k = 0; k < polygons; ++k) {
        if (counts[k] < 2) {
            return FALSE;
        }
        QPolygonF poly;
        for (int i = 0; i < counts[k]; ++i) {
            const QPoint d = Dev(dc, points[at + i].x, points[at + i].y);
            poly << QPointF(d);
        }
        path.addPolygon(poly);
        path.closeSubpath();
        at += counts[k];
    }
    if (PathOpen(dc)) {
        dc->state.path.AddFigure(path);
        return TRUE;
    }
    dc->Paint(
        [&](QPainter& p) {
            if (dc->HasBrush()) {
                dc->Fill(p, path, dc->state.brush);
            }
            if (dc->HasPen()) {
                p.strokePath(path, dc->CurrentPen());
            }
        },
        dc->PenReach(path.controlPointRect()));
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count) {
    // One start point and three more per curve are needed, so 4, 7 or 10 points pass. A single
    // point passes too, but the loops then add no curve.
    if (!m_hDC || !points || count < 1 || (count - 1) % 3 != 0) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    if (PathOpen(dc)) {
        dc->state.path.MoveTo(DevF(dc, points[0].x, points[0].y));
        for (int i = 1; i + 2 < count; i += 3) {
            dc->state.path.BezierTo(DevF(dc, points[i - 1].x, points[i - 1].y),
                                    DevF(dc, points[i].x, points[i].y),
                                    DevF(dc, points[i + 1].x, points[i + 1].y),
                                    DevF(dc, points[i + 2].x, points[i + 2].y));
        }
        return TRUE;
    }
    QPainterPath path(QPointF(Dev(dc, points[0].x, points[0].y)));
    for (int i = 1; i + 2 < count; i += 3) {
        path.cubicTo(QPointF(Dev(dc, points[i].x, points[i].y)),
                     QPointF(Dev(dc, points[i + 1].x, points[i + 1].y)),
                     QPointF(Dev(dc, points[i + 2].x, points[i + 2].y)));
    }
    dc->Paint([&](QPainter& p) { p.strokePath(path, dc->CurrentPen()); },
              dc->PenReach(path.controlPointRect()));
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
    if (!m_hDC || !points || count < 3 || count % 3 != 0) {
        return FALSE;
    }
    std::vector<POINT> all;
    all.push_back(m_hDC->state.currentPos);
    all.insert(all.end(), points, points + count);
    const BOOL ok = PolyBezier(all.data(), static_cast<int>(all.size()));
    ForBoth([&](HDC h) { h->state.currentPos = points[count - 1]; });
    return ok;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    if (!m_hDC) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    // A turned rectangle cannot be a pixel box, and a path records figures, so both cases use the
    // mapped outline, with its right and bottom edges not pulled in.
    if (!dc->state.mapping.IsAxisAligned() || PathOpen(dc)) {
        QPainterPath logical;
        logical.addPolygon(QPolygonF(QRectF(QPointF(l, t), QPointF(r, b))));
        logical.closeSubpath();
        const QPainterPath path = MapPath(dc, logical);
        if (PathOpen(dc)) {
            dc->state.path.AddFigure(path);
            return TRUE;
        }
        dc->Paint(
            [&](QPainter& p) {
                if (dc->HasBrush()) {
                    dc->Fill(p, path, dc->state.brush);
                }
                p.strokePath(path, dc->CurrentPen());
            },
            dc->PenReach(path.controlPointRect()));
        return TRUE;
    }
    const QRect box = DevBox(dc, l, t, r, b);
    if (box.width() < 1 || box.height() < 1) {
        return TRUE;
    }
    dc->Paint(
        [&](QPainter& p) {
            const bool pen = dc->HasPen();
            const int w = dc->PenDeviceWidth();
            if (dc->HasBrush()) {
                if (!pen) {
                    // Without a pen the original fills one pixel less to the right and bottom.
                    dc->Fill(p, box.adjusted(0, 0, -1, -1), dc->state.brush);
                } else if (w <= 1) {
                    // The one-pixel frame runs on the box's outer pixels, so the fill stays inside
                    // it and no pixel is drawn by both, which matters when the raster operation
                    // combines with what is there. A box of pixels 0 to 9 is filled from 1 to 8.
                    dc->Fill(p, box.adjusted(1, 1, -1, -1), dc->state.brush);
                } else {
                    dc->Fill(p, box, dc->state.brush);
                }
            }
            if (pen) {
                // The corners are the last pixels inside the box, so the frame leaves out the
                // logical right and bottom edges.
                const QPolygon frame(
                    {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()});
                p.setPen(dc->CurrentPen());
                p.setBrush(Qt::NoBrush);
                p.drawPolygon(frame);
            }
        },
        dc->PenReach(box));
    return TRUE;
}

namespace {

// Draws or records a closed or open shape given as a logical path (for turned transforms) and
// as a device path (for axis-aligned ones).
void Shape(DeviceContext* dc, const QPainterPath& device, bool closed) {
    if (dc->state.path.state == DcPath::State::Open) {
        dc->state.path.AddFigure(device);
        // An arc must stay open: the closing flag on the last point is cleared in case adding the
        // figure set it.
        if (!closed && !dc->state.path.types.empty()) {
            dc->state.path.types.back() &= ~PT_CLOSEFIGURE;
        }
        return;
    }
    dc->Paint(
        [&](QPainter& p) {
            if (closed && dc->HasBrush()) {
                dc->Fill(p, device, dc->state.brush);
            }
            if (dc->HasPen()) {
                p.strokePath(device, dc->CurrentPen());
            }
        },
        dc->PenReach(device.controlPointRect()));
}

// The box an elliptic shape is inscribed in, as the original draws it: the outline runs on the
// box's pixels, right and bottom edges left out.
QRectF ShapeBox(const QRect& box) {
    // The outline joins first and last pixel, so a box 10 pixels wide gives a width of 9; an empty
    // box is held at 0 instead of going negative.
    return QRectF(box.left(), box.top(), std::max(box.width() - 1, 0),
                  std::max(box.height() - 1, 0));
}

} // namespace

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    if (!m_hDC) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    QPainterPath path;
    if (dc->state.mapping.IsAxisAligned()) {
        path.addEllipse(ShapeBox(DevBox(dc, l, t, r, b)));
    } else {
        QPainterPath logical;
        // A turned ellipse no longer fits an upright box, so it is built in logical units and its
        // outline is mapped.
        logical.addEllipse(QRectF(QPointF(l, t), QPointF(r, b)));
        path = MapPath(dc, logical);
    }
    Shape(dc, path, true);
    return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) {
    if (!m_hDC) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    QPainterPath path;
    if (dc->state.mapping.IsAxisAligned()) {
        const QRectF box = ShapeBox(DevBox(dc, l, t, r, b));
        const SIZE e = dc->state.mapping.LPtoDPSize(SIZE{ellipseWidth, ellipseHeight});
        // The ellipse size is a full diameter, so it is halved and limited to half the box: a
        // corner ellipse 30 wide in a box 20 wide gives radius 10, not 15. A flipped axis can make
        // the size negative, hence std::abs.
        path.addRoundedRect(box, std::min<double>(std::abs(e.cx) / 2.0, box.width() / 2),
                            std::min<double>(std::abs(e.cy) / 2.0, box.height() / 2));
    } else {
        QPainterPath logical;
        logical.addRoundedRect(QRectF(QPointF(l, t), QPointF(r, b)), ellipseWidth / 2.0,
                               ellipseHeight / 2.0);
        path = MapPath(dc, logical);
    }
    Shape(dc, path, true);
    return TRUE;
}

namespace {

enum class ArcKind { Arc, Pie, Chord };

void DrawArc(DeviceContext* dc, int l, int t, int r, int b, int x3, int y3, int x4, int y4,
             ArcKind kind) {
    // Angles are taken in device space, where the arc runs counter-clockwise.
    const QRectF box = ShapeBox(DevBox(dc, l, t, r, b));
    const auto [start, sweep] = ArcAngles(box, DevF(dc, x3, y3), DevF(dc, x4, y4));
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        // Starting at the centre makes arcTo add the first straight side, and closing the figure
        // adds the second.
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        // Moving to the start of the arc first keeps arcTo from adding a line to it.
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (kind == ArcKind::Chord) {
            path.closeSubpath();
        }
    }
    Shape(dc, path, kind != ArcKind::Arc);
}

} // namespace

BOOL CDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    if (!m_hDC) {
        return FALSE;
    }
    DrawArc(m_hDC, l, t, r, b, x3, y3, x4, y4, ArcKind::Arc);
    return TRUE;
}

BOOL CDC::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    if (!m_hDC) {
        return FALSE;
    }
    DrawArc(m_hDC, l, t, r, b, x3, y3, x4, y4, ArcKind::Pie);
    return TRUE;
}

BOOL CDC::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
    if (!m_hDC) {
        return FALSE;
    }
    DrawArc(m_hDC, l, t, r, b, x3, y3, x4, y4, ArcKind::Chord);
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
    if (!m_hDC || !r || !brush) {
        return;
    }
    DeviceContext* dc = m_hDC;
    const QRect box = DevBox(dc, r->left, r->top, r->right, r->bottom);
    const auto b = static_cast<HBRUSH>(brush->m_hObject);
    // The fixed R2_COPYPEN makes the brush replace the pixels whatever drawing mode the context
    // has set.
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { dc->Fill(p, box, b); });
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    if (!m_hDC || !r || !brush) {
        return;
    }
    DeviceContext* dc = m_hDC;
    const QRect box = DevBox(dc, r->left, r->top, r->right, r->bottom);
    if (box.isEmpty()) {
        return;
    }
    QRegion frame(box);
    // The frame is the box less the box shrunk by one pixel: 10 by 6 loses 8 by 4 and keeps 28
    // pixels. A box two pixels wide or high has no inside and is filled whole.
    frame -= QRegion(box.adjusted(1, 1, -1, -1));
    const auto b = static_cast<HBRUSH>(brush->m_hObject);
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { dc->Fill(p, frame, b); });
}

void CDC::InvertRect(LPCRECT r) {
    if (!m_hDC || !r) {
        return;
    }
    DeviceContext* dc = m_hDC;
    const QRect box = DevBox(dc, r->left, r->top, r->right, r->bottom);
    // R2_NOT inverts what is there, so white only marks which pixels are touched; a second call
    // restores them.
    dc->PaintWithRop(
        R2_NOT, [&](QPainter& p) { p.fillRect(box, Qt::white); }, box);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
    if (!m_hDC || !r) {
        return;
    }
    // Like the class library, this leaves the colour as the background colour.
    SetBkColor(color);
    DeviceContext* dc = m_hDC;
    const QRect box = DevBox(dc, r->left, r->top, r->right, r->bottom);
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { p.fillRect(box, ToQColor(color)); });
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::DrawFocusRect(LPCRECT r) {
    if (!m_hDC || !r) {
        return;
    }
    DeviceContext* dc = m_hDC;
    const QRect box = DevBox(dc, r->left, r->top, r->right, r->bottom);
    if (box.isEmpty()) {
        return;
    }
    // A frame of every other pixel, inverted; drawing it again takes it away.
    QRegion frame(box);
    frame -= QRegion(box.adjusted(1, 1, -1, -1));
    dc->PaintWithRop(
        R2_XORPEN,
        [&](QPainter& p) {
            // The pattern is anchored to the device origin, not to the rectangle, so a second
            // drawing hits the same pixels.
            p.setBrushOrigin(0, 0);
            for (const QRect& part : frame) {
                p.fillRect(part, QBrush(Qt::white, Qt::Dense4Pattern));
            }
        },
        box);
}

BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush) {
    if (!m_hDC || !rgn || !rgn->m_hObject || !brush) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    // Region coordinates are used as device pixels; the mapping is not applied.
    const QRegion region = static_cast<HRGN>(rgn->m_hObject)->Region();
    const auto b = static_cast<HBRUSH>(brush->m_hObject);
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { dc->Fill(p, region, b); });
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* rgn) {
    if (!m_hDC || !rgn || !rgn->m_hObject) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    const QRegion region = static_cast<HRGN>(rgn->m_hObject)->Region();
    // Unlike FillRgn, this uses the selected brush and goes through Paint rather than naming a
    // fixed R2_COPYPEN.
    dc->Paint([&](QPainter& p) { dc->Fill(p, region, dc->state.brush); });
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int width, int height) {
    if (!m_hDC || !rgn || !rgn->m_hObject || !brush || width < 1 || height < 1) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    const QRegion region = static_cast<HRGN>(rgn->m_hObject)->Region();
    // The frame is what the region loses when it is shrunk by the frame's width and height.
    QRegion inner = region;
    // Each loop takes three shifts, such as -width, 0 and width, and a pixel stays inside only if
    // it is in all shifted copies. A step of 0 would loop for ever, hence the check for sizes
    // below 1. A 10 by 10 square with width 2 and height 1 keeps 6 by 8 inside, so the frame has
    // 52 pixels.
    for (int dx = -width; dx <= width; dx += width) {
        for (int dy = -height; dy <= height; dy += height) {
            inner &= region.translated(dx, dy);
        }
    }
    const QRegion frame = region - inner;
    const auto b = static_cast<HBRUSH>(brush->m_hObject);
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) { dc->Fill(p, frame, b); });
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* rgn) {
    if (!m_hDC || !rgn || !rgn->m_hObject) {
        return FALSE;
    }
    const QRegion region = static_cast<HRGN>(rgn->m_hObject)->Region();
    m_hDC->PaintWithRop(
        R2_NOT,
        [&](QPainter& p) {
            for (const QRect& part : region) {
                p.fillRect(part, Qt::white);
            }
        },
        region.boundingRect());
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_hDC) {
        return CLR_INVALID;
    }
    const QImage* image = m_hDC->Raster();
    const QPoint d = Dev(m_hDC, x, y);
    // A context without pixels, a point off the image and a point outside the clip all give
    // CLR_INVALID; the null test comes first because rect() needs an image.
    if (!image || !image->rect().contains(d) ||
        (m_hDC->state.hasClip && !m_hDC->state.clip.contains(d))) {
        return CLR_INVALID;
    }
    return ToColorRef(image->pixel(d));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_hDC) {
        return CLR_INVALID;
    }
    QImage* image = m_hDC->Raster();
    const QPoint d = Dev(m_hDC, x, y);
    if (!image || !image->rect().contains(d) ||
        (m_hDC->state.hasClip && !m_hDC->state.clip.contains(d))) {
        return CLR_INVALID;
    }
    // This writes straight to the image and not through Paint, so the bounds and clip had to be
    // tested above, and no raster operation takes part.
    image->setPixel(d, ToQColor(color).rgb());
    // The top byte is dropped from the returned colour: 0x02FF8040 comes back as 0x00FF8040.
    return color & 0x00FFFFFF;
}
