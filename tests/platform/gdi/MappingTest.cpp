/*
 * Checks the conversion between logical and device coordinates through window and viewport origins
 * and extents, map modes and a world transform, against results worked out by hand. Make builds a
 * mapping from a table row, and the other tests set one up step by step. The map mode has to be
 * set before the extents, since the default mode refuses them.
 */
#include "platform/gdi/Mapping.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct MappingCase {
    const char* name;
    int mode;
    SIZE windowExt;
    SIZE viewportExt;
    POINT windowOrg;
    POINT viewportOrg;
    POINT logical;
    POINT device;
};

// The window extent goes in before the viewport extent, the order GDI asks for in isotropic mode,
// where the viewport is adjusted to fit the window.
Mapping Make(const MappingCase& c) {
    Mapping m;
    m.SetMapMode(c.mode);
    m.SetWindowExt(c.windowExt);
    m.SetViewportExt(c.viewportExt);
    m.SetWindowOrg(c.windowOrg);
    m.SetViewportOrg(c.viewportOrg);
    return m;
}

TEST(Mapping, ConvertsPointsBothWays) {
    // Each result is (logical - window origin) * viewport / window + viewport origin, rounded. For
    // tenths of a millimetre, 1000 * 96 / 254 = 377.95 gives 378. Halves go up, not away from
    // zero: 1.5 gives 2 but -1.5 gives -1.
    const MappingCase cases[] = {
        {"text ignores extents", MM_TEXT, {10, 10}, {1, 1}, {5, 5}, {0, 0}, {7, 9}, {2, 4}},
        {"tenth mm at 96 dpi",
         MM_ANISOTROPIC,
         {254, 254},
         {96, 96},
         {0, 0},
         {0, 0},
         {1000, 500},
         {378, 189}},
        {"halves round up", MM_ANISOTROPIC, {2, 2}, {1, 1}, {0, 0}, {0, 0}, {3, -3}, {2, -1}},
        {"origins", MM_ANISOTROPIC, {10, 10}, {20, 20}, {100, 50}, {7, 3}, {110, 55}, {27, 13}},
        {"mirrored x",
         MM_ANISOTROPIC,
         {100, 100},
         {-100, 100},
         {0, 0},
         {200, 0},
         {30, 40},
         {170, 40}},
        {"mirrored y",
         MM_ANISOTROPIC,
         {100, 100},
         {100, -100},
         {0, 0},
         {0, 300},
         {30, 40},
         {30, 260}},
        {"isotropic keeps the smaller scale",
         MM_ISOTROPIC,
         {100, 100},
         {400, 200},
         {0, 0},
         {0, 0},
         {50, 50},
         {100, 100}},
        {"isotropic keeps the sign",
         MM_ISOTROPIC,
         {100, 100},
         {400, -200},
         {0, 0},
         {0, 0},
         {50, 50},
         {100, -100}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapping m = Make(c);
        const POINT d = m.LPtoDP(c.logical);
        EXPECT_EQ(d.x, c.device.x);
        EXPECT_EQ(d.y, c.device.y);
    }
}

TEST(Mapping, DeviceToLogicalInvertsWithRounding) {
    Mapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(SIZE{254, -254});
    m.SetViewportExt(SIZE{300, 300});
    m.SetWindowOrg(POINT{-20, 40});
    // x is 300 * 254 / 300 - 20 = 234, and y is 300 * -254 / 300 + 40 = -214.
    const POINT l = m.DPtoLP(POINT{300, 300});
    EXPECT_EQ(l.x, 234);
    EXPECT_EQ(l.y, -214);
    const POINT back = m.LPtoDP(l);
    EXPECT_EQ(back.x, 300);
    EXPECT_EQ(back.y, 300);
}

TEST(Mapping, SizesScaleWithoutSigns) {
    Mapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(SIZE{254, 254});
    m.SetViewportExt(SIZE{-96, -96});
    // Negative extents do not flip a size, but its own sign stays: 100 * 96 / 254 = 37.8 gives 38,
    // and -100 gives -38. Going back, 38 * 254 / 96 = 100.5 gives 101, so sizes need not survive a
    // round trip.
    const SIZE d = m.LPtoDPSize(SIZE{100, -100});
    EXPECT_EQ(d.cx, 38);
    EXPECT_EQ(d.cy, -38);
    const SIZE l = m.DPtoLPSize(SIZE{38, 5});
    EXPECT_EQ(l.cx, 101);
    EXPECT_EQ(l.cy, 13);
}

TEST(Mapping, ExtentsOnlyInScalableModesAndWorldOnlyInAdvancedMode) {
    Mapping m;
    EXPECT_FALSE(m.SetWindowExt(SIZE{10, 10}));
    m.SetMapMode(MM_ANISOTROPIC);
    EXPECT_FALSE(m.SetWindowExt(SIZE{0, 10}));
    // A quarter turn: x feeds into y, so (10, 0) becomes (0, 10). The refused extents must have
    // left the unit ones in place for this to hold.
    const XFORM turn{0, 1, -1, 0, 0, 0};
    EXPECT_FALSE(m.SetWorldTransform(turn));
    m.SetGraphicsMode(GM_ADVANCED);
    EXPECT_TRUE(m.SetWorldTransform(turn));
    const POINT d = m.LPtoDP(POINT{10, 0});
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 10);
    EXPECT_FALSE(m.IsAxisAligned());
    // Leaving the text mode for a scalable one keeps the unit extents.
    Mapping t;
    t.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(t.WindowExt().cx, 1);
    EXPECT_EQ(t.ViewportExt().cy, 1);
}

} // namespace

TEST(Mapping, FarOffPointsSaturateInsteadOfOverflowing) {
    Mapping m;
    m.SetMapMode(MM_ANISOTROPIC);
    m.SetWindowExt(SIZE{1, 1});
    m.SetViewportExt(SIZE{100000, 100000});
    const POINT far = m.LPtoDP(POINT{2000000000, -2000000000});
    // The product, 2e14, is far beyond an int. Clamping to 2^29 on either side keeps the widest
    // difference at 2^30, which still fits.
    EXPECT_EQ(far.x, 1 << 29);
    EXPECT_EQ(far.y, -(1 << 29));
    // Their differences still fit in an int.
    EXPECT_GT(far.x - far.y, 0);
    EXPECT_EQ(GdiRound(std::nan("")), 0);
}
