/*
 * Tests CWMF from end to end: loading Windows and enhanced metafiles, playing them onto a device
 * context, rendering them to a DIB, copying them and storing them in an archive. Most tests load a
 * fixture, play it onto a white MemoryCanvas and probe single pixels or count colours. LoadFile
 * has to succeed before the picture is played or rendered, so tests that go on to look at pixels
 * stop at once if it fails. Damaged fixtures are expected to load and play as far as their data
 * goes, while wrong headers are refused with a code.
 */
#include "engine/ArchiveBytes.h"
#include "images/DIB.h"
#include "images/VxImageItem.h"
#include "images/WMF.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Fixture(const char* name) {
    return std::string(VX_FIXTURES_DIR) + "/images/metafiles/" + name;
}

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// Counts exact matches in a half-open rectangle: the right column and bottom row are left out, as
// in GDI.
int CountColour(const MemoryCanvas& canvas, COLORREF colour, const RECT& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += canvas.At(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

// Subtracts the white pixels from the area, so r must not be inverted and must lie on the canvas.
int CountNotWhite(const MemoryCanvas& canvas, const RECT& r) {
    const int all = (r.right - r.left) * (r.bottom - r.top);
    return all - CountColour(canvas, kWhite, r);
}

} // namespace

// A refused file leaves the object with its default values: Windows kind, bounds of 2540 by 2540,
// 254 units per inch and no bits. The reader is chosen by the file's extension, not by its
// content, which is why an enhanced metafile named .wmf fails.
TEST(Metafile, LoadFileReadsHeadersAndGivesItsCodes) {
    struct Case {
        const char* file;
        int code;
        int kind;
        RECT bounds;
        int unitsPerInch;
    };
    const Case cases[] = {
        {"shapes.wmf", kWmfOk, CWMF::kWindows, {0, 0, 1000, 1000}, 1000},
        {"offset.wmf", kWmfOk, CWMF::kWindows, {200, 100, 300, 150}, 100},
        {"noplaceable.wmf", kWmfOk, CWMF::kWindows, {0, 0, 254, 254}, 254},
        {"shapes.emf", kWmfOk, CWMF::kEnhanced, {0, 0, 10000, 10000}, 2540},
        // The placeable key with a header of type 2.
        {"type2.wmf", kWmfBadFormat, CWMF::kWindows, {0, 0, 2540, 2540}, 254},
        // An enhanced metafile under another extension goes to the Windows reader.
        {"emf_named.wmf", kWmfBadFormat, CWMF::kWindows, {0, 0, 2540, 2540}, 254},
        {"bad_signature.emf", kWmfBadFormat, CWMF::kWindows, {0, 0, 2540, 2540}, 254},
        {"missing.emf", kWmfReadError, CWMF::kWindows, {0, 0, 2540, 2540}, 254},
    };
    for (const Case& c : cases) {
        CWMF metafile;
        EXPECT_EQ(metafile.LoadFile(Fixture(c.file).c_str()), c.code) << c.file;
        EXPECT_EQ(metafile.m_nKind, c.kind) << c.file;
        EXPECT_EQ(metafile.m_rcBounds.left, c.bounds.left) << c.file;
        EXPECT_EQ(metafile.m_rcBounds.top, c.bounds.top) << c.file;
        EXPECT_EQ(metafile.m_rcBounds.right, c.bounds.right) << c.file;
        EXPECT_EQ(metafile.m_rcBounds.bottom, c.bounds.bottom) << c.file;
        EXPECT_EQ(metafile.m_nWidth, c.bounds.right - c.bounds.left) << c.file;
        EXPECT_EQ(metafile.m_nHeight, c.bounds.bottom - c.bounds.top) << c.file;
        EXPECT_EQ(metafile.m_wUnitsPerInch, c.unitsPerInch) << c.file;
        // The bits handle exists exactly when loading succeeded.
        EXPECT_EQ(metafile.m_hBits != nullptr, c.code == kWmfOk) << c.file;
    }
}

// Width is a 32-bit difference of the bounds, so 3914153320 becomes 3914153320 - 4294967296 =
// -380813976. Loading accepts that, but rendering must report failure and leave the output handle
// null.
TEST(Metafile, FarOffFrameWrapsItsWidthAsTheStoredFormHoldsIt) {
    CWMF metafile;
    EXPECT_EQ(metafile.LoadFile(Fixture("far_frame.emf").c_str()), kWmfOk);
    EXPECT_EQ(metafile.m_nWidth, -380813976);
    HGLOBAL dib = nullptr;
    EXPECT_EQ(metafile.RenderToDib(nullptr, &dib), kWmfRenderNoMemory);
    EXPECT_EQ(dib, nullptr);
}

TEST(Metafile, ExtensionIsComparedWithoutCase) {
    TempDir dir;
    const std::string bytes = TempDir::Read(Fixture("shapes.emf"));
    for (const char* name : {"a.emf", "b.EMF", "c.Emf"}) {
        CWMF metafile;
        EXPECT_EQ(metafile.LoadFile(dir.Write(name, bytes).c_str()), kWmfOk) << name;
        EXPECT_EQ(metafile.m_nKind, CWMF::kEnhanced) << name;
        // An enhanced metafile is kept whole, header included, so the size of its bits equals the
        // size of the file.
        EXPECT_EQ(metafile.m_dwBitsSize, bytes.size()) << name;
    }
}

TEST(Metafile, StatedSizesAreBoundedByTheFile) {
    // Sizes larger than the file are cut to what it holds; what it holds plays.
    struct Case {
        const char* file;
        size_t bits;
    };
    // A placeable header takes 22 bytes and is not kept with the bits, so a Windows metafile's
    // bits are that much smaller than its file. The enhanced cases below subtract nothing.
    const size_t wmfRecords = TempDir::Read(Fixture("lying_size.wmf")).size() - 22;
    const Case cases[] = {
        {"lying_size.wmf", wmfRecords},
        {"lying_size.emf", TempDir::Read(Fixture("lying_size.emf")).size()},
        {"truncated.emf", TempDir::Read(Fixture("truncated.emf")).size()},
        {"truncated.wmf", TempDir::Read(Fixture("truncated.wmf")).size() - 22},
    };
    for (const Case& c : cases) {
        CWMF metafile;
        EXPECT_EQ(metafile.LoadFile(Fixture(c.file).c_str()), kWmfOk) << c.file;
        EXPECT_EQ(metafile.m_dwBitsSize, c.bits) << c.file;
        MemoryCanvas canvas(60, 60);
        // Playing has no pixel check here; the point is that the records can be walked to the cut
        // end without running past it.
        metafile.Play(&canvas.dc, RECT{0, 0, 60, 60});
    }
}

// Gives the context a pen, a text colour and a mapping that differ from the defaults, plays a
// damaged file and checks that each one survived. A file may save states without restoring them,
// or select objects of its own, and none of that may leak to the caller.
TEST(Metafile, DamagedRecordsPlayWithoutHarmAndTheContextComesBack) {
    const char* files[] = {"huge_count.wmf", "bad_index.wmf", "huge_count.emf",
                           "bad_index.emf",  "deep_save.emf", "truncated.emf",
                           "truncated.wmf",  "shapes.wmf",    "shapes.emf"};
    for (const char* file : files) {
        CWMF metafile;
        ASSERT_EQ(metafile.LoadFile(Fixture(file).c_str()), kWmfOk) << file;
        MemoryCanvas canvas(80, 80);
        CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.SetTextColor(RGB(4, 5, 6));
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        // Two logical units make one pixel, so the 160 by 160 rectangle below just covers the 80
        // by 80 canvas.
        canvas.dc.SetWindowExt(2, 2);
        canvas.dc.SetViewportExt(1, 1);
        metafile.Play(&canvas.dc, RECT{0, 0, 160, 160});
        EXPECT_EQ(canvas.dc.GetCurrentPen(), &pen) << file;
        EXPECT_EQ(canvas.dc.GetTextColor(), RGB(4, 5, 6)) << file;
        EXPECT_EQ(canvas.dc.GetMapMode(), MM_ANISOTROPIC) << file;
        EXPECT_EQ(canvas.dc.GetWindowExt().cx, 2) << file;
        EXPECT_EQ(canvas.dc.GetGraphicsMode(), GM_COMPATIBLE) << file;
        RECT clip{};
        // A simple region shows that no clip from the metafile is left behind to empty the
        // caller's drawing area.
        EXPECT_EQ(canvas.dc.GetClipBox(&clip), SIMPLEREGION) << file;
        // The pen is destroyed before the canvas, so it must be deselected first; GDI objects
        // should not be deleted while a context still holds them.
        canvas.dc.SelectObject(old);
    }
    // Their own rectangles still draw, with the one brush they made.
    for (const char* file : {"bad_index.wmf", "palette_slot.wmf"}) {
        CWMF metafile;
        ASSERT_EQ(metafile.LoadFile(Fixture(file).c_str()), kWmfOk);
        MemoryCanvas canvas(100, 100);
        metafile.Play(&canvas.dc, RECT{0, 0, 100, 100});
        EXPECT_EQ(canvas.At(50, 50), kRed) << file;
    }
}

TEST(Metafile, PlayMapsTheFrameOntoTheRectangle) {
    struct Case {
        const char* file;
        RECT rect;
        POINT inside;
        POINT outside;
    };
    const Case cases[] = {
        // The window (200, 100) 100 x 50 onto the rectangle, wherever the bounds start.
        {"offset.wmf", {10, 10, 110, 60}, {100, 55}, {112, 58}},
        {"offset.wmf", {20, 5, 60, 25}, {21, 6}, {61, 20}},
        // The enhanced frame: 10 mm on a reference device of 10 pixels a millimetre.
        {"clip.emf", {0, 0, 100, 100}, {10, 50}, {75, 50}},
        {"clip.emf", {0, 0, 50, 50}, {20, 20}, {30, 20}},
        {"world.emf", {0, 0, 100, 100}, {75, 50}, {25, 50}},
    };
    for (const Case& c : cases) {
        CWMF metafile;
        ASSERT_EQ(metafile.LoadFile(Fixture(c.file).c_str()), kWmfOk) << c.file;
        // The canvas is larger than each rectangle, so drawing that spills over has somewhere to
        // show.
        MemoryCanvas canvas(120, 120);
        metafile.Play(&canvas.dc, c.rect);
        EXPECT_EQ(canvas.At(c.inside.x, c.inside.y), kRed) << c.file;
        EXPECT_EQ(canvas.At(c.outside.x, c.outside.y), kWhite) << c.file;
    }
}

// A blit whose edges lie past 32 bits stays far off: it must not wrap round onto the picture.
TEST(Metafile, ABlitBeyondTheIntegersLeavesThePictureAlone) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("far_blit.emf").c_str()), kWmfOk);
    MemoryCanvas canvas(120, 120);
    metafile.Play(&canvas.dc, RECT{0, 0, 100, 100});
    EXPECT_EQ(CountNotWhite(canvas, RECT{0, 0, 120, 120}), 0);
}

