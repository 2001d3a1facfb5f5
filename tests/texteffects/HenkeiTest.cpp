/*
 * Checks the envelope state of CHenkei without drawing: how Reset, SetStyle and Resize scale the
 * curves, and how Serialize stores and reloads them. Measured sets the text size by hand, so the
 * expected curve points follow from plain numbers and no font is involved. Stored turns an effect
 * into bytes, which the archive tests compare, cut short or fill with bad values before loading
 * them into a fresh object.
 */
#include "texteffects/Henkei.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"
#include "texteffects/EnvelopeShapes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

class HenkeiTest : public ::testing::Test {
protected:
    HenkeiTest() { dc.CreateCompatibleDC(nullptr); }

    ArtTextStyle Measured(int shape, int width, int height) {
        ArtTextStyle s = MakeArtTextStyle();
        s.shapeIndex = static_cast<std::uint16_t>(shape);
        s.measuredWidth = width;
        s.measuredHeight = height;
        return s;
    }

    // Compares as many points as the list holds, so c must point to at least that many.
    static void ExpectCurve(const DPoint* c, std::initializer_list<DPoint> want) {
        int k = 0;
        for (const DPoint& p : want) {
            EXPECT_NEAR(c[k].x, p.x, 1e-9) << k;
            EXPECT_NEAR(c[k].y, p.y, 1e-9) << k;
            ++k;
        }
    }

    static std::vector<BYTE> Stored(CHenkei& h) {
        CMemFile file;
        {
            // The archive buffers its output. The inner scope closes it, which flushes the rest to
            // the file before the length is taken.
            CArchive ar(&file, CArchive::store);
            h.Serialize(ar);
        }
        const auto n = static_cast<size_t>(file.GetLength());
        std::vector<BYTE> bytes(n);
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(n));
        return bytes;
    }

    CDC dc;
};

TEST_F(HenkeiTest, ResetScalesTheShapeToTheMeasuredText) {
    CHenkei h;
    const ArtTextStyle s = Measured(9, 400, 100);
    h.Reset(&dc, &s, 254.0);
    // Reset scales by the measured size over 100: 400 x 100 multiplies x by 4 and y by 1, so an
    // inner point at (33, 33) becomes (132, 33).
    ExpectCurve(h.m_top, {{0, 0}, {132, 33}, {268, 33}, {400, 0}});
    ExpectCurve(h.m_bottom, {{0, 100}, {132, 67}, {268, 67}, {400, 100}});
    EXPECT_NEAR(h.m_size.x, 400, 1e-9);
    EXPECT_NEAR(h.m_size.y, 100, 1e-9);
    EXPECT_EQ(h.m_displaySize.x, h.m_size.x);
}

TEST_F(HenkeiTest, ANewShapeFillsTheBoxOfTheOldOne) {
    CHenkei h;
    ArtTextStyle s = Measured(9, 400, 100);
    h.Reset(&dc, &s, 254.0);
    s.shapeIndex = 0;
    h.SetStyle(&dc, &s);
    // The 150-unit shape scaled by 400 / 150.
    EXPECT_NEAR(h.m_bottom[0].x, -25 * 400.0 / 150, 1e-9);
    EXPECT_NEAR(h.m_size.x, 400.0, 1e-9);
    // The offset cancels the overhang on the left: the leftmost point is at about -66.67, so the
    // offset is 66.67.
    EXPECT_NEAR(h.m_offset.x, 25 * 400.0 / 150, 1e-9);
    // The same style again keeps the envelope.
    h.m_top[1].y = 7;
    h.SetStyle(&dc, &s);
    EXPECT_EQ(h.m_top[1].y, 7);
}

TEST_F(HenkeiTest, AnIndexOutsideTheTableTakesTheFirstEnvelope) {
    CHenkei h;
    const ArtTextStyle s = Measured(31, 100, 100);
    h.Reset(&dc, &s, 254.0);
    EXPECT_EQ(h.ShapeIndex(), 0);
    EXPECT_NEAR(h.m_bottom[0].x, -25, 1e-9);
}

