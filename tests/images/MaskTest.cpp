/*
 * Checks two makers of 8-bit masks in CDIBEX2 against hand-worked values. MakeMask turns a picture
 * plus an alpha block, or a transparent index, into a DibMaskBlock whose pixels are read back as a
 * list; MakeSoftEdgeMask turns six integers and a size into a bare handle that is probed one pixel
 * at a time. In both masks 0 is clear and 255 is opaque. The test that asks for a mask also frees
 * it, so the reading helpers must leave the handle alive.
 */
#include "DibTestUtil.h"
#include "images/DIBEX2.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace dibtest;

namespace {

// Lays out an alpha block as MakeMask reads it: a 4-byte kind, then the payload straight after it.
// The caller frees the block.
HGLOBAL AlphaBlock(int kind, const std::vector<BYTE>& payload) {
    HGLOBAL h = GlobalAlloc(GHND, 4 + payload.size());
    DibLock lock(h);
    std::memcpy(lock.bytes(), &kind, 4);
    std::memcpy(lock.bytes() + 4, payload.data(), payload.size());
    return h;
}

// The mask's values, top row first.
std::vector<int> MaskValues(const DibMaskBlock& mask) {
    CDIB m;
    EXPECT_EQ(m.Attach(mask.hMask), kDibOk);
    std::vector<int> out;
    for (COLORREF c : Pixels(m)) {
        out.push_back(GetRValue(c));
    }
    // Detach takes the handle back from the CDIB before it goes out of scope, because the test
    // still frees mask.hMask itself.
    m.Detach();
    return out;
}

// Reads one mask byte with y counted from the top. Rows are stored bottom-up, so in a mask 100
// high yTop 0 is stored row 99.
int MaskAt(HGLOBAL h, int x, int yTop) {
    DibLock lock(h);
    return DibRow(lock.header(), lock.header()->biHeight - 1 - yTop)[x];
}

TEST(TransparencyMask, FromEveryAlphaKindAndTheIndex) {
    HGLOBAL rgb = Make24(3, 1, {RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)});
    HGLOBAL pal8 = MakePalette(8, 3, 1, {0, 0xFF, 0xFF00}, {0, 2, 1});
    HGLOBAL pal4 = MakePalette(4, 3, 1, {0, 0xFF, 0xFF00}, {2, 1, 0});
    // Indices without an entry of their own stay opaque. With pal4's pixels {2, 1, 0} the lookup
    // gives {20, 10, 255}.
    std::vector<BYTE> perIndex(256, 255);
    perIndex[1] = 10;
    perIndex[2] = 20;
    std::vector<BYTE> plane = {7, 8, 9};
    // The payload's meaning depends on the kind. A key colour is stored blue first, so {3, 2, 1,
    // 0} matches RGB(1, 2, 3); a key index is a little-endian integer, so {2, 0, 0, 0} clears
    // index 2. A plane holds one byte per pixel and is refused if it is too short or the picture
    // has a palette.
    struct Case {
        const char* name;
        HGLOBAL picture;
        HGLOBAL alpha;
        int index;
        std::vector<int> want; // empty: no mask
    } cases[] = {
        {"key colour", rgb, AlphaBlock(0, {3, 2, 1, 0}), -1, {0, 255, 0}},
        {"key index", pal8, AlphaBlock(1, {2, 0, 0, 0}), -1, {255, 0, 255}},
        {"alpha per index, 4 bits", pal4, AlphaBlock(2, perIndex), -1, {20, 10, 255}},
        {"alpha plane", rgb, AlphaBlock(3, plane), -1, {7, 8, 9}},
        {"transparent index", pal4, nullptr, 1, {255, 0, 255}},
        {"plane on a palette picture", pal8, AlphaBlock(3, plane), -1, {}},
        {"plane shorter than the picture", rgb, AlphaBlock(3, {1, 2}), -1, {}},
        {"unknown kind", rgb, AlphaBlock(9, {0, 0, 0, 0}), -1, {}},
        {"index beyond the table", pal4, nullptr, 20, {}},
        {"neither", rgb, nullptr, -1, {}},
    };
    CDIBEX2 maker;
    for (auto& c : cases) {
        DibMaskBlock mask;
        maker.MakeMask(mask, c.picture, c.alpha, c.index);
        if (c.want.empty()) {
            // A refused request must leave an empty block, with neither a handle nor a size.
            EXPECT_EQ(mask.hMask, nullptr) << c.name;
            EXPECT_EQ(mask.size, 0u) << c.name;
        } else {
            ASSERT_NE(mask.hMask, nullptr) << c.name;
            EXPECT_EQ(mask.width, 3) << c.name;
            EXPECT_EQ(mask.size, GlobalSize(mask.hMask)) << c.name;
            EXPECT_EQ(MaskValues(mask), c.want) << c.name;
            GlobalFree(mask.hMask);
        }
        GlobalFree(c.alpha);
    }
    // Several cases share these pictures, so they are freed only after the loop.
    GlobalFree(rgb);
    GlobalFree(pal8);
    GlobalFree(pal4);
}

