/*
 * Checks the attributes a CFDC starts with, how ValidateAttributes brings them into range, and how
 * lines and outlines are stroked. Tests set fields on the context of an FdcCanvas, call a stroking
 * method and read the pixels or the dash state that is left. Strokes take one of two paths: a
 * width that truncates to zero, or comes to one device pixel, gives a thin line, and greater
 * widths go through the dash engine. That engine keeps its position in the context while it
 * follows one polyline and starts again with the next.
 */
#include "FDCTestSupport.h"
#include "platform/base/CException.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

#include <cmath>
#include <limits>
#include <vector>

#include <QtGui/QPainter>

namespace {

// As a line colour this suppresses the line and its arrowheads, just as line style 0 does.
constexpr COLORREF kNone = 0xFFFFFFFF;

TEST(FdcAttributes, StartWithTheDefaults) {
    FdcCanvas c(4, 4);
    const CFDC& f = c.Fdc();
    EXPECT_EQ(f.m_lineStyle, 1);
    // Zero width selects the thin pen, so a test that sets no line fields still gets a one-pixel
    // solid outline.
    EXPECT_EQ(f.m_lineWidth, 0.0);
    EXPECT_EQ(f.m_arrowAngle, 30.0);
    EXPECT_EQ(f.m_arrowSize, 10.0);
    EXPECT_EQ(f.m_fillType, 0);
    EXPECT_EQ(f.m_hatchColour, 0xFFFFFFu);
    EXPECT_EQ(f.m_gradient.resolution, 256);
    EXPECT_EQ(f.m_gradient.stopCount, 2);
    EXPECT_EQ(f.m_gradient.colours[1], 0xFFFFFFu);
    EXPECT_EQ(f.m_imageScaleX, 100);
    EXPECT_EQ(f.m_dashPenOn, 1);
    EXPECT_EQ(f.m_dashRow, &DashPatternTable[0]);
}

TEST(FdcAttributes, ConstructingOverNoContextRaises) {
    // The constructor reports a missing device context by throwing, so no half-built object is
    // left for a caller to use.
    EXPECT_THROW(CFDC fdc(nullptr), CResourceException);
}

TEST(FdcAttributes, DestroyingTheContextLeavesTheDeviceContextUsable) {
    MemoryCanvas c(8, 8);
    { CFDC f(c.dc.m_hDC); }
    // The pixel is written after the context has gone, which works only if its destructor left the
    // borrowed device context alone.
    c.dc.SetPixel(2, 2, RGB(0, 0, 0));
    EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
}

TEST(FdcAttributes, XorModeReturnsThePreviousWord) {
    FdcCanvas c(4, 4);
    // The setter returns the value it replaces, so a caller can put the old mode back; the first
    // call shows that a new context starts at 0.
    EXPECT_EQ(c.Fdc().SetImageFillXorMode(1), 0);
    EXPECT_EQ(c.Fdc().SetImageFillXorMode(0), 1);
}

TEST(FdcAttributes, ValidationForcesStylesAndTypesIntoRange) {
    struct Case {
        int style, fill, wantStyle, wantFill;
    };
    // Styles 0 to 5 and fill types 0 to 4 are kept. Anything outside goes to 1 and not to the
    // nearest limit, so style 6 becomes 1, not 5.
    const Case cases[] = {{-1, -1, 1, 1}, {6, 5, 1, 1}, {0, 0, 0, 0}, {5, 4, 5, 4}, {3, 2, 3, 2}};
    for (const Case& k : cases) {
        FdcCanvas c(4, 4);
        c.Fdc().m_lineStyle = k.style;
        c.Fdc().m_fillType = k.fill;
        c.Fdc().ValidateAttributes();
        EXPECT_EQ(c.Fdc().m_lineStyle, k.wantStyle) << k.style;
        EXPECT_EQ(c.Fdc().m_fillType, k.wantFill) << k.fill;
    }
}

TEST(FdcAttributes, GradientStopsAreClampedAndSortedWithTheirColours) {
    FdcCanvas c(4, 4);
    CFDC& f = c.Fdc();
    f.m_fillType = 3;
    f.m_gradient.stopCount = 3;
    // Clamping gives 0, 100 and 50, and sorting then swaps the last two. Each colour has to move
    // with its position, so 0xFF0000, set third, ends up second.
    const int positions[] = {-5, 120, 50};
    const COLORREF colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        f.m_gradient.positions[i] = positions[i];
        f.m_gradient.colours[i] = colours[i];
    }
    f.ValidateAttributes();
    EXPECT_EQ(f.m_gradient.positions[0], 0);
    EXPECT_EQ(f.m_gradient.positions[1], 50);
    EXPECT_EQ(f.m_gradient.positions[2], 100);
    EXPECT_EQ(f.m_gradient.colours[0], 0x0000FFu);
    EXPECT_EQ(f.m_gradient.colours[1], 0xFF0000u);
    EXPECT_EQ(f.m_gradient.colours[2], 0x00FF00u);
}

