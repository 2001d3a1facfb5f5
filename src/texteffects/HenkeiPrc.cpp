/*
 * Turns a numbered shape into envelope curves and bends single characters into them. LoadShape
 * scales a table entry's two curves, together with the matching straight pair, into a deformation
 * block. For a character, GetDeformedGlyph blends the two pairs held in the request, cuts out the
 * character's share, reads its outline from the DC, slants it if asked, maps it and packs it into
 * a global memory block. Nothing is kept between calls: what one character needs travels in its
 * HenkeiRequest. The slant has to come before the mapping, because the box the mapping uses is
 * measured from the slanted points.
 */
#include "texteffects/HenkeiPrc.h"

#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "texteffects/BezierFunctions.h"
#include "texteffects/NativeOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

// Supplies the run-time class data that lets MFC create the object by class, which needs a default
// constructor.
IMPLEMENT_DYNCREATE(CHenkeiPrc, CObject)

namespace {

// A shape in a 100 x 100 design box, y down: its kind and its two curves. The straight curves
// a blend starts from follow from the kind.
struct ShapeEntryData {
    int kind;
    // Indexed by curve, control point, then x and y. Control points may leave the design box, such
    // as y = -30 in entry 14 or 113 in entry 60, so LoadShape scales by the measured bounds and
    // not by 100.
    int curves[2][4][2];
};

// clang-format off
constexpr ShapeEntryData kShapes[CHenkeiPrc::kShapeCount] = {
    {0, {{{0,50}, {33,33}, {67,17}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},   // 0
    {0, {{{0,0}, {33,17}, {67,33}, {100,50}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},   // 1
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,50}, {33,67}, {67,83}, {100,100}}}},         // 2
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {33,83}, {67,67}, {100,50}}}},         // 3
    {0, {{{0,75}, {50,90}, {30,35}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},   // 4
    {0, {{{0,0}, {70,35}, {50,90}, {100,75}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},   // 5
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,25}, {50,10}, {30,65}, {100,100}}}},         // 6
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {70,65}, {50,10}, {100,25}}}},         // 7
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{25,100}, {33,100}, {67,100}, {75,100}}}},      // 8
    {0, {{{25,0}, {33,0}, {67,0}, {75,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},      // 9
    {0, {{{50,0}, {67,0}, {83,0}, {100,0}}, {{0,100}, {17,100}, {33,100}, {50,100}}}},      // 10
    {0, {{{0,0}, {17,0}, {33,0}, {50,0}}, {{50,100}, {67,100}, {83,100}, {100,100}}}},      // 11
    {0, {{{0,40}, {33,50}, {67,0}, {100,0}}, {{0,60}, {33,50}, {67,100}, {100,100}}}},      // 12
    {0, {{{0,0}, {33,0}, {67,50}, {100,40}}, {{0,100}, {33,100}, {67,50}, {100,60}}}},      // 13
    {0, {{{0,20}, {25,-30}, {40,45}, {80,20}}, {{20,95}, {45,45}, {60,120}, {100,95}}}},    // 14
    {0, {{{20,20}, {60,45}, {75,-30}, {100,20}}, {{0,95}, {40,120}, {55,45}, {80,95}}}},    // 15
    {0, {{{0,30}, {23,20}, {47,10}, {70,0}}, {{20,70}, {47,80}, {73,90}, {100,100}}}},      // 16
    {0, {{{30,0}, {53,10}, {77,20}, {100,30}}, {{0,100}, {27,90}, {53,80}, {80,70}}}},      // 17
    {0, {{{20,30}, {47,20}, {73,10}, {100,0}}, {{0,70}, {23,80}, {47,90}, {70,100}}}},      // 18
    {0, {{{0,0}, {27,10}, {53,20}, {80,30}}, {{30,100}, {53,90}, {77,80}, {100,70}}}},      // 19
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{40,100}, {46,100}, {54,100}, {60,100}}}},      // 20
    {0, {{{40,0}, {46,0}, {54,0}, {60,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},      // 21
    {0, {{{0,40}, {33,27}, {67,13}, {100,0}}, {{0,60}, {33,73}, {67,87}, {100,100}}}},      // 22
    {0, {{{0,0}, {33,13}, {67,27}, {100,40}}, {{0,100}, {33,87}, {67,73}, {100,60}}}},      // 23
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{75,100}, {83,100}, {92,100}, {100,100}}}},     // 24
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {8,100}, {17,100}, {25,100}}}},        // 25
    {0, {{{75,0}, {83,0}, {92,0}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},     // 26
    {0, {{{0,0}, {8,0}, {17,0}, {25,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},        // 27
    {0, {{{0,35}, {40,63}, {87,63}, {100,0}}, {{0,75}, {53,113}, {83,103}, {100,85}}}},     // 28
    {0, {{{0,0}, {13,63}, {60,63}, {100,35}}, {{0,85}, {17,103}, {47,113}, {100,75}}}},     // 29
    {0, {{{0,35}, {33,-8}, {67,-8}, {100,35}}, {{0,65}, {33,108}, {67,108}, {100,65}}}},    // 30
    {0, {{{0,0}, {33,42}, {67,42}, {100,0}}, {{0,100}, {33,52}, {67,52}, {100,100}}}},      // 31
    {0, {{{0,30}, {20,-10}, {80,-10}, {100,30}}, {{0,100}, {20,60}, {80,60}, {100,100}}}},  // 32
    {0, {{{0,0}, {20,40}, {80,40}, {100,0}}, {{0,70}, {20,110}, {80,110}, {100,70}}}},      // 33
    {0, {{{0,25}, {33,58}, {67,-8}, {100,25}}, {{0,75}, {33,108}, {67,42}, {100,75}}}},     // 34
    {0, {{{0,25}, {33,-8}, {67,58}, {100,25}}, {{0,75}, {33,42}, {67,108}, {100,75}}}},     // 35
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,70}, {20,110}, {80,110}, {100,70}}}},        // 36
    {0, {{{0,0}, {33,0}, {67,0}, {100,0}}, {{0,100}, {20,60}, {80,60}, {100,100}}}},        // 37
    {0, {{{0,30}, {20,-10}, {80,-10}, {100,30}}, {{0,100}, {33,100}, {67,100}, {100,100}}}}, // 38
    {0, {{{0,0}, {20,40}, {80,40}, {100,0}}, {{0,100}, {33,100}, {67,100}, {100,100}}}},    // 39
    {0, {{{0,50}, {33,33}, {67,17}, {100,0}}, {{0,100}, {33,83}, {67,67}, {100,50}}}},      // 40
    {0, {{{0,0}, {33,17}, {67,33}, {100,50}}, {{0,50}, {33,67}, {67,83}, {100,100}}}},      // 41
    {0, {{{0,25}, {33,17}, {67,8}, {100,0}}, {{0,100}, {33,75}, {67,50}, {100,25}}}},       // 42
    {0, {{{0,0}, {33,8}, {67,17}, {100,25}}, {{0,25}, {33,50}, {67,75}, {100,100}}}},       // 43
    {0, {{{0,50}, {5,5}, {40,0}, {100,0}}, {{0,50}, {5,95}, {40,100}, {100,100}}}},         // 44
    {0, {{{0,0}, {60,0}, {95,5}, {100,50}}, {{0,100}, {60,100}, {95,95}, {100,50}}}},       // 45
    {0, {{{0,40}, {50,40}, {75,40}, {100,0}}, {{0,60}, {50,60}, {75,60}, {100,100}}}},      // 46
    {0, {{{0,0}, {25,40}, {50,40}, {100,40}}, {{0,100}, {25,60}, {50,60}, {100,60}}}},      // 47
    {1, {{{0,0}, {33,33}, {33,67}, {0,100}}, {{75,0}, {108,33}, {108,67}, {75,100}}}},      // 48
    {1, {{{25,0}, {-8,33}, {-8,67}, {25,100}}, {{100,0}, {67,33}, {67,67}, {100,100}}}},    // 49
    {0, {{{0,30}, {33,-8}, {67,-8}, {100,30}}, {{20,100}, {33,67}, {67,67}, {80,100}}}},    // 50
    {0, {{{20,0}, {33,33}, {67,33}, {80,0}}, {{0,70}, {33,108}, {67,108}, {100,70}}}},      // 51
    {1, {{{0,20}, {33,33}, {33,67}, {0,80}}, {{70,0}, {108,33}, {108,67}, {70,100}}}},      // 52
    {1, {{{30,0}, {-8,33}, {-8,67}, {30,100}}, {{100,20}, {67,33}, {67,67}, {100,80}}}},    // 53
    {1, {{{0,0}, {33,33}, {33,67}, {0,100}}, {{90,30}, {103,43}, {103,57}, {90,70}}}},      // 54
    {1, {{{10,30}, {-3,43}, {-3,57}, {10,70}}, {{100,0}, {67,33}, {67,67}, {100,100}}}},    // 55
    {1, {{{0,0}, {0,33}, {0,67}, {0,100}}, {{100,25}, {100,33}, {100,67}, {100,75}}}},      // 56
    {1, {{{0,25}, {0,33}, {0,67}, {0,75}}, {{100,0}, {100,33}, {100,67}, {100,100}}}},      // 57
    {0, {{{0,75}, {33,50}, {67,25}, {100,0}}, {{0,100}, {33,92}, {67,83}, {100,75}}}},      // 58
    {0, {{{0,0}, {33,25}, {67,50}, {100,75}}, {{0,75}, {33,83}, {67,92}, {100,100}}}},      // 59
    {0, {{{0,50}, {0,-13}, {100,-13}, {100,50}}, {{0,50}, {0,113}, {100,113}, {100,50}}}},  // 60
};

