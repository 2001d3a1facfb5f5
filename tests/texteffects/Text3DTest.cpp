/*
 * Checks CText3D from single steps up to a whole drawing. Setup fixes the frame first;
 * TransformPoints then turns the flat outline into front and back copies around the frame centre,
 * BuildFaces joins them with strips, and PaintFaces fills these with shades of the side colour.
 * The last test runs the two calls a caller combines, MeasureExtent and DrawExtrusion, where the
 * measured size and offset have to be passed on to Setup of the drawing object.
 */
#include "texteffects/Text3D.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

ArtTextStyle Style3D(double depth, double tiltX, double tiltY, COLORREF side) {
    ArtTextStyle s = MakeArtTextStyle();
    s.extrusionOn = 1;
    s.depth = depth;
    s.tiltX = tiltX;
    s.tiltY = tiltY;
    s.sideColour = side;
    return s;
}

TEST(Text3DTest, ProjectionAndOutputMapping) {
    CText3D t;
    const ArtTextStyle s = Style3D(0, 0, 0, 0);
    t.Setup(&s, 10, 0, 20, 5, nullptr, nullptr);
    struct Case {
        double z;
        double factor;
    };
    // The factors fit 1000 / (1000 + z) for z from 0 up: 1000 / 2000 = 0.5. At z = -1000 that
    // would divide by zero, and the factor stays 1.
    for (const Case& k : {Case{-1000, 1.0}, Case{1000, 0.5}, Case{0, 1.0}}) {
        const DPoint p = t.Project({10, 20, k.z});
        EXPECT_DOUBLE_EQ(p.x, 10 * k.factor) << k.z;
        EXPECT_DOUBLE_EQ(p.y, 20 * k.factor) << k.z;
    }
    // Mirrored left-right about the extent box (10, 0, 30, 5): x = 12 goes to 28. The frame
    // centre (20, 2.5) is added first, so the projected x is -8.
    t.m_mirror = 1;
    EXPECT_DOUBLE_EQ(t.ToOutput({-8, 0}).x, 28.0);
    t.m_mirror = 2;
    // Mirrored top to bottom within 0 to 5: -1.5 + 2.5 = 1 goes to 5 - 1 = 4.
    EXPECT_DOUBLE_EQ(t.ToOutput({0, -1.5}).y, 4.0);
}

TEST(Text3DTest, FlatExtrusionScalesTheBackCopyByFourFifths) {
    CText3D t;
    const ArtTextStyle s = Style3D(0, 0, 0, 0);
    t.Setup(&s, 0, 0, 100, 100, nullptr, nullptr);
    std::vector<DPoint> pts = {{0, 0}, {100, 0}};
    int sizes[1] = {2};
    std::vector<Vec3> front;
    std::vector<Vec3> back;
    ASSERT_EQ(t.TransformPoints(pts.data(), 2, sizes, 1, front, back), 2);
    // Coordinates are relative to the frame centre (50, 50), so x = 0 becomes -50 and its back
    // copy 0.8 * -50 = -40. With a depth of 0 both copies share one z.
    EXPECT_DOUBLE_EQ(front[0].x, -50.0);
    EXPECT_DOUBLE_EQ(back[0].x, -40.0);
    EXPECT_DOUBLE_EQ(back[0].y, -40.0);
    EXPECT_DOUBLE_EQ(back[0].z, front[0].z);
}

TEST(Text3DTest, FacesPerContourAfterDuplicateRemoval) {
    struct Case {
        const char* name;
        std::vector<DPoint> points;
        std::vector<int> sizes;
        size_t faces;
        int kept;
    };
    // Each edge between neighbouring kept points gives six faces, and no edge is added to close a
    // contour. The square keeps 5 of its 7 points, the last equal to the first, so it has 4 edges
    // and 24 faces. A contour shrunk to one point has no edge and no face.
    const Case cases[] = {
        {"all points equal", {{5, 5}, {5, 5}, {5, 5}}, {3}, 0, 1},
        {"two distinct points", {{0, 0}, {10, 0}}, {2}, 6, 2},
        {"repeats inside a square",
         {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}},
         {7},
         24,
         5},
        {"no face joins two contours", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {2, 2}, 12, 4},
        {"sizes beyond the points are not read", {{0, 0}, {10, 0}}, {2, 50}, 6, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CText3D t;
        const ArtTextStyle s = Style3D(20, 10, 20, 0);
        t.Setup(&s, 0, 0, 30, 10, nullptr, nullptr);
        // The cases are const, so the calls get copies they can write to.
        std::vector<DPoint> pts = k.points;
        std::vector<int> sizes = k.sizes;
        std::vector<Vec3> front;
        std::vector<Vec3> back;
        const int kept = t.TransformPoints(pts.data(), static_cast<int>(pts.size()), sizes.data(),
                                           static_cast<int>(sizes.size()), front, back);
        EXPECT_EQ(kept, k.kept);
        // BuildFaces takes the front, back and sizes as TransformPoints left them, so the order of
        // the two calls matters.
        EXPECT_EQ(t.BuildFaces(front, back, sizes.data(), static_cast<int>(sizes.size())).size(),
                  k.faces);
    }
}

