// Album items: which bitmaps a thumbnail accepts, the archive forms with their zlib stream,
// damaged streams that leave the item without a thumbnail and the next item readable, and the
// shrinking of a folder picture's thumbnail.
#include "browser/AlbumObj.h"

#include "browser/AlbumInfo.h"
#include "images/DibUtil.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CodePage.h"
#include "support/TempDir.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A packed bitmap whose pixels count up, so that a copy that went wrong shows.
HGLOBAL MakeDib(int width, int height, int bits, DWORD clrUsed = 0, DWORD extra = 0) {
    // Zeroing the header leaves biCompression at 0, which is BI_RGB, so the bitmap is uncompressed
    // unless a test changes it.
    BITMAPINFOHEADER bih{};
    bih.biSize = 40;
    bih.biWidth = width;
    bih.biHeight = height;
    bih.biPlanes = 1;
    bih.biBitCount = static_cast<WORD>(bits);
    bih.biClrUsed = clrUsed;
    const std::uint64_t size = DibByteSize(&bih) + extra;
    // The caller gets the handle. The tests pass it to SetThumbnailDib and free it themselves only
    // when it is refused.
    HGLOBAL h = GlobalAlloc(GHND, static_cast<size_t>(size));
    DibLock lock(h);
    std::memcpy(lock.bytes(), &bih, sizeof bih);
    // Filling starts at 40 to spare the header and covers the colour table and the pixels. Each
    // byte is 7 more than the one before, modulo 256, so a copy shifted by a few bytes differs
    // everywhere.
    for (std::uint64_t i = 40; i < size; ++i) {
        lock.bytes()[i] = static_cast<BYTE>(i * 7);
    }
    return h;
}

// Writes the items back to back with no count or separator between them. Load must therefore be
// given items of the same kinds in the same order.
std::string Store(const std::vector<CAlbumObj*>& items) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (CAlbumObj* item : items) {
            item->Serialize(ar);
        }
        // The archive buffers its output, so it must be closed before the length of the file is
        // taken.
        ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    std::string bytes(static_cast<size_t>(n), '\0');
    // Writing leaves the position at the end, and reading has to start at the front.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(n));
    return bytes;
}

// The item type has to be named in the call, because it cannot be deduced from a braced list of
// pointers. Exceptions from Serialize pass through to the caller, which the tests for cut-off data
// rely on.
template <typename Item>
void Load(const std::string& bytes, std::vector<Item*> items) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    for (Item* item : items) {
        item->Serialize(ar);
    }
}

// The size must not exceed either block, so callers compare the two thumbnail sizes first and stop
// if they differ.
bool SameBytes(HGLOBAL a, HGLOBAL b, DWORD size) {
    DibLock la(a);
    DibLock lb(b);
    return la && lb && std::memcmp(la.bytes(), lb.bytes(), size) == 0;
}

// The value is copied out because an offset in the stream need not be aligned for a DWORD. The
// caller keeps at + 4 within the string.
DWORD ReadDword(const std::string& bytes, size_t at) {
    DWORD v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

} // namespace

TEST(AlbumObjTest, ThumbnailAcceptsWholeUncompressedBitmaps) {
    struct Case {
        const char* name;
        int width, height, bits;
        DWORD clrUsed;
        int cut;        // bytes taken off the end
        DWORD compress; // biCompression
        int wantTaken;
        DWORD wantSize;
    };
    // The wanted size is header, colour table and rows padded to 4 bytes. Three 4-bit pixels take
    // 12 bits, so 4 bytes a row and 8 for two rows, after 16 entries of 4 bytes. Five 24-bit
    // pixels take 15 bytes, padded to 16, so 32 for two rows.
    const Case cases[] = {
        {"4-bit without used colours has 16 entries", 3, 2, 4, 0, 0, 0, 1, 40 + 64 + 8},
        {"8-bit with 3 used colours", 5, 1, 8, 3, 0, 0, 1, 40 + 12 + 8},
        {"24-bit has no table", 5, 2, 24, 0, 0, 0, 1, 40 + 32},
        {"one byte short", 5, 2, 24, 0, 1, 0, 0, 0},
        {"run-length compressed", 4, 4, 8, 0, 0, 1, 0, 0},
        {"no width", 0, 2, 24, 0, 0, 0, 0, 0},
        {"negative height", 2, -2, 24, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&c] {
            // The block is allocated for at least 1 by 1 pixel, so that a zero or negative
            // dimension still gives a real block. The wanted values are written into the header
            // afterwards.
            HGLOBAL h = MakeDib(std::max(c.width, 1), std::max(c.height, 1), c.bits, c.clrUsed);
            {
                DibLock lock(h);
                lock.header()->biWidth = c.width;
                lock.header()->biHeight = c.height;
                lock.header()->biCompression = c.compress;
            }
            // The inner scope has ended, so the block is no longer locked when it is resized and
            // perhaps moved.
            return c.cut ? GlobalReAlloc(h, GlobalSize(h) - c.cut, GMEM_MOVEABLE) : h;
        };
        HGLOBAL h = make();
        CAlbumObj item;
        EXPECT_EQ(item.SetThumbnailDib(h), c.wantTaken);
        EXPECT_EQ(item.GetThumbnailSize(), c.wantSize);
        // An accepted handle belongs to the item from here on; freeing it here as well would free
        // it twice.
        if (!c.wantTaken) {
            GlobalFree(h);
        }
        // The second item needs a bitmap of its own, since the first handle has been kept by the
        // first item or freed.
        HGLOBAL h2 = make();
        CNewAlbumObj folderItem;
        const int code = folderItem.SetThumbnailDib(h2);
        // The derived item answers with its own codes where the base item answers 1 or 0, so the
        // two results are compared separately.
        EXPECT_EQ(code, c.wantTaken ? CNewAlbumObj::kTaken : CNewAlbumObj::kRefused);
        if (c.wantTaken) {
            EXPECT_EQ(folderItem.m_nBitCount, c.bits);
        } else {
            GlobalFree(h2);
        }
    }
}