// The curves a blend of 0 gives: top and bottom edges, or left and right edges.
constexpr int kStraightAlong[2][4][2] = {{{0,0}, {33,0}, {67,0}, {100,0}},
                                         {{0,100}, {33,100}, {67,100}, {100,100}}};
// Paired with entries of kind 1, while kind 0 takes kStraightAlong. The inner control points sit
// close to the thirds, so a point moves along the edge at a nearly even pace as the curve
// parameter grows.
constexpr int kStraightAcross[2][4][2] = {{{0,0}, {0,33}, {0,67}, {0,100}},
                                          {{100,0}, {100,33}, {100,67}, {100,100}}};

// Each value is an index into kShapes. A list shorter than kCurvedLineRemapCount would still
// compile, and the places left over would be zero and load entry 0.
constexpr int kCurvedLineRemap[CHenkeiPrc::kCurvedLineRemapCount] = {
    10, 11, 14, 15, 32, 33, 34, 35, 36, 38, 48, 49};
// clang-format on

// One contour of cubic segments, each x0..x3 then y0..y3.
using Contour = std::vector<std::array<double, 8>>;

// Receives an outline from NativeOutline, storing its segments in the caller's vector and tracking
// the bounds of the points. It holds that vector by reference, so the vector must outlive it.
struct ContourCollector {
    std::vector<Contour>& contours;
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    bool first = true;

