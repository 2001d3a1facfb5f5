/*
 * Checks the reading and writing of BMP files against fixtures on disk. A manifest pairs each
 * fixture name with the code the reader must return, and a good fixture also has a raw .rgb file
 * that its pixels are compared with. Further cases read a BMP from the middle of a stream, save
 * and reload images, and provoke read and write errors.
 */
#include "DibTestUtil.h"
#include "engine/VxFile.h"
#include "images/DIB.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using namespace dibtest;

namespace {

const std::string kDir = std::string(VX_FIXTURES_DIR) + "/images/bmp/";

// A file that cannot be opened gives an empty vector, which the size check in the fixture test
// catches.
std::vector<BYTE> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// The files the fixture script writes, each with the code the reader must give and, for the
// good ones, the picture it must produce.
TEST(BmpFiles, EveryFixtureGivesItsCodeAndPicture) {
    std::ifstream manifest(kDir + "expected.txt");
    ASSERT_TRUE(manifest) << "run scripts/make_bmp_fixtures.py";
    std::string name;
    int code = 0;
    int checked = 0;
    // Reading stops quietly at the first entry that does not parse, so the count checked at the
    // end guards against a short or damaged manifest.
    while (manifest >> name >> code) {
        CDIB dib;
        EXPECT_EQ(dib.LoadBmpFile((kDir + name).c_str()), code) << name;
        ++checked;
        if (code != kDibOk) {
            EXPECT_TRUE(dib.IsEmpty()) << name;
            continue;
        }
        // Cuts the four characters of the extension to find the matching .rgb file. It starts with
        // width and height as 4-byte integers, followed by RGB triples from the top row down: at
        // width 10, pixel (2, 1) starts at 8 + 3 * 12 = 44.
        const auto rgb = ReadAll(kDir + name.substr(0, name.size() - 4) + ".rgb");
        ASSERT_GE(rgb.size(), 8u) << name;
        int w, h;
        std::memcpy(&w, rgb.data(), 4);
        std::memcpy(&h, rgb.data() + 4, 4);
        ASSERT_EQ(dib.GetWidth(), w) << name;
        ASSERT_EQ(dib.GetHeight(), h) << name;
        const int bits = dib.GetBitCount();
        EXPECT_TRUE(bits == 1 || bits == 4 || bits == 8 || bits == 24) << name;
        int mismatches = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const BYTE* p = rgb.data() + 8 + 3 * (y * w + x);
                if (dib.GetPixel(x, y) != RGB(p[0], p[1], p[2])) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
    }
    EXPECT_GT(checked, 30);
}

TEST(BmpFiles, NamedDetails) {
    CDIB d;
    ASSERT_EQ(d.LoadBmpFile((kDir + "rgb16-565.bmp").c_str()), kDibOk);
    // Five one bits shifted up by 3 give 248 and six shifted up by 2 give 252; the low bits stay
    // zero.
    EXPECT_EQ(d.GetPixel(0, 0), RGB(248, 252, 248)) << "0xFFFF in 5-6-5";
    ASSERT_EQ(d.LoadBmpFile((kDir + "rle4.bmp").c_str()), kDibOk);
    EXPECT_EQ(d.GetPixel(0, 1), d.GetPixel(2, 1));
    ASSERT_EQ(d.LoadBmpFile((kDir + "pal8-clrused16.bmp").c_str()), kDibOk);
    DibLock lock(d.GetHandle());
    EXPECT_EQ(DibColorCount(lock.header()), 256) << "the image keeps a full table";
    // The lock on d lasts to the end of the test, so the next file goes into a separate image.
    CDIB t;
    ASSERT_EQ(t.LoadBmpFile((kDir + "rgb24-with-table.bmp").c_str()), kDibOk);
    // A 40-byte header plus two rows of 8 bytes makes 56.
    EXPECT_EQ(t.GetByteSize(), 40u + 8u * 2) << "no colour table kept";
}

TEST(BmpFiles, ReadsAFileEmbeddedInALargerStream) {
    auto bytes = ReadAll(kDir + "pal8-gap.bmp");
    std::string stream(100, '\xEE');
    stream.append(bytes.begin(), bytes.end());
    TempDir dir;
    CVxFile file;
    ASSERT_TRUE(file.Open(dir.Write("embedded.bin", stream).c_str(), CFile::modeRead));
    // Offsets inside the BMP have to count from the position where reading starts, here 100, not
    // from the start of the stream.
    file.Seek(100, CFile::begin);
    CDIB embedded, direct;
    ASSERT_EQ(embedded.ReadBmp(file), kDibOk);
    ASSERT_EQ(direct.LoadBmpFile((kDir + "pal8-gap.bmp").c_str()), kDibOk);
    EXPECT_EQ(Pixels(embedded), Pixels(direct));
}

TEST(BmpFiles, WriteThenReadGivesTheSameImage) {
    TempDir dir;
    for (const char* name : {"pal1.bmp", "pal4.bmp", "pal8.bmp", "rgb24.bmp"}) {
        CDIB src;
        ASSERT_EQ(src.LoadBmpFile((kDir + name).c_str()), kDibOk);
        const std::string out = dir / "out.bmp";
        ASSERT_EQ(src.SaveBmpFile(out.c_str()), kDibOk) << name;
        CDIB back;
        ASSERT_EQ(back.LoadBmpFile(out.c_str()), kDibOk) << name;
        EXPECT_EQ(Pixels(back), Pixels(src)) << name;
        EXPECT_EQ(back.GetBitCount(), src.GetBitCount());
        const auto bytes = ReadAll(out);
        // The file adds just the 14-byte file header to the image's bytes in memory.
        EXPECT_EQ(bytes.size(), src.GetByteSize() + 14) << name;
    }
    CDIB src;
    ASSERT_EQ(src.LoadBmpFile((kDir + "rgb24.bmp").c_str()), kDibOk);
    // The directory does not exist, so the file cannot be created.
    EXPECT_EQ(src.SaveBmpFile((dir / "missing/out.bmp").c_str()), kDibWriteError);
    CDIB none;
    EXPECT_EQ(none.LoadBmpFile((dir / "absent.bmp").c_str()), kDibReadError);
}

} // namespace