// The enhanced metafiles kept from fuzzing (far-off sizes and rectangles) play as the fuzz
// target plays them; the sanitizer build checks that nothing overflows on the way.
TEST(Metafile, MetafilesFoundByFuzzingPlayWithoutHarm) {
    // Counted so that an empty corpus directory fails the test instead of passing without playing
    // anything.
    int inputs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VX_FUZZ_CORPUS_DIR) + "/Emf")) {
        TempDir dir;
        // The input is copied to a name ending in .emf because LoadFile picks its reader by
        // extension. Inputs that it refuses are skipped but still counted.
        const std::string path = dir.Write("input.emf", TempDir::Read(entry.path().string()));
        CWMF metafile;
        if (metafile.LoadFile(path.c_str()) == kWmfOk) {
            MemoryCanvas canvas(32, 32);
            metafile.Play(&canvas.dc, RECT{0, 0, 32, 32});
            // Left is greater than right here, so the picture is played mirrored and partly off
            // the canvas.
            metafile.Play(&canvas.dc, RECT{30, 2, -4, 20});
        }
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
}

TEST(Metafile, PlayComposesWithTheCallersMappingAndStaysInsideItsClip) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("offset.wmf").c_str()), kWmfOk);
    MemoryCanvas canvas(120, 120);
    // Logical units of a tenth of a pixel.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    // Ten logical units make one pixel. The clip of 500 by 1200 is therefore 50 by 120 pixels, and
    // the rectangle of 1000 by 1000 is 100 by 100 pixels.
    canvas.dc.SetWindowExt(10, 10);
    canvas.dc.SetViewportExt(1, 1);
    canvas.dc.IntersectClipRect(0, 0, 500, 1200);
    metafile.Play(&canvas.dc, RECT{0, 0, 1000, 1000});
    // Pixel (30, 50) lies in both areas. (70, 50) is in the rectangle but past the clip's edge at
    // 50, and (30, 105) is in the clip but below the rectangle's edge at 100, so each limit is
    // tested alone.
    EXPECT_EQ(canvas.At(30, 50), kRed);
    EXPECT_EQ(canvas.At(70, 50), kWhite) << "outside the caller's clip";
    EXPECT_EQ(canvas.At(30, 105), kWhite) << "outside the rectangle";
}

