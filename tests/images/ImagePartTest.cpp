/*
 * Exercises the data side of picture parts: sizing, adjustment, fills, sharing and storage. A part
 * holds its original picture in an image item and, when its settings call for one, a second
 * adjusted picture that is rebuilt from the original each time SetParam changes something. The
 * tests compare pixels of the two and follow the use counts that decide whether a rebuild may
 * write in place or must leave a shared copy alone. The last group stores parts, cuts or rewrites
 * the bytes into the layouts of earlier versions, and reads them back.
 */
#include "DibTestUtil.h"
#include "app/AppPartKinds.h"
#include "engine/PartParams.h"
#include "engine/VxPartsList.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "images/VxImageParts.h"
#include "platform/base/CException.h"
#include "shapes/ShapeTestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using dibtest::Flat;
using dibtest::Make24;

std::unique_ptr<CVxImageParts> PictureBox(HGLOBAL dib, DPoint a = {0, 0}, DPoint b = {100, 100}) {
    auto part = PartWithPoints<CVxImageParts>(a, b);
    EXPECT_EQ(part->SetDib(dib), 1);
    return part;
}

// The first point is taken as left and top and the second as right and bottom, without sorting
// them.
DRect Box(const CVxImageParts& part) {
    const DPoint* p = part.GetPoints();
    return DRect{p[0].x, p[0].y, p[1].x, p[1].y};
}

// A 4 x 1 picture: white, black, mid grey, white.
HGLOBAL FramePicture() {
    return Make24(4, 1, {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)});
}

// The item is returned without a holder. Passing it to a part as the fill picture makes the part
// its holder and takes its count to 1.
CVxImageItem* ItemOf(COLORREF colour) {
    auto* item = new CVxImageItem;
    item->AttachDib(Make24(2, 2, Flat(4, colour)));
    return item;
}

} // namespace

TEST(ImagePart, SizeFromImageFitsTheMaximumAndKeepsTenUnitsASide) {
    struct Case {
        const char* name;
        int width, height;
        bool limited;
        double expectWidth, expectHeight;
    };
    // The smaller of the two ratios scales both sides: 2000 x 1000 into 500 x 500 is a quarter,
    // and 1000 x 4000 an eighth. The minimum of 10 applies to each side on its own, so 5 x 3
    // becomes 10 x 10 and loses its proportions.
    const Case cases[] = {
        {"wide picture into 500 x 500", 2000, 1000, true, 500, 250},
        {"tall picture into 500 x 500", 1000, 4000, true, 125, 500},
        {"small picture grows to ten units", 5, 3, true, 10, 10},
        {"no maximum keeps the pixels", 300, 200, false, 300, 200},
    };
    const double maximum[2] = {500.0, 500.0};
    for (const Case& c : cases) {
        // The part starts as a box of one unit; its top left corner must stay at (20, 30) while
        // the size changes.
        auto part =
            PictureBox(Make24(c.width, c.height, Flat(c.width * c.height, 0)), {20, 30}, {21, 31});
        // A null maximum means no limit, and one pixel then becomes one unit.
        part->SizeFromImage(c.limited ? maximum : nullptr);
        const DRect box = Box(*part);
        EXPECT_EQ(box.left, 20) << c.name;
        EXPECT_EQ(box.top, 30) << c.name;
        EXPECT_DOUBLE_EQ(box.right - box.left, c.expectWidth) << c.name;
        EXPECT_DOUBLE_EQ(box.bottom - box.top, c.expectHeight) << c.name;
    }
}

TEST(ImagePart, APicturePlacedByAClickTakesItsSizeWithinTheCell) {
    // What the point tool does with a scanned picture and the cell size: the frame of one unit
    // that the click made becomes the picture's size, scaled into the cell.
    auto part = PictureBox(Make24(1000, 500, Flat(1000 * 500, 0)), {100, 100}, {101, 101});
    const DPoint cell{254.0, 254.0};
    // Called through the base class, as a tool that knows no particular kind of part would do. The
    // limit of 254 scales 1000 x 500 by 0.254, giving 254 x 127.
    static_cast<CVxParts&>(*part).SetNaturalSize(&cell);
    const DRect box = Box(*part);
    EXPECT_DOUBLE_EQ(box.right - box.left, 254.0);
    EXPECT_DOUBLE_EQ(box.bottom - box.top, 127.0);
}

