/*
 * Checks how a text part keeps its text: as a packed block inside the part, and unpacked in an
 * edit buffer while the part is open. FillText and BlockBytes set and read the block, and Store
 * adds the header in front of it, so a test can damage either one at a known offset. Tests that
 * look into the buffer open it, read it and close it again, since closing writes the contents back
 * to the block. The rest covers attributes: reading values common to the text, applying new ones,
 * and keeping the style table within 256 entries.
 */
#include "TextPartFixture.h"
#include "engine/ArchiveBytes.h"
#include "engine/PartParams.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CStringList.h"
#include "platform/gdi/GdiTestSupport.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The frame part's own bytes, the reserved int32, the units per inch, the settings and gradient.
constexpr std::size_t kHeaderBytes = 68 + 4 + 8 + 16 + 120;

// The result is the header of kHeaderBytes, 216 bytes, followed by the block; BlockBytes gives the
// block without the header.
std::string Store(CVxTextParts& part) {
    return StoreToBytes([&](CArchive& ar) { part.Serialize(ar); });
}

// "あいab" in Shift-JIS: two double-byte characters, then two single bytes.
const std::string kText = "\x82\xa0\x82\xa2"
                          "ab";

TEST(VxTextParts, ABlockRoundTripsByteForByteAndSetsTheCurrentStyle) {
    CVxTextParts part;
    // There is one style index per byte, and both bytes of a double-byte character carry the same
    // one. The first byte uses style 1, so the current style checked below cannot be mistaken for
    // the style of the first byte.
    FillText(part, kText, {Style("Mincho", 120, 0x112233), Style("Gothic", 90)}, {1, 1, 0, 0, 1, 1},
             {4, 2});
    const std::string block = BlockBytes(part);
    ASSERT_EQ(block.size(), TextEditBuffer::BlockSize(6, 2, 2));
    // That is 6 + 108 + 272 + 96 = 482 bytes. The 18 bytes per text byte are the byte itself, its
    // style index and two 8-byte positions.
    EXPECT_EQ(block.size(), 6u + 18 * 6 + 136 * 2 + 48 * 2);

    const std::string bytes = Store(part);
    ASSERT_EQ(bytes.size(), kHeaderBytes + block.size());
    EXPECT_EQ(bytes.substr(kHeaderBytes), block);

    CVxTextParts read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(BlockBytes(read), block);
    // The first stored style, not the style of the first byte.
    EXPECT_STREQ(read.GetCurrentStyle().faceName, "Mincho");
    EXPECT_FALSE(read.IsEmpty());
    EXPECT_EQ(Store(read), bytes);
}

TEST(VxTextParts, APartWithoutTextStoresThreeZeroCountsAndReadsBackEmpty) {
    CVxTextParts part;
    const std::string bytes = Store(part);
    // The three counts are 16 bits each, so an empty text takes 6 bytes and the stored part 222.
    ASSERT_EQ(bytes.size(), kHeaderBytes + 6);
    EXPECT_EQ(bytes.substr(kHeaderBytes), std::string(6, '\0'));

    CVxTextParts read;
    // The part starts with a text of its own, so loading an empty one has to drop the old block
    // and not just leave it.
    FillText(read, "x", {Style("A", 1)}, {0});
    LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetTextBlock(), nullptr);
    EXPECT_TRUE(read.IsEmpty());
}

