/*
 * Draws shapes through a CFDC on a small canvas and checks the resulting pixels: solid, hatch,
 * gradient and image fills first, then the geometry of round rectangles, pies, chords, polygons
 * and Bezier outlines. A test takes the context from an FdcCanvas, sets its public attribute
 * fields, calls a drawing method and reads the canvas back by pixel, by run, by count or against a
 * golden image. Attributes stay set on a context between calls, so tests either take a fresh
 * canvas or reassign them before the next draw. Image handles belong to the tests and must stay
 * allocated while the context draws with them.
 */
#include "FDCTestSupport.h"
#include "engine/Geometry.h"
#include "images/DibUtil.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/CPen.h"

#include <map>
#include <numbers>

namespace {

// The top byte is set, so no value made by RGB can equal it. As a fill colour it stops the fill,
// and as a hatch colour it stops the hatch lines but not their ground.
constexpr COLORREF kNone = 0xFFFFFFFF;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A fill image the context borrows; the test owns it.
class SolidImage {
public:
    SolidImage(int w, int h, COLORREF c) : m_h(MakeSolidDib24(w, h, c)) {}
    ~SolidImage() { GlobalFree(m_h); }
    HGLOBAL get() const { return m_h; }

private:
    HGLOBAL m_h;
};

// Counts the pixels of each colour in a half-open box: x1 and y1 are left out, so 8 to 48 covers
// 40 x 40 pixels. A colour that does not occur has no entry, which lets size() give the number of
// distinct colours.
std::map<COLORREF, int> CountColours(const FdcCanvas& c, int x0, int y0, int x1, int y1) {
    std::map<COLORREF, int> counts;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ++counts[c.At(x, y)];
        }
    }
    return counts;
}

// Writes the corners in order around the shape, without repeating the first, so the drawing call
// has to close it. The array needs room for four points.
void Square(DPoint out[4], double l, double t, double r, double b) {
    out[0] = {l, t};
    out[1] = {r, t};
    out[2] = {r, b};
    out[3] = {l, b};
}

TEST(FdcFills, NoFillColourSuppressesEveryFillType) {
    const SolidImage image(4, 4, kRed);
    for (int type = 1; type <= 4; ++type) {
        FdcCanvas c(60, 60);
        CFDC& f = c.Fdc();
        f.m_lineStyle = 0;
        f.m_fillType = type;
        // The missing colour must stop even the image fill, which takes its pixels from the image
        // and not from this field.
        f.m_fillColour = kNone;
        f.m_fillImage = image.get();
        f.ValidateAttributes();
        // With neither an outline nor a fill to draw the call returns 0; the same rectangle with
        // both returns 1 in the next test.
        EXPECT_EQ(f.DrawRotatedRect(10, 10, 50, 50, 0, {30, 30}), 0);
        EXPECT_EQ(c.CountNonWhite(), 0) << type;
    }
}

TEST(FdcFills, SolidFillsAndOutlinesCloseShapes) {
    FdcCanvas c(60, 60);
    CFDC& f = c.Fdc();
    f.m_fillType = 1;
    f.m_fillColour = kRed;
    f.m_lineColour = kBlue;
    EXPECT_EQ(f.DrawRotatedRect(10, 10, 50, 50, 0, {30, 30}), 1);
    EXPECT_EQ(c.At(30, 30), kRed);
    EXPECT_EQ(c.At(10, 30), kBlue);
    // The outline lies on the right coordinate itself, so column 50 is still blue and the white
    // canvas starts beyond it.
    EXPECT_EQ(c.At(50, 30), kBlue);
    EXPECT_TRUE(c.IsWhite(55, 30));
}

TEST(FdcFills, HatchLinesTakeTheHatchColourOnAGroundOfTheFillColour) {
    FdcCanvas c(60, 60);
    CFDC& f = c.Fdc();
    f.m_lineStyle = 0;
    f.m_fillType = 2;
    f.m_hatchPattern = 0;
    f.m_fillColour = kBlue;
    f.m_hatchColour = kRed;
    f.DrawRotatedRect(4, 4, 52, 52, 0, {});
    // The box keeps clear of the edges at 4 and 52 and spans 40 rows, five whole periods of eight.
    // Wherever the pattern starts, that gives 5 red rows of 40 pixels, 200, against 1400 blue
    // ones, the 1 to 7 ratio checked below.
    const auto counts = CountColours(c, 8, 8, 48, 48);
    ASSERT_EQ(counts.size(), 2u);
    // Horizontal lines every eight rows.
    EXPECT_EQ(counts.at(kRed) * 7, counts.at(kBlue));
    EXPECT_EQ(c.RunsAlongColumn(20, 8, 48).size(), c.RunsAlongColumn(30, 8, 48).size());
}