TEST(ImagePart, RatioAndAspectFitsFollowThePicture) {
    auto part = PictureBox(Make24(200, 100, Flat(200 * 100, 0)), {10, 20}, {110, 120});
    // The width of 100 is kept and the height follows the 2:1 picture, so the bottom moves from
    // 120 to 70 while the top left corner stays.
    part->RestoreStandardRatio();
    constexpr double kTurnError = 1e-9;
    EXPECT_NEAR(Box(*part).left, 10, kTurnError);
    EXPECT_NEAR(Box(*part).top, 20, kTurnError);
    EXPECT_NEAR(Box(*part).right, 110, kTurnError);
    EXPECT_NEAR(Box(*part).bottom, 70, kTurnError);

    // Keeping the height of a 40 x 50 box about its centre makes it 100 x 50.
    auto centred = PictureBox(Make24(200, 100, Flat(200 * 100, 0)), {0, 0}, {40, 50});
    // The first value picks the side to keep, 0 for the height and 1 for the width; the second
    // picks what stays in place, 0 for the centre and 1 for the top left corner. Here the width
    // becomes 100 about x = 20, so it runs from -30 to 70.
    const FitAspectRequest keepHeight{0, 0};
    centred->FitContentAspect(&keepHeight);
    EXPECT_NEAR(Box(*centred).left, -30, kTurnError);
    EXPECT_NEAR(Box(*centred).right, 70, kTurnError);
    EXPECT_NEAR(Box(*centred).bottom - Box(*centred).top, 50, kTurnError);

    auto anchored = PictureBox(Make24(200, 100, Flat(200 * 100, 0)), {0, 0}, {40, 50});
    // Keeping the width of 40 makes the height 20, measured from the top left corner.
    const FitAspectRequest keepWidth{1, 1};
    anchored->FitContentAspect(&keepWidth);
    EXPECT_NEAR(Box(*anchored).left, 0, kTurnError);
    EXPECT_NEAR(Box(*anchored).top, 0, kTurnError);
    EXPECT_NEAR(Box(*anchored).bottom, 20, kTurnError);

    // A first value of 2 asks for no fit, so the box from the previous step must come through
    // unchanged.
    const FitAspectRequest none{2, 0};
    anchored->FitContentAspect(&none);
    EXPECT_NEAR(Box(*anchored).bottom, 20, kTurnError);

    CVxImageParts empty;
    // A part without a picture has no ratio to follow, so both calls must return without changing
    // it.
    empty.RestoreStandardRatio();
    empty.FitContentAspect(&keepWidth);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ImagePart, UntouchedPictureBuildsAnAdjustedImageAndNeutralFrameDoesNot) {
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(10, 20, 30))));
    // The default curve changes no pixel, yet having it switched on is enough for an adjusted
    // picture to be built. A frame part starts with the curve off and therefore has none.
    ASSERT_NE(part->GetAdjustedImage(), nullptr) << "the tone curve is on by default";
    EXPECT_EQ(part->GetAdjustedImage()->m_nUseCount, 1);
    EXPECT_EQ(part->GetAdjustedImage()->GetPixel(1, 1), RGB(10, 20, 30));

    CVxImageFrameParts frame;
    EXPECT_EQ(frame.m_settings.toneCurveOn, 0);
    ASSERT_EQ(frame.SetDib(FramePicture()), 1);
    EXPECT_EQ(frame.GetAdjustedImage(), nullptr) << "drawn unchanged";
}

// An effect taken straight from the picture, with the colours untouched before it, gives what
// the effect gives on a brightened copy's or a plain copy's pixels; a copy of the part that
// shares the adjusted picture keeps it, and so does the part's own picture.
TEST(ImagePart, AnEffectGivesTheSamePixelsHoweverTheAdjustedImageIsMade) {
    // Nine pixels of 3 bytes make 27, which is padded to 28 in a DIB row, so a step that forgets
    // the padding would shift the later rows.
    std::vector<COLORREF> px;
    for (int i = 0; i < 9 * 6; ++i) {
        px.push_back(RGB(i * 29 % 256, i * 13 % 256, (250 - i * 3) % 256));
    }
    auto part = PictureBox(Make24(9, 6, px));
    const auto original = dibtest::Pixels(*part->GetDib());
    struct Case {
        int kind;
        int brightness;
    };
    // The cases run one after another on the same part, and the first comes round again at the
    // end. Anything left over from an earlier effect would show as a difference.
    for (const Case c : {Case{8, 0}, Case{8, 30}, Case{9, 0}, Case{12, 0}, Case{8, 0}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " brightness " << c.brightness);
        ImageAdjustSettings s = part->m_settings;
        s.filterKind = c.kind;
        s.filterLevel = 50;
        s.brightness = c.brightness;
        // The reference is made step by step on a separate copy: colours first, then the effect.
        // The order matters because the effect works on the pixels already adjusted.
        CDIB expected;
        ASSERT_EQ(expected.CopyFrom(*part->GetDib()), 1);
        expected.AdjustColors(s.contrast, s.brightness, s.gamma, s.fadeOn, s.fadeStrength,
                              s.toneCurveOn, s.toneCurve);
        expected.ApplyFilter(s);
        std::unique_ptr<CVxImageParts> sharer(part->Clone(1));
        const auto shared = dibtest::Pixels(*sharer->GetAdjustedImage());
        // At this point the adjusted picture is shared with the clone, so the part has to build a
        // new one. The checks below show that neither the clone's pixels nor the original's have
        // changed.
        part->SetParam(kParamImageAdjust, &s, 0);
        EXPECT_EQ(dibtest::Pixels(*part->GetAdjustedImage()), dibtest::Pixels(expected));
        EXPECT_EQ(dibtest::Pixels(*sharer->GetAdjustedImage()), shared);
        EXPECT_EQ(dibtest::Pixels(*part->GetDib()), original);
    }
}