// Buffers are reused from part to part: what one part left in its buffer, even beyond its
// counts, is never seen by the next part opened, whether that part changed its text or only drew
// it (a drawn part's buffer is emptied by what its text filled).
TEST(VxTextParts, ABufferOpenedAfterAnotherHoldsNothingOfIt) {
    CVxTextParts shorter;
    FillText(shorter, "ab", {Style("A", 1)}, {0, 0});
    const std::string block = BlockBytes(shorter);
    // This is the reference for an opened buffer: a new one that has read the same block and
    // nothing else. The comparison below covers the whole structure, so the unused ends of the
    // arrays count too.
    const auto justRead = std::make_unique<TextEditBuffer>();
    ASSERT_TRUE(justRead->ReadBlock(reinterpret_cast<const BYTE*>(block.data()), block.size()));
    CVxTextParts written;
    FillText(written, kText, {Style("Mincho", 120), Style("Gothic", 90)}, {1, 1, 0, 0, 1, 1},
             {4, 2});
    written.SetFrameRect(0, 0, 100, 50);
    // The update runs before writtenBlock is taken, so whatever it changes is already part of the
    // bytes that the drawing is compared with.
    written.UpdateDrawPoints();
    const std::string writtenBlock = BlockBytes(written);
    // Entries 100 and 200 lie far beyond the 6 bytes and 2 styles of this text. The counts do not
    // cover them, so clearing by count alone would leave them for the next part.
    const auto scribble = [&] {
        ASSERT_EQ(written.OpenEditBuffer(), 1);
        TextEditBuffer& b = *written.GetEditBuffer();
        b.text[100] = 'x';
        b.styles[200] = Style("Left over", 1);
        b.positions[TextEditBuffer::kMaxBytes] = 1.0;
        ASSERT_EQ(written.CloseEditBuffer(), 1);
    };
    MemoryCanvas canvas(100, 50);
    const auto draw = [&] {
        written.Draw(&canvas.dc, nullptr);
        EXPECT_EQ(BlockBytes(written), writtenBlock) << "drawing leaves the text as it was";
    };
    CVxTextParts empty;
    const auto fresh = std::make_unique<TextEditBuffer>();
    const struct {
        const char* name;
        CVxTextParts* part;
        const TextEditBuffer* want;
    } cases[] = {
        {"no text", &empty, fresh.get()},
        {"a shorter text", &shorter, justRead.get()},
    };
    const struct {
        const char* name;
        std::function<void()> use;
    } befores[] = {{"changed", scribble}, {"drawn", draw}};
    // Each way of using the buffer is followed at once by each of the two opened parts, four pairs
    // in all, so that the buffer opened is the one just used.
    for (const auto& before : befores) {
        for (const auto& c : cases) {
            before.use();
            ASSERT_EQ(c.part->OpenEditBuffer(), 1) << c.name;
            EXPECT_EQ(std::memcmp(c.part->GetEditBuffer(), c.want, sizeof *c.want), 0)
                << c.name << " after a part " << before.name;
            // The buffer is given back before the next round, where the other part needs it.
            c.part->CloseEditBuffer();
        }
    }
}

TEST(VxTextParts, ClosingABufferWithNoTextDropsTheBlock) {
    CVxTextParts part;
    FillText(part, "ab", {Style("A", 1)}, {0, 0});
    ASSERT_NE(part.GetTextBlock(), nullptr);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    EXPECT_EQ(part.OpenEditBuffer(), 0) << "a second opener must not own the buffer";
    // Setting the count is enough to remove the text. IsEmpty already answers from the open buffer
    // here, because the stored block still exists until the buffer is closed.
    part.GetEditBuffer()->byteCount = 0;
    EXPECT_TRUE(part.IsEmpty());
    EXPECT_EQ(part.CloseEditBuffer(), 1);
    EXPECT_EQ(part.GetTextBlock(), nullptr);
}

// A damaged block written after a valid header: the counts and the bytes that follow.
struct DamagedBlock {
    const char* what;
    std::function<void(std::string&)> damage; // applied to a valid 6-byte, 2-style, 2-line block
};

