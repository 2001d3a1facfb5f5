/*
 * Stores decorated texts to bytes, loads them back and compares the fields, for the current file
 * form, an older one and damaged data. Other tests follow the fill pictures through setting,
 * cloning and loading, using the use count of each picture item to tell a shared item from a
 * copied one. GivePicture goes through SetDecoration so that the part holds a real item, while
 * tests that write to m_decoration directly change the block and leave the items alone. OldForm
 * writes the fields by hand in the order the loader expects for version 0x30F.
 */
#include "DecoratedTextFixture.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchiveException.h"

#include <gtest/gtest.h>

namespace {

// A picture fill of the given colour for the letter (selector 0) or shadow (1) fill.
void GivePicture(CVexaTextParts& part, int selector, COLORREF colour) {
    // The item is local and ends with this function, so the part has to keep a picture of its own.
    CVxImageItem item;
    ASSERT_TRUE(item.AttachDib(dibtest::Make24(4, 4, dibtest::Flat(16, colour))));
    TextDecorationBlock d = part.m_decoration;
    (selector == 0 ? d.letterFill : d.shadowFill).type = 4;
    // The selector that is not being changed gets its present item passed back in; a null there
    // would give up a picture set by an earlier call.
    part.SetDecoration(d, selector == 0 ? &item : part.GetFillImage(0),
                       selector == 1 ? &item : part.GetFillImage(1));
}

// One pixel is enough because the test pictures are a single flat colour. The item must not be
// null.
COLORREF FirstPixel(const CVxImageItem* item) {
    return dibtest::Pixels(*item->GetImage())[0];
}

// The bytes a file of version 0x30F holds for a text: the frame data, then the blocks with the
// 20-byte character settings, and no box after the auto-arch flag.
std::string OldForm(CVexaTextParts& part) {
    return StoreToBytes([&](CArchive& ar) {
        // The qualified call stores the base part's data alone; a plain Serialize would run the
        // text part's override and write the current form.
        part.CVxRectParts::Serialize(ar);
        ar << part.m_reference << part.m_text;
        ar.Write(&part.m_decoration, sizeof part.m_decoration);
        ar.Write(&part.m_deformation, sizeof part.m_deformation);
        const TextCharacterBlock& c = part.m_character;
        // The settings go out field by field because the old form has no line alignment; writing
        // the 24-byte block whole would shift what follows.
        ar << c.direction << c.alignment << c.columnSpacing << c.lineSpacing << c.adjust
           << c.fullWidth << c.minusException << c.kanjiNumerals;
        ar << part.m_autoArch;
    });
}

} // namespace

TEST(VexaTextParts, NewPartHoldsOneGreyLayerListUntilABlockIsCopiedOver) {
    CVexaTextParts part;
    EXPECT_EQ(part.m_decoration.outlines.layerCount, 1);
    for (const TextOutlineLayer& layer : part.m_decoration.outlines.layers) {
        EXPECT_EQ(layer.width, 0);
        EXPECT_EQ(layer.colour, 0x7A7A7AU);
    }
    EXPECT_EQ(part.m_reference, 254.0);
    // A new part has no layout yet; the round trip below ends with this flag at 1, so loading a
    // text also lays it out.
    EXPECT_EQ(part.m_layoutReady, 0);
    EXPECT_EQ(part.GetImageFrame(), nullptr);
}