TEST(FdcAttributes, GradientFieldsAreOnlyCheckedForGradientFills) {
    for (int type : {1, 3}) {
        FdcCanvas c(4, 4);
        CFDC& f = c.Fdc();
        f.m_fillType = type;
        f.m_gradient.stopCount = 9;
        f.m_gradient.positions[0] = 120;
        f.ValidateAttributes();
        // A stop count of 9 is out of range and falls back to 2, but a solid fill leaves both
        // gradient fields as they were, even though their values are invalid.
        EXPECT_EQ(f.m_gradient.stopCount, type == 3 ? 2 : 9);
        EXPECT_EQ(f.m_gradient.positions[0], type == 3 ? 100 : 120);
    }
}

TEST(FdcAttributes, ValuesThatWouldDivideByZeroOrOverflowAreMended) {
    FdcCanvas c(4, 4);
    CFDC& f = c.Fdc();
    // The gradient type is needed here, because the repeat and the resolution are not looked at
    // for other fills.
    f.m_fillType = 3;
    f.m_gradient.repeat = 0;
    f.m_gradient.resolution = 1 << 30;
    // Zero and negative scales are both replaced by 100, the neutral size, and this happens
    // although the fill is not an image.
    f.m_imageScaleX = 0;
    f.m_imageScaleY = -50;
    f.m_lineWidth = std::numeric_limits<double>::quiet_NaN();
    f.ValidateAttributes();
    EXPECT_EQ(f.m_gradient.repeat, 1);
    EXPECT_EQ(f.m_gradient.resolution, 512);
    EXPECT_EQ(f.m_imageScaleX, 100);
    EXPECT_EQ(f.m_imageScaleY, 100);
    EXPECT_EQ(f.m_lineWidth, 0.0);
    // Values that are too large are cut to a limit, 100 repeats and a width of 16000, whereas a
    // zero repeat and a width that is not a number get fixed replacements.
    f.m_gradient.repeat = 5000;
    f.m_lineWidth = 1e300;
    f.ValidateAttributes();
    EXPECT_EQ(f.m_gradient.repeat, 100);
    EXPECT_EQ(f.m_lineWidth, 16000.0);
}

TEST(FdcLines, PointsRoundHalfAwayFromZero) {
    // Negative halves are the telling case: adding 0.5 and rounding down would turn -2.5 into -2,
    // not -3.
    const POINT p = DPointToPoint({2.5, -2.5});
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -3);
    const POINT q = DPointToPoint({2.49, -0.5});
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.y, -1);
}

TEST(FdcLines, NoLineDrawsNothingAndNoArrowheads) {
    struct Case {
        const char* name;
        int style;
        COLORREF colour;
    };
    for (const Case& k : {Case{"style 0", 0, 0}, Case{"no colour", 1, kNone}}) {
        FdcCanvas c(60, 30);
        CFDC& f = c.Fdc();
        f.m_lineStyle = k.style;
        f.m_lineColour = k.colour;
        f.m_lineWidth = 3.0;
        // The arrow fields are set so that heads would appear if they were drawn independently of
        // the line.
        f.m_arrowEnds = 3;
        f.m_arrowShape = 1;
        const DPoint pts[] = {{5, 15}, {30, 15}, {55, 15}};
        EXPECT_EQ(f.StrokePolyline(pts, 3, FALSE), 0) << k.name;
        f.DrawLine(5, 15, 55, 15);
        f.DrawPolyline(pts, 3);
        EXPECT_EQ(c.CountNonWhite(), 0) << k.name;
    }
}

