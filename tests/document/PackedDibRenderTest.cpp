// Pictures drawn for a person to look at: a block or a sheet saved as a picture file shows its
// text as the screen does, whichever window asked for it.
#include "document/PackedDibRender.h"

#include "images/DibUtil.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <gtest/gtest.h>
#include <set>

#include <QtGui/QImage>

namespace {

// The colours of a packed 24-bit picture.
std::set<unsigned> ColoursOf(HGLOBAL block) {
    DibLock lock(block);
    const BITMAPINFOHEADER* header = lock.header();
    const BYTE* bits = DibBits(header);
    const int stride = (header->biWidth * 3 + 3) / 4 * 4;
    std::set<unsigned> colours;
    for (int y = 0; y < header->biHeight; ++y) {
        for (int x = 0; x < header->biWidth; ++x) {
            const BYTE* p = bits + y * stride + x * 3;
            colours.insert(p[0] | p[1] << 8 | p[2] << 16);
        }
    }
    return colours;
}

TEST(PackedDibRender, APictureAskedForByAWindowShowsItsTextSmoothed) {
    QImage window(200, 100, QImage::Format_RGB32);
    window.fill(Qt::white);
    CDC windowDc;
    ASSERT_TRUE(windowDc.CreateImageDC(&window));
    HGLOBAL block = RenderPackedDib(&windowDc, 120, 60, 120, 60, [](CDC& dc) {
        dc.PatBlt(-60, -30, 120, 60, WHITENESS);
        CFont font;
        font.CreateFont(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FIXED_PITCH | FF_MODERN, SJ("ＭＳ 明朝"));
        CFont* old = dc.SelectObject(&font);
        dc.TextOut(-50, -25, SJ("永"));
        dc.SelectObject(old);
    });
    ASSERT_NE(block, nullptr);
    EXPECT_GT(ColoursOf(block).size(), 2u);
    GlobalFree(block);
}

} // namespace