TEST(VexaTextParts, CurrentFormRoundTripsEveryStoredField) {
    auto part = MakeText("飾り\n文字", 10, 20, 300, 80);
    part->m_decoration.shadowOn = 1;
    part->m_decoration.outlines.layers[3].colour = RGB(1, 2, 3);
    part->m_deformation.mode = 1;
    part->m_deformation.archCentreX = 150.5;
    // The third value is the line alignment, which the old form lacks; the values differ from zero
    // except the direction.
    part->m_character = {0, 3, 2, -20, 50, 1, 1, 1, 1};
    part->m_autoArch = 1;
    part->m_frame.m_line.style = 1;
    part->m_frameMargin = {7.5, 3.25};
    part->m_layoutFrame = 1;
    part->SetAngle(30.0);

    const auto back = LoadText(StoreText(*part));
    EXPECT_EQ(back->m_text, part->m_text);
    // Comparing the raw blocks also covers fields that have no check of their own here.
    EXPECT_EQ(std::memcmp(&back->m_decoration, &part->m_decoration, 400), 0);
    EXPECT_EQ(std::memcmp(&back->m_deformation, &part->m_deformation, 304), 0);
    EXPECT_EQ(std::memcmp(&back->m_character, &part->m_character, 24), 0);
    EXPECT_EQ(back->m_autoArch, 1);
    EXPECT_EQ(back->m_frame.m_line.style, 1);
    EXPECT_EQ(back->m_frameMargin.x, 7.5);
    EXPECT_EQ(back->m_frameMargin.y, 3.25);
    EXPECT_EQ(back->m_layoutFrame, 1);
    EXPECT_EQ(back->GetAngle(), 30.0);
    EXPECT_EQ(back->m_layoutReady, 1);
    // The mode stored here is 1, which leaves the flag at 0; the old-form test stores mode 3 and
    // gets 1.
    EXPECT_EQ(back->m_envelope, 0);
}

TEST(VexaTextParts, FileBeforeFrameDataGetsAlignmentAcrossZeroAndNoBoxLine) {
    auto part = MakeText("旧", 0, 0, 100, 40);
    part->m_character = {1, 2, 0, 30, 40, 1, 0, 0, 1};
    part->m_autoArch = 1;
    part->m_deformation.mode = 3;

    // The version argument makes the loader take the old path: the same bytes read as the current
    // form would be taken for a longer settings block.
    const auto back = LoadText(OldForm(*part), 0x30F);
    EXPECT_EQ(back->m_character.direction, 1);
    EXPECT_EQ(back->m_character.alignment, 2);
    EXPECT_EQ(back->m_character.lineAlignment, 0);
    EXPECT_EQ(back->m_character.columnSpacing, 30);
    EXPECT_EQ(back->m_character.lineSpacing, 40);
    EXPECT_EQ(back->m_character.adjust, 1);
    EXPECT_EQ(back->m_character.kanjiNumerals, 1);
    EXPECT_EQ(back->m_autoArch, 1);
    EXPECT_EQ(back->m_frame.m_line.style, 0);
    EXPECT_EQ(back->m_frameMargin.x, 0.0);
    EXPECT_EQ(back->GetImageFrame(), nullptr);
    EXPECT_EQ(back->m_envelope, 1) << "the deformation flag follows the mode read";
}

TEST(VexaTextParts, PicturesAreStoredLetterFirstAndReadBackAsOwnItems) {
    auto part = MakeText("絵", 0, 0, 100, 40);
    GivePicture(*part, 0, RGB(255, 0, 0));
    GivePicture(*part, 1, RGB(0, 0, 255));
    const std::string bytes = StoreText(*part);
    const std::string plain = [&] {
        auto bare = MakeText("絵", 0, 0, 100, 40);
        bare->m_decoration = part->m_decoration;
        // Assigning the block also copied the item fields of the other part, for which bare holds
        // no count. They are cleared so that bare neither stores nor releases pictures that are
        // not its own.
        bare->m_decoration.letterFill.imageItem = 0;
        bare->m_decoration.shadowFill.imageItem = 0;
        bare->m_decoration.letterFill.type = 1;
        bare->m_decoration.shadowFill.type = 1;
        return StoreText(*bare);
    }();
    EXPECT_GT(bytes.size(), plain.size()) << "the two items follow the blocks";

    const auto back = LoadText(bytes);
    ASSERT_NE(back->GetFillImage(0), nullptr);
    ASSERT_NE(back->GetFillImage(1), nullptr);
    // Two different colours show the order: if the letter and shadow items were swapped on either
    // side, red and blue would change places.
    EXPECT_EQ(FirstPixel(back->GetFillImage(0)), RGB(255, 0, 0));
    EXPECT_EQ(FirstPixel(back->GetFillImage(1)), RGB(0, 0, 255));
    EXPECT_EQ(back->GetFillImage(0)->m_nUseCount, 1);
}