    void Extend(OutlinePoint<double> p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    void Begin(int, OutlinePoint<double> start) {
        // Just the first contour's start is added here; Segment brings in the points of the
        // others.
        if (first) {
            Extend(start);
            first = false;
        }
        contours.emplace_back();
    }
    void Segment(OutlinePoint<double> s, OutlinePoint<double> c1, OutlinePoint<double> c2,
                 OutlinePoint<double> e) {
        for (const auto& p : {s, c1, c2, e}) {
            Extend(p);
        }
        contours.back().push_back({s.x, c1.x, c2.x, e.x, s.y, c1.y, c2.y, e.y});
    }
    void End(int, OutlinePoint<double>) {}
};

// Shears the outline in place about the glyph origin (ox, oy) and measures its bounds again. Each
// point moves along the slant direction by its distance across that direction times the tangent of
// the negated angle. With direction 0 and angle 45 the factor is -1, so a point 10 below oy moves
// 10 to the left, while points level with oy stay put.
void SlantOutline(std::vector<Contour>& contours, ContourCollector& bounds, double direction,
                  double angle, double ox, double oy) {
    const double a = direction * std::numbers::pi / 180.0;
    const double factor = std::tan(-angle * std::numbers::pi / 180.0);
    // Starts the bounds afresh; otherwise the upright outline's extent would stay in them and the
    // box could come out too large.
    bounds.minX = bounds.minY = std::numeric_limits<double>::max();
    bounds.maxX = bounds.maxY = std::numeric_limits<double>::lowest();
    for (Contour& contour : contours) {
        for (auto& segment : contour) {
            for (int k = 0; k < 4; ++k) {
                double& x = segment[static_cast<size_t>(k)];
                double& y = segment[static_cast<size_t>(4 + k)];
                // Computed from both old coordinates before either changes, because x and y are
                // references into the segment.
                const double w = ((x - ox) * std::sin(a) + (oy - y) * std::cos(a)) * factor;
                x += static_cast<float>(w * std::cos(a));
                y -= static_cast<float>(w * std::sin(a));
                bounds.Extend({x, y});
            }
        }
    }
}

} // namespace