TEST(FdcLines, ThinLinesUseTheDevicesStyledPens) {
    // A cosmetic pen keeps its pixel pattern whatever the zoom.
    const char* const expected[] = {
        "10-89",                         // solid
        "10-12 16-18 22-24 28-30 34-36", // dot: 3 on, 3 off
        "10-27 34-51 58-75 82-89",       // dash: 18 on, 6 off
    };
    for (int style = 1; style <= 3; ++style) {
        FdcCanvas c(100, 10);
        c.Fdc().m_lineStyle = style;
        const DPoint pts[] = {{10, 5}, {90, 5}};
        EXPECT_EQ(c.Fdc().StrokePolyline(pts, 2, FALSE), 1);
        // The run stops at 89 because a thin GDI line leaves out its end point.
        const std::string runs = c.RunsAlongRow(5, 0, 100);
        // Only the beginning is compared, since the dot entry lists just its first five runs and
        // the pattern goes on to the end of the line.
        EXPECT_EQ(runs.substr(0, std::string(expected[style - 1]).size()), expected[style - 1])
            << style;
    }
}

TEST(FdcLines, TheWidthIsTruncatedBeforeTheThinOrWideDecision) {
    struct Case {
        double width;
        int zoom;
        int thickness;
    };
    // 0.6 truncates to 0: a one-pixel cosmetic pen even at a zoom of 3. 1.0 at a zoom of 3 is
    // three device pixels wide and goes through the dash engine.
    for (const Case& k : {Case{0.6, 3, 1}, Case{1.0, 3, 3}, Case{1.0, 1, 1}, Case{4.0, 1, 4}}) {
        FdcCanvas c(120, 60, k.zoom);
        c.Fdc().m_lineWidth = k.width;
        const DPoint pts[] = {{2, 10}, {30, 10}};
        c.Fdc().StrokePolyline(pts, 2, FALSE);
        int thickness = 0;
        for (int y = 0; y < 60; ++y) {
            // Each non-white row in a column through the middle of the line adds one, so the sum
            // is the thickness in device pixels. The column is scaled by the zoom to stay at the
            // same place on the line.
            thickness += !c.IsWhite(15 * k.zoom, y);
        }
        EXPECT_EQ(thickness, k.thickness) << k.width << " at " << k.zoom;
    }
}

TEST(FdcLines, WideDottedLinesAreRoundDotsEveryTwoWidths) {
    FdcCanvas c(120, 20);
    CFDC& f = c.Fdc();
    f.m_lineStyle = 2;
    f.m_lineWidth = 6.0;
    const DPoint pts[] = {{10, 10}, {100, 10}};
    f.StrokePolyline(pts, 2, FALSE);
    // Dots of diameter 6 centred on 10, 22, 34 ...
    for (int centre = 10; centre <= 94; centre += 12) {
        EXPECT_FALSE(c.IsWhite(centre, 10)) << centre;
        EXPECT_FALSE(c.IsWhite(centre, 8)) << centre;
        EXPECT_TRUE(c.IsWhite(centre + 6, 10)) << centre;
        // Round, not square: the corners of the dot's box stay white.
        EXPECT_TRUE(c.IsWhite(centre - 3, 7)) << centre;
    }
}

TEST(FdcLines, TheDashPhaseRunsOnAroundCorners) {
    // Width 4, dash style: dashes of 8 and gaps of 8 between the caps. The first dash runs
    // 4 units along the first segment and its other 4 along the second.
    FdcCanvas c(60, 100);
    CFDC& f = c.Fdc();
    f.m_lineStyle = 3;
    f.m_lineWidth = 4.0;
    const DPoint pts[] = {{20, 30}, {24, 30}, {24, 90}};
    // Round caps lengthen the dash 42..50 to 40..52, which covers pixels 40-51. Reading starts at
    // row 33 to stay clear of the stroke along the first segment, whose lower edge is at 32.
    f.StrokePolyline(pts, 3, FALSE);
    // Dashes along x = 24: 30..34 (the carried part), 42..50, 58..66, 74..82; the caps add 2
    // at each end. Starting afresh at the corner would give 30..38, 46..54 ...
    EXPECT_EQ(c.RunsAlongColumn(24, 33, 100), "33-35 40-51 56-67 72-83");
}

