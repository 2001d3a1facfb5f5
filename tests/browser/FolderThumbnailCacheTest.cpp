// The picture folders' thumbnail cache "ViewerX.alb": its bytes, what the reader refuses,
// where it may be written, a failed write that keeps the old cache, and how a cached item is
// found again for a picture.
#include "browser/FolderThumbnailCache.h"

#include "platform/base/FilePath.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Sets only the path, size and modification time, the three values that TakeCachedItem is tested
// against. The object is a CNewAlbumObj although the return type is its base, because that is the
// class the cache stores.
std::unique_ptr<CAlbumObj> Item(const char* path, DWORD size, LONGLONG modified) {
    auto item = std::make_unique<CNewAlbumObj>();
    item->m_strPath = path;
    item->m_dwFileSize = size;
    item->m_nModified = modified;
    return item;
}

// Every item is identical, so all of them have the same stored length and bytes. The file layout
// test depends on this when it works out the size of two items from the size of one.
AlbumItems Items(int count) {
    AlbumItems items;
    for (int i = 0; i < count; ++i) {
        items.push_back(Item("/p/a.jpg", 100, 1000));
    }
    return items;
}

// The mount points are nested on purpose. "/" contains every other one, and a fixed volume lies
// inside the removable "/media/stick", so a path has to be matched to its deepest mount point to
// get the right kind.
class FixedVolumes : public VolumeSource {
public:
    std::vector<MountedVolume> List() override {
        return {{"/", VolumeKind::fixed},
                {"/media/stick", VolumeKind::removable},
                {"/mnt/share", VolumeKind::network},
                {"/media/cdrom", VolumeKind::cdrom},
                {"/media/stick/inner", VolumeKind::fixed}};
    }
    bool ReadSerial(const CString&, CString&) override { return false; }
};

} // namespace

TEST(FolderThumbnailCacheTest, TheFileIsAnArrayOfTaggedItems) {
    TempDir dir;
    const CString folder = PathFromNative(dir.path().string());
    ASSERT_TRUE(WriteFolderCache(folder, Items(1)));
    const std::string one = TempDir::Read(dir / "ViewerX.alb");
    ASSERT_TRUE(WriteFolderCache(folder, Items(2)));
    const std::string two = TempDir::Read(dir / "ViewerX.alb");
    // The 20 bytes are the item count 2, the tag FF FF for a class named here for the first time,
    // a zero schema number, the name length 12 and the 12 letters of the name, with numbers stored
    // low byte first. The literal is split because the hex escape would otherwise take the "C" of
    // the name as another digit, and the length is given because the bytes contain zeros.
    const std::string head("\x02\x00\xff\xff\x00\x00\x0c\x00"
                           "CNewAlbumObj",
                           20);
    EXPECT_EQ(two.substr(0, 20), head);
    // What follows the 20 bytes of count and class description in the one-item file is exactly one
    // stored item.
    const size_t item = one.size() - 20;
    EXPECT_EQ(two.size(), 20 + item + 2 + item);
    // Read low byte first this is 0x8001: the class bit 0x8000 with index 1, the first class in
    // the archive. The second item therefore costs 2 bytes of tag instead of repeating the class
    // name.
    EXPECT_EQ(two.substr(20 + item, 2), std::string("\x01\x80", 2)) << "a class reference";
    EXPECT_EQ(two.substr(22 + item), one.substr(20)) << "the same stored form";
    EXPECT_EQ(ReadFolderCache(folder).size(), 2u);
}

TEST(FolderThumbnailCacheTest, ADamagedCacheGivesNoItems) {
    TempDir dir;
    const CString folder = PathFromNative(dir.path().string());
    ASSERT_TRUE(WriteFolderCache(folder, Items(3)));
    const std::string good = TempDir::Read(dir / "ViewerX.alb");
    // The same items as favourites are stored: of a class the cache does not hold.
    ASSERT_TRUE(WriteAlbumItems(PathFromNative(dir / "fav"), [] {
        AlbumItems items;
        items.push_back(std::make_unique<CAlbumObj>());
        return items;
    }()));
    // good.substr(2) drops the 16-bit count so that another can go in front. FF FF there says that
    // a 32-bit count follows: FF FF FF 7F is 0x7FFFFFFF items, far more than the bytes can hold,
    // while 03 00 00 00 is 3 and has to load normally. The last case keeps the count but starts
    // the first item with tag 2, which has no class bit and points back to an earlier object when
    // none has been read.
    const struct {
        const char* what;
        std::string bytes;
        size_t items;
    } cases[] = {
        {"complete", good, 3},
        {"empty", "", 0},
        {"cut short", good.substr(0, good.size() / 2), 0},
        {"a count beyond the bytes", std::string("\xff\xff\xff\xff\xff\x7f", 6) + good.substr(2),
         0},
        {"a 32-bit count", std::string("\xff\xff\x03\x00\x00\x00", 6) + good.substr(2), 3},
        {"another class", TempDir::Read(dir / "fav"), 0},
        {"a back reference for an item", good.substr(0, 2) + std::string("\x02\x00", 2), 0},
    };
    for (const auto& c : cases) {
        dir.Write("ViewerX.alb", c.bytes);
        EXPECT_EQ(ReadFolderCache(folder).size(), c.items) << c.what;
    }
    // The loop left a file behind, so it is removed to test a folder that has no cache at all.
    // That has to give an empty list, just as a damaged cache does.
    fs::remove(dir / "ViewerX.alb");
    EXPECT_TRUE(ReadFolderCache(folder).empty()) << "missing";
}