// The remap is applied before the range test, so its result is checked too. In mode 3 index 4
// gives entry 32, while index 12 lies past the remap list and stays 12; index 70 gives entry 0 in
// any mode.
int CHenkeiPrc::ShapeEntry(int index, int mode) {
    if (mode == 3 && index >= 0 && index < kCurvedLineRemapCount) {
        index = kCurvedLineRemap[index];
    }
    return index >= 0 && index < kShapeCount ? index : 0;
}

// Measures each segment on its own, rounds its bounds to integers and joins the rectangles.
// Consecutive segments share a point, hence the step of 3. Fewer than three points make no
// segment, and the result is four zeros.
void CHenkeiPrc::GetPolyBezierBounds(const DPoint* points, int n, double out[4]) {
    RECT all{0, 0, 0, 0};
    bool any = false;
    const int segments = n / 3;
    for (int s = 0; s < segments; ++s) {
        double xs[4];
        double ys[4];
        for (int k = 0; k < 4; ++k) {
            const int i = 3 * s + k;
            // For 6 points the second segment would need point 6, which is past the end, so it
            // takes point 0 and closes the shape.
            const DPoint& p = points[i < n ? i : 0];
            xs[k] = p.x;
            ys[k] = p.y;
        }
        double b[4];
        GetBezierBounds(xs, ys, b);
        const RECT r{RoundHalfAway(b[0]), RoundHalfAway(b[1]), RoundHalfAway(b[2]),
                     RoundHalfAway(b[3])};
        const bool empty = r.right <= r.left || r.bottom <= r.top;
        if (!any) {
            // Keeps a first rectangle even when it is empty. LoadShape depends on this: the flat
            // top of entry 8, from (0,0) to (100,0), has no height but still reports 0 to 100
            // across. As long as no rectangle with an area has turned up, each later one replaces
            // it.
            all = r;
            any = !empty;
        } else if (!empty) {
            all = {std::min(all.left, r.left), std::min(all.top, r.top),
                   std::max(all.right, r.right), std::max(all.bottom, r.bottom)};
        }
    }
    out[0] = all.left;
    out[1] = all.top;
    out[2] = all.right;
    out[3] = all.bottom;
}