TEST_F(HenkeiTest, ArchiveFormWithAndWithoutTheExtrusion) {
    CHenkei h;
    ArtTextStyle s = Measured(2, 300, 100);
    h.Reset(&dc, &s, 254.0);
    // The extrusion adds 32 bytes to the record: 886 without it, 918 with it.
    EXPECT_EQ(Stored(h).size(), 886u);
    s.extrusionOn = 1;
    s.depth = 40;
    s.tiltX = 20;
    h.Reset(&dc, &s, 254.0);
    // The frame takes the extruded size.
    EXPECT_NE(h.m_displaySize.y, h.m_size.y);
    EXPECT_EQ(h.m_displaySize.y, h.m_extrudedSize.y);
    const std::vector<BYTE> bytes = Stored(h);
    ASSERT_EQ(bytes.size(), 918u);

    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CHenkei read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    // Storing the reloaded effect again compares everything the record holds, without naming the
    // fields one by one.
    EXPECT_EQ(Stored(read), bytes);

    // A record cut short raises and leaves the effect as it was.
    for (size_t cut : {8u, 400u, 900u}) {
        CMemFile shortFile;
        shortFile.Write(bytes.data(), static_cast<UINT>(cut));
        shortFile.SeekToBegin();
        CHenkei kept;
        CArchive ar(&shortFile, CArchive::load);
        EXPECT_THROW(kept.Serialize(ar), CArchiveException) << cut;
        EXPECT_EQ(kept.m_scale, 254.0);
        // The stored style has extrusionOn set to 1, so a 0 shows that nothing of it was taken
        // over before the exception. The unary plus hands the macro a promoted value, not a
        // reference to the field.
        EXPECT_EQ(+kept.m_style.extrusionOn, 0);
    }
}

TEST_F(HenkeiTest, FarOffOrNonNumericStoredValuesAreRefused) {
    struct Case {
        const char* name;
        void (*spoil)(CHenkei&);
    };
    const Case cases[] = {
        {"envelope scale of 1.9e230", [](CHenkei& h) { h.m_scale = 1.9e230; }},
        {"origin not a number", [](CHenkei& h) { h.m_origin.x = std::nan(""); }},
        {"curve point beyond the world", [](CHenkei& h) { h.m_top[2].y = -1e9; }},
        {"infinite angle", [](CHenkei& h) { h.m_angle = HUGE_VAL; }},
    };
    for (const Case& c : cases) {
        CHenkei h;
        const ArtTextStyle s = Measured(2, 300, 100);
        h.Reset(&dc, &s, 254.0);
        // The value is spoiled after Reset, and storing accepts it; the refusal comes on loading.
        // The curve value of -1e9 is finite, so loading has to test the range as well as rule out
        // NaN and infinity.
        c.spoil(h);
        const std::vector<BYTE> bytes = Stored(h);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CHenkei kept;
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(kept.Serialize(ar), CArchiveException) << c.name;
        EXPECT_EQ(kept.m_scale, 254.0) << c.name;
    }
}

TEST_F(HenkeiTest, ResizeSettlesAndIsBounded) {
    CHenkei h;
    ArtTextStyle s = Measured(9, 400, 100);
    h.Reset(&dc, &s, 254.0);
    // Already the target: one pass, curves unchanged.
    h.Resize(&dc, 1.0, 1.0, h.m_displaySize.x, h.m_displaySize.y);
    ExpectCurve(h.m_top, {{0, 0}, {132, 33}, {268, 33}, {400, 0}});
    h.Resize(&dc, 2.0, 0.5, 800, 50);
    // The result only has to come within a tenth of the target: 720 to 880 wide and 45 to 55 high.
    EXPECT_NEAR(h.m_displaySize.x, 800, 800 * 0.1);
    EXPECT_NEAR(h.m_displaySize.y, 50, 50 * 0.1);
    // With 3-D the extruded size does not scale linearly; the passes still end.
    s.extrusionOn = 1;
    s.depth = 300;
    s.tiltY = 60;
    // Reset builds the envelope afresh from the measured 400 x 100, dropping the stretch to 800 x
    // 50.
    h.Reset(&dc, &s, 254.0);
    // An extreme target, 2 wide and 2000 high, for a strongly tilted text. The size reached is
    // left open; what counts is that the call returns with a positive width.
    h.Resize(&dc, 1.0, 1.0, 2.0, 2000.0);
    EXPECT_GT(h.m_displaySize.x, 0.0);
}

} // namespace