TEST(AlbumObjTest, ItemsRoundTripWithAndWithoutThumbnail) {
    CAlbumObj with;
    with.m_strPath = SJ("/素材/花.bmp");
    with.m_strFileName = SJ("花.bmp");
    with.m_strFolder = "ILLUST/01";
    // The disc number sits above the low 8 bits. Disc 128 gives 0x8000, which would come back as
    // -32768 if the flags were cut to a signed 16-bit value on the way.
    with.m_nFlags = 128 << 8;
    // A row of 31 pixels takes 93 bytes and is padded to 96, so the round trip covers row padding
    // too. Width and height are never set by the test; they come from this bitmap.
    ASSERT_EQ(with.SetThumbnailDib(MakeDib(31, 17, 24)), 1);
    CAlbumObj without;
    without.m_strPath = "/x.bmp";
    without.m_nMetafile = 1;

    const std::string bytes = Store({&with, &without});
    CAlbumObj a;
    CAlbumObj b;
    Load<CAlbumObj>(bytes, {&a, &b});
    EXPECT_EQ(a.m_strPath, with.m_strPath);
    EXPECT_EQ(a.m_strFileName, with.m_strFileName);
    EXPECT_EQ(a.m_strFolder, with.m_strFolder);
    EXPECT_EQ(a.m_nFlags, 128 << 8);
    EXPECT_EQ(a.m_nWidth, 31);
    // This stops the test on a mismatch, because the comparison below reads that many bytes from
    // both blocks.
    ASSERT_EQ(a.GetThumbnailSize(), with.GetThumbnailSize());
    EXPECT_TRUE(SameBytes(a.GetThumbnail(), with.GetThumbnail(), a.GetThumbnailSize()));
    EXPECT_EQ(b.m_strPath, CString("/x.bmp"));
    EXPECT_EQ(b.m_nMetafile, 1);
    EXPECT_EQ(b.GetThumbnail(), nullptr);
    EXPECT_EQ(b.GetThumbnailSize(), 0u);

    // The item without a thumbnail ends with its size 0 and the 8 bytes of its size.
    const std::string tail = bytes.substr(bytes.size() - 24);
    // The last 24 bytes are four ints followed by width and height, so the thumbnail size is the
    // fourth int, at 12. With size 0 neither a count nor a stream follows.
    EXPECT_EQ(ReadDword(tail, 12), 0u);
}

