/*
 * Pins down the stored form of the attribute records and what reading does to their values. Most
 * tests fill a record, store it to bytes, load those bytes, sometimes cut short, into a fresh
 * record and compare. Reading is more than copying: it refuses impossible line widths, repairs
 * arrow angles and supplies fields that older photo layouts lack. Defaults and colour mapping are
 * checked directly, without an archive.
 */
#include "engine/AttributeRecords.h"

#include "ArchiveBytes.h"
#include "engine/VxRectParts.h"
#include "platform/base/CArchiveException.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

// These sizes are a file format: a field added to a record's stored form shifts whatever follows
// it in existing data. The fill's 130 bytes are 16 of its own and the 114 of its gradient.
TEST(AttributeRecords, StoredFormsHaveTheirFixedSizes) {
    const struct {
        const char* record;
        std::function<void(CArchive&)> write;
        size_t bytes;
    } cases[] = {
        {"line", [](CArchive& ar) { WriteLineAttr(ar, LineAttr{}); }, 16},
        {"arrow", [](CArchive& ar) { WriteArrowAttr(ar, ArrowAttr{}); }, 24},
        {"fill", [](CArchive& ar) { WriteFillAttr(ar, FillAttr{}); }, 130},
        {"gradient", [](CArchive& ar) { WriteGradientAttr(ar, GradientAttr{}); }, 114},
        {"sector", [](CArchive& ar) { WriteSectorGeometry(ar, SectorGeometry{}); }, 64},
        {"photo", [](CArchive& ar) { WritePhotoLayout(ar, PhotoLayout{}); }, 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoreToBytes(c.write).size(), c.bytes) << c.record;
    }
}

// The bound itself is still accepted. NaN needs its own row because every ordered comparison with
// it is false, so a check such as width > limit alone would let it through.
TEST(AttributeRecords, ALineWidthBeyondTheWorldOrNotANumberIsRefused) {
    const struct {
        const char* name;
        double width;
        bool refused;
    } cases[] = {
        {"ordinary", 2.5, false},
        {"at the bound", 100000.0, false},
        {"not a number", std::nan(""), true},
        {"infinite", HUGE_VAL, true},
        {"far off", 1.9e9, true},
    };
    for (const auto& c : cases) {
        LineAttr stored;
        stored.width = c.width;
        // Storing takes place outside the expected throw, so even a bad width must be written
        // without complaint and refused only by the reader.
        const std::string bytes = StoreToBytes([&](CArchive& ar) { WriteLineAttr(ar, stored); });
        LineAttr read;
        const auto load = [&] {
            LoadFromBytes(bytes, [&](CArchive& ar) { ReadLineAttr(ar, read); });
        };
        if (c.refused) {
            EXPECT_THROW(load(), CArchiveException) << c.name;
        } else {
            load();
            EXPECT_EQ(read.width, c.width) << c.name;
        }
    }
}

TEST(AttributeRecords, ArrowAnglesAreRepairedAndClassifiedWhenRead) {
    // Angles from 1 to 80 are kept, and 0, 81 and 90 become 30. The kind then follows from the
    // repaired angle: 15 gives 0, 30 gives 1, 45 gives 2, 60 gives 3 and other angles give 4. A
    // stored 90 therefore ends as angle 30 with kind 1.
    const struct {
        int stored;
        int angle;
        int kind;
    } cases[] = {{0, 30, 1},  {90, 30, 1}, {81, 30, 1}, {45, 45, 2}, {15, 15, 0},
                 {60, 60, 3}, {20, 20, 4}, {1, 1, 4},   {80, 80, 4}};
    for (const auto& c : cases) {
        ArrowAttr stored;
        stored.angle = c.stored;
        // Deliberately at odds with most rows: the kind 2 expected for 45 cannot be a copy of this
        // value.
        stored.angleKind = 0;
        const std::string bytes = StoreToBytes([&](CArchive& ar) { WriteArrowAttr(ar, stored); });
        ArrowAttr read;
        LoadFromBytes(bytes, [&](CArchive& ar) { ReadArrowAttr(ar, read); });
        EXPECT_EQ(read.angle, c.angle) << c.stored;
        EXPECT_EQ(read.angleKind, c.kind) << c.stored;
    }
}