// Sets patternKind and all four envelope curves of the block from its patternIndex. Curves 0 and 1
// are the shape and 2 and 3 the straight pair for the same kind, the order BlendEnvelopeCurves
// expects in a request.
void CHenkeiPrc::LoadShape(TextDeformationBlock& block, double x0, double y0, double x1, double y1,
                           int mode) const {
    const ShapeEntryData& entry = kShapes[ShapeEntry(block.patternIndex, mode)];
    block.patternKind = static_cast<std::int16_t>(entry.kind);
    const auto& straight = entry.kind == 0 ? kStraightAlong : kStraightAcross;
    DPoint curves[4][4];
    for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < 2; ++c) {
            curves[c][k] = {static_cast<double>(entry.curves[c][k][0]),
                            static_cast<double>(entry.curves[c][k][1])};
            curves[2 + c][k] = {static_cast<double>(straight[c][k][0]),
                                static_cast<double>(straight[c][k][1])};
        }
    }
    double a[4];
    double b[4];
    GetPolyBezierBounds(curves[0], 4, a);
    GetPolyBezierBounds(curves[1], 4, b);
    // The box covers the two shape curves and leaves the straight pair out.
    const double minX = std::min(a[0], b[0]);
    const double minY = std::min(a[1], b[1]);
    const double maxX = std::max(a[2], b[2]);
    const double maxY = std::max(a[3], b[3]);
    double w = x1 - x0;
    double h = y1 - y0;
    // One zero side is enough to replace both sides, which makes both scales 1.
    if (w == 0.0 || h == 0.0) {
        w = maxX - minX;
        h = maxY - minY;
    }
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 4; ++k) {
            // The straight curves get the same shift and scale as the shape, so a blend mixes
            // points of one coordinate frame. For entry 8 with bounds 0 to 100 both ways and a
            // frame of 200 by 50, the control point (25,100) lands at (50,50). No table entry is
            // flat in either direction, so the divisors aren't zero.
            block.envelope[c][k][0] = (curves[c][k].x - minX) * w / (maxX - minX);
            block.envelope[c][k][1] = (curves[c][k].y - minY) * h / (maxY - minY);
        }
    }
}

// Blends matching control points in a straight line, a from curves 2 and 0 and b from 3 and 1. At
// 50 percent a straight y of 0 and a shape y of 40 give 20. The percent isn't clamped, so a value
// above 100 carries the curve past the shape.
void CHenkeiPrc::BlendEnvelopeCurves(const HenkeiRequest& request, CubicCurve& a,
                                     CubicCurve& b) const {
    const double p = request.blend / 100.0;
    const auto& c = request.curves;
    for (int j = 0; j < 4; ++j) {
        a.p[j] = {c[2][j].x + p * (c[0][j].x - c[2][j].x), c[2][j].y + p * (c[0][j].y - c[2][j].y)};
        b.p[j] = {c[3][j].x + p * (c[1][j].x - c[3][j].x), c[3][j].y + p * (c[1][j].y - c[3][j].y)};
    }
}

CharEnvelope CHenkeiPrc::GetCharEnvelope(const HenkeiRequest& request) const {
    CubicCurve a;
    CubicCurve b;
    BlendEnvelopeCurves(request, a, b);
    // The leading :: is needed to reach the free function, since the member of the same name hides
    // it. The arguments go by axis, both x fractions and then both y fractions, while
    // HenkeiRequest stores them corner by corner.
    return ::GetCharEnvelope(a, b, request.kind == 0, request.gx0, request.gx1, request.gy0,
                             request.gy1);
}

