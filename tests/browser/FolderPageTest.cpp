// The picture folder page of the material browser over a small folder of pictures: which files
// it lists, the thumbnail cache kept in the folder (read again, remade for what changed, left
// out where it may not be written), choosing one or several pictures, the enlarged preview,
// and the folder remembered for the kind.
#include "OneVolume.h"
#include "browser/FavoritesFile.h"
#include "browser/FolderThumbnailCache.h"
#include "browser/MaterialPageKinds.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerFolderPage.h"
#include "browser/ViewerSheet.h"
#include "engine/ProgramFolders.h"
#include "images/DIB.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/TreeCtrl.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <utime.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace fs = std::filesystem;

namespace {

// A volume source of one volume of the kind at the root.
class OneVolumeOfKind : public OneVolume {
public:
    // The list is built anew on each call, so a changed kind applies the next time the volumes are
    // listed.
    std::vector<MountedVolume> List() override { return {{root, kind}}; }
    VolumeKind kind = VolumeKind::fixed;
};

// Writes a 40 x 30 picture of one colour. A failed ASSERT leaves only this helper; the calling
// test carries on with its failure recorded.
void WritePicture(const std::string& path, const char* format, QRgb colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
}

// Sets the access and the modification time, both in whole seconds.
void SetModified(const std::string& path, time_t when) {
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

// A file that is missing or cannot be queried gives 0.
time_t Modified(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
}

// Cells are counted from the first visible item, so an index above the visible part gives a
// negative cell.
CPoint CellCentre(const AlbumGrid& grid, int index) {
    return grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint();
}

// Gives each test a folder of three loadable pictures, two files that must not be listed, and a
// profile that already names this folder for the photo kind, so a new sheet shows it without a
// click in the tree.
class FolderPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetUserProfile().SetPath(dir / "profile.ini");
        // The favourites file goes to the settings folder.
        SetProgramFolders("", PathFromNative(dir.path().string()));
        fs::create_directories(pictures);
        WritePicture(pictures + "/a.png", "PNG", qRgb(200, 40, 40));
        WritePicture(pictures + "/b.BMP", "BMP", qRgb(40, 200, 40));
        WritePicture(pictures + "/c.jpg", "JPEG", qRgb(40, 40, 200));
        // One file is ruled out by its extension; the other has a picture's extension but fails to
        // load.
        std::ofstream(pictures + "/notes.txt") << "not a picture";
        std::ofstream(pictures + "/broken.png") << "not a picture either";
        GetUserProfile().WriteProfileString("Viewer", "Photo_Folder", Folder());
        // The volume's root is the parent of the picture folder, so the tree can reach the folder
        // from it.
        volumes.root = PathFromNative(dir.path().string());
    }
    void TearDown() override {
        SetProgramFolders("", "");
        GetUserProfile().SetPath("");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Folder() const { return PathFromNative(pictures); }
    std::string Cache() const { return pictures + "/" + kFolderCacheName; }
    std::unique_ptr<CViewerSheet> OpenSheet() {
        auto sheet = std::make_unique<CViewerSheet>(IDS_VIEWER_PHOTO, CViewerSheet::kPhoto);
        // The volumes have to be in place before Create, which already lists the folder and
        // decides whether a cache may be written.
        Page(*sheet)->m_pVolumes = &volumes;
        EXPECT_TRUE(sheet->Create());
        sheet->MoveWindow(0, 0, 900, 600);
        sheet->ShowWindow(SW_SHOW);
        // Lets the pending resize and show events run, so the grid has its final layout before a
        // test clicks in it.
        QCoreApplication::processEvents();
        return sheet;
    }
    static CViewerFolderPage* Page(CViewerSheet& sheet) {
        return dynamic_cast<CViewerFolderPage*>(sheet.GetFolderPage());
    }
    static std::vector<std::string> Names(const CViewerFolderPage& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.GetItemCount(); ++i) {
            names.push_back(fs::path(PathToNative(page.GetItem(i).m_strPath)).filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Finds a picture by its path, so the tests need not assume the page's order; -1 means it is
    // not listed.
    int IndexOf(const CViewerFolderPage& page, const char* name) const {
        for (int i = 0; i < page.GetItemCount(); ++i) {
            if (page.GetItem(i).m_strPath == PathFromNative(pictures + "/" + name)) {
                return i;
            }
        }
        return -1;
    }

    TempDir dir;
    std::string pictures = dir / "pictures";
    OneVolumeOfKind volumes;
    MaterialPageKinds kinds;
};

} // namespace

TEST_F(FolderPageTest, ThePhotoSheetShowsThePicturesOfTheFolderKeptForItsKind) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCurrentFolder(), Folder());
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"a.png", "b.BMP", "c.jpg"}))
        << "other files and a picture that does not load are left out";
    for (int i = 0; i < page->GetItemCount(); ++i) {
        EXPECT_GT(page->GetItem(i).GetThumbnailSize(), 0u);
        EXPECT_TRUE(page->GetItem(i).m_strCaption.IsEmpty());
    }
    EXPECT_TRUE(fs::exists(Cache())) << "a fixed volume gets the cache";
    // The cache holds the three shown pictures; the one that failed to load has no entry.
    const AlbumItems cached = ReadFolderCache(Folder());
    EXPECT_EQ(cached.size(), 3u);
    sheet->DestroyWindow();
    // The sheet is gone before the profile is read, so this is the folder that remains after
    // closing.
    sheet.reset();
    EXPECT_EQ(GetUserProfile().GetProfileString("Viewer", "Photo_Folder", ""), Folder());
}

