/*
 * Loads pictures from disk into an image item, stores and reloads them through an archive, and
 * attaches, clones and releases them in memory. After each step the tests look at the item's type,
 * its kept file bytes and its decoded DIB, which have to agree with one another. JPEG and PNG
 * items keep their encoded bytes, while bitmaps are held decoded, and that difference decides what
 * the archive receives.
 */
#include "ArchiveTestUtil.h"
#include "DibTestUtil.h"
#include "images/VxImageItem.h"
#include "platform/base/CFileException.h"
#include "platform/libs/ImageCodecs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

using namespace dibtest;
using archivetest::Load;
using archivetest::Store;

namespace {

const std::string kFixtures = std::string(VX_FIXTURES_DIR) + "/images/";

TEST(ImageItem, LoadsByExtensionWhateverItsCase) {
    TempDir dir;
    CDIB red;
    ASSERT_EQ(red.Attach(MakeSolidDib24(4, 3, RGB(250, 0, 0))), kDibOk);
    ASSERT_EQ(SaveJPEG((dir / "a.jpg").c_str(), red.GetHandle(), 75, 0, 0), kCodecOk);
    ASSERT_EQ(SaveJPEG((dir / "b.JpG").c_str(), red.GetHandle(), 75, 0, 0), kCodecOk);
    ASSERT_EQ(SaveJPEG((dir / "c.jpeg").c_str(), red.GetHandle(), 75, 0, 0), kCodecOk);
    struct Case {
        std::string path;
        BOOL result;
        int type;
        bool fileBytes;
    } cases[] = {
        {dir / "a.jpg", TRUE, kImageJpeg, true},
        {dir / "b.JpG", TRUE, kImageJpeg, true},
        {dir / "c.jpeg", FALSE, kImageNone, false}, // four letters: the BMP reader refuses it
        {kFixtures + "png/rgba.png", TRUE, kImagePng, true},
        {kFixtures + "bmp/pal8.bmp", TRUE, kImageBitmapFile, false},
        {kFixtures + "bmp/not-bmp.bmp", FALSE, kImageNone, false},
        {dir / "clip.wmf", FALSE, kImageNone, false},
        {dir / "photo.pcd", FALSE, kImageNone, false},
        {dir / "missing.png", FALSE, kImageNone, false},
    };
    // A failed load must leave nothing behind: type none, no file bytes and no DIB. A bitmap that
    // loads has a DIB but no file bytes.
    for (const auto& c : cases) {
        CVxImageItem item;
        EXPECT_EQ(item.LoadFile(c.path.c_str()), c.result) << c.path;
        EXPECT_EQ(item.GetType(), c.type) << c.path;
        EXPECT_EQ(item.GetFileBytes() != nullptr, c.fileBytes) << c.path;
        EXPECT_EQ(item.GetDibHandle() != nullptr, c.result == TRUE) << c.path;
    }
    CVxImageItem png;
    ASSERT_TRUE(png.LoadFile((kFixtures + "png/rgba.png").c_str()));
    EXPECT_NE(png.GetImage()->GetMask().hMask, nullptr) << "the alpha plane becomes the mask";
}

TEST(ImageItem, ArchiveKeepsJpegBytesAndBitmapsDecoded) {
    CVxImageItem bmp;
    ASSERT_TRUE(bmp.LoadFile((kFixtures + "bmp/rgb24.bmp").c_str()));
    const std::string stored = Store([&](CArchive& ar) { bmp.Serialize(ar); });
    int type, size;
    // The stored form starts with two 4-byte integers, the type and then the number of encoded
    // bytes, which follow from offset 8.
    std::memcpy(&type, stored.data(), 4);
    std::memcpy(&size, stored.data() + 4, 4);
    EXPECT_EQ(type, kImageBitmapFile);
    EXPECT_EQ(size, 0) << "a bitmap is stored decoded";
    CVxImageItem back;
    Load(stored, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Pixels(*back.GetImage()), Pixels(*bmp.GetImage()));

    CVxImageItem png;
    ASSERT_TRUE(png.LoadFile((kFixtures + "png/palette-trns.png").c_str()));
    const std::string pngStored = Store([&](CArchive& ar) { png.Serialize(ar); });
    std::memcpy(&size, pngStored.data() + 4, 4);
    // The PNG goes into the archive still encoded, so the stored size equals the size of the file
    // it came from.
    EXPECT_EQ(static_cast<DWORD>(size), png.GetFileSize());
    CVxImageItem pngBack;
    Load(pngStored, [&](CArchive& ar) { pngBack.Serialize(ar); });
    EXPECT_EQ(pngBack.GetType(), kImagePng);
    EXPECT_EQ(Pixels(*pngBack.GetImage()), Pixels(*png.GetImage()));
    EXPECT_NE(pngBack.GetImage()->GetMask().hMask, nullptr);

    // Damaged stored bytes raise the file exception and leave the item empty.
    std::string damaged = pngStored;
    // Skips the 8 bytes of type and size, then alters byte 20 of the PNG, which lies in the height
    // field of its header chunk and is covered by that chunk's checksum.
    damaged[8 + 20] ^= 0x55;
    CVxImageItem bad;
    EXPECT_THROW(Load(damaged, [&](CArchive& ar) { bad.Serialize(ar); }), CFileException);
    EXPECT_EQ(bad.GetDibHandle(), nullptr);
    EXPECT_EQ(bad.GetType(), kImageNone);
}

TEST(ImageItem, AttachCloneAndUseCounts) {
    CVxImageItem item;
    EXPECT_FALSE(item.AttachDib(nullptr));
    HGLOBAL compressed = Make24(2, 2, Flat(4, 0));
    {
        // The inner block ends the lock before the handle is offered to the item.
        DibLock lock(compressed);
        lock.header()->biCompression = BI_RLE8;
    }
    EXPECT_FALSE(item.AttachDib(compressed));
    EXPECT_EQ(item.GetType(), kImageNone);
    // A refused handle still belongs to the caller, so it is freed here; the one attached next is
    // left to the item.
    GlobalFree(compressed);
    ASSERT_TRUE(item.AttachDib(Make24(2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)})));
    EXPECT_EQ(item.GetType(), kImageAttached);
    EXPECT_EQ(item.GetImage()->m_nUseCount, 1);

    CVxImageItem* copy = item.Clone();
    ASSERT_NE(copy, nullptr);
    // A fresh clone has no holder yet, so its own count is 0, while the image inside it is already
    // held once by the clone.
    EXPECT_EQ(copy->m_nUseCount, 0);
    EXPECT_NE(copy->GetImage(), item.GetImage());
    EXPECT_EQ(Pixels(*copy->GetImage()), Pixels(*item.GetImage()));
    // A shared image outlives the item that lets go of it.
    CDIB* shared = copy->GetImage();
    // The count is raised by hand to act as a second holder. Deleting the item then lowers it from
    // 2 to 1 instead of deleting the image, and the test has to delete it.
    shared->m_nUseCount = 2;
    delete copy;
    EXPECT_EQ(shared->m_nUseCount, 1);
    delete shared;
}

} // namespace