TEST(AlbumObjTest, LargeThumbnailGoesInSeveralChunksWithAnExactCount) {
    CNewAlbumObj item;
    item.m_strPath = "/pictures/large.bmp";
    item.m_nModified = 1700000000;
    item.m_dwFileSize = 123456;
    // Counting bytes compress poorly: far more than one 128 KB buffer of stream.
    ASSERT_EQ(item.SetThumbnailDib(MakeDib(400, 300, 24)), CNewAlbumObj::kTaken);
    // A row takes 1200 bytes, so 300 rows and the header make 360040 bytes, well above the 131072
    // of one buffer.
    ASSERT_GT(item.GetThumbnailSize(), 0x20000u);
    const std::string bytes = Store({&item});
    // caption (1) + path (1 + 19) + marker and time (12) + size, width, height, thumbnail size.
    const size_t countAt = 1 + 1 + 19 + 12 + 16;
    // The marker stands where a plain 32-bit time would be and announces that a 64-bit time
    // follows. Its offset is the empty caption's length byte, the path's length byte and the 19
    // characters of the path, so 21.
    EXPECT_EQ(ReadDword(bytes, 1 + 1 + 19), 0x8000000Au);
    // The count sits at 49 and the stream runs from 53 to the end, as this is the only item. It
    // must be exact, because it tells a reader where the next item starts.
    EXPECT_EQ(ReadDword(bytes, countAt), bytes.size() - countAt - 4);

    CNewAlbumObj back;
    Load<CNewAlbumObj>(bytes, {&back});
    EXPECT_EQ(back.m_nModified, 1700000000);
    EXPECT_EQ(back.m_dwFileSize, 123456u);
    ASSERT_EQ(back.GetThumbnailSize(), item.GetThumbnailSize());
    EXPECT_TRUE(SameBytes(back.GetThumbnail(), item.GetThumbnail(), item.GetThumbnailSize()));
}

TEST(AlbumObjTest, PlainTimeIsReadWithItsSign) {
    CNewAlbumObj item;
    item.m_strPath = "/p.bmp";
    // The path "/p.bmp" takes 7 bytes with its length, so after the caption byte the marker is at
    // 8. The four new bytes are 0xFFFFFFFE in little-endian order, and an unsigned reading would
    // give 4294967294.
    std::string bytes = Store({&item});
    // Replace the marker and 64-bit time by a 32-bit time of -2.
    bytes.replace(1 + 7, 12, std::string("\xfe\xff\xff\xff", 4));
    CNewAlbumObj back;
    Load<CNewAlbumObj>(bytes, {&back});
    EXPECT_EQ(back.m_nModified, -2);
    EXPECT_EQ(back.m_strPath, CString("/p.bmp"));
}