TEST_F(FolderPageTest, TheCacheIsReadAgainAndWrittenOnlyWhenSomethingChanged) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    ASSERT_EQ(page->GetItemCount(), 3);
    // A time far in the past, which any rewrite of the cache would replace with the present one.
    const time_t old = 1000000000;
    SetModified(Cache(), old);

    // a.png spoilt with its size and time kept: only the cache can still show it.
    const std::string a = pictures + "/a.png";
    // Size and time are taken before the file is overwritten. The time is put back once the
    // temporary stream has closed, since closing it may still write and change the time.
    const time_t aTime = Modified(a);
    const auto aSize = fs::file_size(a);
    std::ofstream(a, std::ios::binary | std::ios::trunc) << std::string(aSize, 'x');
    SetModified(a, aTime);
    page->ShowFolder(Folder());
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"a.png", "b.BMP", "c.jpg"}));
    EXPECT_EQ(Modified(Cache()), old) << "nothing changed: the cache is not written";

    // b.BMP touched: its thumbnail is made again and the cache rewritten; a.png still cached.
    SetModified(pictures + "/b.BMP", 1500000000);
    page->ShowFolder(Folder());
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"a.png", "b.BMP", "c.jpg"}));
    // The cache still had its old time after the scan before, so a different time now comes from
    // this scan.
    EXPECT_NE(Modified(Cache()), old);
    AlbumItems cached = ReadFolderCache(Folder());
    ASSERT_EQ(cached.size(), 3u);
    const auto b = std::find_if(cached.begin(), cached.end(), [](const auto& item) {
        return item->m_strPath.Right(5) == "b.BMP";
    });
    ASSERT_NE(b, cached.end());
    // The entry carries the picture's new time, so the next scan can take b.BMP from the cache.
    // The cast to a reference throws if the cache gave back another class.
    EXPECT_EQ(dynamic_cast<CNewAlbumObj&>(**b).m_nModified, 1500000000);

    // c.jpg deleted: the cache is written without it.
    SetModified(Cache(), old);
    fs::remove(pictures + "/c.jpg");
    page->ShowFolder(Folder());
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"a.png", "b.BMP"}));
    // The remaining pictures are unchanged, so the vanished entry alone is enough to have the
    // cache rewritten.
    EXPECT_NE(Modified(Cache()), old);
    EXPECT_EQ(ReadFolderCache(Folder()).size(), 2u);
    sheet->DestroyWindow();
}

TEST_F(FolderPageTest, NoCacheWhereItMayNotBeWritten) {
    struct Case {
        const char* name;
        int saveAlbum;
        VolumeKind kind;
    };
    // Each case breaks one condition and keeps the other: the setting is off on a fixed volume, or
    // on with a volume that is not fixed. The pictures are listed in all three, with thumbnails
    // made for that sheet.
    for (const Case& c : {Case{"SaveAlbum 0", 0, VolumeKind::fixed},
                          Case{"a removable volume", 1, VolumeKind::removable},
                          Case{"a network volume", 1, VolumeKind::network}}) {
        GetUserProfile().WriteProfileInt("Config", "SaveAlbum", c.saveAlbum);
        volumes.kind = c.kind;
        auto sheet = OpenSheet();
        EXPECT_EQ(Page(*sheet)->GetItemCount(), 3) << c.name;
        EXPECT_FALSE(fs::exists(Cache())) << c.name;
        sheet->DestroyWindow();
    }
}

TEST_F(FolderPageTest, ACacheThatCannotBeWrittenLeavesThePicturesShown) {
    // Where the cache would go stands a folder: reading and writing it fail.
    fs::create_directories(Cache());
    auto sheet = OpenSheet();
    EXPECT_EQ(Page(*sheet)->GetItemCount(), 3);
    EXPECT_TRUE(fs::is_directory(Cache()));
    // The six entries are the three pictures, notes.txt, broken.png and the folder standing in the
    // cache's place. A leftover temporary file would be a seventh.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 6)
        << "no partial file is left beside the pictures";
    sheet->DestroyWindow();
}