TEST(FolderThumbnailCacheTest, WrittenOnlyOnFixedVolumesWhileAllowed) {
    FixedVolumes volumes;
    const struct {
        const char* folder;
        int saveAlbum;
        bool written;
    } cases[] = {
        {"/home/u/Pictures", 1, true},   {"/home/u/Pictures", 0, false},
        {"/media/stick/dcim", 1, false}, {"/media/stick/inner/x", 1, true},
        {"/mnt/share/photos", 1, false}, {"/media/cdrom/photos", 1, false},
        {"/media/sticker", 1, true},
    };
    // "/media/sticker" begins with the same letters as "/media/stick" but is not inside it, so it
    // belongs to "/" and may be written. "/media/stick/inner/x" may be written too, since the
    // inner fixed volume counts before the removable one around it.
    for (const auto& c : cases) {
        EXPECT_EQ(MayWriteFolderCache(c.folder, volumes, c.saveAlbum), c.written)
            << c.folder << " " << c.saveAlbum;
    }
}

TEST(FolderThumbnailCacheTest, AFailedWriteKeepsTheOldCacheAndLeavesNoPartialFile) {
    TempDir dir;
    const CString folder = PathFromNative(dir.path().string());
    // The cache's name taken by a folder: the new file cannot be put in its place.
    fs::create_directories(dir / "ViewerX.alb/kept");
    EXPECT_FALSE(WriteFolderCache(folder, Items(2)));
    // The folder "kept" makes the cache's name a folder that is not empty, and finding it
    // afterwards shows that the failed write did not clear its target away first.
    EXPECT_TRUE(fs::exists(dir / "ViewerX.alb/kept"));
    EXPECT_FALSE(fs::exists(dir / "ViewerX.alb.new"));
    EXPECT_FALSE(WriteFolderCache(PathFromNative(dir / "missing"), Items(1)));
}

TEST(FolderThumbnailCacheTest, ACachedItemIsFoundByNameSizeAndTime) {
    const struct {
        const char* what;
        const char* name;
        DWORD size;
        LONGLONG modified;
        const char* found;
    } cases[] = {
        {"the same picture", "b.jpg", 200, 2000, "/p/b.jpg"},
        {"the name in another case", "B.JPG", 200, 2000, "/p/b.jpg"},
        {"another size", "b.jpg", 201, 2000, nullptr},
        {"touched", "b.jpg", 200, 2001, nullptr},
        {"another name", "c.jpg", 200, 2000, nullptr},
        {"of another folder", "d.png", 300, 3000, "/q/d.png"},
    };
    // The list is built anew for every case because a hit removes its item from it.
    for (const auto& c : cases) {
        AlbumItems cached;
        cached.push_back(Item("/p/a.jpg", 100, 1000));
        cached.push_back(Item("/p/b.jpg", 200, 2000));
        cached.push_back(Item("/q/d.png", 300, 3000));
        // The name is passed without a folder while the items hold full paths, so only the last
        // part of the path is compared, ignoring case. That is why "d.png" finds "/q/d.png",
        // although the other items lie in "/p". Size and time must both match exactly: 201 for 200
        // or 2001 for 2000 is a miss.
        std::unique_ptr<CAlbumObj> item = TakeCachedItem(cached, c.name, c.size, c.modified);
        if (!c.found) {
            EXPECT_EQ(item, nullptr) << c.what;
            // A miss must leave all three items in the list for later pictures.
            EXPECT_EQ(cached.size(), 3u) << c.what;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->m_strPath, c.found) << c.what;
        EXPECT_EQ(cached.size(), 2u) << "taken out: " << c.what;
    }
}