// 画質調整's mosaic: the picture shown is made of one-coloured squares of the chosen size, on a
// photo, on a frame whose settings are otherwise untouched, and under an effect.
TEST(ImagePart, TheMosaicShowsThePictureInSquaresOfTheChosenSize) {
    std::vector<COLORREF> px;
    for (int i = 0; i < 16 * 8; ++i) {
        // The blue value falls by 2 for each pixel, from 255 to 1, so no two pixels share a colour
        // and different squares can be told apart.
        px.push_back(RGB(i * 7 % 256, i * 31 % 256, 255 - i * 2));
    }
    struct Case {
        const char* what;
        bool frame;
        int block;
        int filterKind;
    };
    const Case cases[] = {
        {"a photo in squares of 4", false, 4, 0},
        {"a photo in squares of 8", false, 8, 0},
        {"a frame otherwise untouched", true, 4, 0},
        {"a photo turned negative", false, 4, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CVxImageParts> part;
        if (c.frame) {
            part = PartWithPoints<CVxImageFrameParts>({0, 0}, {100, 100});
            ASSERT_EQ(part->SetDib(Make24(16, 8, px)), 1);
        } else {
            part = PictureBox(Make24(16, 8, px));
        }
        // A frame part has its tone curve off, so in that case the block size alone must be enough
        // to cause an adjusted picture.
        ImageAdjustSettings s = part->m_settings;
        s.mosaicBlock = c.block;
        s.filterKind = c.filterKind;
        part->SetParam(kParamImageAdjust, &s, 0);
        const CDIB* shown = part->GetAdjustedImage();
        ASSERT_NE(shown, nullptr);
        int strays = 0;
        std::set<COLORREF> squares;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Rounds down to the top left pixel of the square: with blocks of 4, x = 6 is
                // compared with x = 4.
                const COLORREF corner = shown->GetPixel(x - x % c.block, y - y % c.block);
                strays += shown->GetPixel(x, y) != corner;
                squares.insert(corner);
            }
        }
        EXPECT_EQ(strays, 0) << "pixels unlike their square's corner";
        // 16 x 8 pixels give 4 x 2 = 8 squares of 4, or 2 x 1 = 2 squares of 8. The count also
        // fails if the whole picture comes out in one colour, which the strays alone would not
        // notice.
        EXPECT_EQ(squares.size(), static_cast<size_t>(16 / c.block * (8 / c.block)));
    }
}

