/*
 * Checks the reader and writer of figure part files, mostly with files built byte by byte in
 * memory. Small helpers join a header and records into a string, which is written to a temporary
 * folder and read back through ReadFigurePartFile. The rule under test is that a file is taken
 * whole or refused with the caller's table untouched. The writer is checked by a round trip and
 * against the hand-made header. The last two tests read the shipped file and the fuzzer's seeds
 * from folders that the build passes in as macros.
 */
#include "shapes/FigurePartShape.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Little-endian pieces of a hand-made file.
std::string Str(const std::string& s) {
    // One length byte, then the characters, so this serves short strings only: "TavoParts" becomes
    // a 9 and nine letters, 10 bytes in all.
    return std::string(1, static_cast<char>(s.size())) + s;
}
// Copies the machine's own byte order, so the result is little-endian only on a little-endian
// machine.
std::string I32(std::int32_t v) {
    std::string out(4, '\0');
    std::memcpy(out.data(), &v, 4);
    return out;
}
// With the usual magic the header is 10 + 4 + 4 = 18 bytes, which the cut at 12 and the check of
// the stored file depend on.
std::string Header(std::uint32_t count, std::int32_t version = 1,
                   const std::string& magic = "TavoParts") {
    return Str(magic) + I32(version) + I32(static_cast<std::int32_t>(count));
}
// The count is given apart from the points, so that a record can claim more or fewer than it
// carries.
std::string Record(int bezier, int closed, const std::vector<POINT>& points, int count) {
    std::string out = Str("s") + I32(bezier) + I32(closed) + I32(count);
    for (const POINT& p : points) {
        out += I32(p.x) + I32(p.y);
    }
    return out;
}
std::string Record(int bezier, int closed, const std::vector<POINT>& points) {
    return Record(bezier, closed, points, static_cast<int>(points.size()));
}

// Closed by repeating the first point, hence four points. 256 is the largest coordinate allowed;
// the case with 257 is refused.
const std::vector<POINT> kTriangle{{0, 0}, {256, 0}, {128, 200}, {0, 0}};

TEST(FigurePartFile, ReadsEveryRecordOrNoneAtAll) {
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
        size_t shapes;
    };
    // 46 bytes: 2 for the name, 12 for three numbers and 32 for four points. Cutting it at 20 ends
    // it 6 bytes into the points.
    const std::string triangle = Record(0, 1, kTriangle);
    std::string many = Header(255);
    for (int i = 0; i < 255; ++i) {
        many += triangle;
    }
    // All 256 records are really there, so the count alone is the reason for refusal.
    std::string tooMany = Header(256);
    for (int i = 0; i < 256; ++i) {
        tooMany += triangle;
    }
    // The count of 0x10000000 is chosen for its size: at 8 bytes a point it comes to 2 to the
    // power 31, one more than a signed 32-bit number holds. It must be refused before memory is
    // reserved for it.
    const Case cases[] = {
        {"two records", Header(2) + triangle + Record(1, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}), true,
         2},
        {"the most records", many, true, 255},
        {"a record without points", Header(1) + Record(0, 0, {}, 0), true, 1},
        {"a negative point count means none", Header(1) + Record(0, 0, {}, -7), true, 1},
        {"no records", Header(0), false, 0},
        {"one record too many", tooMany, false, 0},
        {"a foreign magic", Header(1, 1, "TavoPartz") + triangle, false, 0},
        {"another version", Header(1, 2) + triangle, false, 0},
        {"cut inside the header", Header(1).substr(0, 12), false, 0},
        {"cut inside a record", Header(2) + triangle + triangle.substr(0, 20), false, 0},
        {"cut inside the points", Header(1) + triangle.substr(0, triangle.size() - 3), false, 0},
        {"a point count the file cannot hold", Header(1) + Record(0, 1, kTriangle, 0x10000000),
         false, 0},
        {"a point count above the most", Header(1) + Record(0, 0, {}, 4097), false, 0},
        {"a point outside the box", Header(1) + Record(0, 0, {{0, 0}, {257, 3}}), false, 0},
        {"a negative coordinate", Header(1) + Record(0, 0, {{0, -1}, {2, 3}}), false, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Three entries beforehand, a number no good file here has, so an untouched table can be
        // told from a replaced one.
        std::vector<FigurePartShape> shapes(3);
        const bool read = ReadFigurePartFile(dir.Write("f.pts", c.bytes).c_str(), shapes);
        EXPECT_EQ(read, c.read) << c.what;
        // A refused file leaves the table as it was.
        EXPECT_EQ(shapes.size(), c.read ? c.shapes : 3u) << c.what;
    }
}

