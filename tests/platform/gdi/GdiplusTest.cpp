#include "platform/gdi/Gdiplus.h"

#include "GdiTestSupport.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/StrokeCache.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QtGui/QPainterPathStroker>

using namespace Gdiplus;

namespace {

std::vector<BYTE> Types(const GraphicsPath& p) {
    std::vector<BYTE> t(static_cast<size_t>(p.GetPointCount()));
    p.GetPathTypes(t.data(), p.GetPointCount());
    return t;
}

std::vector<PointF> Points(const GraphicsPath& p) {
    std::vector<PointF> v(static_cast<size_t>(p.GetPointCount()));
    p.GetPathPoints(v.data(), p.GetPointCount());
    return v;
}

} // namespace

TEST(GdiplusPath, FiguresJoinPiecesAndCloseOnTheirLastPoint) {
    GraphicsPath path;
    path.AddLine(0.0f, 0.0f, 10.0f, 0.0f);
    path.AddLine(10.0f, 0.0f, 10.0f, 10.0f);  // continues without repeating (10, 0)
    path.AddLine(20.0f, 20.0f, 30.0f, 30.0f); // a gap: joined by a line
    path.CloseFigure();
    const PointF curve[] = {{0, 50}, {10, 60}, {20, 60}, {30, 50}, {40, 40}, {50, 40}, {60, 50}};
    path.AddBeziers(curve, 7); // starts a new figure
    path.StartFigure();
    const Point ints[] = {{1, 2}, {3, 4}};
    path.AddLines(ints, 2);
    const std::vector<BYTE> expected = {0, 1, 1, 1, 0x81, 0, 3, 3, 3, 3, 3, 3, 0, 1};
    EXPECT_EQ(Types(path), expected);
    EXPECT_EQ(Points(path)[3].X, 20.0f);
    EXPECT_EQ(Points(path)[13].Y, 4.0f);

    std::vector<PointF> small(2);
    EXPECT_EQ(path.GetPathPoints(small.data(), 2), InsufficientBuffer);
}

TEST(GdiplusPath, MalformedPiecesAreRefused) {
    GraphicsPath path;
    const PointF five[5] = {};
    EXPECT_EQ(path.AddBeziers(five, 5), InvalidParameter);
    EXPECT_EQ(path.AddBeziers(five, 1), InvalidParameter);
    EXPECT_EQ(path.AddLines(five, 1), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0);
    EXPECT_EQ(path.Widen(nullptr), InvalidParameter);
}

TEST(GdiplusPath, IteratorWalksFiguresInOrder) {
    GraphicsPath path;
    const PointF tri[] = {{0, 0}, {10, 0}, {5, 8}};
    path.AddLines(tri, 3);
    path.CloseFigure();
    path.AddLine(50.0f, 50.0f, 60.0f, 50.0f);
    GraphicsPathIterator it(&path);
    EXPECT_EQ(it.GetSubpathCount(), 2);
    INT start = -1;
    INT end = -1;
    BOOL closed = FALSE;
    EXPECT_EQ(it.NextSubpath(&start, &end, &closed), 3);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
    EXPECT_TRUE(closed);
    GraphicsPath sub(FillModeWinding);
    EXPECT_EQ(it.NextSubpath(&sub, &closed), 2);
    EXPECT_FALSE(closed);
    EXPECT_EQ(sub.GetFillMode(), FillModeWinding);
    EXPECT_EQ(Points(sub)[1].X, 60.0f);
    EXPECT_EQ(Types(sub)[0], PathPointTypeStart);
    EXPECT_EQ(it.NextSubpath(&sub, &closed), 0);
    it.Rewind();
    EXPECT_EQ(it.NextSubpath(&start, &end, &closed), 3);
}

TEST(GdiplusPath, WidenGivesClosedPolygonsAroundTheStroke) {
    GraphicsPath path;
    const PointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    path.AddLines(square, 4);
    path.CloseFigure();
    Pen pen(Color(255, 0, 0, 0), 4.0f);
    ASSERT_EQ(path.Widen(&pen, nullptr, 0.25f), Ok);
    const std::vector<BYTE> types = Types(path);
    ASSERT_FALSE(types.empty());
    GraphicsPathIterator it(&path);
    BOOL closed = FALSE;
    GraphicsPath sub;
    while (it.NextSubpath(&sub, &closed) > 0) {
        EXPECT_TRUE(closed);
        for (BYTE t : Types(sub)) {
            EXPECT_NE(t & PathPointTypePathTypeMask, PathPointTypeBezier);
        }
    }
    const QRectF box = path.ToPainterPath().boundingRect();
    EXPECT_NEAR(box.left(), -2, 0.01);
    EXPECT_NEAR(box.right(), 12, 0.01);
    QPainterPath filled = path.ToPainterPath();
    filled.setFillRule(Qt::WindingFill);
    EXPECT_TRUE(filled.contains(QPointF(5, 1)));
    EXPECT_TRUE(filled.contains(QPointF(5, -1.5)));
}

