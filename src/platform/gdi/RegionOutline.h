// The shapes a region of pixels was made from, kept beside it for devices that keep vectors (a
// PDF, a printer): clipping there by the outline takes a few curves and is exact at any
// resolution, where the region's rows of pixels become hundreds of rectangles. Screens and
// bitmaps clip by the pixels, so the outline never changes what they show; and the outline of a
// combination is worked out only when such a device asks for it, so they never pay for the
// path operations either.
#pragma once

#include "platform/base/WinTypes.h"

#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QPoint>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

class RegionOutline {
public:
    using Ptr = std::shared_ptr<const RegionOutline>;

    static Ptr Of(const QPainterPath& path);
    // The outline of a polygon region, whose path is made only when a device asks for it: a
    // region made for a hit test and thrown away never pays for one.
    static Ptr OfPolygon(std::vector<POINT> points, int fillMode);
    // a and b combined by a RGN_ mode; null when either is null or the chain of combinations
    // behind them is too long to be worth keeping.
    static Ptr Combined(const Ptr& a, const Ptr& b, int mode);
    // a moved by offset; null when a is null.
    static Ptr Translated(const Ptr& a, QPoint offset);

    // The outline in device coordinates, worked out on the first call; null when it grew too
    // complex for the path operations.
    const QPainterPath* Path() const;

    // For the factories alone (std::make_shared needs them public).
    struct Parts {
        Ptr a;
        Ptr b;
        int mode = 0;
        QPoint offset;
        int depth = 0;
    };
    explicit RegionOutline(const QPainterPath& path);
    explicit RegionOutline(Parts parts);
    RegionOutline(std::vector<POINT> polygon, int fillMode);

private:
    std::optional<QPainterPath> WorkOut() const;

    mutable Parts m_parts;
    // Pending while not empty.
    mutable std::vector<POINT> m_polygon;
    int m_fillMode = 0;
    mutable bool m_known = false;
    mutable std::optional<QPainterPath> m_path;
};

struct OutlinedRegion {
    QRegion region;
    // Null when the shapes behind the pixels are not known.
    RegionOutline::Ptr outline;
};

// A region known only by its pixels: one rectangle (or none) is its own outline.
OutlinedRegion PlainRegion(const QRegion& region);

// a combined with b by a RGN_ mode, as CombineRegions combines the pixels, with the outline of
// the result.
OutlinedRegion CombineOutlined(const OutlinedRegion& a, const OutlinedRegion& b, int mode);
