// Clipping and paths. The clip and the path are kept in device coordinates, as the original
// keeps them; rectangles given to the clip calls are logical.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RegionShapes.h"

#include <algorithm>

namespace {

// Keeps a context's clip and its path bracket, and turns a finished path into strokes, fills, a
// region or a new clip. A changed clip goes through SetClip, which stores it and gives its
// complexity code. BeginPath opens the path and EndPath closes it; painting it, PathToRegion and
// SelectClipPath accept only a closed path and use it up, while FlattenPath and WidenPath rewrite
// it in place. GetClipBox, PtVisible and RectVisible look only at the part of the clip that lies
// on the device.
int Complexity(const QRegion& r) {
    if (r.isEmpty()) {
        return NULLREGION;
    }
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// An unset clip is stored as an empty region, so state.clip must not be read without hasClip: the
// whole device would look clipped away.
QRegion CurrentClip(const DeviceContext* dc) {
    return dc->state.hasClip ? dc->state.clip : QRegion(dc->Bounds());
}

// The clip with its shapes' outline where that is known; no clip is the device's area.
OutlinedRegion CurrentShapes(const DeviceContext* dc) {
    if (!dc->state.hasClip) {
        return PlainRegion(QRegion(dc->Bounds()));
    }
    if (RegionOutline::Ptr outline = dc->ClipShapes()) {
        return {dc->state.clip, outline};
    }
    return PlainRegion(dc->state.clip);
}

int SetClip(DeviceContext* dc, const OutlinedRegion& r) {
    // The paint area limits every clip set here, so even RGN_OR or RGN_COPY cannot let drawing out
    // of it.
    const OutlinedRegion kept =
        dc->paintArea ? CombineOutlined(r, PlainRegion(*dc->paintArea), RGN_AND) : r;
    dc->state.hasClip = true;
    // The pixels and their shapes are stored together because CurrentShapes pairs them again;
    // changing only one would join an outline to the wrong region.
    dc->state.clip = kept.region;
    dc->state.clipShapes = kept;
    // The code describes only what lies on the device: a clip wholly outside the bounds is stored,
    // yet reported as NULLREGION.
    return Complexity(kept.region.intersected(dc->Bounds()));
}

OutlinedRegion LogicalBox(const DeviceContext* dc, int l, int t, int r, int b) {
    const POINT a = dc->state.mapping.LPtoDP(POINT{l, t});
    const POINT c = dc->state.mapping.LPtoDP(POINT{r, b});
    return PlainRegion(RectRegion(a.x, a.y, c.x, c.y));
}

// The pixels of a finished path within the given device rectangle, with dropout control where
// the context asks for it and its pixels are the result: a bitmap drawn for the printer (a label
// printed as a picture) loses thin strokes as a bitmap for the screen does. A printer itself
// keeps the path's own outline.
QRegion ClosedPathRegion(const DeviceContext* dc, const QPainterPath& path, const QRect& within) {
    if (dc->state.pathDropoutControl && dc->Raster()) {
        return PathRegionKeepingStrokes(path, within);
    }
    return PathRegion(path, within);
}

bool PathClosed(const DeviceContext* dc) {
    return dc->state.path.state == DcPath::State::Closed;
}

void DiscardPath(DeviceContext* dc) {
    dc->state.path.Clear();
    dc->state.path.state = DcPath::State::None;
}

} // namespace

int CDC::SelectClipRgn(CRgn* rgn) {
    return SelectClipRgn(rgn, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* rgn, int mode) {
    if (!m_hDC || mode < RGN_AND || mode > RGN_COPY) {
        return ERROR;
    }
    DeviceContext* dc = m_hDC;
    const HRGN h = rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr;
    if (!h) {
        if (mode != RGN_COPY) {
            return ERROR;
        }
        if (dc->paintArea) {
            return SetClip(dc, PlainRegion(*dc->paintArea));
        }
        dc->state.hasClip = false;
        dc->state.clip = QRegion();
        dc->state.clipShapes = OutlinedRegion();
        return SIMPLEREGION;
    }
    return SetClip(dc, CombineOutlined(CurrentShapes(dc), h->Outlined(), mode));
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    if (!m_hDC) {
        return ERROR;
    }
    return SetClip(m_hDC,
                   CombineOutlined(CurrentShapes(m_hDC), LogicalBox(m_hDC, l, t, r, b), RGN_AND));
}

// With no clip set this starts from the device bounds. On a 100 by 50 bitmap mapped one to one,
// excluding 0 to 40 over the full height leaves one rectangle, 40 to 100, and SIMPLEREGION.
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    if (!m_hDC) {
        return ERROR;
    }
    return SetClip(m_hDC,
                   CombineOutlined(CurrentShapes(m_hDC), LogicalBox(m_hDC, l, t, r, b), RGN_DIFF));
}

int CDC::OffsetClipRgn(int dx, int dy) {
    if (!m_hDC) {
        return ERROR;
    }
    // Without a clip there is nothing to move; shifting the device bounds instead would create a
    // clip and cut off a strip of the device.
    if (!m_hDC->state.hasClip) {
        return SIMPLEREGION;
    }
    // An offset is a distance, so it is converted as a size; converting it as a point would add
    // the mapping's origins.
    const SIZE d = m_hDC->state.mapping.LPtoDPSize(SIZE{dx, dy});
    OutlinedRegion moved = CurrentShapes(m_hDC);
    moved.region.translate(d.cx, d.cy);
    moved.outline = RegionOutline::Translated(moved.outline, QPoint(d.cx, d.cy));
    // SetClip cuts the moved clip to the paint area again, so what is pushed out there is lost and
    // moving back does not restore it.
    return SetClip(m_hDC, moved);
}

int CDC::GetClipBox(LPRECT r) const {
    if (!m_hDC || !r) {
        return ERROR;
    }
    const QRegion visible = CurrentClip(m_hDC).intersected(m_hDC->Bounds());
    if (visible.isEmpty()) {
        *r = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect box = visible.boundingRect();
    // QRect's right and bottom are the last pixels inside, so 1 is added to get exclusive edges:
    // ten pixels from 0 have right() 9 and give 10.
    POINT corners[2] = {{box.left(), box.top()}, {box.right() + 1, box.bottom() + 1}};
    for (POINT& p : corners) {
        // A flipped axis swaps the corners, hence the ordering below: device rows 0 to 20 with y
        // pointing up become 0 and -20, returned as top -20 and bottom 0.
        p = m_hDC->state.mapping.DPtoLP(p);
    }
    *r = RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
              std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    return Complexity(visible);
}

BOOL CDC::PtVisible(int x, int y) const {
    if (!m_hDC) {
        return FALSE;
    }
    const POINT d = m_hDC->state.mapping.LPtoDP(POINT{x, y});
    return CurrentClip(m_hDC).intersected(m_hDC->Bounds()).contains(QPoint(d.x, d.y));
}

BOOL CDC::RectVisible(LPCRECT r) const {
    if (!m_hDC || !r) {
        return FALSE;
    }
    return CurrentClip(m_hDC)
        .intersected(m_hDC->Bounds())
        .intersects(LogicalBox(m_hDC, r->left, r->top, r->right, r->bottom).region);
}

// --- Paths ---

BOOL CDC::BeginPath() {
    if (!m_hDC) {
        return FALSE;
    }
    m_hDC->state.path.Clear();
    m_hDC->state.path.state = DcPath::State::Open;
    return TRUE;
}

BOOL CDC::EndPath() {
    if (!m_hDC || m_hDC->state.path.state != DcPath::State::Open) {
        return FALSE;
    }
    m_hDC->state.path.state = DcPath::State::Closed;
    return TRUE;
}

BOOL CDC::AbortPath() {
    if (!m_hDC) {
        return FALSE;
    }
    DiscardPath(m_hDC);
    return TRUE;
}

BOOL CDC::CloseFigure() {
    if (!m_hDC || m_hDC->state.path.state != DcPath::State::Open) {
        return FALSE;
    }
    m_hDC->state.path.CloseFigure();
    return TRUE;
}

BOOL CDC::IsPathOpen() const {
    return m_hDC && m_hDC->state.path.state == DcPath::State::Open;
}

void CDC::AddPathOutline(const QPainterPath& devicePath) {
    if (IsPathOpen()) {
        m_hDC->state.path.AddFigure(devicePath);
    }
}

namespace {

BOOL PaintPath(DeviceContext* dc, bool fill, bool stroke) {
    if (!PathClosed(dc)) {
        return FALSE;
    }
    // The path is copied and discarded before painting, with the fill mode in force now; it is
    // used up even when there is no brush or pen to draw it with.
    const QPainterPath path = dc->state.path.ToPainterPath(dc->state.polyFillMode);
    DiscardPath(dc);
    dc->Paint([&](QPainter& p) {
        if (fill && dc->HasBrush()) {
            // Filling closes every open figure.
            QPainterPath closed = path;
            closed.closeSubpath();
            dc->Fill(p, closed, dc->state.brush);
        }
        if (stroke && dc->HasPen()) {
            // The stroke takes the unclosed path, so an open figure gets no closing line, and
            // comes after the fill to lie on top of it.
            p.strokePath(path, dc->CurrentPen());
        }
    });
    return TRUE;
}

} // namespace

BOOL CDC::StrokePath() {
    return m_hDC ? PaintPath(m_hDC, false, true) : FALSE;
}

BOOL CDC::FillPath() {
    return m_hDC ? PaintPath(m_hDC, true, false) : FALSE;
}

BOOL CDC::StrokeAndFillPath() {
    return m_hDC ? PaintPath(m_hDC, true, true) : FALSE;
}

namespace {

// Replaces the path's curves by line segments.
void SetFlattened(DcPath& target, const QPainterPath& path) {
    target.Clear();
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        if (poly.isEmpty()) {
            continue;
        }
        // A closed polygon repeats its first point at the end. For a triangle A, B, C, A the loop
        // adds lines to B and C only, and CloseFigure stands for the side back to A.
        const bool closed = poly.size() > 2 && poly.first() == poly.last();
        target.MoveTo(poly.first());
        for (qsizetype i = 1; i < poly.size() - (closed ? 1 : 0); ++i) {
            target.LineTo(poly[i - 1], poly[i]);
        }
        if (closed) {
            target.CloseFigure();
        }
    }
}

} // namespace

BOOL CDC::WidenPath() {
    if (!m_hDC || !PathClosed(m_hDC) || !m_hDC->HasPen()) {
        return FALSE;
    }
    DeviceContext* dc = m_hDC;
    const QPen pen = dc->CurrentPen();
    QPainterPathStroker stroker(pen);
    stroker.setWidth(std::max<qreal>(dc->PenDeviceWidth(), 1));
    const QPainterPath outline =
        stroker.createStroke(dc->state.path.ToPainterPath(dc->state.polyFillMode));
    SetFlattened(dc->state.path, outline.simplified());
    dc->state.path.state = DcPath::State::Closed;
    return TRUE;
}

BOOL CDC::FlattenPath() {
    if (!m_hDC || !PathClosed(m_hDC)) {
        return FALSE;
    }
    const QPainterPath path = m_hDC->state.path.ToPainterPath(m_hDC->state.polyFillMode);
    SetFlattened(m_hDC->state.path, path);
    m_hDC->state.path.state = DcPath::State::Closed;
    return TRUE;
}

HRGN CDC::PathToRegion() {
    if (!m_hDC || !PathClosed(m_hDC)) {
        return nullptr;
    }
    QPainterPath path = m_hDC->state.path.ToPainterPath(m_hDC->state.polyFillMode);
    path.closeSubpath();
    DiscardPath(m_hDC);
    auto* rgn = new GdiRegion;
    // The pixel box gets a margin of one on each side: a path from 2.3 to 7.6 is aligned to 2 to 8
    // and searched from 1 to 9.
    rgn->SetRegion(
        ClosedPathRegion(m_hDC, path, path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1)));
    return rgn;
}

