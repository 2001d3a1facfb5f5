/*
 * Runs the PNG, JPEG, TIFF and GIF loaders and the JPEG writer on fixture files and on files
 * written during the test, then compares pixels, bit depths and transparency with known values. A
 * loader returns a result code and passes the picture back as a global memory block, which the
 * tests attach to a CDIB to read pixels with y = 0 at the top. Transparency comes separately: as a
 * second block for PNG, as a palette index for GIF. The later tests turn to files that must be
 * refused, from saved fuzzing inputs to pictures cut in half.
 */
#include "platform/libs/ImageCodecs.h"

#include "images/DIB.h"
#include "images/DibUtil.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include <QtGui/QImage>

namespace {

const std::string kPng = std::string(VX_FIXTURES_DIR) + "/images/png/";

// The first four bytes of the alpha block are a kind that decides how the rest is read: 0 is
// followed by a colour key, 1 by one palette index, 2 by 256 alpha values, one per index, and 3 by
// one alpha byte per pixel, bottom row first.
struct Loaded {
    CDIB dib;
    std::vector<BYTE> alpha; // the alpha block's bytes; empty for none
    int kind() const {
        // Stays -1 when there is no block, which keeps an opaque picture apart from kind 0, the
        // colour key.
        int k = -1;
        if (alpha.size() >= 4) {
            std::memcpy(&k, alpha.data(), 4);
        }
        return k;
    }
};

// Returns void and fills a parameter because the ASSERT macros need a void function. A failed
// ASSERT leaves only this helper; the calling test goes on with whatever `out` holds by then.
void LoadPng(const std::string& name, Loaded& out) {
    HGLOBAL dib = nullptr, alpha = nullptr;
    ASSERT_EQ(LoadPNG((kPng + name).c_str(), &dib, &alpha), kCodecOk) << name;
    ASSERT_EQ(out.dib.Attach(dib), kDibOk) << name;
    if (alpha) {
        const BYTE* p = static_cast<const BYTE*>(GlobalLock(alpha));
        // The bytes are copied before the block is unlocked and freed. The length is the block's
        // own size, so the exact size checks in the tests rely on GlobalSize giving the size
        // without padding.
        out.alpha.assign(p, p + GlobalSize(alpha));
        GlobalUnlock(alpha);
        GlobalFree(alpha);
    }
}

TEST(PngLoader, PaletteWithTransparencyGivesAlphaPerIndex) {
    Loaded l;
    LoadPng("palette-trns.png", l);
    EXPECT_EQ(l.dib.GetBitCount(), 8);
    EXPECT_EQ(l.dib.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(l.dib.GetPixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(l.dib.GetPixel(0, 1), RGB(0, 0, 255));
    ASSERT_EQ(l.kind(), 2);
    // The table has 256 entries however few the file gives, so the alpha of index i is at alpha[4
    // + i]; alpha[6] below belongs to index 2.
    ASSERT_EQ(l.alpha.size(), 4u + 256);
    EXPECT_EQ(l.alpha[4], 0);
    EXPECT_EQ(l.alpha[5], 128);
    EXPECT_EQ(l.alpha[6], 255) << "entries without tRNS values are opaque";
}

TEST(PngLoader, TrueColourKinds) {
    const COLORREF top[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // The four fixtures show the same colours at the pixels checked, so one set of values serves
    // them all; 16-bit samples come down to 8 bits.
    for (const char* name : {"rgba.png", "rgb16.png", "rgba16.png", "rgb-trns.png"}) {
        Loaded l;
        LoadPng(name, l);
        ASSERT_EQ(l.dib.GetBitCount(), 24) << name;
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(l.dib.GetPixel(x, 0), top[x]) << name << " " << x;
        }
        EXPECT_EQ(l.dib.GetPixel(1, 1), RGB(200, 100, 50)) << name;
    }
    Loaded rgba;
    LoadPng("rgba.png", rgba);
    ASSERT_EQ(rgba.kind(), 3);
    // Four bytes of kind and one per pixel of a 3 x 2 picture, with no padding at the row ends.
    ASSERT_EQ(rgba.alpha.size(), 4u + 6);
    // Bottom row first: 255, 64, 255, then the top row 255, 128, 0.
    EXPECT_EQ(std::vector<BYTE>(rgba.alpha.begin() + 4, rgba.alpha.end()),
              (std::vector<BYTE>{255, 64, 255, 255, 128, 0}));
    Loaded rgb16;
    LoadPng("rgb16.png", rgb16);
    EXPECT_TRUE(rgb16.alpha.empty());
    Loaded key;
    LoadPng("rgb-trns.png", key);
    ASSERT_EQ(key.kind(), 0);
    DWORD k;
    std::memcpy(&k, key.alpha.data() + 4, 4);
    // The reverse of a COLORREF, which has red lowest: red 10, green 20, blue 30 give 30 + 5120 +
    // 655360 = 660510.
    EXPECT_EQ(k, 30u | (20u << 8) | (10u << 16)) << "blue in the lowest byte";
}

TEST(PngLoader, GreyKinds) {
    Loaded ga;
    LoadPng("grey-alpha.png", ga);
    // Grey with alpha is widened to 24 bits, while the 1-bit grey picture below becomes an 8-bit
    // one.
    EXPECT_EQ(ga.dib.GetBitCount(), 24);
    EXPECT_EQ(ga.dib.GetPixel(1, 0), RGB(100, 100, 100));
    ASSERT_EQ(ga.kind(), 3);
    EXPECT_EQ(ga.alpha[4], 255 - 50) << "bottom-left pixel first";
    Loaded g1;
    LoadPng("grey1-trns.png", g1);
    EXPECT_EQ(g1.dib.GetBitCount(), 8);
    EXPECT_EQ(g1.dib.GetPixel(0, 0), RGB(255, 255, 255));
    ASSERT_EQ(g1.kind(), 1);
    int index;
    std::memcpy(&index, g1.alpha.data() + 4, 4);
    // A 1-bit sample of 1 is full white, which is 255 once the samples are spread over 8 bits; the
    // key has to be scaled with the pixels or it would match none of them.
    EXPECT_EQ(index, 255) << "the 1-bit key read at 8 bits";
    Loaded two;
    LoadPng("palette-2bit.png", two);
    EXPECT_EQ(two.dib.GetPixel(1, 1), RGB(0, 128, 0));
}

TEST(PngLoader, InterlacedAndDamagedFiles) {
    Loaded l;
    LoadPng("interlaced.png", l);
    ASSERT_EQ(l.dib.GetWidth(), 9);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Red differs in every column and green in every row, so a pixel put in the wrong
            // place by an interlace pass shows up. The largest values are 240, 240 and 48, so the
            // masks cut nothing off.
            EXPECT_EQ(l.dib.GetPixel(x, y), RGB((x * 30) & 255, (y * 40) & 255, (x * y) & 255));
        }
    }
    for (const char* name : {"truncated.png", "bad-crc.png"}) {
        HGLOBAL dib = nullptr, alpha = nullptr;
        EXPECT_NE(LoadPNG((kPng + name).c_str(), &dib, &alpha), kCodecOk) << name;
        // After a failure both handles must be null, so a caller has nothing to free even when
        // decoding broke off midway.
        EXPECT_EQ(dib, nullptr);
        EXPECT_EQ(alpha, nullptr);
    }
    HGLOBAL dib = nullptr;
    EXPECT_EQ(LoadPNG((kPng + "absent.png").c_str(), &dib, nullptr), kCodecOpenFailed);
    const BYTE notPng[] = {1, 2, 3};
    EXPECT_NE(DecodePNG(notPng, sizeof notPng, &dib, nullptr), kCodecOk);
}

// Rows of a palette picture are read through its table one at a time; an index beyond the
// table is black.
TEST(JpegCodec, APalettePictureIsWrittenInItsTableColours) {
    TempDir dir;
    HGLOBAL block = AllocDib(16, 16, 8);
    ASSERT_NE(block, nullptr);
    {
        DibLock lock(block);
        BITMAPINFOHEADER* bih = lock.header();
        // The table is declared two entries long, so index 7 in the right half of the picture
        // points beyond it.
        bih->biClrUsed = 2;
        // RGBQUAD lists blue first: this entry is red 200, green 40, blue 90.
        DibColorTable(bih)[0] = RGBQUAD{90, 40, 200, 0};
        DibColorTable(bih)[1] = RGBQUAD{230, 160, 20, 0};
        for (int y = 0; y < 16; ++y) {
            // Row 0 is the bottom one. Index 0, written to rows 0 to 7, is therefore expected at y
            // = 12 of the picture read back, and index 1 at y = 3.
            BYTE* row = DibRow(bih, y);
            for (int x = 0; x < 16; ++x) {
                row[x] = static_cast<BYTE>(x < 8 ? (y < 8 ? 0 : 1) : 7);
            }
        }
    }
    CDIB src;
    ASSERT_EQ(src.Attach(block), kDibOk);
    const std::string path = dir / "palette.jpg";
    ASSERT_EQ(SaveJPEG(path.c_str(), src.GetHandle(), 95, 0, 0), kCodecOk);
    const QImage back(QString::fromStdString(path), "JPG");
    ASSERT_EQ(back.size(), QSize(16, 16));
    const struct {
        int x, y;
        // Each point lies at least four pixels from the next colour area, since JPEG blurs colours
        // across such edges; the tolerance of 16 takes up the rest of the loss.
        QRgb colour;
    } cases[] = {{3, 3, qRgb(20, 160, 230)}, {3, 12, qRgb(200, 40, 90)}, {12, 8, qRgb(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const QRgb got = back.pixel(c.x, c.y);
        EXPECT_NEAR(qRed(got), qRed(c.colour), 16);
        EXPECT_NEAR(qGreen(got), qGreen(c.colour), 16);
        EXPECT_NEAR(qBlue(got), qBlue(c.colour), 16);
    }
}

TEST(JpegCodec, SavesAtTheQualityAndLoadsBack) {
    TempDir dir;
    CDIB src;
    ASSERT_EQ(src.Attach(MakeSolidDib24(16, 8, RGB(200, 40, 90))), kDibOk);
    const std::string path = dir / "out.jpg";
    ASSERT_EQ(SaveJPEG(path.c_str(), src.GetHandle(), 75, 0, 0), kCodecOk);
    HGLOBAL dib = nullptr;
    ASSERT_EQ(LoadJPEG(path.c_str(), &dib), kCodecOk);
    CDIB back;
    ASSERT_EQ(back.Attach(dib), kDibOk);
    EXPECT_EQ(back.GetWidth(), 16);
    EXPECT_EQ(back.GetHeight(), 8);
    const COLORREF c = back.GetPixel(5, 5);
    EXPECT_NEAR(GetRValue(c), 200, 4);
    EXPECT_NEAR(GetGValue(c), 40, 4);
    EXPECT_NEAR(GetBValue(c), 90, 4);
    // The directory "none" does not exist, so the file cannot be created.
    EXPECT_EQ(SaveJPEG((dir / "none/x.jpg").c_str(), src.GetHandle(), 75, 0, 0), kCodecWriteFailed);

    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(77);
    ASSERT_TRUE(grey.save(QString::fromStdString(dir / "grey.jpg"), "JPG"));
    ASSERT_EQ(LoadJPEG((dir / "grey.jpg").c_str(), &dib), kCodecOk);
    CDIB g;
    ASSERT_EQ(g.Attach(dib), kDibOk);
    // A JPEG with a single grey component stays at 8 bits per pixel instead of being widened to
    // 24.
    EXPECT_EQ(g.GetBitCount(), 8);
    EXPECT_NEAR(GetRValue(g.GetPixel(1, 1)), 77, 2);
    // Begins with genuine JPEG markers, so a look at the first bytes alone would not refuse it.
    const std::string junk = dir.Write("junk.jpg", "\xFF\xD8\xFF\xE0 not really");
    EXPECT_NE(LoadJPEG(junk.c_str(), &dib), kCodecOk);
}

TEST(TiffLoader, ReadsWhatQtWrites) {
    TempDir dir;
    // Only the two pixels set here are compared; the constructor leaves the others uninitialised.
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(2, 1, qRgb(1, 2, 3));
    const std::string path = dir / "p.tif";
    if (!img.save(QString::fromStdString(path), "TIFF")) {
        GTEST_SKIP() << "no TIFF writer in this Qt";
    }
    HGLOBAL dib = nullptr;
    ASSERT_EQ(LoadTIFF(path.c_str(), &dib), kCodecOk);
    CDIB d;
    ASSERT_EQ(d.Attach(dib), kDibOk);
    EXPECT_EQ(d.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(d.GetPixel(2, 1), RGB(1, 2, 3));
    EXPECT_NE(LoadTIFF(dir.Write("bad.tif", "II*\0garbage").c_str(), &dib), kCodecOk);
}

// Writes a 4 x 3 GIF with four colours and, when asked, a transparent index.
std::string WriteGif(const std::string& path, int transparent, bool interlace) {
    int error = 0;
    // The false lets an existing file be overwritten, which the loop in the GIF test needs as it
    // writes the same name twice.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Selects GIF89, the version that has the graphics control extension carrying the transparent
    // index.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 3, 2, 0, map);
    // A negative index writes no extension at all. When there is one, it must precede the image
    // descriptor it applies to.
    if (transparent >= 0) {
        GraphicsControlBlock control{0, false, 0, transparent};
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&control, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
    }
    EGifPutImageDesc(gif, 0, 0, 4, 3, interlace, nullptr);
    GifPixelType rows[3][4] = {{1, 2, 3, 0}, {0, 1, 2, 3}, {3, 3, 1, 1}};
    const int order[3] = {0, 2, 1}; // interlaced: row 0, then row 2 (pass 3), then row 1
    for (int i = 0; i < 3; ++i) {
        // The library writes lines in the order given and only marks the image as interlaced, so
        // the rows must be put in pass order here: {3, 3, 1, 1}, the bottom row, goes second.
        EGifPutLine(gif, rows[interlace ? order[i] : i], 4);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return path;
}

TEST(GifLoader, PaletteTransparencyAndInterlace) {
    TempDir dir;
    for (bool interlace : {false, true}) {
        HGLOBAL dib = nullptr;
        int index = -1;
        ASSERT_EQ(LoadGIF(WriteGif(dir / "t.gif", 2, interlace).c_str(), &dib, &index), kCodecOk);
        CDIB d;
        ASSERT_EQ(d.Attach(dib), kDibOk);
        EXPECT_EQ(d.GetBitCount(), 8);
        EXPECT_EQ(d.GetPixel(0, 0), RGB(255, 0, 0)) << interlace;
        // Tells the two row orders apart: if an interlaced file were read straight down, row 1
        // would be {3, 3, 1, 1} and this pixel red instead of blue.
        EXPECT_EQ(d.GetPixel(3, 1), RGB(0, 0, 255)) << interlace;
        EXPECT_EQ(d.GetPixel(0, 2), RGB(0, 0, 255)) << interlace;
        EXPECT_EQ(index, 2);
    }
    HGLOBAL dib = nullptr;
    int index = -1;
    ASSERT_EQ(LoadGIF(WriteGif(dir / "o.gif", -1, false).c_str(), &dib, &index), kCodecOk);
    GlobalFree(dib);
    EXPECT_EQ(index, -1);
    EXPECT_NE(LoadGIF(dir.Write("bad.gif", "GIF89a\x04").c_str(), &dib, &index), kCodecOk);
}

} // namespace

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<BYTE> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteBytes(const TempDir& dir, const char* name, const BYTE* data, size_t size) {
    return dir.Write(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

// Loads a picture file the way the picture-file fuzz target does: the first byte chooses the
// loader (BMP, JPEG, PNG, TIFF, GIF), the rest is the file. True when a picture came out.
bool LoadsAsFuzzed(const TempDir& dir, const std::vector<BYTE>& input) {
    if (input.empty()) {
        return false;
    }
    // The first byte is left out of the file; an input of one byte makes an empty file.
    const std::string path = WriteBytes(dir, "fuzzed", input.data() + 1, input.size() - 1);
    HGLOBAL dib = nullptr;
    HGLOBAL alpha = nullptr;
    int transparent = -1;
    int code = kCodecBadData;
    // Any byte value picks a loader: 7, for example, leaves 2 and goes to PNG.
    switch (input[0] % 5) {
    case 0: {
        CDIB bmp;
        return bmp.LoadBmpFile(path.c_str()) == kDibOk;
    }
    case 1:
        code = LoadJPEG(path.c_str(), &dib);
        break;
    case 2:
        code = LoadPNG(path.c_str(), &dib, &alpha);
        break;
    case 3:
        code = LoadTIFF(path.c_str(), &dib);
        break;
    default:
        code = LoadGIF(path.c_str(), &dib, &transparent);
        break;
    }
    // Reached on success and failure alike. A handle the chosen loader does not use, such as alpha
    // for JPEG, is still null here.
    GlobalFree(dib);
    GlobalFree(alpha);
    return code == kCodecOk;
}

} // namespace

// Inputs on which the readers once asked for gigabytes, ran for minutes or met undefined
// behaviour (an empty GIF): each is refused now, quickly.
TEST(PictureLoaders, OversizedEmptyAndShortFilesFoundByFuzzingAreRefused) {
    const std::filesystem::path corpus = VX_FUZZ_CORPUS_DIR;
    TempDir dir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "PictureFile")) {
        EXPECT_FALSE(LoadsAsFuzzed(dir, Bytes(entry.path()))) << entry.path();
        ++inputs;
    }
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "BmpReader")) {
        CDIB bmp;
        EXPECT_NE(bmp.LoadBmpFile(entry.path().c_str()), kDibOk) << entry.path();
        ++inputs;
    }
    // A stored image item: two 32-bit words, then the JPEG file's bytes.
    const std::vector<BYTE> item =
        Bytes(corpus / "ImageItem" / "jpeg-30000x30000-truncated-crafted.bin");
    // Stops the test if the item is missing or too short; otherwise the unsigned size minus 8
    // would wrap round to a huge length.
    ASSERT_GT(item.size(), 8u);
    HGLOBAL dib = nullptr;
    EXPECT_NE(DecodeJPEG(item.data() + 8, item.size() - 8, &dib), kCodecOk);
    // An empty corpus directory would let the loops pass without testing anything. The number
    // covers both directories but not the image item, and must change when an input is added or
    // removed.
    EXPECT_EQ(inputs, 6);
}

TEST(PictureLoaders, PicturesWhoseDataEndsEarlyAreRefused) {
    TempDir dir;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(qRgb(30, 140, 200));
    for (const char* format : {"JPG", "TIFF"}) {
        const std::string whole = dir / (std::string("whole.") + format);
        if (!image.save(QString::fromStdString(whole), format)) {
            // A format this Qt cannot write is passed over, and the other is still tested.
            continue;
        }
        const std::string bytes = TempDir::Read(whole);
        const std::string half =
            dir.Write(std::string("half.") + format, bytes.substr(0, bytes.size() / 2));
        HGLOBAL dib = nullptr;
        const bool jpeg = std::string(format) == "JPG";
        // The whole file has to load first, which shows that the half is refused for its missing
        // data and not for its format.
        EXPECT_EQ(jpeg ? LoadJPEG(whole.c_str(), &dib) : LoadTIFF(whole.c_str(), &dib), kCodecOk)
            << format;
        GlobalFree(dib);
        // Clears the handle just freed, so that the failing load below does not start with a stale
        // one.
        dib = nullptr;
        EXPECT_NE(jpeg ? LoadJPEG(half.c_str(), &dib) : LoadTIFF(half.c_str(), &dib), kCodecOk)
            << format;
    }
}