// Works in two stages: the outline is first read into contours, slanted and measured, then mapped
// and written to a block of exactly the computed size. Limits are checked before that block is
// allocated, so the early returns have nothing of it to free.
HGLOBAL CHenkeiPrc::GetDeformedGlyph(const HenkeiRequest& request) const {
    const CharEnvelope envelope = GetCharEnvelope(request);
    GLYPHMETRICS gm{};
    int size = 0;
    HGLOBAL native = GetGlyphOutlineNative(request.dc, request.character, &gm, &size);
    // Locking a null handle gives null, so this one test covers both a character without an
    // outline and a failed lock.
    const void* bytes = GlobalLock(native);
    if (!bytes) {
        GlobalFree(native);
        return nullptr;
    }
    std::vector<Contour> contours;
    ContourCollector collector{contours};
    {
        // Convert reads from the locked bytes, so the unlock and free have to wait until the
        // contours are filled.
        const NativeOutline outline(bytes, static_cast<size_t>(size));
        outline.Convert<double>(collector);
    }
    GlobalUnlock(native);
    GlobalFree(native);
    // The contour count is stored in 16 bits, so more than 65535 can't be written.
    if (contours.empty() || contours.size() > std::numeric_limits<std::uint16_t>::max()) {
        return nullptr;
    }
    const double ox = gm.gmptGlyphOrigin.x;
    const double oy = gm.gmptGlyphOrigin.y;
    if (request.slantAngle != 0.0) {
        SlantOutline(contours, collector, request.slantDirection, request.slantAngle, ox, oy);
    }
    // Joins the measured points with the metrics box, which is that of the upright character even
    // after a slant. Heights grow upwards, so oy is the top edge.
    EnvelopeGlyphBox box{std::min(collector.minX, ox),
                         std::min(collector.minY, oy - static_cast<double>(gm.gmBlackBoxY)),
                         std::max(collector.maxX, ox + static_cast<double>(gm.gmBlackBoxX)),
                         std::max(collector.maxY, oy)};
    // Widens an empty side by one unit, so that a character with no width or no height, such as a
    // plain line, still gives the mapping a box with an extent.
    if (box.x1 == box.x0) {
        box.x1 += 1.0;
    }
    if (box.y1 == box.y0) {
        box.y1 += 1.0;
    }
    size_t total = 2;
    for (const Contour& contour : contours) {
        // The point count of a contour is also 16 bits wide: 21844 segments make 65533 points and
        // fit, one more segment makes 65536 and doesn't.
        if (3 * contour.size() + 1 > std::numeric_limits<std::uint16_t>::max()) {
            return nullptr;
        }
        // Two bytes for the count, 8 for the start point and 24 for the three points of each
        // segment. One contour of 4 segments makes 2 + 10 + 96 = 108 bytes in total. This must
        // match what put16 and putPoint write below, since neither checks the end of the block.
        total += 10 + 24 * contour.size();
    }
    HGLOBAL block = GlobalAlloc(GHND, total);
    auto* at = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!at) {
        GlobalFree(block);
        return nullptr;
    }
    const auto put16 = [&at](std::uint16_t v) {
        // Copied bytewise because the 2-byte counts leave the points of a second contour off a
        // 4-byte boundary.
        std::memcpy(at, &v, sizeof v);
        at += sizeof v;
    };
    const auto putPoint = [&at, &request](double x, double y) {
        // The offset is added before rounding: 10.4 with an offset of 0.3 gives 11, whereas
        // rounding the two apart would give 10.
        const std::int32_t p[2] = {RoundHalfAway(x + request.offsetX),
                                   RoundHalfAway(y + request.offsetY)};
        std::memcpy(at, p, sizeof p);
        at += sizeof p;
    };
    const bool exchange = request.kind != 0;
    put16(static_cast<std::uint16_t>(contours.size()));
    for (Contour& contour : contours) {
        put16(static_cast<std::uint16_t>(3 * contour.size() + 1));
        for (size_t s = 0; s < contour.size(); ++s) {
            auto& segment = contour[s];
            // Overwrites the segment with its mapped points, so it must run once per segment and
            // before any of its points are written.
            MapEnvelopeSegment(segment.data(), envelope, box, exchange);
            // Only the first segment writes its start; the later ones begin at the end point
            // already written, which keeps the count at 3 per segment plus 1.
            if (s == 0) {
                putPoint(segment[0], segment[4]);
            }
            for (int k = 1; k < 4; ++k) {
                putPoint(segment[static_cast<size_t>(k)], segment[static_cast<size_t>(4 + k)]);
            }
        }
    }
    GlobalUnlock(block);
    return block;
}