TEST(VexaTextParts, PictureFillWithoutStoredItemReadsNoItem) {
    auto part = MakeText("無", 0, 0, 100, 40);
    // The type is written straight into the block, so the fill claims to be a picture while the
    // part has no item. The file must record that absence, or the loader would look for a picture
    // that is not there.
    part->m_decoration.letterFill.type = 4;
    const auto back = LoadText(StoreText(*part));
    EXPECT_EQ(back->GetFillImage(0), nullptr);
    EXPECT_EQ(back->m_decoration.letterFill.imageItem, 0U);
}

TEST(VexaTextParts, SharedCopyCountsItsPicturesAndLetsThemGo) {
    auto part = MakeText("共", 0, 0, 100, 40);
    GivePicture(*part, 0, RGB(0, 255, 0));
    CVxImageItem* item = part->GetFillImage(0);
    ASSERT_EQ(item->m_nUseCount, 1);
    {
        // An argument of 1 shares the item and adds to its count, and the copy's destructor takes
        // that count back at the end of this scope. An argument of 0 gives the clone an item of
        // its own.
        std::unique_ptr<CVexaTextParts> copy(part->Clone(1));
        EXPECT_EQ(copy->GetFillImage(0), item);
        EXPECT_EQ(item->m_nUseCount, 2);
    }
    EXPECT_EQ(item->m_nUseCount, 1);
    std::unique_ptr<CVexaTextParts> own(part->Clone(0));
    EXPECT_NE(own->GetFillImage(0), item);
    EXPECT_EQ(own->GetFillImage(0)->m_nUseCount, 1);
    EXPECT_EQ(item->m_nUseCount, 1);
}

TEST(VexaTextParts, SetDecorationLeavesNewItemsWhateverTheGivenCounts) {
    auto part = MakeText("色", 0, 0, 100, 40);
    CVxImageItem given;
    ASSERT_TRUE(given.AttachDib(dibtest::Make24(2, 2, dibtest::Flat(4, RGB(9, 9, 9)))));
    // A count of 5 is unlike anything the part would set, so a count carried over from the given
    // item would show up in the new one.
    given.m_nUseCount = 5;
    TextDecorationBlock d = part->m_decoration;
    d.letterFill.type = 4;
    part->SetDecoration(d, &given, nullptr);
    ASSERT_NE(part->GetFillImage(0), nullptr);
    EXPECT_NE(part->GetFillImage(0), &given);
    EXPECT_EQ(part->GetFillImage(0)->m_nUseCount, 1);
    EXPECT_EQ(given.m_nUseCount, 5);
    // Setting the part's own decoration again keeps a picture of its own.
    part->SetDecoration(part->m_decoration, part->GetFillImage(0), nullptr);
    // The call just made was given the part's own block and item, so the picture survives only if
    // the old item is not released before its contents are taken over.
    ASSERT_NE(part->GetFillImage(0), nullptr);
    EXPECT_EQ(FirstPixel(part->GetFillImage(0)), RGB(9, 9, 9));
}

TEST(VexaTextParts, DamagedFilesRaiseArchiveErrors) {
    auto part = MakeText("壊", 0, 0, 100, 40);
    const std::string bytes = StoreText(*part);
    // The stored text ends with 24 bytes of frame data, so cutting 30 removes them and also
    // reaches into what precedes them. The second cut ends far earlier.
    EXPECT_THROW(LoadText(bytes.substr(0, bytes.size() - 30)), CArchiveException);
    EXPECT_THROW(LoadText(bytes.substr(0, 120)), CArchiveException);

    // A picture frame that this program cannot make leaves the rest of the file unreadable.
    std::string framed = bytes;
    // Counted from the end: 4 bytes, the two margin doubles (16 bytes), then the 4-byte picture
    // frame flag. In a file of 1000 bytes the flag starts at 976, and its lowest byte comes first.
    const std::size_t flag = framed.size() - 4 - 16 - 4;
    framed[flag] = 1;
    EXPECT_THROW(LoadText(framed), CArchiveException);

    // A frame margin farther off than any point would widen the painted area past the integers.
    part->m_frameMargin = {6.6e93, 0.0};
    // The margin is a finite number and is stored as it stands; the loader refuses it for its
    // size.
    EXPECT_THROW(LoadText(StoreText(*part)), CArchiveException);
}
