// Regions over QRegion, whose banded rectangles give the original's complexity classes.
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/gdi/RegionShapes.h"

namespace {

HRGN MakeRegion(const QRegion& r) {
    // The region is allocated with new and its bare pointer is the handle, so whoever receives it
    // has to release it.
    auto* g = new GdiRegion;
    g->SetRegion(r);
    return g;
}

// A region of the pixels whose centres the path holds, with the path as its outline.
HRGN MakeShapeRegion(const QPainterPath& path) {
    auto* g = new GdiRegion;
    g->SetOutlined({PathRegion(path), RegionOutline::Of(path)});
    return g;
}

// As above, but the pixels are worked out only for the bounding rectangle of within, while the
// outline still describes the whole path. The two can therefore cover different areas when the
// shape reaches beyond within.
HRGN MakeShapeRegion(const QPainterPath& path, const RECT& within) {
    auto* g = new GdiRegion;
    const QRect pixels =
        RectRegion(within.left, within.top, within.right, within.bottom).boundingRect();
    g->SetOutlined({PathRegion(path, pixels), RegionOutline::Of(path)});
    return g;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return MakeRegion(RectRegion(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return MakeShapeRegion(EllipsePath(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
    return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    return MakeShapeRegion(RoundRectPath(left, top, right, bottom, ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgnWithin(int left, int top, int right, int bottom, const RECT& within) {
    return MakeShapeRegion(EllipsePath(left, top, right, bottom), within);
}

HRGN CreateRoundRectRgnWithin(int left, int top, int right, int bottom, int ellipseWidth,
                              int ellipseHeight, const RECT& within) {
    return MakeShapeRegion(RoundRectPath(left, top, right, bottom, ellipseWidth, ellipseHeight),
                           within);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 0) {
        return nullptr;
    }
    // A single polygon is passed on as a list of one, with the address of count serving as the
    // counts array.
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
    if (!points || !counts || polygons < 0) {
        return nullptr;
    }
    // One polygon of three or more points is stored from its points directly; several polygons, or
    // one with fewer points, go through a painter path instead.
    if (polygons == 1 && counts[0] >= 3) {
        auto* g = new GdiRegion;
        g->SetPolygon(points, counts[0], fillMode);
        return g;
    }
    QPainterPath path;
    // Any mode other than WINDING fills by the even-odd rule.
    path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Index in points of the current polygon's first vertex, as all polygons lie end to end: with
    // counts 3 and 4, the second starts at 3.
    int at = 0;
    for (int k = 0; k < polygons; ++k) {
        // Leaving here leaks nothing, since the region is allocated only after the loop.
        if (counts[k] < 0) {
            return nullptr;
        }
        if (counts[k] >= 2) {
            QPolygonF poly;
            for (int i = 0; i < counts[k]; ++i) {
                poly << QPointF(points[at + i].x, points[at + i].y);
            }
            path.addPolygon(poly);
            path.closeSubpath();
        }
        // Polygons too short to draw are stepped over too, or the next one would start at the
        // wrong vertex.
        at += counts[k];
    }
    return MakeShapeRegion(path);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    if (!rgn) {
        return FALSE;
    }
    rgn->SetRegion(RectRegion(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    // src2 may be null only for RGN_COPY, which never reads it. A rejected call leaves dst as it
    // was.
    if (!dst || !src1 || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !src2)) {
        return ERROR;
    }
    if (mode == RGN_COPY) {
        dst->SetOutlined(src1->Outlined());
    } else {
        dst->SetOutlined(CombineOutlined(src1->Outlined(), src2->Outlined(), mode));
    }
    return dst->Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    if (!a || !b) {
        return ERROR;
    }
    // Only the pixels are compared, so regions with different outlines are equal when they cover
    // the same pixels.
    return a->Region() == b->Region();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    return rgn && rgn->ContainsPixel(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* r) {
    if (!rgn || !r) {
        return FALSE;
    }
    const QRegion area = RectRegion(r->left, r->top, r->right, r->bottom);
    // A rectangle without area is ruled out first, as it can touch no pixel.
    return !area.isEmpty() && rgn->Meets(area.boundingRect());
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    if (!rgn) {
        return ERROR;
    }
    rgn->Translate(dx, dy);
    return rgn->Complexity();
}

int GetRgnBox(HRGN rgn, RECT* box) {
    if (!rgn || !box) {
        return ERROR;
    }
    const QRegion& region = rgn->Region();
    // QRect's right and bottom are the last pixels inside, while a RECT's lie one past them:
    // columns 10 to 19 give b.right() 19 and a box right of 20. An empty region gets an all-zero
    // box.
    const QRect b = region.boundingRect();
    if (region.isEmpty()) {
        *box = RECT{0, 0, 0, 0};
    } else {
        *box = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    }
    return rgn->Complexity();
}
