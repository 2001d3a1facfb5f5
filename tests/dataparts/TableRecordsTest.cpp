// The table's file form: raw records of fixed sizes, written field by field, and a reader
// that refuses what no table can hold.
#include "TableTestSupport.h"
#include "engine/ArchiveBytes.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Copied rather than read through a cast pointer, because an offset need not be aligned for T. The
// caller keeps offset plus size within the bytes.
template <class T>
T At(const std::string& bytes, size_t offset) {
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

std::string StoreTable(CVxHyouParts& table) {
    return StoreToBytes([&](CArchive& ar) { table.Serialize(ar); });
}

std::unique_ptr<CVxHyouParts> LoadTable(const std::string& bytes) {
    auto table = std::make_unique<CVxHyouParts>();
    LoadFromBytes(bytes, [&](CArchive& ar) { table->Serialize(ar); });
    return table;
}

// Where the header starts: width, height and the smallest line gap come first.
constexpr size_t kHeaderAt = 24;

} // namespace

TEST(TableRecords, RecordsHaveTheirFixedSizesAndFieldPlaces) {
    HyouHeader header = TableRecord(2, 3);
    header.outerLine.width = 1.5;
    header.innerLine.colour = 0x123456;
    header.defaultFill.type = 1;
    header.defaultFill.gradient.stopCount = 5;
    // The counts come first, with columns at 4 and cells at 8. The width read at 24 is the outer
    // line's, the colour at 56 the inner line's, and the fill starts at 64 with its gradient 16
    // bytes in.
    const std::string h = StoreToBytes([&](CArchive& ar) { WriteHyouHeader(ar, header); });
    ASSERT_EQ(h.size(), 200u);
    EXPECT_EQ(At<std::int32_t>(h, 4), 3);
    EXPECT_EQ(At<std::int32_t>(h, 8), 6);
    EXPECT_EQ(At<double>(h, 24), 1.5);
    EXPECT_EQ(At<std::uint32_t>(h, 56), 0x123456u);
    EXPECT_EQ(At<std::int32_t>(h, 64), 1);
    EXPECT_EQ(At<std::int32_t>(h, 64 + 16 + 32), 5);
    // The raw form is the record's own memory layout.
    EXPECT_EQ(0, std::memcmp(h.data(), &header, sizeof header));

    HyouCellRecord cell;
    cell.mergeId = 7;
    cell.left.width = 2.25;
    const std::string c = StoreToBytes([&](CArchive& ar) { WriteHyouCellRecord(ar, cell); });
    ASSERT_EQ(c.size(), 240u);
    EXPECT_EQ(At<std::int32_t>(c, 0), 7);
    EXPECT_EQ(At<double>(c, 216 + 8), 2.25);
    EXPECT_EQ(0, std::memcmp(c.data(), &cell, sizeof cell));

    HyouLineRecord line;
    line.drawn[1] = {3.0, 4.0};
    const std::string l = StoreToBytes([&](CArchive& ar) { WriteHyouLineRecord(ar, line); });
    ASSERT_EQ(l.size(), 64u);
    EXPECT_EQ(At<double>(l, 48), 3.0);
}

TEST(TableRecords, TableWritesItsOwnDataBeforeTheFrameAndReadsBack) {
    auto table = MakeTable(2, 2);
    CVxEventDefine env;
    SelectCells(*table, env, 0, 0, 0, 1);
    table->MergeCells();
    table->SetAngle(30.0);
    const std::string bytes = StoreTable(*table);
    // A plain frame with the same points and angle shows how many bytes the frame part adds, so
    // the sum below needs no fixed number for them: 24 + 200 + 384 + 960 = 1568, then the frame.
    CVxRectParts frame;
    frame.SetPoints(table->GetPoints(), 2);
    frame.SetAngle(30.0);
    const size_t frameBytes = StoreToBytes([&](CArchive& ar) { frame.Serialize(ar); }).size();
    // Three horizontal and three vertical line records and four cells.
    EXPECT_EQ(bytes.size(), kHeaderAt + 200 + 6 * 64 + 4 * 240 + frameBytes);
    EXPECT_EQ(At<double>(bytes, 0), 200.0);
    EXPECT_EQ(At<std::int32_t>(bytes, kHeaderAt), 2);

    auto read = LoadTable(bytes);
    EXPECT_EQ(read->GetRows(), 2);
    EXPECT_EQ(read->GetCols(), 2);
    EXPECT_DOUBLE_EQ(read->GetAngle(), 30.0);
    EXPECT_NE(read->GetCell(0, 0).mergeId, 0);
    EXPECT_EQ(read->GetCell(0, 0).mergeId, read->GetCell(0, 1).mergeId);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(read->GetHLines()[i].drawn[0].x, table->GetHLines()[i].drawn[0].x, 1e-9);
        EXPECT_NEAR(read->GetVLines()[i].drawn[1].y, table->GetVLines()[i].drawn[1].y, 1e-9);
    }
    // Read back, the drawn segments are made anew from the layout: stable from then on.
    const std::string again = StoreTable(*read);
    // The first rewrite may differ from the original in the last digits of the drawn segments, so
    // only the length is compared; a further round must give the same bytes.
    EXPECT_EQ(again.size(), bytes.size());
    EXPECT_EQ(StoreTable(*LoadTable(again)), again);
}