BOOL CDC::SelectClipPath(int mode) {
    if (!m_hDC || !PathClosed(m_hDC) || mode < RGN_AND || mode > RGN_COPY) {
        return FALSE;
    }
    QPainterPath path = m_hDC->state.path.ToPainterPath(m_hDC->state.polyFillMode);
    path.closeSubpath();
    DiscardPath(m_hDC);
    // Only pixels of the device can be drawn through the clip, and an intersection keeps only
    // those of the current clip: a path far larger than either is rasterised where it counts.
    const OutlinedRegion current = CurrentShapes(m_hDC);
    QRect within = m_hDC->Bounds();
    // Only RGN_AND is narrowed to the current clip; modes such as RGN_OR and RGN_COPY can keep
    // pixels of the path outside it.
    if (mode == RGN_AND) {
        within = within.intersected(current.region.boundingRect());
    }
    SetClip(m_hDC, CombineOutlined(current,
                                   {ClosedPathRegion(m_hDC, path, within), RegionOutline::Of(path)},
                                   mode));
    return TRUE;
}

int CDC::GetPath(LPPOINT points, BYTE* types, int count) const {
    if (!m_hDC || !PathClosed(m_hDC)) {
        return -1;
    }
    const DcPath& path = m_hDC->state.path;
    const int n = static_cast<int>(path.points.size());
    if (count == 0) {
        return n;
    }
    if (count < n || !points || !types) {
        return -1;
    }
    const QTransform toLogical = m_hDC->state.mapping.ToLogical();
    for (int i = 0; i < n; ++i) {
        // Points are first rounded to whole pixels, then mapped back and rounded again. At half a
        // pixel per unit, 2.4 becomes 2 and then 4, where mapping directly would give 5.
        const QPointF d(GdiRound(path.points[static_cast<size_t>(i)].x()),
                        GdiRound(path.points[static_cast<size_t>(i)].y()));
        const QPointF l = toLogical.map(d);
        points[i] = POINT{GdiRound(l.x()), GdiRound(l.y())};
        types[i] = path.types[static_cast<size_t>(i)];
    }
    return n;
}