// The miter limit is GDI+'s ratio of the miter (inner to outer corner) to the pen width: a join
// whose miter is longer than the limit is cut at half the limit times the width from the path.
TEST(GdiplusPath, MiterLimitIsMeasuredAsInGdiplus) {
    struct Case {
        LineJoin join;
        REAL limit;
        double tipBeyondVertex;
    };
    const double halfAngle = std::atan2(1.0, 5.0); // a V of about 22.6 degrees
    const double fullMiter = 5.0 / std::sin(halfAngle);
    const Case cases[] = {
        {LineJoinMiter, 10.0f, fullMiter}, // miter ratio 5.1 fits under 10
        {LineJoinMiter, 4.0f, 20.0},       // clipped at 4 / 2 * 10
        {LineJoinBevel, 10.0f, 5.0 * std::sin(halfAngle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        GraphicsPath path;
        const PointF v[] = {{-10, 50}, {0, 0}, {10, 50}};
        path.AddLines(v, 3);
        Pen pen(Color(255, 0, 0, 0), 10.0f);
        pen.SetLineJoin(c.join);
        pen.SetMiterLimit(c.limit);
        path.Widen(&pen);
        EXPECT_NEAR(-path.ToPainterPath().boundingRect().top(), c.tipBeyondVertex, 0.6);
    }
}

TEST(Gdiplus, StartupAndPenState) {
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
    GdiplusShutdown(token);

    Pen pen(Color(255, 0, 0, 0), 1.0f, UnitWorld);
    pen.SetWidth(7.5f);
    pen.SetColor(Color(255, 0x12, 0x34, 0x56));
    EXPECT_EQ(pen.SetLineJoin(static_cast<LineJoin>(9)), InvalidParameter);
    EXPECT_EQ(pen.GetLastStatus(), InvalidParameter);
    Color c;
    pen.GetColor(&c);
    EXPECT_EQ(c.GetValue(), 0xFF123456u);
    EXPECT_EQ(pen.GetWidth(), 7.5f);
}

// A graphics object paints in device pixels inside the context's clip, antialiased only when
// smoothing is set.
TEST(Gdiplus, GraphicsFillsAndStrokesOnAContext) {
    MemoryCanvas canvas(100, 100);
    canvas.dc.IntersectClipRect(0, 0, 50, 100);
    Graphics graphics(canvas.dc.GetSafeHdc());
    GraphicsPath path(FillModeWinding);
    const PointF square[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    path.AddLines(square, 4);
    path.CloseFigure();
    SolidBrush red(Color(255, 255, 0, 0));
    EXPECT_EQ(graphics.FillPath(&red, &path), Ok);
    EXPECT_EQ(canvas.At(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(60, 20), RGB(255, 255, 255)); // outside the clip
    EXPECT_EQ(graphics.FillPath(nullptr, &path), InvalidParameter);

    canvas.dc.SelectClipRgn(nullptr);
    canvas.Clear(RGB(255, 255, 255));
    Pen pen(Color(255, 0, 0, 255), 6.0f);
    EXPECT_EQ(graphics.DrawPath(&pen, &path), Ok);
    EXPECT_EQ(canvas.At(10, 50), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(50, 50), RGB(255, 255, 255));
    auto greys = [&] {
        int n = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const COLORREF c = canvas.At(x, y);
                n += c != RGB(255, 255, 255) && c != RGB(0, 0, 255) ? 1 : 0;
            }
        }
        return n;
    };
    GraphicsPath slanted;
    slanted.AddLine(5.0f, 5.0f, 95.0f, 40.0f);
    canvas.Clear(RGB(255, 255, 255));
    graphics.DrawPath(&pen, &slanted);
    EXPECT_EQ(greys(), 0);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    canvas.Clear(RGB(255, 255, 255));
    graphics.DrawPath(&pen, &slanted);
    EXPECT_GT(greys(), 0);
}

TEST(Gdiplus, TranslationMovesFillsAndStrokesByWholePixels) {
    const PointF corner[] = {{0, 0}, {30, 4}, {12, 25}};
    const PointF moved[] = {{30, 20}, {60, 24}, {42, 45}};
    Pen pen(Color(255, 0, 0, 255), 5.0f);
    pen.SetLineJoin(LineJoinRound);
    SolidBrush red(Color(255, 255, 0, 0));
    auto draw = [&](const PointF* points, const std::vector<std::pair<REAL, REAL>>& moves) {
        MemoryCanvas canvas(100, 100);
        Graphics graphics(canvas.dc.GetSafeHdc());
        for (const auto& [dx, dy] : moves) {
            graphics.TranslateTransform(dx, dy);
        }
        GraphicsPath path(FillModeWinding);
        path.AddLines(points, 3);
        path.CloseFigure();
        graphics.DrawPath(&pen, &path);
        graphics.FillPath(&red, &path);
        return canvas.Image().copy();
    };
    const QImage expected = draw(moved, {});
    EXPECT_EQ(draw(corner, {{30, 20}}), expected);
    EXPECT_EQ(draw(corner, {{10, 5}, {20, 15}}), expected); // moves add up
}

// Outlines come from the cache only for the very path and pen they were made of, also after
// older ones were dropped to keep the cache small, and when it keeps nothing.
TEST(StrokeCache, GivesTheOutlineOfExactlyThePathAndPen) {
    auto path = [](float shift) {
        GraphicsPath p;
        const PointF curve[] = {{10, 10}, {30, 0}, {50, 40}, {70 + shift, 20}};
        p.AddBeziers(curve, 4);
        return p;
    };
    struct Request {
        const char* name;
        float shift;
        qreal width;
        Qt::PenJoinStyle join;
    };
    const Request requests[] = {
        {"first", 0, 2, Qt::RoundJoin},
        {"wider pen", 0, 6, Qt::RoundJoin},
        {"same again", 0, 2, Qt::RoundJoin},
        {"other join", 0, 2, Qt::MiterJoin},
        {"half a pixel on", 0.5f, 2, Qt::RoundJoin},
        {"wider pen again", 0, 6, Qt::RoundJoin},
        {"half a pixel on again", 0.5f, 2, Qt::RoundJoin},
    };
    QPainterPathStroker wide;
    wide.setWidth(6);
    const std::size_t one =
        static_cast<std::size_t>(wide.createStroke(path(0).ToPainterPath()).elementCount()) *
            sizeof(QPainterPath::Element) +
        200;
    // Nothing kept; room for about two of these outlines; room for all.
    for (const std::size_t capacity : {std::size_t{0}, 2 * one, std::size_t{1} << 20}) {
        StrokeCache cache(capacity);
        for (const Request& r : requests) {
            SCOPED_TRACE(std::string(r.name) + " in " + std::to_string(capacity));
            QPainterPathStroker stroker;
            stroker.setWidth(r.width);
            stroker.setJoinStyle(r.join);
            const GraphicsPath p = path(r.shift);
            EXPECT_EQ(cache.Stroke(stroker, p), stroker.createStroke(p.ToPainterPath()));
        }
    }
}

// Outlines made together are those Stroke makes one by one, in order, for paths kept before, new
// ones and one path twice, with every setting of the stroker (the ranges are outlined on threads
// of their own); only the new paths are shared out, each once.
TEST(StrokeCache, StrokesSeveralPathsAsOneByOne) {
    // A curve, and a corner sharp enough that the miter limit decides its join.
    auto path = [](float shift) {
        GraphicsPath p;
        const PointF curve[] = {{10, 10}, {30, 0}, {50, 40}, {70 + shift, 20}};
        p.AddBeziers(curve, 4);
        p.CloseFigure();
        const PointF corner[] = {{0, 50}, {40, 60}, {0, 70}};
        p.AddLines(corner, 3);
        p.CloseFigure();
        return p;
    };
    const GraphicsPath kept = path(0);
    const GraphicsPath fresh = path(1);
    const GraphicsPath other = path(2);
    const std::vector<const GraphicsPath*> paths = {&fresh, &kept, &other, &fresh};
    int shared = 0;
    const ShareOut share = [&](int count, const std::function<void(int, int)>& body) {
        shared += count;
        std::thread first(body, 0, count / 2);
        std::thread second(body, count / 2, count);
        first.join();
        second.join();
    };
    struct Setting {
        const char* name;
        std::function<void(QPainterPathStroker&)> set;
    };
    const Setting settings[] = {
        {"round joins", [](QPainterPathStroker& s) { s.setJoinStyle(Qt::RoundJoin); }},
        {"miters and a fine curve",
         [](QPainterPathStroker& s) {
             s.setJoinStyle(Qt::MiterJoin);
             s.setMiterLimit(10);
             s.setCurveThreshold(0.05);
         }},
        {"dashes and square caps",
         [](QPainterPathStroker& s) {
             s.setCapStyle(Qt::SquareCap);
             s.setDashPattern({3, 2});
             s.setDashOffset(1);
         }},
    };
    for (const Setting& k : settings) {
        SCOPED_TRACE(k.name);
        QPainterPathStroker stroker;
        stroker.setWidth(5);
        k.set(stroker);
        StrokeCache cache(std::size_t{1} << 20);
        cache.Stroke(stroker, kept);
        shared = 0;
        const std::vector<QPainterPath> strokes = cache.StrokeAll(stroker, paths, share);
        ASSERT_EQ(strokes.size(), paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(strokes[i], stroker.createStroke(paths[i]->ToPainterPath())) << i;
        }
        EXPECT_EQ(shared, 2);
        shared = 0;
        EXPECT_EQ(cache.StrokeAll(stroker, paths, share), strokes);
        EXPECT_EQ(shared, 0) << "all kept the second time";
    }
}

// Paths drawn together land where DrawPath puts each. Outlines that cannot reach the clip are
// not made; one whose points lie outside the clip but whose pen reaches in is drawn, as on a
// device big enough to hold it all.
TEST(Gdiplus, DrawPathsDrawsEachAsDrawPathAndOutlinesOnlyWhatMayShow) {
    struct Place {
        const char* name;
        PointF at;
        bool outlined;
    };
    // The clip ends at x = 60; the pen reaches 4 pixels out, and its miters 5.
    const Place places[] = {
        {"inside", {10, 10}, true},
        {"across the clip's edge", {52, 30}, true},
        {"outside, reached by the pen", {60, 50}, true},
        {"past the pen's reach", {75, 50}, false},
        {"above the device", {20, -40}, false},
    };
    // A triangle with an upright left edge, a little different at each place so that each is a
    // path of its own to the outline cache.
    std::vector<GraphicsPath> triangles;
    for (std::size_t k = 0; k < std::size(places); ++k) {
        const float tip = 14.0f + 0.0625f * static_cast<float>(k);
        const PointF corners[] = {{0, 0}, {tip, 8}, {0, 16}};
        triangles.emplace_back(FillModeWinding).AddLines(corners, 3);
        triangles.back().CloseFigure();
    }
    std::vector<const GraphicsPath*> paths;
    std::vector<PointF> offsets;
    int expectedOutlines = 0;
    for (std::size_t k = 0; k < std::size(places); ++k) {
        paths.push_back(&triangles[k]);
        offsets.push_back(places[k].at);
        expectedOutlines += places[k].outlined ? 1 : 0;
    }
    Pen pen(Color(255, 0, 0, 255), 8.0f);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetMiterLimit(2.5f);
    MemoryCanvas canvas(100, 80);
    canvas.dc.IntersectClipRect(0, 0, 60, 80);
    Graphics graphics(canvas.dc.GetSafeHdc());
    graphics.TranslateTransform(2, 3);
    int outlined = 0;
    const ShareOut share = [&](int count, const std::function<void(int, int)>& body) {
        outlined += count;
        body(0, count);
    };
    EXPECT_EQ(graphics.DrawPaths(&pen, paths, offsets, share), Ok);
    EXPECT_EQ(outlined, expectedOutlines);

    MemoryCanvas whole(200, 200);
    for (std::size_t k = 0; k < std::size(places); ++k) {
        Graphics one(whole.dc.GetSafeHdc());
        one.TranslateTransform(2 + places[k].at.X, 3 + 50 + places[k].at.Y);
        one.DrawPath(&pen, paths[k]);
    }
    EXPECT_EQ(canvas.Image().copy(0, 0, 60, 80), whole.Image().copy(0, 50, 60, 80));
    EXPECT_EQ(canvas.At(59, 61), RGB(0, 0, 255)) << "the pen reaching in from outside";

    EXPECT_EQ(graphics.DrawPaths(&pen, paths, {}, share), InvalidParameter);
    EXPECT_EQ(graphics.DrawPaths(nullptr, {}, {}, share), InvalidParameter);
}

// Many outlines drawn together are filled in strips of the device at once, each strip on a
// thread of its own; every pixel must come out as filling them one by one leaves it, also
// where smoothed outlines overlap, are half transparent or end at the clip.
TEST(Gdiplus, DrawPathsFilledInStripsLeavesThePixelsOfOneByOne) {
    struct Case {
        const char* name;
        SmoothingMode smoothing;
        BYTE alpha;
        bool across; // letters in a row; otherwise in a column
        int clip;    // 0 none, 1 a rectangle, 2 two rectangles, 3 an ellipse
    };
    const Case cases[] = {
        {"smoothed, in a row, no clip", SmoothingModeAntiAlias, 255, true, 0},
        {"smoothed, half transparent, in a row", SmoothingModeAntiAlias, 128, true, 0},
        {"hard edges, in a row, clipped to a rectangle", SmoothingModeNone, 255, true, 1},
        {"smoothed, in a column, clipped to two rectangles", SmoothingModeAntiAlias, 200, false, 2},
        {"smoothed, in a column, clipped to an ellipse", SmoothingModeAntiAlias, 255, false, 3},
    };
    // Curved letters at fractional sizes, close enough that their outlines overlap, many
    // enough that filling their outlines is worth the threads.
    std::vector<GraphicsPath> letters;
    for (int k = 0; k < 300; ++k) {
        const float s = 6.0f + 0.37f * static_cast<float>(k % 7);
        const PointF curve[] = {{0, 0},          {s, -s},        {2 * s, s},    {s, 2 * s},
                                {0.3f * s, s},   {-0.5f * s, s}, {0, 0.5f * s}, {0.4f * s, -s},
                                {-s, -0.7f * s}, {0, 0}};
        letters.emplace_back(FillModeAlternate).AddBeziers(curve, 10);
        letters.back().CloseFigure();
    }
    Pen pen(Color(255, 0, 0, 0), 3.0f);
    pen.SetLineJoin(LineJoinRound);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pen.SetColor(Color(c.alpha, 200, 30, 60));
        std::vector<const GraphicsPath*> paths;
        std::vector<PointF> offsets;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const float along = 3.0f + 1.8f * static_cast<float>(k);
            const float aside = 8.0f + static_cast<float>(k % 3);
            paths.push_back(&letters[k]);
            offsets.push_back(c.across ? PointF(along, aside) : PointF(aside, along));
        }
        const int width = c.across ? 560 : 40;
        const int height = c.across ? 40 : 560;
        MemoryCanvas strips(width, height);
        MemoryCanvas single(width, height);
        for (CDC* dc : {&strips.dc, &single.dc}) {
            CRgn region;
            if (c.clip == 1) {
                dc->IntersectClipRect(5, 4, width - 7, height - 9);
            } else if (c.clip == 2) {
                region.CreateRectRgn(0, 0, width / 3, height / 3);
                CRgn second;
                second.CreateRectRgn(width / 2, height / 2, width, height);
                region.CombineRgn(&region, &second, RGN_OR);
                dc->SelectClipRgn(&region);
            } else if (c.clip == 3) {
                region.CreateEllipticRgn(0, 0, width, height);
                dc->SelectClipRgn(&region);
            }
        }
        std::mutex lock;
        std::vector<int> shares;
        const ShareOut share = [&](int count, const std::function<void(int, int)>& body) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                shares.push_back(count);
            }
            std::vector<std::thread> threads;
            for (int i = 0; i < count; ++i) {
                threads.emplace_back([&body, i] { body(i, i + 1); });
            }
            for (std::thread& t : threads) {
                t.join();
            }
        };
        Graphics together(strips.dc.GetSafeHdc());
        together.SetSmoothingMode(c.smoothing);
        ASSERT_EQ(together.DrawPaths(&pen, paths, offsets, share), Ok);
        ASSERT_FALSE(shares.empty());
        // The outlines are shared out (none when all are kept), then the strips.
        EXPECT_EQ(shares.size(), 2u) << "filled in strips";
        for (std::size_t k = 0; k < paths.size(); ++k) {
            Graphics one(single.dc.GetSafeHdc());
            one.SetSmoothingMode(c.smoothing);
            one.TranslateTransform(offsets[k].X, offsets[k].Y);
            ASSERT_EQ(one.DrawPath(&pen, paths[k]), Ok);
        }
        EXPECT_EQ(strips.Image(), single.Image());
        EXPECT_NE(InkBox(strips.Image()), QRect()) << "something was drawn";
    }
}