TEST(ImagePart, RebuildingTheAdjustedImageStartsFromThePictureAndSparesSharedCopies) {
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(100, 100, 100))));
    const ImageAdjustSettings untouched = part->m_settings;
    ImageAdjustSettings brighter = untouched;
    brighter.brightness = 50;
    // The address is kept to see whether a rebuild reuses the memory. It may do so while the part
    // is the one holder of the adjusted picture.
    const CDIB* first = part->GetAdjustedImage();
    ASSERT_NE(first, nullptr);

    part->SetParam(kParamImageAdjust, &brighter, 0);
    const COLORREF bright = part->GetAdjustedImage()->GetPixel(0, 0);
    EXPECT_GT(GetRValue(bright), 100);
    EXPECT_EQ(part->GetAdjustedImage(), first) << "rebuilt in its own memory";
    // Applying the same settings again must give the same pixel, which holds because each rebuild
    // starts from the original and not from the last result.
    part->SetParam(kParamImageAdjust, &brighter, 0);
    EXPECT_EQ(part->GetAdjustedImage()->GetPixel(0, 0), bright) << "not brightened twice";
    part->SetParam(kParamImageAdjust, &untouched, 0);
    EXPECT_EQ(part->GetAdjustedImage()->GetPixel(0, 0), RGB(100, 100, 100));

    // A copy that shares the adjusted picture keeps it as it was.
    std::unique_ptr<CVxImageParts> sharer(part->Clone(1));
    // The adjusted picture now has two holders, so rebuilding it in place would brighten the clone
    // too. The part lets go of it and makes its own, which leaves each picture with a count of 1.
    part->SetParam(kParamImageAdjust, &brighter, 0);
    EXPECT_NE(part->GetAdjustedImage(), sharer->GetAdjustedImage());
    EXPECT_EQ(part->GetAdjustedImage()->GetPixel(0, 0), bright);
    EXPECT_EQ(part->GetAdjustedImage()->m_nUseCount, 1);
    EXPECT_EQ(sharer->GetAdjustedImage()->GetPixel(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(sharer->GetAdjustedImage()->m_nUseCount, 1);

    // A new picture of another size is adjusted whole.
    part->SetDib(Make24(3, 1, Flat(3, RGB(100, 100, 100))));
    // The old adjusted picture was 2 x 2 and the new one is 3 x 1, so its memory cannot simply be
    // written over. The brighter settings still apply, so the last pixel is compared with the
    // first rather than with a fixed colour.
    ASSERT_NE(part->GetAdjustedImage(), nullptr);
    EXPECT_EQ(part->GetAdjustedImage()->GetWidth(), 3);
    EXPECT_EQ(part->GetAdjustedImage()->GetPixel(2, 0), part->GetAdjustedImage()->GetPixel(0, 0));
}

TEST(ImagePart, SolidFillRecoloursTheFramePictureAndLeavesWhite) {
    CVxImageFrameParts frame;
    ASSERT_EQ(frame.SetDib(FramePicture()), 1);
    ImageFillParam fill;
    // Bit 1 of the flags switches the recolouring on, and type 1 selects a solid colour.
    fill.block.flags = 1;
    fill.block.fill.type = 1;
    fill.block.fill.colour1 = RGB(255, 0, 0);
    ASSERT_EQ(frame.SetParam(kParamImageFill, &fill, 0), 1);
    const CDIB* adjusted = frame.GetAdjustedImage();
    ASSERT_NE(adjusted, nullptr);
    EXPECT_EQ(adjusted->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(adjusted->GetPixel(1, 0), RGB(255, 0, 0)) << "black takes the fill colour";
    // The darkness of the picture decides how much of the fill colour is used. Mid grey lands
    // between red and white: red stays at 255 and green lies somewhere between 0 and 255.
    const COLORREF grey = adjusted->GetPixel(2, 0);
    EXPECT_EQ(GetRValue(grey), 255);
    EXPECT_GT(GetGValue(grey), 0);
    EXPECT_LT(GetGValue(grey), 255);
    EXPECT_EQ(adjusted->GetPixel(3, 0), RGB(255, 255, 255));
    EXPECT_EQ(frame.GetDib()->GetPixel(1, 0), RGB(0, 0, 0)) << "the item is never changed";

    // Any adjustment takes the general pipeline, without the fill.
    ImageAdjustSettings settings = frame.m_settings;
    settings.brightness = 10;
    frame.SetParam(kParamImageAdjust, &settings, 0);
    ASSERT_NE(frame.GetAdjustedImage(), nullptr);
    // With the fill in use this pixel would be pure red. Equal red and green, neither of them 0,
    // show black brightened to a grey instead.
    EXPECT_NE(GetGValue(frame.GetAdjustedImage()->GetPixel(1, 0)), 0);
    EXPECT_EQ(GetRValue(frame.GetAdjustedImage()->GetPixel(1, 0)),
              GetGValue(frame.GetAdjustedImage()->GetPixel(1, 0)));
}

TEST(ImagePart, GradientFillPaintsTheNonKeyPixels) {
    CVxImageFrameParts frame;
    ASSERT_EQ(frame.SetDib(Make24(64, 1, Flat(64, RGB(0, 0, 0)))), 1);
    ImageFillParam fill;
    fill.block.flags = 1;
    fill.block.fill.type = 3;
    fill.block.fill.gradient.colours[0] = RGB(255, 0, 0);
    fill.block.fill.gradient.colours[1] = RGB(0, 0, 255);
    frame.SetParam(kParamImageFill, &fill, 0);
    const CDIB* adjusted = frame.GetAdjustedImage();
    ASSERT_NE(adjusted, nullptr);
    // The gradient runs from left to right across the picture. The limits of 200 leave room for
    // end pixels that are not exactly the end colours.
    EXPECT_GT(GetRValue(adjusted->GetPixel(0, 0)), 200);
    EXPECT_GT(GetBValue(adjusted->GetPixel(63, 0)), 200);
}

// 透明 recolours nothing: the frame shows its own pixels, also when the record still holds the
// gradient or colour of a kind chosen before.
TEST(ImagePart, TransparentFillLeavesTheFramePictureAsDrawn) {
    const std::vector<COLORREF> drawn = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128),
                                         RGB(30, 90, 160), RGB(255, 255, 255)};
    FillAttr gradient;
    gradient.gradient.colours[0] = RGB(255, 0, 0);
    gradient.gradient.colours[1] = RGB(0, 0, 255);
    FillAttr solid;
    solid.colour1 = RGB(0, 200, 0);
    const struct {
        const char* name;
        FillAttr held;
    } cases[] = {
        {"a gradient left in the record", gradient},
        {"a colour left in the record", solid},
        {"nothing but the defaults", FillAttr{}},
    };
    for (const auto& c : cases) {
        CVxImageFrameParts frame;
        ASSERT_EQ(frame.SetDib(Make24(5, 1, drawn)), 1);
        ImageFillParam fill;
        fill.block.flags = 1;
        fill.block.fill = c.held;
        // Set after the held record is copied in, so the colours of the earlier choice stay while
        // the type says that nothing is painted.
        fill.block.fill.type = 0;
        frame.SetParam(kParamImageFill, &fill, 0);
        // Either outcome is accepted: a part with no adjusted picture shows its own, and one that
        // was built must have the same pixels.
        const CDIB* shown =
            frame.GetAdjustedImage() != nullptr ? frame.GetAdjustedImage() : frame.GetDib();
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(shown->GetPixel(x, 0), drawn[static_cast<size_t>(x)]) << c.name << " " << x;
        }
    }
}