TEST(FdcFills, AHatchWithoutLineColourIsItsGroundAlone) {
    FdcCanvas c(60, 60);
    // The canvas is made green so that any hatch line left unpainted would show up as a second
    // colour in the count.
    c.Clear(RGB(0, 200, 0));
    CFDC& f = c.Fdc();
    f.m_lineStyle = 0;
    f.m_fillType = 2;
    f.m_hatchPattern = 4;
    f.m_fillColour = kRed;
    f.m_hatchColour = kNone;
    f.DrawRotatedRect(4, 4, 52, 52, 0, {});
    const auto counts = CountColours(c, 8, 8, 48, 48);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.at(kRed), 40 * 40);
}

TEST(FdcFills, UnknownHatchPatternsAreHorizontal) {
    const auto render = [](int pattern) {
        FdcCanvas c(40, 40);
        c.Fdc().m_fillType = 2;
        c.Fdc().m_hatchPattern = pattern;
        c.Fdc().DrawRotatedRect(2, 2, 38, 38, 0, {});
        // The canvas is destroyed when the lambda returns, so the picture has to be copied out of
        // it first.
        return c.Image().copy();
    };
    EXPECT_EQ(render(7), render(0));
    EXPECT_EQ(render(-1), render(0));
    // Without this check the two equalities above would also hold if the pattern number had no
    // effect at all.
    EXPECT_NE(render(1), render(0));
}

// One sample of each hatch pattern at a fixed resolution.
TEST(FdcFills, EveryHatchMatchesItsGoldenImage) {
    FdcCanvas c(6 * 40 + 8, 48);
    CFDC& f = c.Fdc();
    f.m_fillType = 2;
    f.m_fillColour = RGB(255, 255, 192);
    f.m_hatchColour = RGB(0, 0, 160);
    for (int pattern = 0; pattern < 6; ++pattern) {
        f.m_hatchPattern = pattern;
        // Samples are 36 wide at a pitch of 40, which leaves 4 pixels between them. The last runs
        // from 204 to 240 on a canvas 248 wide.
        const double left = 4 + pattern * 40;
        f.DrawRotatedRect(left, 4, left + 36, 44, 0, {});
    }
    EXPECT_TRUE(MatchesGolden(c.Image(), "engine/fdc_hatches.png"));
}

TEST(FdcFills, ImageFillsScaleAndMoveInTheBox) {
    struct Case {
        // The scale divides: on the 100-wide box the image is 100 * 100 / scale wide, so 200 gives
        // 50 pixels and 50 gives 200. Centred, 50 pixels start at 10 + 25 = 35 and end at 84, and
        // runs name their first and last pixel inclusively.
        int scale, offset;
        const char* runs;
    };
    const Case cases[] = {
        {100, 0, "10-109"},
        // Half the box size, centred.
        {200, 0, "35-84"},
        // Offset 50: a quarter of the box width to the left.
        {200, 50, "10-59"},
        // Twice the box size, centred, cut to the shape.
        {50, 0, "10-109"},
    };
    const SolidImage image(3, 3, kRed);
    for (const Case& k : cases) {
        FdcCanvas c(130, 130);
        CFDC& f = c.Fdc();
        f.m_lineStyle = 0;
        f.m_fillType = 4;
        f.m_fillImage = image.get();
        // Both axes get the same values on a square box, so one expected string serves for the row
        // and for the column.
        f.m_imageScaleX = f.m_imageScaleY = k.scale;
        f.m_imageOffsetX = f.m_imageOffsetY = k.offset;
        DPoint box[4];
        Square(box, 10, 10, 110, 110);
        f.DrawPolygon(box, 4, 0);
        EXPECT_EQ(c.RunsAlongRow(35, 0, 130), k.runs) << k.scale << " " << k.offset;
        EXPECT_EQ(c.RunsAlongColumn(35, 0, 130), k.runs) << k.scale << " " << k.offset;
    }
    // Drawn over a box directly, the fill leaves the stretch mode it needs.
    FdcCanvas c(130, 130);
    // The fill type is left at its default here; the direct call paints the image without it being
    // set to 4.
    c.Fdc().m_fillImage = image.get();
    c.Fdc().DrawImageFill({10, 10, 110, 110});
    EXPECT_EQ(c.At(60, 60), kRed);
    EXPECT_EQ(c.dc.GetStretchBltMode(), COLORONCOLOR);
}