TEST(VxTextParts, ABlockTheEditBufferCannotHoldRaisesTheArchiveException) {
    // Writes a 16-bit count with the low byte first: 257 is 0x0101 and becomes 1, 1, and 8193 is
    // 0x2001 and becomes 0x01, 0x20. The byte, style and line counts are at offsets 0, 2 and 4.
    const auto setCount = [](int at, int value) {
        return [at, value](std::string& b) {
            b[at] = static_cast<char>(value & 0xFF);
            b[at + 1] = static_cast<char>(value >> 8);
        };
    };
    // The offsets follow the layout of this 482-byte block: counts at 0, text at 6, style indexes
    // at 12, styles at 18, lines at 290 and positions at 386. A change to the text, style or line
    // count of the valid block below moves them.
    const DamagedBlock cases[] = {
        {"more bytes than the buffer", setCount(0, 8193)},
        {"more styles than an 8-bit index", setCount(2, 257)},
        {"more lines than the buffer", setCount(4, 513)},
        {"a style index past the style count", [](std::string& b) { b[6 + 6 + 3] = 2; }},
        {"a line past the text",
         [](std::string& b) { b[6 + 12 + 272 + 48 + 34] = 3; }}, // second line: 4 + 3 > 6
        {"a position that is not a number",
         [](std::string& b) {
             const double nan = std::numeric_limits<double>::quiet_NaN();
             std::memcpy(b.data() + 6 + 12 + 272 + 96 + 48 + 8, &nan, 8);
         }},
        {"a line position far beyond any page",
         [](std::string& b) {
             const double far = 1e300;
             std::memcpy(b.data() + 6 + 12 + 272 + 8, &far, 8);
         }},
        {"a block cut short", [](std::string& b) { b.resize(b.size() - 1); }},
    };
    CVxTextParts part;
    FillText(part, kText, {Style("A", 1), Style("B", 2)}, {0, 0, 1, 1, 0, 1}, {4, 2});
    const std::string valid = Store(part);
    for (const DamagedBlock& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = valid;
        // The header stays as it was, so the failure comes from the block and not from the fields
        // before it.
        std::string block = bytes.substr(kHeaderBytes);
        c.damage(block);
        bytes = bytes.substr(0, kHeaderBytes) + block;
        CVxTextParts read;
        // An earlier text shows that a failed load leaves neither the old text nor part of the new
        // one behind.
        FillText(read, "x", {Style("A", 1)}, {0});
        EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); }),
                     CArchiveException);
        EXPECT_EQ(read.GetTextBlock(), nullptr);
        // The part is still usable after the exception: its buffer opens, and it opens empty.
        EXPECT_EQ(read.OpenEditBuffer(), 1);
        EXPECT_EQ(read.GetEditBuffer()->byteCount, 0);
        read.CloseEditBuffer();
    }

    std::string badScale = valid;
    const double zero = 0.0;
    // The units per inch follow the 68 bytes of the frame part and the reserved int32, so they
    // start at offset 72. Zero is refused there even though the block itself is valid.
    std::memcpy(badScale.data() + 68 + 4, &zero, sizeof zero);
    CVxTextParts read;
    EXPECT_THROW(LoadFromBytes(badScale, [&](CArchive& ar) { read.Serialize(ar); }),
                 CArchiveException);
}

TEST(VxTextParts, ADocumentCreatesThePartByItsClassName) {
    // The class is found by its name as a string, the way an archive names its objects, so the
    // registered name must stay the same for stored documents to load.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CVxTextParts"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CVxTextParts)));
    EXPECT_TRUE(static_cast<CVxTextParts*>(made.get())->IsTextPart());
}

TEST(VxTextParts, ACloneHasItsOwnBlock) {
    CVxTextParts part;
    FillText(part, "ab", {Style("A", 1)}, {0, 0});
    const std::string before = BlockBytes(part);
    std::unique_ptr<CVxParts> clone(part.Clone());
    auto& copy = static_cast<CVxTextParts&>(*clone);
    EXPECT_EQ(BlockBytes(copy), before);
    // The new text differs in length and in style, so a block shared by the two parts would show
    // up in the bytes of the first.
    FillText(copy, "xyz", {Style("B", 2)}, {0, 0, 0});
    EXPECT_EQ(BlockBytes(part), before);
}