// If a clip set inside a saved state outlived its restore, part of the final rectangle would be
// missing and the count would fall short.
TEST(Metafile, ClipSetInsideSavedStatesEndsWithThem) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("savedc.wmf").c_str()), kWmfOk);
    MemoryCanvas canvas(100, 100);
    metafile.Play(&canvas.dc, RECT{0, 0, 100, 100});
    // Without a pen a rectangle leaves out its right and bottom edge.
    EXPECT_EQ(CountColour(canvas, kRed, RECT{0, 0, 99, 99}), 99 * 99);
}

TEST(Metafile, TextOfBothEncodingsIsDrawn) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("text.emf").c_str()), kWmfOk);
    MemoryCanvas canvas(100, 100);
    metafile.Play(&canvas.dc, RECT{0, 0, 100, 100});
    // The two strings are drawn in separate halves, so a failure tells which encoding was lost.
    // The low threshold only asks for some ink, not for a particular glyph shape.
    EXPECT_GT(CountNotWhite(canvas, RECT{0, 0, 100, 45}), 40) << "UTF-16";
    EXPECT_GT(CountNotWhite(canvas, RECT{0, 50, 100, 95}), 40) << "code page 932";
    SaveForReview(canvas.Image(), "metafile_text.png");
}

// The size in pixels is the extent, counted with both edges, times 96 over the units per inch. The
// division must truncate: 51 x 96 / 100 is 48.96 and gives 48, where rounding would give 49.
TEST(Metafile, RenderToDibGivesThePictureAtTheScreensResolution) {
    struct Case {
        const char* file;
        int width;
        int height;
    };
    const Case cases[] = {
        // 255 x 96 / 254, truncated.
        {"noplaceable.wmf", 96, 96},
        // 101 x 96 / 100 and 51 x 96 / 100; 10001 x 96 / 2540.
        {"offset.wmf", 96, 48},
        {"shapes.emf", 377, 377},
    };
    for (const Case& c : cases) {
        CWMF metafile;
        ASSERT_EQ(metafile.LoadFile(Fixture(c.file).c_str()), kWmfOk) << c.file;
        HGLOBAL dib = nullptr;
        ASSERT_EQ(metafile.RenderToDib(nullptr, &dib), kWmfRendered) << c.file;
        CDIB image;
        // Attach returns 0 on success, and from then on the picture is read through the CDIB.
        ASSERT_EQ(image.Attach(dib), 0) << c.file;
        EXPECT_EQ(image.GetWidth(), c.width) << c.file;
        EXPECT_EQ(image.GetHeight(), c.height) << c.file;
    }
}