TEST(FdcLines, EachPolylineStartsThePatternAfresh) {
    FdcCanvas a(100, 20);
    FdcCanvas b(100, 20);
    for (FdcCanvas* c : {&a, &b}) {
        c->Fdc().m_lineStyle = 4;
        c->Fdc().m_lineWidth = 3.0;
    }
    // The length of 37 is meant to leave the first line partway through its pattern. If that
    // position carried over, the second line on this canvas would differ from the one drawn alone.
    const DPoint first[] = {{0, 5}, {37, 5}};
    const DPoint second[] = {{5, 14}, {95, 14}};
    a.Fdc().StrokePolyline(first, 2, FALSE);
    a.Fdc().StrokePolyline(second, 2, FALSE);
    b.Fdc().StrokePolyline(second, 2, FALSE);
    EXPECT_EQ(a.RunsAlongRow(14, 0, 100), b.RunsAlongRow(14, 0, 100));
}

TEST(FdcLines, AClosedWideOutlineEndingOnItsStartAddsNoClosingSegment) {
    // The perimeter is a whole number of dash periods, so the pattern ends exactly at the
    // end of a gap; a zero-length closing segment would start the next dash.
    const DPoint square[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}};
    // Four sides of 40 make 160, and a dash and gap of 8 each at this width make a period of 16,
    // so the outline holds exactly ten periods.
    FdcCanvas open(60, 60);
    FdcCanvas closed(60, 60);
    for (FdcCanvas* c : {&open, &closed}) {
        c->Fdc().m_lineStyle = 3;
        c->Fdc().m_lineWidth = 4.0;
    }
    open.Fdc().StrokePolyline(square, 5, FALSE);
    closed.Fdc().StrokePolyline(square, 5, TRUE);
    EXPECT_EQ(closed.Fdc().m_dashIndex, open.Fdc().m_dashIndex);
    EXPECT_EQ(closed.Fdc().m_dashIndex, 2);
    // Nothing remains of the last gap, and the next dash has not been opened. A further segment,
    // even one of no length, would change this state.
    EXPECT_EQ(closed.Fdc().m_dashRemaining, 0.0);
    // Without the repeated point the closing side is drawn.
    FdcCanvas three(60, 60);
    three.Fdc().m_lineWidth = 4.0;
    // Passing four points leaves out the repeated start, so the side from (10, 50) back to (10,
    // 10) comes from the closing flag alone.
    three.Fdc().StrokePolyline(square, 4, TRUE);
    EXPECT_FALSE(three.IsWhite(10, 30));
}

TEST(FdcLines, AThinClosedOutlineIsAnUnfilledPolygon) {
    FdcCanvas c(60, 60);
    CBrush black(RGB(0, 0, 0));
    // With a black brush selected, an outline drawn as a polygon with the current brush would come
    // out filled, and the inside check below would fail.
    CBrush* old = c.dc.SelectObject(&black);
    const DPoint triangle[] = {{10, 10}, {50, 10}, {10, 50}};
    c.Fdc().StrokePolyline(triangle, 3, TRUE);
    EXPECT_FALSE(c.IsWhite(10, 30)); // the closing side
    EXPECT_FALSE(c.IsWhite(30, 30)); // the diagonal
    EXPECT_TRUE(c.IsWhite(20, 20));  // inside, unfilled
    EXPECT_EQ(c.dc.GetCurrentBrush(), &black);
    // The brush is destroyed before the canvas, so the old one has to be selected again first.
    c.dc.SelectObject(old);
}

TEST(FdcLines, LongThinPolylinesAreDrawnWhole) {
    FdcCanvas c(320, 20);
    std::vector<DPoint> pts;
    // The points zigzag between y = 12 and y = 6, and the last is at x = 2 * 149 + 5 = 303. The
    // line crosses (300, 9) halfway between the points at 299 and 301, close to its end, so a line
    // cut short would miss it.
    for (int i = 0; i < 150; ++i) {
        pts.push_back({2.0 * i + 5, i % 2 ? 6.0 : 12.0});
    }
    c.Fdc().StrokePolyline(pts.data(), static_cast<int>(pts.size()), FALSE);
    EXPECT_FALSE(c.IsWhite(300, 9));
    EXPECT_TRUE(c.IsWhite(310, 9));
}