TEST(VxTextParts, CommonAttributesReportAgreementOverEveryByte) {
    CharStyle bold = Style("A", 100, 0xFF);
    bold.styleBits = kStyleBold | kStyleUnderline;
    CharStyle plain = Style("A", 100, 0xFF);
    plain.styleBits = kStyleUnderline;
    CVxTextParts part;
    FillText(part, "abcd", {bold, plain}, {0, 0, 1, 1});

    // The 9s match neither 0 nor 1, so a flag that was not written would be noticed.
    std::array<std::int32_t, 4> flags = {9, 9, 9, 9};
    EXPECT_EQ(part.GetParam(kParamTextStyle, flags.data(), 0), 1);
    EXPECT_EQ(flags, (std::array<std::int32_t, 4>{1, 0, 1, 0}));
    double size = 0;
    EXPECT_EQ(part.GetParam(kParamTextSize, &size, 0), 1);
    EXPECT_EQ(size, 100);

    CVxTextParts mixed;
    FillText(mixed, "ab", {Style("A", 100, 1), Style("A", 120, 2)}, {0, 1});
    // Where the bytes disagree the call returns 0 and leaves the output alone, so the caller's
    // values -1 and 7 must still be there.
    size = -1;
    COLORREF colour = 7;
    EXPECT_EQ(mixed.GetParam(kParamTextSize, &size, 0), 0);
    EXPECT_EQ(mixed.GetParam(kParamTextColour, &colour, 0), 0);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(colour, 7u);
}

TEST(VxTextParts, FaceNamesAreListedAndTheFirstMatchingPairRenames) {
    CVxTextParts part;
    // Two styles share the face A and differ in size; the list goes by face name, so three styles
    // give two names.
    FillText(part, "abc", {Style("A", 1), Style("A", 2), Style("Z", 1)}, {0, 1, 2});
    CStringList names;
    EXPECT_EQ(part.GetParam(kParamFaceNames, &names, 0), 1);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(names.GetHead(), CString("A"));
    EXPECT_EQ(names.GetTail(), CString("Z"));

    // Both pairs start from A. The first one wins, so the list afterwards begins with B, and Z,
    // which matches no pair, stays.
    FaceSubstitutionList pairs(2);
    pairs[0].oldName = "A";
    pairs[0].newName = "B";
    pairs[1].oldName = "A";
    pairs[1].newName = "C";
    EXPECT_EQ(part.SetParam(kParamFaceNames, &pairs, 0), 1);
    CStringList renamed;
    part.GetParam(kParamFaceNames, &renamed, 0);
    EXPECT_EQ(renamed.GetHead(), CString("B"));
    EXPECT_EQ(renamed.GetTail(), CString("Z"));
}

TEST(VxTextParts, AttributesApplyToTheWholeTextAndUnusedStylesVanish) {
    CVxTextParts part;
    FillText(part, kText, {Style("A", 100), Style("B", 100)}, {0, 0, 1, 1, 1, 1});
    const COLORREF red = 0x0000FF;
    int status = 0;
    // The null first argument stands for the whole text. The second argument picks the attribute,
    // and with it how the value is read: 1 is the face name, 2 the size, 3 the four style flags
    // and 4 the letter colour.
    EXPECT_EQ(part.ApplyAttribute(nullptr, 4, &red, nullptr, &status), 1);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    const TextEditBuffer& b = *part.GetEditBuffer();
    // Both styles are now red, but their faces still differ, so they stay two entries.
    ASSERT_EQ(b.styleCount, 2);
    EXPECT_EQ(b.styles[0].letterColour, red);
    EXPECT_STREQ(b.styles[0].faceName, "A");
    EXPECT_STREQ(b.styles[1].faceName, "B");
    part.CloseEditBuffer();

    const std::int32_t same = 100;
    EXPECT_EQ(part.ApplyAttribute(nullptr, 2, &same, nullptr, &status), 0)
        << "setting the size it already has changes nothing";
    // With the face changed too, the second style equals the first. All bytes then share one entry
    // and the other is dropped.
    EXPECT_EQ(part.ApplyAttribute(nullptr, 1, "A", nullptr, &status), 1);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    EXPECT_EQ(part.GetEditBuffer()->styleCount, 1) << "the second style is no longer used";
    part.CloseEditBuffer();

    // The second array says which of the values to apply. With none chosen the call returns 0 for
    // no change, and status still becomes 1, which sets it apart from a failure.
    const std::array<std::int32_t, 4> values = {1, 1, 0, 0};
    const std::array<std::int32_t, 4> none = {};
    status = 0;
    EXPECT_EQ(part.ApplyAttribute(nullptr, 3, values.data(), none.data(), &status), 0);
    EXPECT_EQ(status, 1);
    // The first value is 1 as well, but its entry here is 0, so that flag stays off in the result.
    const std::array<std::int32_t, 4> italicOnly = {0, 1, 0, 0};
    EXPECT_EQ(part.ApplyAttribute(nullptr, 3, values.data(), italicOnly.data(), &status), 1);
    std::array<std::int32_t, 4> flags = {};
    part.GetParam(kParamTextStyle, flags.data(), 0);
    EXPECT_EQ(flags, (std::array<std::int32_t, 4>{0, 1, 0, 0}));
}