TEST(Metafile, RenderToDibMapsBoundsThatDoNotStartAtTheOrigin) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("offset.wmf").c_str()), kWmfOk);
    HGLOBAL dib = nullptr;
    ASSERT_EQ(metafile.RenderToDib(nullptr, &dib), kWmfRendered);
    CDIB image;
    ASSERT_EQ(image.Attach(dib), 0);
    // The red rectangle covers the whole picture, not a corner of it.
    EXPECT_EQ(image.GetPixel(90, 40), kRed);
    // The picture is 96 by 48, so (5, 5) and (90, 40) lie near opposite corners. If the bounds'
    // origin of (200, 100) were not taken off, the rectangle would be shifted and could not cover
    // both.
    EXPECT_EQ(image.GetPixel(5, 5), kRed);
}

// An image item turns a metafile into a bitmap on loading and reports it as a bitmap file. A file
// that CWMF refuses makes the load return false and leaves no image.
TEST(Metafile, ImageItemLoadsMetafilesAsBitmaps) {
    CVxImageItem item;
    ASSERT_TRUE(item.LoadFile(Fixture("noplaceable.wmf").c_str()));
    EXPECT_EQ(item.GetType(), kImageBitmapFile);
    ASSERT_NE(item.GetImage(), nullptr);
    EXPECT_EQ(item.GetImage()->GetWidth(), 96);
    EXPECT_EQ(item.GetImage()->GetPixel(48, 48), kRed);

    CVxImageItem shapes;
    EXPECT_TRUE(shapes.LoadFile(Fixture("shapes.emf").c_str()));
    CVxImageItem refused;
    EXPECT_FALSE(refused.LoadFile(Fixture("type2.wmf").c_str()));
    EXPECT_EQ(refused.GetImage(), nullptr);
}

