// The pixel sets of the shapes regions and clip paths are made of. Rectangles exclude their
// right and bottom edges; a shape covers the pixels whose centres lie inside it.
#pragma once

#include "platform/base/WinTypes.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

QRegion RectRegion(int left, int top, int right, int bottom);
// The outlines of the ellipse and the rounded rectangle in a box given by two corners in any
// order; their regions are the pixels whose centres they hold.
QPainterPath EllipsePath(int left, int top, int right, int bottom);
QPainterPath RoundRectPath(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight);
// The path is in device coordinates; its fill rule decides.
QRegion PathRegion(const QPainterPath& path);
// The part of PathRegion(path) inside within, at the cost of that part only.
QRegion PathRegion(const QPainterPath& path, const QRect& within);

// PathRegion(path, within) with dropout control, as a glyph rasteriser fills: where a row or a
// column of pixel centres crosses a part of the shape narrower than a pixel and so takes none
// of its centres, the pixel nearest that part's middle is added, so that no stroke thinner
// than a pixel vanishes. Elsewhere the pixels are PathRegion's.
QRegion PathRegionKeepingStrokes(const QPainterPath& path, const QRect& within);

// a combined with b by a RGN_ mode (RGN_COPY and unknown modes give b).
QRegion CombineRegions(const QRegion& a, const QRegion& b, int mode);

// The path of one closed polygon, filled by ALTERNATE or WINDING.
QPainterPath PolygonPath(const POINT* points, int count, int fillMode);
// Whether PathRegion(PolygonPath(...)) has a pixel inside r: from the geometry where that is
// clear, otherwise by rasterizing only the polygon's part inside r.
bool PolygonMeetsRect(const POINT* points, int count, int fillMode, const QRect& r);
