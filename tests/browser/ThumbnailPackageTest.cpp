// The thumbnail package reader: the signature, the entries and their data, the bounds on names
// and sizes, and a cut or damaged stream that keeps the entries before it.
#include "browser/ThumbnailPackage.h"

#include "../../tools/materials/PackageWriter.h"
#include "platform/base/CFile.h"
#include "platform/base/FilePath.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A packed 24-bit bitmap of w × h pixels.
std::vector<std::uint8_t> Dib(int w, int h) {
    // Rows are padded up to a multiple of four bytes: w = 1 needs 3 and takes 4, w = 2 needs 6 and
    // takes 8, w = 4 needs 12 and takes 12.
    const int row = (w * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> dib(40 + static_cast<size_t>(row * h), 0x80);
    // The vector was filled with 0x80 for the pixels, so the 40 header bytes are cleared first;
    // the header fields not set below then stay zero.
    std::memset(dib.data(), 0, 40);
    PutDword(dib.data(), 40);
    PutDword(dib.data() + 4, static_cast<std::uint32_t>(w));
    PutDword(dib.data() + 8, static_cast<std::uint32_t>(h));
    // One plane and 24 bits a pixel. Both fields are 16 bits wide, and their high bytes are
    // already zero.
    dib[12] = 1;
    dib[14] = 24;
    return dib;
}

// What the callback accepted, in the order of the calls. Read only appends to it, so a test that
// reads more than once starts each read with an empty one.
struct Taken {
    std::vector<std::string> names;
    std::vector<DWORD> sizes;
};

// Writes the bytes to a fixed name in dir, replacing the package of an earlier call, and reads it
// back. The temporary stream closes at the end of its statement, so the file is complete before it
// is opened. With refuse set the callback takes nothing.
BOOL Read(const TempDir& dir, const std::vector<std::uint8_t>& bytes, Taken& taken,
          bool refuse = false) {
    const std::string path = dir / "Thumbs.hv3";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return OpenThumbnailPackage(PathFromNative(path), [&](const CString& name, HGLOBAL dib) {
        if (refuse) {
            return false;
        }
        taken.names.push_back(name.str());
        taken.sizes.push_back(static_cast<DWORD>(GlobalSize(dib)));
        // Returning true takes the block over from the reader, so it is freed here, after its size
        // was asked for.
        GlobalFree(dib);
        return true;
    });
}

} // namespace

TEST(ThumbnailPackageTest, EntriesAreHandedOverInOrderWithTheirNames) {
    TempDir dir;
    const struct {
        const char* what;
        std::vector<PackageEntry> entries;
        // The count handed to PackageBytes. Two entries with 5 announce too many and with 1 too
        // few; the cases with -1 expect the reader to get through the whole list.
        long long count;
        const char* signature;
        BOOL result;
        std::vector<std::string> names;
    } cases[] = {
        {"two entries",
         {{"a.png", Dib(4, 3)}, {"b.bmp", Dib(2, 2)}},
         -1,
         "QMT Ver.2",
         TRUE,
         {"a.png", "b.bmp"}},
        {"no entries", {}, 0, "QMT Ver.2", TRUE, {}},
        {"an entry without data gives nothing and takes only its header",
         {{"a.png", Dib(4, 3)}, {"none.png", Dib(4, 3), false}, {"c.png", Dib(1, 1)}},
         -1,
         "QMT Ver.2",
         TRUE,
         {"a.png", "c.png"}},
        {"a folder part is not part of the name",
         {{"clip\\art\\x.WMF", Dib(2, 2)}, {"dir/y.png", Dib(2, 2)}},
         -1,
         "QMT Ver.2",
         TRUE,
         {"x.WMF", "y.png"}},
        {"names that name no file give nothing",
         {{"", Dib(2, 2)}, {"a\\.", Dib(2, 2)}, {"..", Dib(2, 2)}, {"ok.png", Dib(2, 2)}},
         -1,
         "QMT Ver.2",
         TRUE,
         {"ok.png"}},
        {"a name that fills its field without an end gives nothing",
         {{std::string(276, 'n'), Dib(2, 2)}, {"ok.png", Dib(2, 2)}},
         -1,
         "QMT Ver.2",
         TRUE,
         {"ok.png"}},
        {"more entries announced than the stream holds keeps those read",
         {{"a.png", Dib(2, 2)}, {"b.png", Dib(2, 2)}},
         5,
         "QMT Ver.2",
         TRUE,
         {"a.png", "b.png"}},
        {"fewer announced than held reads only those",
         {{"a.png", Dib(2, 2)}, {"b.png", Dib(2, 2)}},
         1,
         "QMT Ver.2",
         TRUE,
         {"a.png"}},
        {"a signature one character longer", {{"a.png", Dib(2, 2)}}, -1, "QMT Ver.23", FALSE, {}},
        {"another signature", {{"a.png", Dib(2, 2)}}, -1, "QMT Ver.1", FALSE, {}},
    };
    for (const auto& c : cases) {
        Taken taken;
        EXPECT_EQ(Read(dir, PackageBytes(c.entries, c.count, c.signature), taken), c.result)
            << c.what;
        EXPECT_EQ(taken.names, c.names) << c.what;
    }
}