// 256 bytes each in a style of its own: the table is full.
void FillFullTable(CVxTextParts& part) {
    std::vector<CharStyle> styles;
    std::vector<int> styleOf;
    for (int i = 0; i < 256; ++i) {
        // Sizes run from 10 to 265, so no two styles are equal and none can be merged.
        styles.push_back(Style("A", static_cast<std::uint16_t>(10 + i)));
        styleOf.push_back(i);
    }
    FillText(part, std::string(256, 'a'), styles, styleOf);
}

TEST(VxTextParts, AFullStyleTableStopsAChangeThatNeedsANewStyle) {
    CVxTextParts part;
    FillFullTable(part);
    const std::string before = BlockBytes(part);
    // Every byte's result (size 11) is already in the table, the second byte's style.
    const std::int32_t size11 = 11;
    // Style 1 has size 10 + 1 = 11, so all bytes can move to it without a new entry, and the other
    // 255 styles fall out of use. A full table alone is therefore no reason to refuse a change.
    int status = 0;
    EXPECT_EQ(part.ApplyAttribute(nullptr, 2, &size11, nullptr, &status), 1);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    EXPECT_EQ(part.GetEditBuffer()->styleCount, 1);
    part.CloseEditBuffer();

    CVxTextParts full;
    FillFullTable(full);
    const COLORREF red = 0xFF;
    // No style in the table has this colour, so the first byte already needs a 257th entry. The
    // call then returns 0 and reports 101 in status.
    EXPECT_EQ(full.ApplyAttribute(nullptr, 4, &red, nullptr, &status), 0);
    EXPECT_EQ(status, 101);
    // The bytes taken from the first part serve as the reference, since both parts were filled in
    // the same way.
    EXPECT_EQ(BlockBytes(full), before) << "the first byte failed, so nothing changed";
}

TEST(VxTextParts, ChangesWriteOnlyDifferingFieldsAndRoundHalfAwayFromZero) {
    CharStyle s = Style("A", 10);
    const double half = 2.5;
    const double negHalf = -2.5;
    const double huge = 1e12;
    const std::int32_t on = 5;
    // Each change points to its value, and the id decides the type read there: a double for the
    // width and the offsets, an int32 for a switch. An id that is not known, such as 99, is passed
    // over without harm to the others.
    const AttributeChange changes[] = {{kChangeWidthPercent, &half},
                                       {kChangeShadowOffsetX, &negHalf},
                                       {kChangeShadowOffsetY, &huge},
                                       {kChangeOutlineOn, &on},
                                       {99, &on}};
    bool measure = false;
    EXPECT_TRUE(ApplyChangesToStyle(s, changes, std::size(changes), &measure));
    // The flag reports that a change affects the measured layout, as the character width does
    // here.
    EXPECT_TRUE(measure);
    // Rounding to even would give 2 and -2 for the halves. The third value does not fit in 16 bits
    // and stops at the largest, 32767, and a switch set to 5 is stored as 1.
    EXPECT_EQ(s.widthPercent, 3);
    EXPECT_EQ(s.shadowOffsetX, -3);
    EXPECT_EQ(s.shadowOffsetY, 32767);
    EXPECT_EQ(s.outlineOn, 1);

    // Cleared so that the true left from the first call cannot be taken for the answer of the next
    // one.
    measure = false;
    const AttributeChange drawingOnly[] = {{kChangeItalic, &on}};
    // Italic changes the style, so the call returns true, but it does not ask for a new
    // measurement. Applying it a second time finds nothing different and returns false.
    EXPECT_TRUE(ApplyChangesToStyle(s, drawingOnly, 1, &measure));
    EXPECT_FALSE(measure);
    EXPECT_FALSE(ApplyChangesToStyle(s, drawingOnly, 1, &measure));
}

} // namespace
