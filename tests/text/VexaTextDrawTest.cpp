/*
 * Draws decorated texts onto small memory canvases and checks single pixels, colour counts and the
 * record kept with the cached render. The same part is drawn as on a screen or, after SetPrinting,
 * as on a printer, because guides, hidden parts and colour correction differ between the two.
 * Half-transparent text goes through an offscreen image held in drawImage, whose snapshots record
 * the settings it was rendered with. The tests compare those snapshots with the part to see when a
 * new render is due. Settings are changed directly on the part between draws, so each check
 * depends on the draw just before it.
 */
#include "DecoratedTextFixture.h"
#include "engine/RenderSettings.h"
#include "engine/Screen.h"
#include "images/DibTestUtil.h"
#include "images/DibUtil.h"
#include "images/OutputGammaSource.h"
#include "images/VxImageItem.h"
#include "text/StockParamTextParts.h"

#include <gtest/gtest.h>

namespace {

// Installs itself as the gamma source for as long as it lives. The destructor sets the source to
// null and does not restore an earlier one, so two of these must not overlap, and a test must let
// it go before the next one prints.
class FixedGamma : public OutputGammaSource {
public:
    explicit FixedGamma(double g) : m_gamma(g) { Install(this); }
    ~FixedGamma() override { Install(nullptr); }
    double GetOutputGamma() const override { return m_gamma; }

private:
    double m_gamma;
};

// Gives 0 when nothing has been rendered offscreen, which a real render would not have as its
// width.
int CachedWidth(CVxParts& part) {
    const auto& keys = part.drawImage.GetSnapshots();
    return keys.empty() ? 0 : static_cast<const CStockParamParts*>(keys[0].get())->width;
}

// Whether the render cache's record of the text is the part as it is now.
bool CacheShowsPart(CVexaTextParts& part) {
    const auto& keys = part.drawImage.GetSnapshots();
    // The text settings are the third snapshot, so the count is checked before the index is used.
    // Any other number of snapshots counts as a cache that does not show the part.
    const auto* key =
        keys.size() == 3 ? dynamic_cast<const CStockParamTextParts*>(keys[2].get()) : nullptr;
    // The settings are compared as raw bytes, so a change anywhere in those 400 and 24 bytes
    // counts. The sizes are written out and do not follow the structs if those change.
    return key != nullptr && key->text == part.m_text &&
           std::memcmp(&key->decoration, &part.m_decoration, 400) == 0 &&
           std::memcmp(&key->character, &part.m_character, 24) == 0;
}

int Count(const MemoryCanvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.Image().height(); ++y) {
        for (int x = 0; x < canvas.Image().width(); ++x) {
            n += canvas.At(x, y) == colour;
        }
    }
    return n;
}

} // namespace

TEST(VexaTextDraw, EmptyTextShowsAPlaceholderOnlyOnTheScreen) {
    auto part = MakeText("", 10, 10, 100, 40);
    MemoryCanvas screen(130, 70);
    part->Draw(&screen.dc, nullptr);
    // The two points lie on the left and top edges of the frame, which runs from (10, 10) to (110,
    // 50).
    EXPECT_EQ(screen.At(10, 30), RGB(0x99, 0x99, 0xFF));
    EXPECT_EQ(screen.At(60, 10), RGB(0x99, 0x99, 0xFF));

    MemoryCanvas quiet(130, 70);
    PartDrawOptions options;
    options.suppressGuides = 1;
    part->Draw(&quiet.dc, &options);
    EXPECT_EQ(Count(quiet, RGB(255, 255, 255)), 130 * 70);

    MemoryCanvas printer(130, 70);
    printer.dc.SetPrinting(TRUE);
    part->Draw(&printer.dc, nullptr);
    EXPECT_EQ(Count(printer, RGB(255, 255, 255)), 130 * 70);
}

TEST(VexaTextDraw, BoxFillLiesUnderTheLettersAndItsLineOverThem) {
    auto part = MakeText("■", 20, 20, 60, 60, 170);
    part->m_frame.m_fill.type = 1;
    part->m_frame.m_fill.colour1 = RGB(255, 255, 0);
    part->m_frame.m_line.style = 1;
    part->m_frame.m_line.width = 0;
    part->m_frame.m_line.colour = RGB(255, 0, 0);
    // The margin widens the box from 20..80 to 10..90, so x 14 is box but lies outside the frame
    // of the letters.
    part->m_frameMargin = {10.0, 10.0};
    MemoryCanvas canvas(120, 120);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(14, 50), RGB(255, 255, 0)) << "the box reaches the margin";
    EXPECT_EQ(canvas.At(45, 50), RGB(0, 0, 0)) << "the letter over the box";
    // A box 80 units a side has an outline of about 320 pixels. The limit of 200 proves a line on
    // more than two sides without fixing the exact count, and also that a width of 0 still draws.
    EXPECT_GT(Count(canvas, RGB(255, 0, 0)), 200) << "the box line";
}

TEST(VexaTextDraw, TheBoxFadesInElevenStepsToNoneAndKeepsItsLevel) {
    struct Case {
        int level;
        bool boxShows;
    };
    // The steps are ten apart from 0 to 110. 99 is below the last step and must still leave a
    // trace of the box, while 110 leaves none.
    const Case cases[] = {{0, true}, {55, true}, {99, true}, {110, false}};
    for (const Case& c : cases) {
        auto part = MakeText("■", 20, 20, 60, 60, 170);
        part->m_frame.m_fill.type = 1;
        part->m_frame.m_fill.colour1 = RGB(255, 0, 0);
        part->m_frame.transparency = c.level;
        part->m_frameMargin = {10.0, 10.0};
        MemoryCanvas canvas(120, 120);
        part->Draw(&canvas.dc, nullptr);
        EXPECT_EQ(canvas.At(14, 50) != RGB(255, 255, 255), c.boxShows) << c.level;
        EXPECT_EQ(part->m_frame.transparency, c.level) << "the stored level stays";
    }
}