TEST(FdcFills, TheXorModeGivesTheSameFillAndLeavesTheRestAlone) {
    const SolidImage image(3, 3, kRed);
    const DPoint triangle[] = {{10, 10}, {90, 10}, {10, 90}};
    const auto render = [&](int xor_) {
        auto c = std::make_unique<FdcCanvas>(100, 100);
        // A ground that is neither black nor white shows whether the pixels outside the triangle
        // come through the inverted drawing with their own values.
        c->Clear(RGB(30, 160, 90));
        CFDC& f = c->Fdc();
        f.m_lineStyle = 0;
        f.m_fillType = 4;
        f.m_fillImage = image.get();
        f.SetImageFillXorMode(xor_);
        f.DrawPolygon(triangle, 3, 0);
        return c;
    };
    const auto plain = render(0);
    const auto inverted = render(1);
    EXPECT_EQ(plain->Image(), inverted->Image());
    // The long side is the line x + y = 100, so (30, 30) lies inside the triangle and (80, 80)
    // outside it, though still within its bounding box.
    EXPECT_EQ(inverted->At(30, 30), kRed);
    EXPECT_EQ(inverted->At(80, 80), RGB(30, 160, 90));
}

TEST(FdcFills, GradientsSpanTheShapesBoxAndStayInsideTheShape) {
    // The sloping side is x + 2y = 130. Row 12 is therefore inside up to x = 106, which covers the
    // samples from 11 to 99, and (105, 11) is just inside the tip, while (100, 50) is outside.
    const DPoint triangle[] = {{10, 10}, {110, 10}, {10, 60}};
    const auto render = [&](int xor_) {
        auto c = std::make_unique<FdcCanvas>(120, 70);
        c->Clear(RGB(30, 160, 90));
        CFDC& f = c->Fdc();
        f.m_lineStyle = 0;
        f.m_fillType = 3;
        f.m_gradient.kind = 0;
        f.m_gradient.angle = 0;
        f.ValidateAttributes();
        f.SetImageFillXorMode(xor_);
        f.DrawPolygon(triangle, 3, 0);
        return c;
    };
    const auto plain = render(0);
    // Black at the left of the box to white at its right.
    int previous = -1;
    for (int x = 11; x < 100; x += 8) {
        const int grey = GetRValue(plain->At(x, 12));
        // Neighbouring samples may be equal, but the grey must not fall from left to right.
        EXPECT_GE(grey, previous) << x;
        previous = grey;
    }
    EXPECT_LT(GetRValue(plain->At(11, 12)), 16);
    // At 105 the gradient has gone 95 of its 100 pixels, about 242 of 255. A gradient that spanned
    // the whole canvas instead of the shape's box would be darker here.
    EXPECT_GT(GetRValue(plain->At(105, 11)), 230);
    EXPECT_EQ(plain->At(100, 50), RGB(30, 160, 90));
    EXPECT_EQ(render(1)->Image(), plain->Image());
}