TEST(ThumbnailPackageTest, BytesAfterTheSignaturesEndAreNotExamined) {
    TempDir dir;
    std::vector<std::uint8_t> bytes = PackageBytes({{"a.png", Dib(2, 2)}});
    // "QMT Ver.2" takes bytes 0 to 8 and its terminating zero byte 9, so bytes 10 to 279 are
    // overwritten and the signature still ends where it did.
    std::memset(bytes.data() + 10, 'x', 270);
    Taken taken;
    EXPECT_TRUE(Read(dir, bytes, taken));
    EXPECT_EQ(taken.names.size(), 1u);
}

TEST(ThumbnailPackageTest, DamageEndsTheEntriesAndKeepsThoseBefore) {
    TempDir dir;
    const std::vector<PackageEntry> entries = {
        {"a.png", Dib(30, 30)}, {"b.png", Dib(30, 30)}, {"c.png", Dib(30, 30)}};
    const std::vector<std::uint8_t> whole = PackageBytes(entries);
    // 300 bytes keep the signature and only the beginning of the entries: the package opens, but
    // not all three come out.
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 300);
    Taken taken;
    EXPECT_TRUE(Read(dir, cut, taken)) << "a cut stream";
    EXPECT_LT(taken.names.size(), 3u);

    // At 200 bytes the cut comes sooner and the package does not open at all, unlike the cut at
    // 300.
    std::vector<std::uint8_t> header(whole.begin(), whole.begin() + 200);
    taken = {};
    EXPECT_FALSE(Read(dir, header, taken)) << "a short header";

    // An entry announcing more than any thumbnail ends the entries before anything is
    // allocated for it.
    std::vector<PackageEntry> huge = entries;
    // Only the second entry lies about its size. The reader stops there, so c.png is lost as well
    // although its own data is sound.
    huge[1].announced = 0xFFFFFFF0;
    taken = {};
    EXPECT_TRUE(Read(dir, PackageBytes(huge), taken));
    EXPECT_EQ(taken.names, std::vector<std::string>{"a.png"});

    std::vector<std::uint8_t> garbage = whole;
    // The first 290 bytes stay whole, so the package still opens. XOR with a value other than zero
    // changes every byte after them.
    for (size_t i = 290; i < garbage.size(); ++i) {
        garbage[i] ^= 0x5A;
    }
    taken = {};
    EXPECT_TRUE(Read(dir, garbage, taken)) << "a damaged stream";
    EXPECT_TRUE(taken.names.empty());
}

TEST(ThumbnailPackageTest, ARefusedBlockIsFreedByTheReader) {
    TempDir dir;
    Taken taken;
    // The leak checker sees a block the reader kept.
    EXPECT_TRUE(Read(dir, PackageBytes({{"a.png", Dib(8, 8)}}), taken, true));
}

TEST(ThumbnailPackageTest, InflateReadOfNothingSucceedsAtOnce) {
    z_stream stream{};
    CFile file;
    // Neither the stream nor the file has been opened and the buffer is null, so a length of zero
    // has to succeed without using them.
    EXPECT_TRUE(InflateRead(&stream, &file, nullptr, 0));
}

TEST(ThumbnailPackageTest, AMissingFileIsNotRead) {
    Taken taken;
    // FALSE tells a missing file from a package without entries, which gives TRUE.
    EXPECT_FALSE(OpenThumbnailPackage("/nonexistent/Thumbs.hv3",
                                      [](const CString&, HGLOBAL) { return false; }));
}
