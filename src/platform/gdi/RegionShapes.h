// The pixel sets of the shapes regions and clip paths are made of. Rectangles exclude their
// right and bottom edges; a shape covers the pixels whose centres lie inside it.
#pragma once

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

QRegion RectRegion(int left, int top, int right, int bottom);
QRegion EllipseRegion(int left, int top, int right, int bottom);
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
// The path is in device coordinates; its fill rule decides.
QRegion PathRegion(const QPainterPath& path);
