// Page thumbnails: the size and depth of the picture kept for a page, what it shows, and that a
// saved design carries one for every page with content.
#include "document/PageThumbnails.h"

#include "DesignBuilder.h"
#include "RenderFakes.h"
#include "document/PackedDibRender.h"
#include "document/ScreenThumbnailRenderer.h"
#include "images/DibUtil.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class PageThumbnailsTest : public ::testing::Test {
protected:
    // Lays out one label at column 100, row 100 on A4, in tenths of a millimetre. The form must be
    // complete before BuildPages makes the pages from it, and calling this again replaces the form
    // of the test before.
    void UseGrid(double width, double height, int shape = 0) {
        CSheetForm form = GridForm({{width, height, {100}, {100}}});
        form.width = 2100;
        form.height = 2970;
        std::get<CSheetFormItem>(form.items.front()).shape = shape;
        doc.form = form;
        doc.BuildPages(FALSE);
    }

    RenderPartKinds kinds;
    DesignFixture design;
    // Bound to the fixture's document, so design has to be declared first.
    CVexaroDoc& doc = *design.document;
};

} // namespace

TEST(PageThumbnailSizeTest, ReducesToTheWidthUnlessTheCellIsVeryTall) {
    struct Case {
        const char* name;
        int width, height;
        LONG wantWidth, wantHeight;
    };
    // The width becomes 180 and the height follows, rounded down: 1123 × 180 / 794 gives 254. A
    // cell of 100 × 2000 would be 3600 high, so the height is held at 1804 and the width becomes
    // 100 × 1804 / 2000 = 90. For 1 × 30000 that width would round to 0 and is raised to 1.
    const Case cases[] = {
        {"A4 paper at 96 dpi", 794, 1123, 180, 254},
        {"910 x 550 label at 96 dpi", 344, 208, 180, 108},
        {"a narrow cell is enlarged", 100, 50, 180, 90},
        {"ten times taller than wide", 100, 1000, 180, 1800},
        {"taller still: limited by its height", 100, 2000, 90, 1804},
        {"a sliver keeps a pixel", 1, 30000, 1, 1804},
    };
    for (const Case& c : cases) {
        const SIZE s = ThumbnailSize(c.width, c.height);
        EXPECT_EQ(s.cx, c.wantWidth) << c.name;
        EXPECT_EQ(s.cy, c.wantHeight) << c.name;
    }
}

TEST(PageThumbnailSizeTest, DepthFollowsTheScreen) {
    // Depths between the steps go up to the next one: 2 becomes 4, 5 becomes 8, and 9 or more
    // becomes 24.
    const std::pair<int, int> cases[] = {{32, 24}, {24, 24}, {16, 24}, {9, 24}, {8, 8},
                                         {5, 8},   {4, 4},   {2, 4},   {1, 1}};
    for (const auto& [screen, bits] : cases) {
        EXPECT_EQ(PackedDibBitCount(screen), bits) << screen;
    }
}

TEST_F(PageThumbnailsTest, APagesThumbnailShowsItsCellAtTheScreensResolution) {
    struct Case {
        const char* name;
        bool plain;
        double width, height;
        int wantWidth, wantHeight;
    };
    // At 96 dpi a label of 910 × 550, that is 91 × 55 mm, is 344 × 208 pixels, which reduces to
    // 180 × 108.
    const Case cases[] = {
        {"A4 plain paper", true, 2100, 2970, 180, 254},
        {"910 x 550 label", false, 910, 550, 180, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.plain) {
            doc.form = CSheetForm();
            doc.form.kind = kFormKindPlain;
            doc.form.width = c.width;
            doc.form.height = c.height;
            doc.BuildPages(FALSE);
        } else {
            UseGrid(c.width, c.height);
        }
        CVxPartsList* page = doc.GetPage(0);
        const DRect cell = doc.GetCellRect(page);
        // The cell's coordinates have their origin in the middle, so a part from the left edge to
        // x = 0 fills one half.
        page->AddPart(Shape(cell.left, cell.top, 0, cell.bottom, kRed));
        ASSERT_TRUE(doc.MakePageThumbnail(page));
        const CDIB& image = doc.GetThumbnailImage();
        EXPECT_EQ(image.GetWidth(), c.wantWidth);
        EXPECT_EQ(image.GetHeight(), c.wantHeight);
        EXPECT_EQ(image.GetBitCount(), 24);
        // The part covers the left half.
        EXPECT_EQ(image.GetPixel(c.wantWidth / 4, c.wantHeight / 2), kRed);
        // The other half has no part and shows white paper; for a width of 180 the pixel looked at
        // is 135.
        EXPECT_EQ(image.GetPixel(c.wantWidth * 3 / 4, c.wantHeight / 2), RGB(255, 255, 255));
    }
}

