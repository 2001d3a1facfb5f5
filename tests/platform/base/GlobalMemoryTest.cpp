/*
 * Allocates, resizes, locks and frees global memory blocks and checks their sizes, contents and
 * lock counts.
 */
#include "platform/base/GlobalMemory.h"

#include <gtest/gtest.h>

TEST(GlobalMemory, BlocksAreZeroedAndKeepTheirExactSize) {
    // The flags do not ask for zeroed memory, yet the bytes below must be zero.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 13);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 13u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(p[i], 0);
    }
    p[12] = 7;
    GlobalUnlock(h);

    ASSERT_EQ(GlobalReAlloc(h, 20, GMEM_MOVEABLE), h);
    // Locked again because resizing may move the bytes even though the handle stays the same.
    p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p[12], 7);
    EXPECT_EQ(p[19], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, EmptyAndNullHandlesLockToNothing) {
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    HGLOBAL h = GlobalAlloc(GHND, 0);
    // A block of size 0 has a handle but no address, and the handle is still freed.
    EXPECT_EQ(GlobalLock(h), nullptr);
    GlobalFree(h);
}

TEST(GlobalMemory, UnlockReportsWhetherLocksRemain) {
    HGLOBAL h = GlobalAlloc(GHND, 4);
    GlobalLock(h);
    GlobalLock(h);
    // Two locks are held: the first unlock leaves one and returns true, the second leaves none,
    // and a further one stays at none.
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    GlobalFree(h);
}