TEST(FdcFills, FillsRestoreTheClipAndTheSelectedObjects) {
    const SolidImage image(3, 3, kRed);
    FdcCanvas c(100, 100);
    CFDC& f = c.Fdc();
    CPen pen(PS_SOLID, 1, kBlue);
    CPen* oldPen = c.dc.SelectObject(&pen);
    // An unusual colour is chosen so that a context reset to some default background cannot pass
    // for a restored one.
    c.dc.SetBkColor(RGB(1, 2, 3));
    f.m_fillType = 4;
    f.m_fillImage = image.get();
    const DPoint triangle[] = {{10, 10}, {90, 10}, {10, 90}};
    f.DrawPolygon(triangle, 3, 0);
    f.m_fillType = 3;
    f.DrawPolygon(triangle, 3, 0);
    f.m_fillType = 2;
    f.DrawPolygon(triangle, 3, 0);
    EXPECT_EQ(c.dc.GetCurrentPen(), &pen);
    EXPECT_EQ(c.dc.GetBkColor(), RGB(1, 2, 3));
    // This point is outside the triangle, so a clip region left behind by one of the fills would
    // swallow the pixel.
    c.dc.SetPixel(85, 85, RGB(0, 0, 0));
    EXPECT_EQ(c.At(85, 85), RGB(0, 0, 0));
    // The pen is destroyed before the canvas, being declared after it, so it must be taken out of
    // the device context first.
    c.dc.SelectObject(oldPen);
}

TEST(FdcFills, TurnedImageRectanglesCoverTheirBoundingBoxCutToTheShape) {
    const SolidImage image(5, 5, kRed);
    FdcCanvas c(100, 100);
    CFDC& f = c.Fdc();
    f.m_fillType = 4;
    f.m_fillImage = image.get();
    // Turned by 45 degrees, the 40-wide square reaches 20 * 1.414 = 28.3 from its centre, so its
    // top corner is near y = 21.7 and (50, 25) is covered. (32, 32) lies inside the unturned
    // square but outside the turned one.
    f.FillRotatedImageRect(30, 30, 70, 70, 45, {50, 50});
    EXPECT_EQ(c.At(50, 50), kRed);
    EXPECT_EQ(c.At(50, 25), kRed);  // a corner of the turned square
    EXPECT_TRUE(c.IsWhite(32, 32)); // the bounding box's corner is cut away
    // The borrowed image is untouched and still the context's.
    EXPECT_EQ(f.m_fillImage, image.get());
    // A freed handle would have no size, so this shows that the memory is still allocated after
    // the fill.
    EXPECT_GT(GlobalSize(image.get()), 0u);
    // Nothing without an image fill.
    FdcCanvas d(100, 100);
    // The image is set as before; only the fill type differs, and that alone must keep the call
    // from drawing.
    d.Fdc().m_fillType = 1;
    d.Fdc().m_fillImage = image.get();
    d.Fdc().FillRotatedImageRect(30, 30, 70, 70, 45, {50, 50});
    EXPECT_EQ(d.CountNonWhite(), 0);
}

TEST(FdcFills, ATurnedPictureTurnsWithItsRectangleAndShowsTheBackgroundThroughItsMask) {
    // An 8 x 4 picture, red on the left and green on the right; its mask hides the lower half.
    HGLOBAL picture = AllocDib(8, 4, 24);
    HGLOBAL mask = MakeGreyDib8(8, 4, FALSE);
    ASSERT_TRUE(picture && mask);
    {
        // The locks last until the end of this block, so both are released before the handles go
        // to the context.
        DibLock p(picture);
        DibLock m(mask);
        for (int y = 0; y < 4; ++y) { // rows bottom-up
            for (int x = 0; x < 8; ++x) {
                BYTE* px = DibRow(p.header(), y) + 3 * x;
                // Pixels in a 24-bit DIB are stored as blue, green, red, so px[2] = 220 makes the
                // left half red.
                px[0] = 0;
                px[1] = x < 4 ? 0 : 200;
                px[2] = x < 4 ? 220 : 0;
                // Row 0 is the bottom one, so rows 2 and 3 are the upper half of the picture. They
                // get 255 and show; the lower half gets 0 and is hidden.
                DibRow(m.header(), y)[x] = y >= 2 ? 255 : 0;
            }
        }
    }
    const COLORREF background = RGB(150, 150, 230);
    FdcCanvas c(120, 120);
    RECT all{0, 0, 120, 120};
    c.dc.FillSolidRect(&all, background);
    CFDC& f = c.Fdc();
    f.m_fillType = 4;
    f.m_fillImage = picture;
    f.m_imageMask = DibMaskBlock{mask, static_cast<DWORD>(GlobalSize(mask)), 8, 4};
    f.FillRotatedImageRect(20, 40, 100, 80, 30, {60, 60});

    // Points of the unturned frame, turned as the rectangle is.
    const auto at = [&](double x, double y) {
        DPoint p{x, y};
        // RotatePoint works in radians and changes the point in place, while the drawing call
        // takes its angle in degrees.
        RotatePoint(30 * std::numbers::pi / 180, 60, 60, p);
        return c.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Blending by the mask may round a channel by one.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 1 &&
               std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 1;
    };
    // The picture is stretched ten times, to 80 x 40. The point (35, 48) is 15 across and 8 down,
    // which is column 1 of the top row, red and shown; y = 72 is 32 down, in the hidden bottom
    // row.
    EXPECT_TRUE(near(at(35, 48), RGB(220, 0, 0)));
    EXPECT_TRUE(near(at(85, 48), RGB(0, 200, 0)));
    EXPECT_EQ(at(35, 72), background) << "the mask lets the background through";
    EXPECT_EQ(at(85, 72), background);
    // This point is inside the rectangle before the turn, so a fill that ignored the angle would
    // paint it.
    EXPECT_EQ(c.At(22, 42), background) << "outside the turned rectangle";
    EXPECT_TRUE(MatchesGolden(c.Image(), "engine/fdc_turned_masked_picture.png", 40));
    GlobalFree(picture);
}

