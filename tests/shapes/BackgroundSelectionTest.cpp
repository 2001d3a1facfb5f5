// A background takes a picture handed over as a packed block: it owns a block it takes, and a
// block it refuses stays the caller's with the background unchanged.
#include "images/DibUtil.h"
#include "images/VxImageItem.h"
#include "shapes/VxBackGround.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundSelection, TakesAPictureBlockOrLeavesItToTheCaller) {
    CVxBackGround background;
    ASSERT_NE(background.SetImageFromSelection(AllocDib(6, 3, 24)), 0);
    ASSERT_NE(background.m_picture, nullptr);
    EXPECT_EQ(background.m_fillBlock.kind, 3);
    CVxImageItem* taken = background.m_picture;

    // A header that claims more rows than its block holds.
    HGLOBAL bad = AllocDib(2, 2, 24);
    static_cast<BITMAPINFOHEADER*>(GlobalLock(bad))->biHeight = 5000;
    GlobalUnlock(bad);
    EXPECT_EQ(background.SetImageFromSelection(bad), 0);
    EXPECT_EQ(background.SetImageFromSelection(nullptr), 0);
    EXPECT_EQ(background.m_picture, taken) << "the picture it had stays";
    GlobalFree(bad);
}

} // namespace