TEST(FigurePartFile, AMissingFileIsRefused) {
    TempDir dir;
    std::vector<FigurePartShape> shapes;
    EXPECT_FALSE(ReadFigurePartFile((dir / "none.pts").c_str(), shapes));
}

TEST(FigurePartFile, StoresWhatItReads) {
    std::vector<FigurePartShape> shapes(2);
    shapes[0] = {"三角", 0, 1, kTriangle};
    // An open curve of four points, the fewest that make one cubic piece.
    shapes[1] = {"弧", 1, 0, {{16, 200}, {40, 40}, {216, 40}, {240, 200}}};
    TempDir dir;
    const std::string path = dir / "stored.pts";
    {
        // The block ends before the file is read, so that the archive is flushed and the file
        // closed by then.
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        StoreFigurePartFile(ar, shapes);
        ar.Close();
    }
    const std::string bytes = TempDir::Read(path);
    // Comparing with the hand-made header pins the layout: a change made alike in reader and
    // writer would pass the round trip but fail here.
    EXPECT_EQ(bytes.substr(0, 18), Header(2));
    std::vector<FigurePartShape> read;
    ASSERT_TRUE(ReadFigurePartFile(path.c_str(), read));
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].name, shapes[i].name);
        EXPECT_EQ(read[i].bezier, shapes[i].bezier);
        EXPECT_EQ(read[i].closed, shapes[i].closed);
        ASSERT_EQ(read[i].points.size(), shapes[i].points.size());
        for (size_t k = 0; k < read[i].points.size(); ++k) {
            EXPECT_EQ(read[i].points[k].x, shapes[i].points[k].x);
            EXPECT_EQ(read[i].points[k].y, shapes[i].points[k].y);
        }
    }
}

// The shipped file: enough shapes that the palette scrolls, of every kind, each drawable.
TEST(FigurePartFile, TheShippedShapesAreWhole) {
    std::vector<FigurePartShape> shapes;
    ASSERT_TRUE(ReadFigurePartFile(VX_DATA_DIR "/Zelnar5V.pts", shapes));
    EXPECT_GE(shapes.size(), 26u);
    int kinds[2][2] = {};
    for (const FigurePartShape& s : shapes) {
        const int m = static_cast<int>(s.points.size());
        // Counts by curve or polygon and by open or closed. The first index is used as it stands,
        // so bezier must be 0 or 1.
        ++kinds[s.bezier][s.closed != 0];
        if (s.bezier == 1) {
            // One starting point and three more for each cubic piece: 4, 7, 10 and so on.
            EXPECT_TRUE(m >= 4 && (m - 1) % 3 == 0) << s.name.c_str();
        } else {
            // A closed polygon needs three corners and the first one again; an open one needs just
            // two ends.
            EXPECT_GE(m, s.closed != 0 ? 4 : 2) << s.name.c_str();
        }
        if (s.closed != 0) {
            EXPECT_EQ(s.points.front().x, s.points.back().x) << s.name.c_str();
            EXPECT_EQ(s.points.front().y, s.points.back().y) << s.name.c_str();
        }
    }
    // Each of the four combinations must occur at least once.
    for (const auto& bezier : kinds) {
        for (int count : bezier) {
            EXPECT_GT(count, 0);
        }
    }
}

// The fuzzer's seeds: the shipped file and its damaged copies, each refused.
TEST(FigurePartFile, TheFuzzSeedsAreTheShippedFileAndRefusedCopies) {
    const std::string folder = VX_FUZZ_CORPUS_DIR "/FigurePartFile/";
    const char* const refused[] = {"count-0", "count-256", "cut-in-record", "lying-point-count"};
    std::vector<FigurePartShape> shapes;
    for (const char* name : refused) {
        EXPECT_FALSE(ReadFigurePartFile((folder + name).c_str(), shapes)) << name;
    }
    // This damaged copy is accepted, because a negative count is read as no points, as in the
    // table of cases above.
    EXPECT_TRUE(ReadFigurePartFile((folder + "negative-point-count").c_str(), shapes));
    ASSERT_TRUE(ReadFigurePartFile((folder + "shapes").c_str(), shapes));
    // Compared byte for byte, so the seed has to be copied again whenever the shipped file
    // changes.
    EXPECT_EQ(TempDir::Read(folder + "shapes"), TempDir::Read(VX_DATA_DIR "/Zelnar5V.pts"));
}

} // namespace
