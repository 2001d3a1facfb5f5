/*
 * Checks Photo CD loading from three sides: how CPCD turns a reader's answers into its own codes,
 * how real pacs decode, and how the image item and the album use the result. The first test swaps
 * in a scripted reader through CPCD::SetLibrary, so it needs no file, and compares the recorded
 * order of calls. The later tests install no reader and work on the fixture pacs, comparing sizes,
 * bit depths and the colours of eight vertical bars. The library pointer is shared by all CPCD
 * objects, so a test that replaces it must put the old one back.
 */
#include "DibTestUtil.h"
#include "browser/AlbumObj.h"
#include "images/DIB.h"
#include "images/PCD.h"
#include "images/VxImageItem.h"
#include "platform/libs/PhotoCdLibrary.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kPacs = std::string(VX_FIXTURES_DIR) + "/images/pcd/";

// A reader whose results the test chooses; it records the operations called.
class FakeReader : public PhotoCdLibrary {
public:
    WORD openResult = 0;
    // Bit n stands for resolution n: 0x0E is binary 1110, so by default resolutions 1, 2 and 3 are
    // on offer.
    DWORD mask = 0x0E;
    WORD maskResult = 0;
    WORD readResult = 0;
    std::vector<std::string> calls;

    WORD Open(const char*, PcdHandle* handle) override {
        calls.push_back("open");
        *handle = openResult ? nullptr : this;
        return openResult;
    }
    WORD GetResolutions(PcdHandle, DWORD* m, DWORD*) override {
        calls.push_back("resolutions");
        *m = mask;
        return maskResult;
    }
    WORD SelectResolution(PcdHandle, int) override {
        calls.push_back("resolution");
        return 0;
    }
    WORD SelectFormat(PcdHandle, int) override {
        calls.push_back("format");
        return 0;
    }
    WORD ReadPicture(PcdHandle, int, HGLOBAL* dib) override {
        calls.push_back("read");
        // A picture is made only on success; after a failure *dib keeps whatever the caller had in
        // it.
        if (readResult == 0) {
            *dib = dibtest::Make24(1, 1, {RGB(1, 2, 3)});
        }
        return readResult;
    }
    WORD Close(PcdHandle) override {
        calls.push_back("close");
        return 0;
    }
};

// Keeps the library that SetLibrary hands back and reinstalls it on leaving the scope, even when
// an assertion returns early. Declare it after the reader it installs: locals are destroyed in
// reverse order, so CPCD lets go of the reader before the reader dies.
class ReaderInstalled {
public:
    explicit ReaderInstalled(PhotoCdLibrary* reader) : m_old(CPCD::SetLibrary(reader)) {}
    ~ReaderInstalled() { CPCD::SetLibrary(m_old); }

private:
    PhotoCdLibrary* m_old;
};

// The call lists carry half of the test. A failed open must not be followed by a close, while a
// failed read still must be. A resolution missing from the mask is refused after the mask is known
// and before anything is selected: 5 is not in 0x1F, which covers bits 0 to 4, and 40 has no bit
// in a 32-bit mask even when every bit is set.
TEST(PhotoCd, TranslatesTheReadersResultsAndClosesWhatItOpened) {
    using Calls = std::vector<std::string>;
    const Calls whole = {"open", "resolutions", "resolution", "format", "read", "close"};
    struct Case {
        const char* what;
        WORD open;
        DWORD mask;
        WORD read;
        int resolution;
        int code;
        Calls calls;
    } cases[] = {
        {"a picture", 0, 0x0E, 0, 3, CPCD::kOk, whole},
        {"resolution 5 from resolutions 0 to 4",
         0,
         0x1F,
         0,
         5,
         CPCD::kReadError,
         {"open", "resolutions", "close"}},
        {"a resolution beyond the mask's bits",
         0,
         0xFFFFFFFF,
         0,
         40,
         CPCD::kReadError,
         {"open", "resolutions", "close"}},
        {"the open call answering 7", 7, 0x0E, 0, 3, CPCD::kOther, {"open"}},
        {"a file that cannot be opened", 3002, 0x0E, 0, 3, CPCD::kReadError, {"open"}},
        {"no such resolution", 0, 0x0E, 3001, 3, CPCD::kReadError, whole},
        {"out of memory", 0, 0x0E, 3003, 3, CPCD::kNoMemory, whole},
        {"a wrong format", 0, 0x0E, 12, 3, CPCD::kWrongFormat, whole},
        {"a bad size", 0, 0x0E, 3005, 3, CPCD::kBadSize, whole},
        {"a short file", 0, 0x0E, 3004, 3, CPCD::kReadError, whole},
        {"anything else", 0, 0x0E, 99, 3, CPCD::kOther, whole},
    };
    for (const Case& c : cases) {
        FakeReader reader;
        reader.openResult = c.open;
        reader.mask = c.mask;
        reader.readResult = c.read;
        ReaderInstalled installed(&reader);
        // A non-null start value shows that Load itself clears the handle on failure. Were it left
        // at 1, the null check below would fail. Freeing afterwards is harmless in the failing
        // cases because the handle is then null.
        HGLOBAL dib = reinterpret_cast<HGLOBAL>(1);
        EXPECT_EQ(CPCD().Load("x.pcd", c.resolution, 11, &dib), c.code) << c.what;
        EXPECT_EQ(reader.calls, c.calls) << c.what;
        EXPECT_EQ(dib != nullptr, c.code == CPCD::kOk) << c.what;
        GlobalFree(dib);
    }
}

// The bars of the generated pacs, left to right (scripts/make_photo_cd_fixtures.py).
const COLORREF kBars[] = {RGB(200, 200, 200), RGB(200, 200, 0), RGB(0, 200, 200), RGB(0, 200, 0),
                          RGB(200, 0, 200),   RGB(200, 0, 0),   RGB(0, 0, 200),   RGB(0, 0, 0)};