TEST(VexaTextDraw, AMaskedBoxPictureAtTheLastLevelIsNotDrawn) {
    auto part = MakeText("■", 20, 20, 60, 60, 170);
    DibMaskBlock mask;
    mask.hMask = MakeGreyDib8(4, 4, TRUE);
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    mask.width = 4;
    mask.height = 4;
    auto picture = std::make_unique<CVxImageItem>();
    ASSERT_TRUE(
        picture->AttachDib(dibtest::Make24(4, 4, dibtest::Flat(16, RGB(255, 0, 0))), &mask));
    part->m_frame.m_fill.type = 4;
    // release() ends the unique_ptr's hold, so the picture is not deleted at the end of the scope
    // while the frame still points to it.
    part->m_frame.SetFillImage(picture.release());
    part->m_frame.transparency = 110;
    part->m_frameMargin = {10.0, 10.0};
    MemoryCanvas canvas(120, 120);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(14, 50), RGB(255, 255, 255));
}

TEST(VexaTextDraw, TransparentTextRendersOnceWhileOnlyMoved) {
    auto part = MakeText("■", 10, 10, 60, 60, 170);
    part->transparency = 50;
    MemoryCanvas canvas(200, 200);
    part->Draw(&canvas.dc, nullptr);
    // The address of the cached image shows whether it was reused: the same pointer after a redraw
    // or a move means no new render.
    const CScreen* first = part->drawImage.GetImage();
    ASSERT_NE(first, nullptr) << "drawn through the offscreen render";
    const COLORREF half = canvas.At(40, 40);
    EXPECT_NE(half, RGB(0, 0, 0));
    EXPECT_NE(half, RGB(255, 255, 255));

    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(part->drawImage.GetImage(), first) << "drawn again unchanged";
    part->OffsetFramePoints(50.0, 60.0);
    part->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(part->drawImage.GetImage(), first) << "moved";

    struct Change {
        const char* name;
        void (*apply)(CVexaTextParts&);
    };
    const Change changes[] = {
        {"colour", [](CVexaTextParts& p) { p.m_decoration.letterFill.colour1 = RGB(0, 0, 200); }},
        {"text", [](CVexaTextParts& p) { p.m_text = SJ("□"); }},
        {"size", [](CVexaTextParts& p) { p.m_decoration.size = 150; }},
        {"alignment", [](CVexaTextParts& p) { p.m_character.alignment = 2; }},
    };
    // The changes pile up on one part, and each is drawn before the next. The recorded settings
    // are compared here instead of the image's address, since a new image could be allocated where
    // the old one was.
    for (const Change& c : changes) {
        c.apply(*part);
        EXPECT_FALSE(CacheShowsPart(*part)) << c.name;
        part->Draw(&canvas.dc, nullptr);
        EXPECT_TRUE(CacheShowsPart(*part)) << c.name << " renders anew";
    }
}

TEST(VexaTextDraw, LargeTransparentTextIsRenderedHalvedOnTheScreen) {
    auto part = MakeText("大", 5, 5, 1990, 990, 2000);
    part->transparency = 50;
    MemoryCanvas canvas(300, 300);
    part->Draw(&canvas.dc, nullptr);
    // 1000 by 500 is half of 2000 by 1000, which is 10 units more each way than the frame.
    EXPECT_EQ(CachedWidth(*part), 1000);
    const auto* key = static_cast<const CStockParamParts*>(part->drawImage.GetSnapshots()[0].get());
    EXPECT_EQ(key->height, 500);
}

TEST(VexaTextDraw, PrintedColoursAreCorrectedAndTheStoredOnesKept) {
    FixedGamma two(2.0);
    auto part = MakeText("■", 10, 10, 60, 60, 170);
    part->m_decoration.letterFill.colour1 = RGB(64, 64, 64);
    part->m_decoration.outlineColour = RGB(64, 0, 0);
    part->m_decoration.outlines.layers[0].colour = RGB(1, 2, 3);
    MemoryCanvas canvas(100, 100);
    canvas.dc.SetPrinting(TRUE);
    part->Draw(&canvas.dc, nullptr);
    // A gamma of 2 takes the square root of the share of full brightness: 255 * sqrt(64 / 255) is
    // about 128.
    EXPECT_EQ(canvas.At(40, 40), RGB(128, 128, 128));
    EXPECT_EQ(part->m_decoration.letterFill.colour1, RGB(64, 64, 64));
    EXPECT_EQ(part->m_decoration.outlineColour, RGB(64, 0, 0));
    EXPECT_EQ(part->m_decoration.outlines.layers[0].colour, RGB(1, 2, 3));

    // The gamma source is still installed here, so it is the missing printing flag alone that
    // leaves the colour at 64.
    MemoryCanvas screen(100, 100);
    part->Draw(&screen.dc, nullptr);
    EXPECT_EQ(screen.At(40, 40), RGB(64, 64, 64)) << "the screen shows the stored colour";
}

TEST(VexaTextDraw, HiddenTextIsPrintedButNotShown) {
    auto part = MakeText("■", 10, 10, 60, 60, 170);
    part->SetVisible(0);
    MemoryCanvas screen(100, 100);
    part->Draw(&screen.dc, nullptr);
    EXPECT_EQ(screen.At(40, 40), RGB(255, 255, 255));
    MemoryCanvas printer(100, 100);
    printer.dc.SetPrinting(TRUE);
    part->Draw(&printer.dc, nullptr);
    EXPECT_EQ(printer.At(40, 40), RGB(0, 0, 0));
}