TEST(Metafile, CopyFromCopiesEverything) {
    CWMF source;
    ASSERT_EQ(source.LoadFile(Fixture("shapes.emf").c_str()), kWmfOk);
    CWMF copy;
    ASSERT_EQ(copy.CopyFrom(source), 1);
    // The handles must differ while the bytes agree: a shared handle would let a change or release
    // of one object reach the other.
    EXPECT_NE(copy.m_hBits, source.m_hBits);
    EXPECT_EQ(copy.m_dwBitsSize, source.m_dwBitsSize);
    EXPECT_EQ(
        std::memcmp(GlobalLock(copy.m_hBits), GlobalLock(source.m_hBits), source.m_dwBitsSize), 0);
    GlobalUnlock(copy.m_hBits);
    GlobalUnlock(source.m_hBits);
    EXPECT_EQ(copy.m_nKind, CWMF::kEnhanced);
    EXPECT_EQ(copy.m_wUnitsPerInch, 2540);
    EXPECT_EQ(copy.m_nWidth, source.m_nWidth);
}

// Pins the archive layout, little-endian: units per inch in 2 bytes, width and height in 4 each,
// the bounds in 16, the bits size in 4, the bits themselves, then the kind in 4. Files already
// stored depend on this order. The width 0x03040506 has four different bytes so that a swapped
// order shows, and the height -2 checks the sign.
TEST(Metafile, StoredFormByteForByte) {
    CWMF metafile;
    metafile.m_wUnitsPerInch = 0x0102;
    metafile.m_nWidth = 0x03040506;
    metafile.m_nHeight = -2;
    metafile.m_rcBounds = RECT{1, 2, 3, 4};
    metafile.m_nKind = CWMF::kEnhanced;
    metafile.m_hBits = GlobalAlloc(GHND, 3);
    std::memcpy(GlobalLock(metafile.m_hBits), "xyz", 3);
    GlobalUnlock(metafile.m_hBits);
    // The size is kept beside the handle because GlobalSize may report more than the 3 bytes asked
    // for, and only the exact count may be stored.
    metafile.m_dwBitsSize = 3;
    const std::string bytes = StoreToBytes([&](CArchive& ar) { metafile.Serialize(ar); });
    // The length is passed explicitly because the text holds zero bytes, at which a plain C string
    // would end.
    const std::string expected("\x02\x01"
                               "\x06\x05\x04\x03\xFE\xFF\xFF\xFF"
                               "\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0"
                               "\x03\0\0\0xyz"
                               "\x01\0\0\0",
                               2 + 8 + 16 + 4 + 3 + 4);
    EXPECT_EQ(bytes, expected);

    CWMF loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_wUnitsPerInch, 0x0102);
    EXPECT_EQ(loaded.m_nHeight, -2);
    EXPECT_EQ(loaded.m_rcBounds.bottom, 4);
    EXPECT_EQ(loaded.m_dwBitsSize, 3u);
    EXPECT_EQ(loaded.m_nKind, CWMF::kEnhanced);
    // Storing the loaded object again must give the same bytes, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
}

TEST(Metafile, ShortOrOversizedStoredFormsRaiseTheArchiveException) {
    CWMF metafile;
    ASSERT_EQ(metafile.LoadFile(Fixture("offset.wmf").c_str()), kWmfOk);
    const std::string bytes = StoreToBytes([&](CArchive& ar) { metafile.Serialize(ar); });
    // The bits size sits at offset 26, after 2 + 8 + 16 bytes. The four bytes written there make
    // 0x7FFFFFFF, lowest byte first, a positive count that the archive cannot supply.
    std::string lying = bytes;
    // A bits size far beyond what the archive holds.
    lying[26] = '\xFF';
    lying[27] = '\xFF';
    lying[28] = '\xFF';
    lying[29] = '\x7F';
    // The cuts fall in different fields: 5 bytes end inside the width, 20 inside the bounds, and
    // dropping 6 loses the kind and the last 2 bytes of the bits. Each must end in the archive's
    // exception, not in a half-filled object that passes for loaded.
    for (const std::string& damaged :
         {bytes.substr(0, 5), bytes.substr(0, 20), bytes.substr(0, bytes.size() - 6), lying}) {
        CWMF loaded;
        EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }),
                     CArchiveException);
    }
}