TEST(AlbumObjTest, DamagedStreamLeavesNoThumbnailAndTheNextItemReadable) {
    CAlbumObj first;
    first.m_strPath = "/a.bmp";
    ASSERT_EQ(first.SetThumbnailDib(MakeDib(20, 20, 24)), 1);
    CAlbumObj second;
    second.m_strPath = "/b.bmp";
    const std::string good = Store({&first, &second});
    // path(7) + two empty strings(2) + four ints, width, height (24): the thumbnail size, then
    // the count and the stream.
    const size_t sizeAt = 7 + 2 + 12;
    // These offsets hold only for a first item with a 6-character path and empty file name and
    // folder. The size is at 21, the count at 33 and the stream at 37; changing the path moves all
    // three.
    const size_t countAt = 7 + 2 + 24;
    const size_t streamAt = countAt + 4;

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string corrupt = good;
    // A zlib stream starts with a 2-byte header. Byte 6 lies past it, so the header still passes
    // and the damage is met only while inflating.
    corrupt[streamAt + 6] ^= 0x55;
    std::string sizeTooBig = good;
    // The true size is 40 + 20 * 60 = 1240 bytes; this one says 4096. The literals contain zero
    // bytes, so their length has to be passed along.
    sizeTooBig.replace(sizeAt, 4, std::string("\x00\x10\x00\x00", 4));
    std::string sizeTooSmall = good;
    // 0x40 is 64 bytes, so the stream yields more than the announced size can hold.
    sizeTooSmall.replace(sizeAt, 4, std::string("\x40\x00\x00\x00", 4));
    std::string hugeSize = good;
    // 0x7FFFFFFF is about 2 GB. Deflate expands by little more than a thousand times, so a stream
    // this short cannot yield it.
    hugeSize.replace(sizeAt, 4, std::string("\xff\xff\xff\x7f", 4));
    const Case cases[] = {
        {"corrupt deflate data", corrupt},
        {"size larger than the picture", sizeTooBig},
        {"size smaller than the picture", sizeTooSmall},
        {"size no stream of this count can give", hugeSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAlbumObj a;
        CAlbumObj b;
        Load<CAlbumObj>(c.bytes, {&a, &b});
        EXPECT_EQ(a.m_strPath, CString("/a.bmp"));
        EXPECT_EQ(a.GetThumbnail(), nullptr);
        EXPECT_EQ(b.m_strPath, CString("/b.bmp")) << "the next item starts after the stream";
    }

    std::string lyingCount = good;
    // The count now says 268435455 bytes, far past the end of the data. No start of a next item
    // can be found from it, so this throws instead of just dropping the thumbnail.
    lyingCount.replace(countAt, 4, std::string("\xff\xff\xff\x0f", 4));
    CAlbumObj a;
    EXPECT_THROW(Load<CAlbumObj>(lyingCount, {&a}), CArchiveException);
    // The cut at 27 keeps the thumbnail size and only two of the four bytes of the width.
    EXPECT_THROW(Load<CAlbumObj>(good.substr(0, sizeAt + 6), {&a}), CArchiveException)
        << "width and height cut short";
}

TEST(AlbumObjTest, CopyTakesItsOwnThumbnail) {
    CNewAlbumObj item;
    item.m_strPath = "/c.bmp";
    ASSERT_EQ(item.SetThumbnailDib(MakeDib(4, 4, 8)), CNewAlbumObj::kTaken);
    // Copying a folder item into the base type keeps the common fields. The thumbnail is
    // duplicated, so each object has a block of its own.
    CAlbumObj copy(item);
    EXPECT_EQ(copy.m_strPath, CString("/c.bmp"));
    EXPECT_NE(copy.GetThumbnail(), item.GetThumbnail());
    EXPECT_TRUE(SameBytes(copy.GetThumbnail(), item.GetThumbnail(), item.GetThumbnailSize()));
    EXPECT_STREQ(copy.GetRuntimeClass()->m_lpszClassName, "CAlbumObj");
}

TEST(AlbumObjTest, ShrinkKeepsTheProportions) {
    struct Case {
        int width, height;
        int wantCode, wantWidth, wantHeight;
    };
    // The longer side is brought down to 120 and the other follows: 300 * 120 / 400 = 90, and 90 *
    // 120 / 400 = 27. A picture of 100 by 50 already fits and keeps its size, also with code 0.
    const Case cases[] = {{400, 300, 0, 120, 90}, {100, 50, 0, 100, 50}, {90, 400, 0, 27, 120}};
    for (const Case& c : cases) {
        CNewAlbumObj item;
        ASSERT_EQ(item.SetThumbnailDib(MakeDib(c.width, c.height, 24)), CNewAlbumObj::kTaken);
        EXPECT_EQ(item.ShrinkThumbnail(120, 0), c.wantCode);
        EXPECT_EQ(item.m_nWidth, c.wantWidth) << c.width;
        EXPECT_EQ(item.m_nHeight, c.wantHeight) << c.width;
    }
    CNewAlbumObj empty;
    // Without a thumbnail there is nothing to shrink, and that has its own code.
    EXPECT_EQ(empty.ShrinkThumbnail(120, 120), 2);
}

TEST(AlbumObjTest, LoadsPicturesByExtension) {
    TempDir dir;
    CNewAlbumObj item;
    // Neither of these two files exists in the folder, so both calls must fail, and the same item
    // must still load a good picture afterwards.
    EXPECT_EQ(item.LoadFromFile(CString((dir / "clip.wmf").c_str())), CNewAlbumObj::kLoadFailed);
    EXPECT_EQ(item.LoadFromFile(CString((dir / "missing.jpg").c_str())), CNewAlbumObj::kLoadFailed);
    // A BMP file is the packed bitmap after a 14-byte file header.
    HGLOBAL dib = MakeDib(6, 3, 24);
    const DWORD size = static_cast<DWORD>(GlobalSize(dib));
    std::string file = "BM";
    const DWORD fileSize = size + 14;
    // The pixels start after the 14-byte file header and the 40-byte info header; a 24-bit bitmap
    // has no colour table between them.
    const DWORD offset = 54;
    file.append(reinterpret_cast<const char*>(&fileSize), 4);
    file.append(4, '\0');
    file.append(reinterpret_cast<const char*>(&offset), 4);
    {
        DibLock lock(dib);
        file.append(reinterpret_cast<const char*>(lock.bytes()), size);
    }
    // The bytes have been copied into the string, and this handle was never given to an item.
    GlobalFree(dib);
    const std::string path = dir.Write("picture.bmp", file);
    EXPECT_EQ(item.LoadFromFile(CString(path.c_str())), CNewAlbumObj::kTaken);
    EXPECT_EQ(item.m_nWidth, 6);
    EXPECT_EQ(item.m_nBitCount, 24);
}

TEST(AlbumInfoTest, FindsChildrenByTheirExactName) {
    CAlbumInfo root;
    auto* a = new CAlbumInfo;
    a->m_strName = SJ("花");
    auto* b = new CAlbumInfo;
    b->m_strName = "Flowers";
    root.AddChild(a);
    root.AddChild(b);
    EXPECT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.FindChild(SJ("花")), a);
    // The case must match too: "flowers" does not find "Flowers".
    EXPECT_EQ(root.FindChild("flowers"), nullptr);
}