// Tests nine points in each bar: its first, middle and last column on the top, middle and bottom
// row. In a picture 192 wide a bar is 24 wide, so bar 1 is read at x 24, 36 and 47. The outer
// columns would show colour bleeding over from a neighbour or a shift by one pixel.
void ExpectBars(const CDIB& image, bool grey) {
    const int barWidth = image.GetWidth() / 8;
    for (int bar = 0; bar < 8; ++bar) {
        for (int x : {bar * barWidth, bar * barWidth + barWidth / 2, (bar + 1) * barWidth - 1}) {
            for (int y : {0, image.GetHeight() / 2, image.GetHeight() - 1}) {
                const COLORREF got = image.GetPixel(x, y);
                COLORREF want = kBars[bar];
                if (grey) {
                    // The weights add up to 1.703, so a neutral colour keeps its value: 200, 200,
                    // 200 gives 340.6 / 1.703 = 200. Pure red 200 gives 101.8 / 1.703, cut to 59.
                    const int luma = static_cast<int>(
                        (GetGValue(want) + 0.194 * GetBValue(want) + 0.509 * GetRValue(want)) /
                        1.703);
                    want = RGB(luma, luma, luma);
                }
                EXPECT_LE(std::abs(GetRValue(got) - GetRValue(want)), 2) << bar << " " << x;
                EXPECT_LE(std::abs(GetGValue(got) - GetGValue(want)), 2) << bar << " " << x;
                EXPECT_LE(std::abs(GetBValue(got) - GetBValue(want)), 2) << bar << " " << x;
            }
        }
    }
}

// Each step up in resolution doubles both sides, from 192 x 128 to 768 x 512. Format 10 is the
// grey one with 8 bits per pixel; 11 and 13 both give 24 bits and must show the same colours.
TEST(PhotoCd, DecodesEveryResolutionOfAGeneratedPac) {
    struct Case {
        int resolution;
        int format;
        int width;
        int height;
        int bits;
    } cases[] = {
        {1, 11, 192, 128, 24}, {2, 11, 384, 256, 24}, {3, 11, 768, 512, 24},
        {3, 13, 768, 512, 24}, {2, 10, 384, 256, 8},
    };
    for (const Case& c : cases) {
        HGLOBAL dib = nullptr;
        ASSERT_EQ(CPCD().Load((kPacs + "bars.pcd").c_str(), c.resolution, c.format, &dib),
                  CPCD::kOk);
        CDIB image;
        ASSERT_EQ(image.Attach(dib), kDibOk);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        ExpectBars(image, c.format == 10);
    }
}

TEST(PhotoCd, RefusesDamagedAndShortPacs) {
    struct Case {
        const char* file;
        int resolution;
        int format;
        int code;
    } cases[] = {
        {"short.pcd", 2, 11, CPCD::kOk},           // the smaller pictures are whole
        {"short.pcd", 3, 11, CPCD::kReadError},    // cut inside the largest one
        {"no_ipi.pcd", 1, 11, CPCD::kWrongFormat}, // no image pac mark
        {"tiny.pcd", 1, 11, CPCD::kWrongFormat},
        {"missing.pcd", 1, 11, CPCD::kReadError},
        {"bars.pcd", 4, 11, CPCD::kReadError}, // 4Base is not decoded
        {"bars.pcd", 0, 11, CPCD::kReadError},
        {"bars.pcd", 1, 12, CPCD::kWrongFormat}, // no such pixel format
    };
    for (const Case& c : cases) {
        HGLOBAL dib = nullptr;
        // The file name is part of the path Load gets, so a missing file and a damaged one take
        // the same route and differ only in the code returned.
        EXPECT_EQ(CPCD().Load((kPacs + c.file).c_str(), c.resolution, c.format, &dib), c.code)
            << c.file << " " << c.resolution;
        EXPECT_EQ(dib != nullptr, c.code == CPCD::kOk) << c.file;
        GlobalFree(dib);
    }
}

TEST(PhotoCd, ImageItemAndAlbumReadPacsAtTheirResolutions) {
    CVxImageItem item;
    ASSERT_TRUE(item.LoadFile((kPacs + "bars.pcd").c_str()));
    EXPECT_EQ(item.GetType(), kImagePhotoCd);
    ASSERT_NE(item.GetImage(), nullptr);
    // Without a resolution the item takes the 768 wide picture, which is resolution 3 in the
    // decoding test.
    EXPECT_EQ(item.GetImage()->GetWidth(), 768);
    const int resolution = 1;
    const int grey = 10;
    ASSERT_TRUE(item.LoadFile((kPacs + "bars.pcd").c_str(), &resolution, &grey));
    EXPECT_EQ(item.GetImage()->GetWidth(), 192);
    EXPECT_EQ(item.GetImage()->GetBitCount(), 8);
    // The default picture is the one cut off in short.pcd, so this load fails, and the item drops
    // the picture it held before.
    EXPECT_FALSE(item.LoadFile((kPacs + "short.pcd").c_str()));
    EXPECT_EQ(item.GetType(), kImageNone);

    CNewAlbumObj album;
    // The album reports the size of the 192 x 128 picture, not that of the largest one.
    EXPECT_EQ(album.LoadFromFile(CString((kPacs + "bars.pcd").c_str())), CNewAlbumObj::kTaken);
    EXPECT_EQ(album.m_nWidth, 192);
    EXPECT_EQ(album.m_nHeight, 128);
    EXPECT_EQ(album.LoadFromFile(CString((kPacs + "no_ipi.pcd").c_str())),
              CNewAlbumObj::kLoadFailed);
}

} // namespace