// A pattern fill paints its lines in the second colour (the pattern colour) on a ground of the
// first (the face colour), as a patterned shape shows them, repeating every 8 pixels: every drawn
// pixel of the frame takes one of the two colours, and white, the key colour, stays white.
TEST(ImagePart, PatternFillPaintsItsLinesInItsTwoColours) {
    const COLORREF face = RGB(0, 0, 0);
    const COLORREF lines = RGB(255, 0, 0);
    const struct {
        const char* name;
        int pattern;
        bool rowsOneColour;
        bool columnsOneColour;
    } cases[] = {
        {"horizontal", 0, true, false},
        {"vertical", 1, false, true},
        {"diagonal cross", 5, false, false},
    };
    // 32 drawn columns and 24 rows hold four and three whole repeats of the 8 pixel pattern; the
    // 33rd column is the white one.
    constexpr int kWidth = 33;
    constexpr int kHeight = 24;
    for (const auto& c : cases) {
        CVxImageFrameParts frame;
        // Black, with a last white column that stays the key colour.
        std::vector<COLORREF> pixels = Flat(kWidth * kHeight, RGB(0, 0, 0));
        for (int y = 0; y < kHeight; ++y) {
            pixels[static_cast<size_t>(y * kWidth + kWidth - 1)] = RGB(255, 255, 255);
        }
        ASSERT_EQ(frame.SetDib(Make24(kWidth, kHeight, pixels)), 1);
        ImageFillParam fill;
        fill.block.flags = 1;
        fill.block.fill.type = 2;
        fill.block.fill.pattern = c.pattern;
        fill.block.fill.colour1 = face;
        fill.block.fill.colour2 = lines;
        frame.SetParam(kParamImageFill, &fill, 0);
        const CDIB* adjusted = frame.GetAdjustedImage();
        ASSERT_NE(adjusted, nullptr) << c.name;
        const int drawn = kWidth - 1;
        int onLines = 0;
        bool rowsOneColour = true;
        bool columnsOneColour = true;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < drawn; ++x) {
                const COLORREF p = adjusted->GetPixel(x, y);
                ASSERT_TRUE(p == face || p == lines) << c.name << " " << x << "," << y;
                onLines += p == lines ? 1 : 0;
                // Stays true while each pixel equals the first one in its row; the next line does
                // the same for the top pixel of its column. Horizontal lines pass the first test,
                // vertical lines the second, and a diagonal cross neither.
                rowsOneColour &= p == adjusted->GetPixel(0, y);
                columnsOneColour &= p == adjusted->GetPixel(x, 0);
                // The limit is the drawn width, not the full width, so a pixel is not compared
                // with the white column.
                if (x + 8 < drawn && y + 8 < kHeight) {
                    EXPECT_EQ(p, adjusted->GetPixel(x + 8, y + 8))
                        << c.name << " " << x << "," << y;
                }
            }
            EXPECT_EQ(adjusted->GetPixel(drawn, y), RGB(255, 255, 255)) << c.name;
        }
        EXPECT_GT(onLines, 0) << c.name;
        // Lines must cover less than half of the 768 drawn pixels. With the two colours exchanged
        // the ground would be counted as lines and this would fail.
        EXPECT_LT(onLines, drawn * kHeight / 2) << c.name;
        EXPECT_EQ(rowsOneColour, c.rowsOneColour) << c.name;
        EXPECT_EQ(columnsOneColour, c.columnsOneColour) << c.name;
    }
}

TEST(ImagePart, PictureFillShowsItsPictureWhereTheFrameIsNotWhite) {
    CVxImageFrameParts frame;
    ASSERT_EQ(frame.SetDib(FramePicture()), 1);
    ImageFillParam fill;
    fill.block.flags = 1;
    fill.block.fill.type = 4;
    frame.SetParam(kParamImageFill, &fill, 0);
    ASSERT_NE(frame.GetAdjustedImage(), nullptr);
    EXPECT_EQ(frame.GetAdjustedImage()->GetPixel(1, 0), RGB(0, 0, 0))
        << "without its picture a picture fill changes nothing";
    // The picture is 2 x 2 while the frame's own is 4 x 1, so it has to be stretched to cover it.
    // The check of its width at the end shows that this is not done on the item itself.
    fill.picture = ItemOf(RGB(10, 150, 90));
    frame.SetParam(kParamImageFill, &fill, 0);
    const CDIB* adjusted = frame.GetAdjustedImage();
    ASSERT_NE(adjusted, nullptr);
    EXPECT_EQ(adjusted->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(adjusted->GetPixel(1, 0), RGB(10, 150, 90));
    // Unlike a solid fill, a picture fill is not lightened by the grey beneath it: grey and black
    // pixels both show the picture as it is, and white alone keeps it out.
    EXPECT_EQ(adjusted->GetPixel(2, 0), RGB(10, 150, 90));
    EXPECT_EQ(frame.GetFillImage()->GetImage()->GetWidth(), 2) << "the fill picture is not changed";
}

TEST(ImagePart, KeyColoursFollowTheAdjustmentsAndUnusedSlotsStayUnused) {
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(100, 100, 100))));
    ImageAdjustSettings settings = part->m_settings;
    settings.keyColoursOn = 1;
    // The key matches the original pixels. Brightness and toning change those pixels, so the same
    // steps must be applied to the key or it would no longer match anything in the adjusted
    // picture.
    settings.keyColours[0] = RGB(100, 100, 100);
    settings.brightness = 50;
    settings.toningKind = 1;
    settings.toningColour = RGB(200, 150, 50);
    part->SetParam(kParamImageAdjust, &settings, 0);
    const ImageAdjustSettings& applied = part->m_appliedSettings;
    EXPECT_EQ(applied.keyColours[0], part->GetAdjustedImage()->GetPixel(0, 0))
        << "the key is found in the adjusted picture";
    EXPECT_NE(applied.keyColours[0], RGB(100, 100, 100));
    // Slots 1 to 3 hold the marker for an unused key. It must pass through untouched, as adjusting
    // it would turn it into a real colour.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(applied.keyColours[i], 0xFFFFFFFFu) << i;
    }
    // The converted keys are kept apart in m_appliedSettings. Writing them back into m_settings
    // would convert them again at the next change.
    EXPECT_EQ(part->m_settings.keyColours[0], RGB(100, 100, 100)) << "the user's value stays";
}