TEST(FdcShapes, AHugeCornerMakesARoundRectangleAnEllipse) {
    // Corner width 1000 on a 100-wide rectangle: radius 50, half circles at the ends.
    FdcCanvas round(120, 120);
    FdcCanvas ellipse(120, 120);
    for (FdcCanvas* c : {&round, &ellipse}) {
        c->Fdc().m_fillType = 1;
        c->Fdc().m_fillColour = kRed;
    }
    round.Fdc().DrawRoundRect(10, 10, 110, 110, 1000, 1000, 0, {});
    ellipse.Fdc().DrawEllipse(10, 10, 110, 110, 0, {});
    EXPECT_EQ(round.Image(), ellipse.Image());
    // The point is about 65 from the centre at (60, 60), beyond the radius of 50, though well
    // inside the bounding box.
    EXPECT_TRUE(round.IsWhite(14, 14));
}

TEST(FdcShapes, ANegativeCornerSizeGivesSquareCorners) {
    struct Case {
        double w, h;
        bool cornerFilled;
    };
    for (const Case& k :
         {Case{40, 40, false}, Case{40, -1, true}, Case{-1, 40, true}, Case{0, 0, true}}) {
        FdcCanvas c(120, 80);
        c.Fdc().m_fillType = 1;
        c.Fdc().m_fillColour = kRed;
        c.Fdc().DrawRoundRect(10, 10, 110, 70, k.w, k.h, 0, {});
        // A 40 x 40 corner has radius 20 about (30, 30), and (12, 12) is 25.5 away, so it is cut
        // off. One negative size is enough to square the corner, whatever the other is.
        EXPECT_EQ(c.At(12, 12) == kRed, k.cornerFilled) << k.w << " " << k.h;
        EXPECT_EQ(c.At(60, 40), kRed);
    }
}

TEST(FdcShapes, APieOnOneRayIsAFullEllipseWithALineToTheCentre) {
    FdcCanvas c(120, 120);
    c.Fdc().m_fillType = 1;
    c.Fdc().m_fillColour = kRed;
    // Both rays end at the same point on the right, and this gives the full turn and not an empty
    // sweep.
    c.Fdc().DrawPie({10, 10, 110, 110}, {110, 60}, {110, 60}, 0, {});
    EXPECT_EQ(c.At(60, 100), kRed);
    EXPECT_EQ(c.At(100, 55), kRed);
    EXPECT_EQ(c.At(85, 60), RGB(0, 0, 0)); // the radius
    EXPECT_EQ(c.At(35, 60), kRed);
}