TEST_F(PageThumbnailsTest, TheCanvasShowsAroundARoundLabel) {
    UseGrid(910, 550, 1);
    ASSERT_TRUE(doc.MakePageThumbnail(doc.GetPage(0)));
    const CDIB& image = doc.GetThumbnailImage();
    EXPECT_EQ(image.GetPixel(0, 0), design.host.GetCanvasColour());
    // The middle of the 180 × 108 picture lies inside the round label, while the corner above lies
    // outside it.
    EXPECT_EQ(image.GetPixel(90, 54), RGB(255, 255, 255));
}

TEST_F(PageThumbnailsTest, ACellWithoutSizeMakesNoPictureAndKeepsThePreviousOne) {
    UseGrid(910, 550);
    ASSERT_TRUE(doc.MakePageThumbnail(doc.GetPage(0)));
    // A width of 0.1 mm is about 0.4 pixels at 96 dpi and rounds to none.
    UseGrid(1, 550);
    EXPECT_FALSE(doc.MakePageThumbnail(doc.GetPage(0)));
    EXPECT_EQ(doc.GetThumbnailImage().GetWidth(), 180);
    // The first value is a finite number of some 700 million pixels; the second is no number at
    // all, and comparisons with it come out false. The grid is rebuilt on each pass because the
    // one before spoiled its height.
    for (double far : {1.9e9, std::nan("")}) {
        UseGrid(910, 550);
        // As a damaged label record would leave it, once the pages are laid out.
        std::get<CSheetFormItem>(doc.form.items.front()).labelHeight = far;
        EXPECT_FALSE(doc.MakePageThumbnail(doc.GetPage(0))) << far;
        EXPECT_EQ(doc.GetThumbnailImage().GetWidth(), 180) << far;
    }
    PageThumbnail picture;
    ScreenThumbnailRenderer renderer;
    // The form still has the height that is not a number, so the renderer must report the failure
    // as well.
    EXPECT_FALSE(renderer.Render(doc, *doc.GetPage(0), picture));
}

TEST_F(PageThumbnailsTest, TheRendererHandsOverThePackedPicture) {
    UseGrid(910, 550);
    doc.GetPage(0)->AddPart(Shape(-455, -275, 455, 275, kRed));
    PageThumbnail picture;
    ScreenThumbnailRenderer renderer;
    ASSERT_TRUE(renderer.Render(doc, *doc.GetPage(0), picture));
    EXPECT_EQ(picture.width, 180);
    EXPECT_EQ(picture.height, 108);
    // A 40-byte header and 108 rows of 180 × 3 = 540 bytes. As 540 is a multiple of four, the rows
    // need no padding, and 24-bit pictures have no colour table here.
    ASSERT_EQ(picture.packedDib.size(), 40u + 540u * 108u);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(picture.packedDib.data());
    EXPECT_EQ(header->biWidth, 180);
    EXPECT_EQ(header->biBitCount, 24);
    // Row 54, pixel 90 is the middle. A packed picture stores blue, green, red, so red shows as 0
    // in the first byte and 255 in the third.
    const BYTE* middle = DibRow(header, 54) + 90 * 3;
    EXPECT_EQ(middle[0], 0);
    EXPECT_EQ(middle[2], 255);
}

TEST_F(PageThumbnailsTest, ASavedDesignCarriesAPictureOfEveryPageWithContent) {
    TempDir dir;
    // Two labels designed one by one make two pages, of which the second alone gets a part.
    design.NewDesign(GridForm({{910.0, 550.0, {100.0, 1100.0}, {100.0}}}), 1, 0);
    doc.GetPage(1)->AddPart(Shape(-455, -275, 455, 275, kRed));
    const std::string path = dir / "pictures.zn5";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::string saved = TempDir::Read(path);
    // Behind the header and the two face names: T = 2, an empty entry, then the picture.
    const size_t at = 88 + 4 + (1 + 9) + (1 + 13);
    ASSERT_GT(saved.size(), at + 4 + 12 + 12 + 40);
    // Two entries of three integers each: width, height and length of the picture. The empty first
    // entry has no picture bytes, so the second follows at once.
    int fields[6];
    std::memcpy(fields, saved.data() + at + 4, sizeof fields);
    EXPECT_EQ(fields[0], 0);
    EXPECT_EQ(fields[2], 0);
    EXPECT_EQ(fields[3], 180);
    EXPECT_EQ(fields[4], 108);
    EXPECT_EQ(fields[5], 40 + 540 * 108);
    BITMAPINFOHEADER header;
    // The picture begins behind the count and both entries, 4 + 12 + 12 bytes after the start of
    // this block.
    std::memcpy(&header, saved.data() + at + 4 + 12 + 12, sizeof header);
    EXPECT_EQ(header.biWidth, 180);
    EXPECT_EQ(header.biHeight, 108);
}