TEST(AttributeRecords, FillRoundTripKeepsEveryStoredValueAndTheCarriedWords) {
    FillAttr fill;
    fill.type = 3;
    fill.pattern = 4;
    fill.colour1 = 0x123456;
    fill.colour2 = 0xFFFFFFFF;
    GradientAttr& g = fill.gradient;
    g.kind = 13;
    g.resolution = 64;
    g.angle = 12.5;
    g.centre = {-10, 110};
    g.stopCount = 8;
    // All eight stops get values of their own, so a swapped or skipped stop shows up in the
    // comparison.
    for (int i = 0; i < 8; ++i) {
        g.positions[i] = i * 10;
        g.colours[i] = 0x010101u * static_cast<COLORREF>(i);
    }
    g.repeat = 3;
    g.waveFlags = 0x0301;
    g.parameterA = 0xBEEF;
    g.parameterB = 7;
    g.carried[0] = 0xCAFE;
    g.carried[1] = 0x8001;
    const std::string bytes = StoreToBytes([&](CArchive& ar) { WriteFillAttr(ar, fill); });
    FillAttr read;
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadFillAttr(ar, read); });
    // Compares the whole record at once, so a member that is not carried through the bytes shows
    // up as soon as its value above differs from the default.
    EXPECT_EQ(std::memcmp(&read, &fill, sizeof fill), 0);
    // The ten words lie behind the centre, in memory order.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 32]), 0x01);
    // The gradient starts at byte 16 and its words 32 bytes later. The fourth word, 6 bytes
    // further on, is carried[0], and the low byte of 0xCAFE comes first.
    EXPECT_EQ(static_cast<unsigned char>(bytes[16 + 32 + 6]), 0xFE);

    // The cut at 100 of 130 bytes falls inside the gradient, after the fill's own fields have been
    // read.
    EXPECT_THROW(LoadFromBytes(bytes.substr(0, 100), [&](CArchive& ar) { ReadFillAttr(ar, read); }),
                 CArchiveException);
}

TEST(AttributeRecords, DefaultsFillOnlyTheRecordsGiven) {
    LineAttr line;
    line.style = 9;
    ArrowAttr arrow;
    arrow.angle = 70;
    arrow.size = 1;
    // A null pointer means that this record is skipped, which is why the line keeps its style 9
    // until the second call.
    DefaultAttributeRecords(nullptr, &arrow, nullptr);
    EXPECT_EQ(line.style, 9);
    EXPECT_EQ(arrow.angle, 30);
    EXPECT_EQ(arrow.angleKind, 1);
    EXPECT_EQ(arrow.size, 15.0);
    FillAttr fill;
    // Set to something other than the default of 100, to show that the gradient inside the fill is
    // reset too.
    fill.gradient.positions[1] = 5;
    DefaultAttributeRecords(&line, nullptr, &fill);
    EXPECT_EQ(line.style, 1);
    EXPECT_EQ(fill.colour2, 0xFFFFFFu);
    EXPECT_EQ(fill.gradient.resolution, 256);
    EXPECT_EQ(fill.gradient.positions[1], 100);
    EXPECT_EQ(fill.gradient.colours[1], 0xFFFFFFu);
    EXPECT_EQ(fill.gradient.repeat, 1);
}

TEST(AttributeRecords, OldPhotoLayoutsGetTheirLaterFieldsByDefault) {
    PhotoLayout layout;
    layout.shadowOn = 1;
    layout.shadowColour = 2;
    layout.shadowOffsetY = 9;
    layout.unused1 = 40;
    const std::string bytes = StoreToBytes([&](CArchive& ar) { WritePhotoLayout(ar, layout); });
    PhotoLayout old;
    // The old form is the first 16 bytes of the current 32, so one stored record can serve for
    // both readers.
    LoadFromBytes(bytes.substr(0, 16), [&](CArchive& ar) { ReadPhotoLayoutOld(ar, old); });
    EXPECT_EQ(old.shadowColour, 2u);
    EXPECT_EQ(old.shadowOffsetY, 9);
    // This 3 is the default for old data, not the 40 that was stored.
    EXPECT_EQ(old.unused1, 3);
    EXPECT_EQ(old.unused2, 1);
    EXPECT_EQ(old.shadowBlur, 5);
    EXPECT_EQ(old.last, 0);
    PhotoLayout current;
    LoadFromBytes(bytes, [&](CArchive& ar) { ReadPhotoLayout(ar, current); });
    EXPECT_EQ(current.unused1, 40);
    // Even the old form needs 16 bytes; missing later fields are filled in, but missing early ones
    // are an error.
    EXPECT_THROW(
        LoadFromBytes(bytes.substr(0, 12), [&](CArchive& ar) { ReadPhotoLayoutOld(ar, old); }),
        CArchiveException);
}

TEST(AttributeRecords, ColoursAreMappedByTheFirstMatchingPair) {
    // The key 0x0000FF occurs twice and the earlier pair wins. The key -1 matches the colour
    // 0xFFFFFFFF, as both have the same 32 bits. A colour without a pair comes back unchanged, as
    // it does with an empty or null map.
    const ColourMap map = {{0x0000FF, 0x00FF00}, {0x0000FF, 0xFF0000}, {-1, 0}};
    EXPECT_EQ(CVxRectParts::MapColour(&map, 0x0000FF), 0x00FF00u);
    EXPECT_EQ(CVxRectParts::MapColour(&map, 0xFFFFFFFF), 0u);
    EXPECT_EQ(CVxRectParts::MapColour(&map, 0x123456), 0x123456u);
    const ColourMap empty;
    EXPECT_EQ(CVxRectParts::MapColour(&empty, 0x123456), 0x123456u);
    EXPECT_EQ(CVxRectParts::MapColour(nullptr, 7), 7u);
}