TEST(FdcLines, PensAndBackgroundModeAreRestored) {
    FdcCanvas c(60, 60);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush green(RGB(0, 255, 0));
    CPen* oldPen = c.dc.SelectObject(&red);
    CBrush* oldBrush = c.dc.SelectObject(&green);
    c.dc.SetBkMode(OPAQUE);
    CFDC& f = c.Fdc();
    f.m_arrowEnds = 3;
    const DPoint pts[] = {{10, 10}, {50, 10}, {50, 50}};
    // One width for each stroking path, since each has its own pens to put back.
    for (double width : {0.0, 5.0}) {
        for (int shape = 0; shape <= 3; ++shape) {
            f.m_lineWidth = width;
            f.m_arrowShape = shape;
            f.DrawPolyline(pts, 3);
            f.StrokePolyline(pts, 3, TRUE);
            EXPECT_EQ(c.dc.GetCurrentPen(), &red);
            EXPECT_EQ(c.dc.GetCurrentBrush(), &green);
            EXPECT_EQ(c.dc.GetBkMode(), OPAQUE);
        }
    }
    c.dc.SelectObject(oldPen);
    c.dc.SelectObject(oldBrush);
}

TEST(FdcLines, DegenerateAndDamagedSegmentsEnd) {
    FdcCanvas c(40, 40);
    CFDC& f = c.Fdc();
    f.m_lineStyle = 5;
    f.m_lineWidth = 3.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Doubles near 1e17 are 16 apart, so adding a dash step of a few units leaves the coordinate
    // unchanged. A loop that waited for the coordinate to reach the end point would never finish.
    const DPoint cases[][2] = {
        {{1e17, 5}, {1e17 + 64, 5}}, // steps vanish beside the coordinate
        {{5, 1e17}, {5, -1e17}},     // vertical, astronomically long
        {{0, 0}, {3e7, 2e7}},        // long diagonal
        {{nan, 0}, {10, 10}},        // not a number
        {{10, 10}, {10, 10}},        // zero length
    };
    for (const auto& seg : cases) {
        EXPECT_EQ(f.StrokePolyline(seg, 2, FALSE), 1);
    }
    // With no points or only one there is no segment to draw, and asking for a closed outline must
    // not make one; the call still reports 1.
    EXPECT_EQ(f.StrokePolyline(cases[0], 0, TRUE), 1);
    EXPECT_EQ(f.StrokePolyline(cases[0], 1, TRUE), 1);
}

TEST(FdcLines, PolyPolygonsStrokeEachOutlineFromItsOwnPoints) {
    FdcCanvas c(80, 40);
    const DPoint pts[] = {{5, 5}, {30, 5}, {30, 30}, {45, 5}, {70, 5}, {70, 30}};
    // The counts split one flat array, so the second triangle starts at the fourth point and
    // closes back to it, not to the first point of the array.
    const int counts[] = {3, 3};
    EXPECT_EQ(c.Fdc().StrokePolyPolygon(pts, counts, 2), 1);
    EXPECT_FALSE(c.IsWhite(17, 17)); // first triangle's closing side
    EXPECT_FALSE(c.IsWhite(57, 17)); // second triangle's
    EXPECT_TRUE(c.IsWhite(37, 5));   // no side between the two
}

// One sample of each line style, thin and wide, at a fixed resolution.
TEST(FdcLines, EveryDashStyleMatchesItsGoldenImage) {
    FdcCanvas c(200, 130);
    CFDC& f = c.Fdc();
    for (int style = 1; style <= 5; ++style) {
        const double y = 10.0 + (style - 1) * 24.0;
        f.m_lineStyle = style;
        // The width is set again on every pass, because the wide line below leaves it at 4.
        f.m_lineWidth = 0.0;
        const DPoint thin[] = {{10, y}, {190, y}};
        f.StrokePolyline(thin, 2, FALSE);
        f.m_lineWidth = 4.0;
        f.m_lineColour = RGB(0, 0, 160);
        // The bend at x = 100 lets the image also show how each dash pattern continues around a
        // corner.
        const DPoint wide[] = {{10, y + 10}, {100, y + 10}, {190, y + 4}};
        f.StrokePolyline(wide, 3, FALSE);
        // The colour returns to black so that the next thin line is not drawn in the blue of this
        // wide one.
        f.m_lineColour = 0;
    }
    EXPECT_TRUE(MatchesGolden(c.Image(), "engine/fdc_dash_styles.png"));
}

} // namespace