TEST(ImagePart, FillParameterReleasesTheReplacedPictureAndHoldsTheNewOne) {
    auto part = PictureBox(Make24(2, 2, Flat(4, 0)));
    CVxImageItem* first = ItemOf(RGB(1, 2, 3));
    ImageFillParam fill;
    fill.block.fill.type = 4;
    fill.picture = first;
    part->SetParam(kParamImageFill, &fill, 0);
    EXPECT_EQ(first->m_nUseCount, 1);
    // A second holder shares the first picture: replacing it must leave it to that holder.
    std::unique_ptr<CVxImageParts> sharer(part->Clone(1));
    EXPECT_EQ(first->m_nUseCount, 2);
    CVxImageItem* second = ItemOf(RGB(4, 5, 6));
    fill.picture = second;
    part->SetParam(kParamImageFill, &fill, 0);
    // Replacing the picture gives up the part's own hold, from 2 to 1, and the clone still has the
    // first item. With no other holder the same step would release the item for good.
    EXPECT_EQ(first->m_nUseCount, 1);
    EXPECT_EQ(sharer->GetFillImage(), first);
    EXPECT_EQ(second->m_nUseCount, 1);
    ImageFillParam out;
    ASSERT_EQ(part->GetParam(kParamImageFill, &out, 0), 1);
    EXPECT_EQ(out.picture, second);
    EXPECT_EQ(out.block.fill.type, 4);
    // GetParam returns 0 for a parameter the part does not answer.
    EXPECT_EQ(part->GetParam(20, &out, 0), 0);
}

TEST(ImagePart, ClonesShareOrCopyEveryPicture) {
    auto part = PictureBox(Make24(2, 2, Flat(4, 0)));
    part->transparency = 30;
    part->m_photoLayout.shadowOn = 1;
    // An argument of 1 makes the clone share the item and the adjusted picture, raising both
    // counts to 2. With 0, used further down, it gets copies with counts of their own.
    std::unique_ptr<CVxImageParts> shared(part->Clone(1));
    EXPECT_EQ(shared->GetImageItem(), part->GetImageItem());
    EXPECT_EQ(shared->GetAdjustedImage(), part->GetAdjustedImage());
    EXPECT_EQ(part->GetImageItem()->m_nUseCount, 2);
    EXPECT_EQ(part->GetAdjustedImage()->m_nUseCount, 2);
    std::unique_ptr<CVxImageParts> own(part->Clone(0));
    EXPECT_NE(own->GetImageItem(), part->GetImageItem());
    EXPECT_EQ(own->GetImageItem()->m_nUseCount, 1);
    EXPECT_NE(own->GetAdjustedImage(), part->GetAdjustedImage());
    EXPECT_EQ(own->transparency, 30);
    EXPECT_EQ(own->m_photoLayout.shadowOn, 1);
    // Destroying the sharing clone must give back its hold and leave the picture with the original
    // part.
    shared.reset();
    EXPECT_EQ(part->GetImageItem()->m_nUseCount, 1);

    CVxImageFrameParts frame;
    frame.SetDib(FramePicture());
    // Called through the base class, the copy must still be a frame part; a plain picture part
    // would lose the frame's behaviour.
    std::unique_ptr<CVxParts> frameCopy(static_cast<CVxParts&>(frame).Clone());
    EXPECT_NE(dynamic_cast<CVxImageFrameParts*>(frameCopy.get()), nullptr);
}

TEST(ImagePart, CopyImageFromTakesItsOwnPictureWithTheToneCurveOff) {
    auto source = PictureBox(Make24(2, 2, Flat(4, RGB(9, 9, 9))), {5, 6}, {50, 60});
    source->SetAngle(30.0);
    CVxImageFrameParts frame;
    ASSERT_EQ(frame.CopyImageFrom(*source), 1);
    EXPECT_NEAR(frame.GetPoints()[1].x, 50, 1e-9);
    EXPECT_EQ(frame.GetAngle(), 30.0);
    // The frame gets its own copy of the item, so later changes to the source do not reach it. The
    // box and the angle come along, but the tone curve keeps the frame's setting, so no adjusted
    // picture is needed.
    EXPECT_NE(frame.GetImageItem(), source->GetImageItem());
    EXPECT_EQ(frame.m_settings.toneCurveOn, 0);
    EXPECT_EQ(frame.GetAdjustedImage(), nullptr);
    CVxImageParts empty;
    // A source without a picture makes the copy fail with 0.
    EXPECT_EQ(frame.CopyImageFrom(empty), 0);
}