TEST(TableRecords, NewTableIsOneByOneAndSavesSo) {
    CVxHyouParts table;
    EXPECT_EQ(table.GetRows(), 1);
    EXPECT_EQ(table.GetCols(), 1);
    EXPECT_EQ(table.GetTableSize().x, 254.0);
    auto read = LoadTable(StoreTable(table));
    EXPECT_EQ(read->GetRows(), 1);
    EXPECT_EQ(read->GetVLines().size(), 2u);
    EXPECT_EQ(read->GetCell(0, 0).top.style, 1);
}

TEST(TableRecords, DamagedTablesAreRefusedAndTheTableReadIntoStaysWhole) {
    auto source = MakeTable(2, 3);
    const std::string good = StoreTable(*source);
    const size_t firstLine = kHeaderAt + 200;
    struct Case {
        const char* what;
        size_t offset;
        std::int32_t intValue;
        double doubleValue;
        bool isDouble;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case changes one field of a good file, and isDouble says which of the two values is
    // written. 1e300 is finite, so it has to be refused for its size, unlike the NaN and infinite
    // entries.
    const Case cases[] = {
        {"no rows", kHeaderAt, 0, 0, false},
        {"65 rows", kHeaderAt, 65, 0, false},
        {"negative columns", kHeaderAt + 4, -3, 0, false},
        {"cell count not rows x cols", kHeaderAt + 8, 5, 0, false},
        {"cell count far too large", kHeaderAt + 8, 0x7FFFFFFF, 0, false},
        {"width not a number", 0, 0, nan, true},
        {"gap infinite", 16, 0, std::numeric_limits<double>::infinity(), true},
        {"outer line width not a number", kHeaderAt + 24, 0, nan, true},
        {"line end far outside", firstLine + 8, 0, 1e300, true},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.isDouble) {
            std::memcpy(bytes.data() + c.offset, &c.doubleValue, sizeof(double));
        } else {
            std::memcpy(bytes.data() + c.offset, &c.intValue, sizeof(std::int32_t));
        }
        // Its 1 x 4 shape differs from the 2 x 3 of the file, so columns or lines taken over
        // before the refusal would show: 3 and 4 in place of 4 and 5.
        auto table = MakeTable(1, 4);
        EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { table->Serialize(ar); }),
                     CArchiveException)
            << c.what;
        EXPECT_EQ(table->GetCols(), 4) << c.what;
        EXPECT_EQ(table->GetVLines().size(), 5u) << c.what;
    }
    // The cuts fall inside the table's height, which fills bytes 8 to 15, inside the first line
    // record, and one byte before the end, where only the frame's data is short.
    for (size_t cut : {size_t{10}, firstLine + 3, good.size() - 1}) {
        auto table = MakeTable(1, 4);
        EXPECT_THROW(
            LoadFromBytes(good.substr(0, cut), [&](CArchive& ar) { table->Serialize(ar); }),
            CArchiveException)
            << cut;
    }
}

TEST(TableRecords, WidthsInPointsBecomeWorldUnits) {
    // 72 points are an inch, which is 254 units of 0.1 mm. A negative width becomes 0 and a huge
    // one is held at 1000 points, about 3528 units.
    EXPECT_NEAR(HyouPointsToUnits(72.0), 254.0, 1e-9);
    EXPECT_NEAR(HyouPointsToUnits(1.0), 3.5278, 1e-4);
    EXPECT_EQ(HyouPointsToUnits(-5.0), 0.0);
    EXPECT_NEAR(HyouPointsToUnits(1e12), 1000.0 * 254.0 / 72.0, 1e-6);
}

TEST(TableRecords, ScrambledTableDataIsRefusedOrReadsIntoATableThatWorks) {
    CVxEventDefine env;
    auto source = MakeTable(3, 3);
    SelectCells(*source, env, 0, 0, 1, 1);
    source->MergeCells();
    source->HitTest(200.0, 50.0, &env);
    source->MoveBy(-30.0, 0.0);
    source->SetAngle(90.0);
    const std::string good = StoreTable(*source);
    // Only the table's own data is scrambled; the frame behind it is the frame part's.
    const size_t own = kHeaderAt + 200 + 8 * 64 + 9 * 240;
    // The fixed seed and the plain remainders give the same changes in every run, so a failing
    // round can be repeated.
    std::mt19937 random(26);
    MemoryCanvas canvas(64, 64);
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            bytes[random() % own] = static_cast<char>(random() % 256);
        }
        auto table = std::make_unique<CVxHyouParts>();
        try {
            LoadFromBytes(bytes, [&](CArchive& ar) { table->Serialize(ar); });
        } catch (const CArchiveException&) {
            continue;
        }
        ++read;
        // A file that was accepted must still have one more horizontal line than rows; ASSERT ends
        // the test here, before such a table is drawn and edited.
        ASSERT_EQ(table->GetHLines().size(), static_cast<size_t>(table->GetRows()) + 1);
        table->Draw(&canvas.dc, nullptr);
        table->RotateBy(-90.0, nullptr);
        // The clicks are meant for an unturned table of 100-unit cells at the origin. Here they
        // may miss, and the merge and attribute calls must cope with whatever selection results.
        SelectCells(*table, env, 0, 0, 2, 1);
        table->MergeCells();
        HyouAttrRecord record;
        table->GetCellAttr(record);
        table->SetCellAttr(record);
        // Both counts differ from the source's 3 by 3, so one direction loses cells and the other
        // gains them.
        table->Resize(2, 4);
        table->Draw(&canvas.dc, nullptr);
        StoreTable(*table);
    }
    // Of 400 rounds more than 100 must get through the reader, or the work on accepted tables
    // would hardly be tested.
    EXPECT_GT(read, 100);
}
