#include "engine/OffscreenRenderSize.h"

#include <gtest/gtest.h>

TEST(OffscreenRenderSizeTest, HalvesUntilThePixelAndByteBudgetsHold) {
    struct Case {
        int width;
        int height;
        bool printing;
        int factor;
        int fittedWidth;
        int fittedHeight;
    };
    const Case cases[] = {
        {3000, 3000, false, 4, 750, 750},    // 9,000,000 pixels, halved twice on screen
        {3000, 3000, true, 2, 1500, 1500},   // 36,000,000 bytes, only the byte budget
        {1280, 960, false, 1, 1280, 960},    // exactly the screen budget
        {1281, 960, false, 2, 640, 480},     // one column over it
        {2896, 2896, true, 1, 2896, 2896},   // just under 32 MiB
        {20000, 100, true, 1, 20000, 100},   // long and thin fits the bytes
        {40000, 40000, false, 64, 625, 625}, // both budgets: pixels first
        {0, 0, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " printing " << c.printing);
        int w = c.width;
        int h = c.height;
        EXPECT_EQ(FitOffscreenRender(w, h, c.printing), c.factor);
        EXPECT_EQ(w, c.fittedWidth);
        EXPECT_EQ(h, c.fittedHeight);
    }
}