// A photo stored with its tone curve off, as the picture command once stored every picture it
// inserted, reads back with the curve on: a curve its user set shows, and an untouched curve
// leaves the picture as it was.
TEST(ImagePart, APhotoStoredWithTheToneCurveOffShowsItsCurve) {
    struct Case {
        const char* what;
        int lowerPoint; // the height of the curve's second point, on every channel
    };
    for (const Case c : {Case{"an untouched curve", 64}, Case{"the lower point raised", 140}}) {
        SCOPED_TRACE(c.what);
        auto photo = PartWithPoints<CVexaPhotoParts>({0, 0}, {100, 100});
        ASSERT_EQ(photo->SetDib(Make24(2, 2, Flat(4, RGB(80, 60, 40)))), 1);
        photo->m_settings.toneCurveOn = 0;
        for (auto& channel : photo->m_settings.toneCurve) {
            // A height of 64 is the default for this point and leaves the curve without effect.
            // 140 lifts the darker tones on every channel.
            channel[1].y = c.lowerPoint;
        }
        // Needed because the fields above were written directly; it brings the adjusted picture in
        // line before the part is stored.
        photo->UpdateAdjustedImage();
        auto back = LoadPart<CVexaPhotoParts>(StorePart(*photo), 0x510);
        // Reading turns the curve on for a photo part. A frame part read at the same version keeps
        // it off, as the round trip test further down shows.
        EXPECT_EQ(back->m_settings.toneCurveOn, 1);
        ASSERT_NE(back->GetAdjustedImage(), nullptr);
        const COLORREF shown = back->GetAdjustedImage()->GetPixel(1, 1);
        if (c.lowerPoint == 64) {
            EXPECT_EQ(shown, RGB(80, 60, 40));
        } else {
            // Each channel must rise by more than 20: from 80, 60 and 40 to above 100, 80 and 60.
            EXPECT_GT(GetRValue(shown), 100);
            EXPECT_GT(GetGValue(shown), 80);
            EXPECT_GT(GetBValue(shown), 60);
        }
    }
}

TEST(ImagePart, FramePartIsNeverHitAndTakesItsCellRectangle) {
    CVxImageFrameParts frame;
    frame.SetFrameRect(DRect{-50, -40, 50, 40});
    // The point is the very middle of the rectangle, and the search area on the next line encloses
    // all of it, so a part that could be hit would be found by both.
    EXPECT_FALSE(frame.HitTest(0, 0, nullptr));
    EXPECT_FALSE(frame.HitTestRect(DRect{-100, -100, 100, 100}, nullptr, 1));
    EXPECT_EQ(Box(frame).left, -50);
    EXPECT_EQ(Box(frame).bottom, 40);
    EXPECT_EQ(frame.GetDrawPoints()[1].x, 50);
}

namespace {

// A part with a picture fill and recolouring, stored at the current version.
std::unique_ptr<CVxImageFrameParts> FilledFrame() {
    auto frame = PartWithPoints<CVxImageFrameParts>({1, 2}, {30, 40});
    frame->SetDib(FramePicture());
    ImageFillParam fill;
    fill.block.flags = 1;
    fill.block.fill.type = 4;
    // A picture fill does not show this colour. It is set so that the round trip can prove that
    // the whole record is stored, not just the fields in use.
    fill.block.fill.colour1 = RGB(7, 8, 9);
    fill.picture = ItemOf(RGB(200, 100, 50));
    frame->SetParam(kParamImageFill, &fill, 0);
    // Written after SetParam, so the adjusted picture does not include these two values yet. A
    // part read back from storage does, because reading rebuilds it.
    frame->m_settings.filterKind = 11;
    frame->m_settings.softEdge[0] = 2;
    return frame;
}

} // namespace

// The part's stored bytes with its settings in the form a file of that version holds: the raw
// record before 0x300, the form without key colours and tone curves up to 0x310.
std::string StoredAtVersion(CVxImageParts& part, int version) {
    const std::string bytes = StorePart(part);
    // The stored bytes are the base class's data, then the settings, then the rest. Storing the
    // first two on their own gives their lengths, and so the place to cut.
    const size_t base =
        StoreToBytes([&](CArchive& ar) { part.CVxRectParts::Serialize(ar); }).size();
    const std::string settings =
        StoreToBytes([&](CArchive& ar) { WriteImageAdjustSettings(ar, part.m_settings); });
    std::string old = settings;
    if (version < 0x300) {
        // The raw record is 152 bytes, zero throughout except for the gamma value, a double of 1.0
        // at offset 72.
        old.assign(152, '\0');
        const double gamma = 1.0;
        std::memcpy(&old[72], &gamma, sizeof gamma);
    } else if (version <= 0x310) {
        // Four values, one in place of the key colours, then the middle and the free line.
        old = settings.substr(0, 16) + std::string(4, '\0') +
              settings.substr(32, settings.size() - 32 - 4 - sizeof part.m_settings.toneCurve);
    }
    // Just the settings are exchanged; the bytes before and after them are those of the current
    // version.
    return bytes.substr(0, base) + old + bytes.substr(base + settings.size());
}