TEST(FdcShapes, ChordsCloseAcrossAndPiesThroughTheCentre) {
    FdcCanvas pie(120, 120);
    FdcCanvas chord(120, 120);
    for (FdcCanvas* c : {&pie, &chord}) {
        c->Fdc().m_fillType = 1;
        c->Fdc().m_fillColour = kRed;
    }
    // A quarter from the right to the top.
    pie.Fdc().DrawPie({10, 10, 110, 110}, {110, 60}, {60, 10}, 0, {});
    // The chord runs along x - y = 50. (70, 50) is on the centre's side of it, so only the pie
    // fills it, while (90, 30) lies between the chord and the curve.
    chord.Fdc().DrawChord({10, 10, 110, 110}, {110, 60}, {60, 10}, 0, {});
    EXPECT_EQ(pie.At(70, 50), kRed);
    EXPECT_TRUE(chord.IsWhite(70, 50));
    EXPECT_EQ(chord.At(90, 30), kRed);
    EXPECT_TRUE(pie.IsWhite(40, 80));
}

TEST(FdcShapes, TurnedShapesTurnAboutThePivot) {
    FdcCanvas c(120, 120);
    c.Fdc().m_fillType = 1;
    c.Fdc().m_fillColour = kRed;
    // A flat ellipse turned upright about its centre.
    c.Fdc().DrawEllipse(20, 50, 100, 70, 90, {60, 60});
    EXPECT_EQ(c.At(60, 25), kRed);
    EXPECT_TRUE(c.IsWhite(25, 60));
    FdcCanvas r(120, 120);
    r.Fdc().m_fillType = 1;
    r.Fdc().m_fillColour = kRed;
    // Turning by -270 degrees is the same as turning by 90, so the flat rectangle must stand
    // upright just as the ellipse does.
    r.Fdc().DrawRotatedRect(20, 50, 100, 70, -270, {60, 60});
    EXPECT_EQ(r.At(60, 25), kRed);
    EXPECT_TRUE(r.IsWhite(25, 60));
}

TEST(FdcShapes, PolygonsAndPolyPolygons) {
    FdcCanvas c(120, 120);
    CFDC& f = c.Fdc();
    f.m_fillType = 1;
    f.m_fillColour = kRed;
    DPoint pts[8];
    Square(pts, 10, 10, 110, 110);
    Square(pts + 4, 40, 40, 80, 80);
    const int counts[] = {4, 4};
    EXPECT_EQ(f.DrawPolyPolygon(pts, counts, 0, 0), 0);
    const int shortOne[] = {4, 1};
    // One outline with a single point stops the whole call: not even the valid first square is
    // drawn, yet the result is 1, unlike the 0 for no outlines.
    EXPECT_EQ(f.DrawPolyPolygon(pts, shortOne, 2, 0), 1);
    EXPECT_EQ(c.CountNonWhite(), 0);
    EXPECT_EQ(f.DrawPolyPolygon(pts, counts, 2, 0), 1);
    // Alternate filling leaves the inner square open; both outlines are drawn.
    EXPECT_EQ(c.At(25, 25), kRed);
    EXPECT_TRUE(c.IsWhite(60, 60));
    EXPECT_EQ(c.At(40, 60), RGB(0, 0, 0));
    FdcCanvas one(40, 40);
    one.Fdc().DrawPolygon(pts, 1, 0);
    EXPECT_EQ(one.CountNonWhite(), 0);
}

TEST(FdcShapes, BezierPolygonsAreFlattenedAndClosed) {
    FdcCanvas c(120, 120);
    c.Fdc().m_fillType = 1;
    c.Fdc().m_fillColour = kRed;
    // The middle of this curve is at y = (100 + 0 + 0 + 100) / 8 = 25, so the shape never reaches
    // the control points at y = 0.
    const DPoint curve[] = {{10, 100}, {10, 0}, {110, 0}, {110, 100}};
    c.Fdc().DrawBezierPolygon(curve, 4, 0);
    EXPECT_EQ(c.At(60, 60), kRed);
    EXPECT_TRUE(c.IsWhite(15, 15));         // inside the control polygon, outside the curve
    EXPECT_EQ(c.At(60, 100), RGB(0, 0, 0)); // the closing side
    FdcCanvas none(40, 40);
    // A cubic segment needs a start point and three more, so three points make no curve and
    // nothing is drawn.
    none.Fdc().DrawBezierPolygon(curve, 3, 0);
    EXPECT_EQ(none.CountNonWhite(), 0);
}

} // namespace
