/*
 * Checks that DuplicateGlobalBlock returns a separate block of the same size and bytes, and null
 * when there is nothing to copy.
 */
#include "engine/GlobalBlockCopy.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(GlobalBlockCopy, CopiesTheBytesIntoAnUnlockedBlockOfItsOwn) {
    HGLOBAL src = GlobalAlloc(GHND, 5);
    std::memcpy(GlobalLock(src), "\x01\x02\x03\x04\x05", 5);
    GlobalUnlock(src);

    HGLOBAL copy = DuplicateGlobalBlock(src);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    EXPECT_EQ(GlobalSize(copy), 5u);
    EXPECT_EQ(std::memcmp(GlobalLock(copy), "\x01\x02\x03\x04\x05", 5), 0);
    // GlobalUnlock returns false once the lock count is down to zero, so this single unlock
    // answering false shows the copy arrived unlocked.
    EXPECT_FALSE(GlobalUnlock(copy));
    EXPECT_FALSE(GlobalUnlock(src)) << "the source is left unlocked";
    GlobalFree(copy);
    GlobalFree(src);
}

TEST(GlobalBlockCopy, NothingToCopyGivesNull) {
    HGLOBAL empty = GlobalAlloc(GHND, 0);
    EXPECT_EQ(DuplicateGlobalBlock(empty), nullptr);
    EXPECT_EQ(DuplicateGlobalBlock(nullptr), nullptr);
    GlobalFree(empty);
}