TEST_F(FolderPageTest, OKHandsOnTheFullPathOfTheChosenPicture) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    const int b = IndexOf(*page, "b.BMP");
    ASSERT_GE(b, 0);
    page->OnThumbnailClick(CellCentre(page->GetGrid(), b), false);
    // A single click already settles the kind of result; the path is checked after OK.
    EXPECT_EQ(sheet->m_nResult, CViewerSheet::kResultFile);
    // Starts at -1 so that the 0 expected below must have been written by GetSelectedDib.
    int value = -1;
    // The caller owns the returned picture, so it goes straight into a unique_ptr.
    std::unique_ptr<CDIB> picture(page->GetSelectedDib(value));
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(value, 0);
    page->OnOK();
    EXPECT_FALSE(sheet->IsWindowVisible());
    EXPECT_EQ(sheet->m_strResultPath, PathFromNative(pictures + "/b.BMP"));
    sheet->DestroyWindow();
}

TEST_F(FolderPageTest, InMultiSelectionAChosenPictureIsLetGoAndOKDoesNothing) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    sheet->m_nMultiSelect = 1;
    // The sheet is already open, so the page is told as well as the sheet's own flag being set.
    page->SetMultiSelect(1);
    // The first two clicks choose 0 and 2, and the third lets 0 go again. That leaves 2 selected,
    // and it also becomes the current picture, though it was not clicked last.
    for (int index : {0, 2, 0}) {
        page->OnThumbnailClick(CellCentre(page->GetGrid(), index), false);
    }
    EXPECT_EQ(page->GetGrid().selection.selected, std::vector<int>{2});
    EXPECT_EQ(page->GetGrid().selection.current, 2);
    page->OnOK();
    page->OnThumbnailClick(CellCentre(page->GetGrid(), 1), true);
    EXPECT_TRUE(sheet->IsWindowVisible()) << "neither OK nor a double click ends the sheet";
    EXPECT_TRUE(sheet->m_strResultPath.IsEmpty());
    sheet->DestroyWindow();
}

TEST_F(FolderPageTest, EveryPictureChosenGoesToTheFavourites) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    sheet->m_nMultiSelect = 1;
    page->SetMultiSelect(1);
    page->SelectAll();
    EXPECT_EQ(page->GetSelectedCount(), 3);
    auto* favorites = dynamic_cast<CViewerFavoritesPage*>(sheet->GetFavoritesPage());
    ASSERT_NE(favorites, nullptr);
    page->CollectSelection(favorites);
    ASSERT_EQ(favorites->GetCount(), 3);
    // The favourites take the pictures in the page's order, so equal indices name the same
    // picture.
    EXPECT_EQ(favorites->GetItem(1).m_strPath, page->GetItem(1).m_strPath);
    sheet->DestroyWindow();
    // The sheet object still exists here: for a sheet with a window, DestroyWindow is enough to
    // have the additions written.
    EXPECT_EQ(ReadFavorites(FavoritesPath()).size(), 3u) << "kept when the sheet closes";
}

TEST_F(FolderPageTest, ARightClickEnlargesAPictureOnAHatchAndEachWayBackReturns) {
    auto sheet = OpenSheet();
    CViewerFolderPage* page = Page(*sheet);
    const int a = IndexOf(*page, "a.png");
    enum Back { kLeftClick, kDoubleClick, kRightClick, kPreviewButton };
    // All four ways back run on the same sheet, so each round also shows that the one before left
    // the page able to enlarge a picture again.
    for (Back back : {kLeftClick, kDoubleClick, kRightClick, kPreviewButton}) {
        page->OnThumbnailRightClick(CellCentre(page->GetGrid(), a));
        ASSERT_TRUE(page->InPreview()) << back;
        EXPECT_FALSE(page->Tree()->IsWindowEnabled()) << back;
        // Lets the preview's pending events run before the area is captured.
        QCoreApplication::processEvents();
        const QImage image = page->GetGrid().Area().GetWidget()->grab().toImage();
        int black = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the alpha byte, leaving the colour alone. The red can be compared
                // exactly because a.png is stored without loss.
                black += (image.pixel(x, y) & 0xFFFFFF) == 0;
                red += (image.pixel(x, y) & 0xFFFFFF) == (qRgb(200, 40, 40) & 0xFFFFFF);
            }
        }
        // More black than two full rows of the area would hold, so a plain border line is not
        // enough to pass.
        EXPECT_GT(black, image.width() * 2) << "the cross-hatch, " << back;
        // The picture has 40 x 30 = 1200 pixels, so more red than that means it was drawn
        // enlarged.
        EXPECT_GT(red, 40 * 30) << "the picture larger than itself, " << back;

        const CPoint somewhere(10, 10);
        switch (back) {
        case kLeftClick:
            page->OnThumbnailClick(somewhere, false);
            break;
        case kDoubleClick:
            // In the preview a double click just returns to the thumbnails; the check after the
            // switch makes sure it does not end the sheet.
            page->OnThumbnailClick(somewhere, true);
            break;
        case kRightClick:
            page->OnThumbnailRightClick(somewhere);
            break;
        case kPreviewButton:
            page->TogglePreview();
            break;
        }
        EXPECT_FALSE(page->InPreview()) << back;
        // The tree is disabled during the preview, so each way back has to enable it again.
        EXPECT_TRUE(page->Tree()->IsWindowEnabled()) << back;
        EXPECT_TRUE(sheet->IsWindowVisible()) << back;
    }
    sheet->DestroyWindow();
}