TEST(ImagePart, StoredFormRoundTripsTheFillBlockInTheVersionsThatCarryIt) {
    auto frame = FilledFrame();
    // These cover the raw record, the shortened form and the current form, each followed by a fill
    // block. The next test reads 0x500, which has none.
    for (int version : {0x210, 0x310, 0x510}) {
        auto back = LoadPart<CVxImageFrameParts>(StoredAtVersion(*frame, version), version);
        EXPECT_EQ(back->m_fillBlock.flags, 1) << version;
        EXPECT_EQ(back->m_fillBlock.fill.colour1, RGB(7, 8, 9)) << version;
        ASSERT_NE(back->GetFillImage(), nullptr) << version;
        EXPECT_EQ(back->GetFillImage()->m_nUseCount, 1);
        EXPECT_EQ(back->GetFillImage()->GetImage()->GetPixel(0, 0), RGB(200, 100, 50));
        EXPECT_EQ(back->GetDib()->GetPixel(1, 0), RGB(0, 0, 0)) << version;
        // The part was stored with its curve off. The current form carries that value, while the
        // two older ones have no place for it and come back with the curve on.
        EXPECT_EQ(back->m_settings.toneCurveOn, version == 0x510 ? 0 : 1)
            << "older settings forms turn the tone curve on";
    }
    const std::string bytes = StorePart(*frame);
    auto current = LoadPart<CVxImageFrameParts>(bytes, 0x510);
    EXPECT_EQ(current->m_settings.filterKind, 11);
    EXPECT_EQ(current->m_settings.softEdge[0], 2);
    EXPECT_NE(current->GetAdjustedImage(), nullptr) << "rebuilt after reading";
    // Storing what was read must give the same bytes, which also catches fields the separate
    // checks do not name.
    EXPECT_EQ(StorePart(*current), bytes);
}

TEST(ImagePart, OlderVersionsReadNoFillBlock) {
    auto part = PictureBox(Make24(2, 2, Flat(4, RGB(3, 3, 3))));
    const std::string bytes = StorePart(*part);
    // The block is a 2-byte flags field followed by the fill record. This part has no fill
    // picture, so the block is the very end of its bytes and can be cut off.
    const size_t fillBlock = 2 + sizeof(FillAttr);
    const std::string withoutFill = bytes.substr(0, bytes.size() - fillBlock);
    auto back = LoadPart<CVxImageParts>(withoutFill, 0x500);
    EXPECT_EQ(back->m_fillBlock.flags, 0);
    EXPECT_EQ(back->m_fillBlock.fill.type, FillAttr{}.type);
    EXPECT_EQ(back->GetDib()->GetPixel(0, 0), RGB(3, 3, 3));
    // The same bytes at a version that carries the block run short of it.
    EXPECT_THROW(LoadPart<CVxImageParts>(withoutFill, 0x510), CArchiveException);
}

TEST(ImagePart, EveryCutOfAStoredPictureListFailsCleanlyAndLeavesTheListAlone) {
    AppPartKinds kinds;
    CVxPartsList stored;
    auto photo = PictureBox(Make24(3, 2, Flat(6, RGB(10, 200, 30))));
    photo->m_photoLayout.shadowOn = 1;
    // The list takes over the released parts, so they must not be deleted here.
    stored.AddPart(photo.release());
    stored.AddPart(FilledFrame().release());
    const std::string bytes = StoreToBytes([&](CArchive& ar) { stored.Serialize(ar); });
    // Tries each length from 0 up to one byte short of the whole, so the data breaks off inside
    // every field in turn. The full length is read separately at the end.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CVxPartsList list;
        // Already in the list before the failed read. Comparing its address afterwards shows that
        // the list still holds this very part and not one that was read.
        auto* kept = new CVxImageParts;
        list.AddPart(kept);
        try {
            LoadFromBytes(bytes.substr(0, cut), [&](CArchive& ar) { list.Serialize(ar); });
            // Reached when no exception was thrown, which would mean that the missing bytes went
            // unnoticed.
            ADD_FAILURE() << "read " << cut << " of " << bytes.size() << " bytes";
        } catch (const CException&) {
        }
        ASSERT_EQ(list.GetParts().GetCount(), 1) << cut;
        EXPECT_EQ(list.GetParts().GetHead(), kept) << cut;
    }
    CVxPartsList whole;
    LoadFromBytes(bytes, [&](CArchive& ar) { whole.Serialize(ar); });
    ASSERT_EQ(whole.GetParts().GetCount(), 2);
    // The two answers must differ, so exactly one of the parts is a frame, whichever of them comes
    // first.
    EXPECT_NE(kinds.IsImageFrame(*whole.GetParts().GetTail()),
              kinds.IsImageFrame(*whole.GetParts().GetHead()))
        << "one picture, one frame";
}
