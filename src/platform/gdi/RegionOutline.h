// The shapes a region of pixels was made from, kept beside it for devices that keep vectors (a
// PDF, a printer): clipping there by the outline takes a few curves and is exact at any
// resolution, where the region's rows of pixels become hundreds of rectangles. Screens and
// bitmaps clip by the pixels, so the outline never changes what they show.
#pragma once

#include <optional>

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

struct OutlinedRegion {
    QRegion region;
    // Device coordinates; absent when the shapes behind the pixels are not known.
    std::optional<QPainterPath> outline;
};

// A region known only by its pixels: one rectangle (or none) is its own outline.
OutlinedRegion PlainRegion(const QRegion& region);

// a combined with b by a RGN_ mode, as CombineRegions combines the pixels; the outline as well
// where it can be told at a small cost.
OutlinedRegion CombineOutlined(const OutlinedRegion& a, const OutlinedRegion& b, int mode);