TEST(SoftEdgeMask, EllipseCentred) {
    CDIBEX2 maker;
    // An ellipse around the centre whose fade starts at 50 percent of the reach. The reach runs
    // from (50, 50) to the corner, about 70.7, so the mask is opaque up to about 35.4. At distance
    // 53 it gives (70.7 - 53) / 35.4 x 255, cut to 127.
    const int se[6] = {2, 9, 0, 50, 0, 0};
    HGLOBAL h = maker.MakeSoftEdgeMask(se, 100, 100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MaskAt(h, 50, 50), 255);
    EXPECT_EQ(MaskAt(h, 50 + 35, 50), 255) << "closer than half the reach";
    EXPECT_EQ(MaskAt(h, 50 + 28, 50 + 45), 127) << "distance 53";
    EXPECT_EQ(MaskAt(h, 0, 0), 0) << "the corner lies at the reach";
    GlobalFree(h);
}

TEST(SoftEdgeMask, StraightFadesAndOptions) {
    CDIBEX2 maker;
    // The first number picks a straight fade (1), an ellipse (2) or a rectangle (3), the fourth
    // the start in percent, and the last inverts. A left fade gives 255 x (100 - x) / 100, so
    // column 99 gets 2.55, cut to 2. The centred rectangle reaches 50 and fades from 25, so column
    // 99, at distance 49, gets 1 / 25 x 255, cut to 10. A start of 100 leaves the fade no width,
    // so the mask steps from 255 to 0.
    struct Case {
        const char* name;
        int se[6];
        int x, y, want;
    } cases[] = {
        {"left fade, column 0", {1, 0, 7, 0, 0, 0}, 0, 10, 255},
        {"left fade, column 50", {1, 0, 7, 0, 0, 0}, 50, 10, 127},
        {"left fade, last column", {1, 0, 7, 0, 0, 0}, 99, 10, 2},
        {"right fade is opaque on the right", {1, 0, 3, 0, 0, 0}, 99, 10, 252},
        {"top fade is opaque at the top", {1, 0, 1, 0, 0, 0}, 50, 0, 255},
        {"top fade is clear at the bottom", {1, 0, 1, 0, 0, 0}, 50, 99, 2},
        {"two-sided fade is opaque in the middle", {1, 9, 7, 0, 0, 0}, 50, 10, 255},
        {"two-sided fade is clear at the sides", {1, 9, 7, 0, 0, 0}, 0, 10, 0},
        {"inverted", {2, 9, 0, 50, 0, 1}, 50, 50, 0},
        {"start 100 inside the reach", {2, 9, 0, 100, 0, 0}, 60, 60, 255},
        {"start 100 beyond the reach", {2, 9, 0, 100, 0, 0}, 0, 0, 0},
        {"rectangle centred, inner half", {3, 9, 0, 50, 0, 0}, 70, 50, 255},
        {"rectangle centred, edge", {3, 9, 0, 50, 0, 0}, 99, 50, 10},
        {"corner rectangle is opaque at its corner", {3, 0, 0, 50, 0, 0}, 1, 1, 255},
        {"corner fade along the diagonal", {1, 8, 4, 0, 0, 0}, 99, 99, 252},
        {"corner fade, far corner", {1, 8, 4, 0, 0, 0}, 0, 0, 0},
        {"anchor beyond the table gives a defined value", {2, 0, 12, 50, 0, 0}, 5, 5, 0},
    };
    for (const auto& c : cases) {
        HGLOBAL h = maker.MakeSoftEdgeMask(c.se, 100, 100);
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_EQ(MaskAt(h, c.x, c.y), c.want) << c.name;
        GlobalFree(h);
    }
}

} // namespace