TEST(Text3DTest, SixShadesFromTheSideColour) {
    CText3D t;
    const ArtTextStyle s = Style3D(10, 0, 0, RGB(255, 120, 6));
    t.Setup(&s, 0, 0, 10, 10, nullptr, nullptr);
    // These values fit a whole-number step of a sixth per channel, taken off once more for each
    // shade: 255 / 6 = 42, so 255 - 42 = 213 for shade 0 and 255 - 6 * 42 = 3 for shade 5.
    EXPECT_EQ(t.ShadeColour(0), RGB(213, 100, 5));
    EXPECT_EQ(t.ShadeColour(5), RGB(3, 0, 0));
}

TEST(Text3DTest, FrontStripsAreLightestAndPaintedLast) {
    // Seen straight on, a deep extrusion of a horizontal edge: the strips nearest the viewer
    // (the front, z smallest) come last in the painting order and take brush 0.
    CText3D t;
    const ArtTextStyle s = Style3D(200, 0, 0, RGB(240, 240, 240));
    t.Setup(&s, 0, 0, 100, 100, nullptr, nullptr);
    std::vector<DPoint> pts = {{0, 0}, {100, 0}};
    int sizes[1] = {2};
    std::vector<Vec3> front;
    std::vector<Vec3> back;
    t.TransformPoints(pts.data(), 2, sizes, 1, front, back);
    std::vector<ExtrusionFace> faces = t.BuildFaces(front, back, sizes, 1);
    MemoryCanvas canvas(120, 120);
    t.PaintFaces(&canvas.dc, faces);
    // Faces number their shades from 1 to 6 while ShadeColour takes 0 to 5, so shade 1 is painted
    // with ShadeColour(0).
    EXPECT_EQ(faces.front().shade, 6);
    EXPECT_EQ(faces.back().shade, 1);
    // The top edge at y = 0 and its back copy at y = 10 (80 %, then drawn nearer the centre by
    // the perspective): the band between is painted, lightest at the front edge.
    EXPECT_EQ(canvas.At(50, 1), t.ShadeColour(0));
    // Only the top edge was given, so the middle of the frame stays white.
    EXPECT_EQ(canvas.At(50, 60), RGB(255, 255, 255));
}

TEST(Text3DTest, MeasureThenDrawHandsBackTheProjectedFront) {
    const ArtTextStyle s = Style3D(30, 20, -30, RGB(200, 0, 0));
    std::vector<DPoint> box = {{20, 20}, {120, 20}, {120, 70}, {20, 70}, {20, 20}};
    // Measuring works on a copy, so box still holds the flat outline when it is drawn.
    std::vector<DPoint> scratch(2 * box.size());
    std::copy(box.begin(), box.end(), scratch.begin());
    int count = 5;
    int sizes[1] = {5};
    int contours = 1;
    CText3D measure;
    // Goes in as the flat size and comes back as the size of the extruded text.
    DPoint size{100, 50};
    const DPoint offset =
        measure.MeasureExtent(&s, 20, 20, &size, scratch.data(), &count, sizes, &contours);
    EXPECT_EQ(count, 5);
    EXPECT_GT(size.x, 80.0);
    EXPECT_GT(size.y, 40.0);
    MemoryCanvas canvas(200, 200);
    CText3D draw;
    draw.Setup(&s, 20, 20, 100, 50, &size, &offset);
    ASSERT_EQ(draw.DrawExtrusion(&canvas.dc, box.data(), &count, sizes, &contours), 1);
    // The closing point equals the first one but not its neighbour, so no point is dropped as a
    // duplicate.
    EXPECT_EQ(count, 5);
    // Every projected point lies inside the measured box placed at the frame corner.
    for (int i = 0; i < count; ++i) {
        // DrawExtrusion has overwritten box with the projected front; the small margin allows for
        // rounding in the doubles.
        EXPECT_GE(box[i].x, 20 - 1e-9);
        EXPECT_LE(box[i].x, 20 + size.x + 1e-9);
        EXPECT_GE(box[i].y, 20 - 1e-9);
        EXPECT_LE(box[i].y, 20 + size.y + 1e-9);
    }
}

} // namespace
