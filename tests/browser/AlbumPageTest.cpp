// The album page over a copy of the shipped illustrations: the tree from the index, the last
// album reopened from its key, the grid of a package, choosing with the file found on the disk
// or on a CD-ROM, multi-selection handed to the favourites, and the enlarged preview.
#include "CopiedIllustrations.h"
#include "browser/MaterialPageKinds.h"
#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerSheet.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace fs = std::filesystem;

namespace {

// The CD-ROM volumes a test mounts.
class FakeCdVolumes : public VolumeSource {
public:
    // The list is built anew from roots on each call, so a test can mount a volume while the page
    // is already open. The fixed volume is there even when no CD-ROM is.
    std::vector<MountedVolume> List() override {
        std::vector<MountedVolume> list = {{"/", VolumeKind::fixed}};
        for (const CString& root : roots) {
            list.push_back({root, VolumeKind::cdrom});
        }
        return list;
    }
    bool ReadSerial(const CString&, CString& serial) override {
        serial = "cd";
        return true;
    }
    std::vector<CString> roots;
};

class AlbumPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Message boxes are answered here instead of being shown. The text is kept as UTF-8 for
        // comparison, then onMessage runs, and only then is the answer given, so a test can change
        // the volumes in between.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(cp932::ToUtf8(r.text.c_str()));
            if (onMessage) {
                onMessage();
            }
            return answer;
        });
    }
    // The answerer holds a pointer to this fixture, so it must be replaced before the fixture is
    // gone.
    void TearDown() override { AfxSetMessageBoxAnswerer(m_old); }
    // A sheet of illustrations whose album page reads the copied index.
    std::unique_ptr<CViewerSheet> OpenSheet() {
        auto sheet = std::make_unique<CViewerSheet>(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
        illustrations.Prepare(*sheet);
        // The volumes and the copied index have to be in place before Create, which builds the
        // page. The pointer stays good because the fixture outlives the sheet, a local of the test
        // body.
        Page(*sheet)->m_pVolumes = &volumes;
        // EXPECT is used because the fatal ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(sheet->Create());
        sheet->MoveWindow(0, 0, 900, 600);
        sheet->ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
        return sheet;
    }
    static CViewerAlbumPage* Page(CViewerSheet& sheet) {
        return dynamic_cast<CViewerAlbumPage*>(sheet.GetAlbumPage());
    }
    // Turns an index into the whole album into a point on the screen. Cells are counted from the
    // first visible item, so with firstVisible 4, item 6 is cell 2. The item must be scrolled into
    // view for the point to hit it.
    static CPoint CellCentre(const CViewerAlbumPage& page, int index) {
        const AlbumGrid& grid = page.GetGrid();
        return grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint();
    }
    // Returns -1 when no item has this file name, so callers check the result before clicking.
    static int IndexOf(const CViewerAlbumPage& page, const char* name) {
        for (int i = 0; i < page.GetGrid().Count(); ++i) {
            if (page.GetGrid().Item(i).m_strFileName == name) {
                return i;
            }
        }
        return -1;
    }

    // The folder must stay declared before the illustrations, which are built from it; members are
    // initialised in the order of declaration.
    TempDir dir;
    CopiedIllustrations illustrations{dir};
    MaterialPageKinds kinds;
    FakeCdVolumes volumes;
    std::vector<std::string> messages;
    // No is the default, so a request for a disc ends after one message unless a test sets Yes.
    int answer = IDNO;
    // What the user does while a message is up, before answering it.
    std::function<void()> onMessage;
    MessageBoxAnswerer m_old;
};

} // namespace

TEST_F(AlbumPageTest, TheIndexBecomesTheTreeAndTheFirstAlbumIsShown) {
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    ASSERT_EQ(page->GetAlbumTree().size(), 2u);
    CTreeCtrl* tree = page->Tree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), SJ("イラスト"));
    ASSERT_NE(page->GetCurrentAlbum(), nullptr);
    EXPECT_EQ(page->GetCurrentAlbum()->m_strName, SJ("イラスト")) << "the first item is selected";
    EXPECT_EQ(page->GetGrid().Count(), 0) << "a group shows no thumbnails";
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, AThreePartKeyReopensItsAlbumExpandedAndSelected) {
    // The key must be in the profile before the sheet opens, as the page picks its album then. The
    // three parts name the levels of the tree from the top down.
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("イラスト,季節,春"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    ASSERT_NE(page->GetCurrentAlbum(), nullptr);
    EXPECT_EQ(page->GetCurrentAlbum()->m_strName, SJ("春"));
    EXPECT_EQ(page->Tree()->GetItemText(page->Tree()->GetSelectedItem()), SJ("春"));
    ASSERT_EQ(page->GetGrid().Count(), 24);
    const CAlbumObj& first = page->GetGrid().Item(0);
    EXPECT_EQ(first.m_strFileName, "flower01.png");
    EXPECT_EQ(first.m_strPath, PathFromNative(dir / "disk/illust/season/spring/flower01.png"));
    // The disc is kept in the 16 bits above the low 8 of the flags.
    EXPECT_EQ((first.m_nFlags >> 8) & 0xFFFF, 1) << "the album's disc";
    EXPECT_EQ(first.m_strFolder, "illust/season/spring/");
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, ChoosingHandsTheSheetThePathAndRemembersTheAlbum) {
    // A key of one part names an album at the top level, without group or subgroup.
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("動物"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    ASSERT_EQ(page->GetGrid().Count(), 4);
    EXPECT_EQ(page->GetGrid().Item(0).m_nMetafile, 1);
    // The last argument marks a double click, which chooses the item; with false the click only
    // selects it.
    page->OnThumbnailClick(CellCentre(*page, 1), true);
    EXPECT_EQ(sheet->m_nResult, CViewerSheet::kResultFile);
    EXPECT_EQ(sheet->m_strResultPath, PathFromNative(dir / "disk/illust/animals/animal02.wmf"));
    EXPECT_EQ(GetUserProfile().GetProfileString("Viewer", "Illust_Album", ""), SJ("動物"));
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, APictureMissingOnDiskIsFoundOnACdRom) {
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("イラスト,季節,冬"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    EXPECT_EQ(page->GetGrid().Count(), 4) << "the entry without data gives no item";
    EXPECT_GE(IndexOf(*page, "snow02.png"), 0) << "the folder part of a stored name is dropped";
    // The package lists snow04.png, so the grid shows it, but the copied disk folder does not hold
    // the picture itself.
    const int missing = IndexOf(*page, "snow04.png");
    ASSERT_GE(missing, 0);

    // No CD-ROM at all: nothing to ask for, the sheet stays open.
    page->OnThumbnailClick(CellCentre(*page, missing), true);
    // Asking for a disc makes sense only where there is a drive to put it in.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(sheet->m_strResultPath.IsEmpty());

    // A CD-ROM without the picture asks for the album's disc; No gives up.
    fs::create_directories(dir / "cd/illust/season/winter");
    volumes.roots = {PathFromNative(dir / "cd")};
    // The album's folder exists on this CD-ROM but the picture does not, so finding the folder is
    // not enough. The sheet is still open because the first click chose nothing.
    page->OnThumbnailClick(CellCentre(*page, missing), true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("のDisc1をセットしてください。"), std::string::npos) << messages[0];
    EXPECT_TRUE(sheet->m_strResultPath.IsEmpty());

    // The disc put in: found there.
    fs::copy(dir / "disk/illust/season/winter/snow01.png",
             dir / "cd/illust/season/winter/snow04.png");
    // The search starts afresh on each click, so the earlier No is not remembered.
    page->OnThumbnailClick(CellCentre(*page, missing), true);
    EXPECT_EQ(sheet->m_strResultPath, PathFromNative(dir / "cd/illust/season/winter/snow04.png"));
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, AVolumeMountedWhileTheDiscIsAskedForIsSearchedOnYes) {
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("イラスト,季節,冬"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    const int missing = IndexOf(*page, "snow04.png");
    ASSERT_GE(missing, 0);
    // This empty volume serves as the first CD-ROM drive. Without one the page would not ask at
    // all, and onMessage would never run.
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "cd/illust/season/winter");
    fs::copy(dir / "disk/illust/season/winter/snow01.png",
             dir / "cd/illust/season/winter/snow04.png");
    volumes.roots = {PathFromNative(dir / "other")};
    // The user puts the disc in a second drive, then answers Yes.
    onMessage = [this] { volumes.roots.push_back(PathFromNative(dir / "cd")); };
    answer = IDYES;
    page->OnThumbnailClick(CellCentre(*page, missing), true);
    // One message shows that the search after Yes found the picture and did not ask again. It also
    // shows that the volumes were listed anew, since the second drive was not there at the click.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(sheet->m_strResultPath, PathFromNative(dir / "cd/illust/season/winter/snow04.png"));
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, MultiSelectionChoosesNothingAndHandsItsItemsInClickOrder) {
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("イラスト,季節,春"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    // Both the sheet and its page are switched to multi-selection, since this happens after the
    // sheet has been created.
    sheet->m_nMultiSelect = 1;
    page->SetMultiSelect(1);
    // The order is neither rising nor falling, so a list sorted by index would show. Item n is
    // flower0(n+1): 3, 0, 2 become flower04, flower01, flower03.
    for (int index : {3, 0, 2}) {
        page->OnThumbnailClick(CellCentre(*page, index), false);
    }
    // The double click on item 1 must not add it either; the favourites still get three items.
    page->OnThumbnailClick(CellCentre(*page, 1), true);
    page->OnOK();
    EXPECT_TRUE(sheet->m_strResultPath.IsEmpty()) << "OK and double click do nothing";
    auto* favorites = dynamic_cast<CViewerFavoritesPage*>(sheet->GetFavoritesPage());
    ASSERT_NE(favorites, nullptr);
    page->CollectSelection(favorites);
    ASSERT_EQ(favorites->GetCount(), 3);
    EXPECT_EQ(favorites->GetItem(0).m_strFileName, "flower04.png");
    EXPECT_EQ(favorites->GetItem(1).m_strFileName, "flower01.png");
    EXPECT_EQ(favorites->GetItem(2).m_strFileName, "flower03.png");
    sheet->DestroyWindow();
}

TEST_F(AlbumPageTest, ARightClickPreviewsWithoutChoosingAndAnotherReturns) {
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("動物"));
    auto sheet = OpenSheet();
    CViewerAlbumPage* page = Page(*sheet);
    page->OnThumbnailRightClick(CellCentre(*page, 2));
    EXPECT_TRUE(page->InPreview());
    EXPECT_TRUE(page->GetGrid().HasPreviewPicture()) << "the metafile is shown";
    // With nothing clicked before, -1 stands for no current item, and the preview must leave it
    // so.
    EXPECT_EQ(page->GetGrid().selection.current, -1) << "the previewed item is not made current";
    // The tree is locked during the preview, so the album cannot change underneath the enlarged
    // picture.
    EXPECT_FALSE(page->Tree()->IsWindowEnabled());
    page->OnThumbnailRightClick(CPoint(10, 10));
    EXPECT_FALSE(page->InPreview());
    EXPECT_TRUE(page->Tree()->IsWindowEnabled());

    // The second way in goes through a current item, so a plain click picks one before the preview
    // is toggled.
    page->OnThumbnailClick(CellCentre(*page, 0), false);
    page->TogglePreview();
    EXPECT_TRUE(page->InPreview());
    page->OnThumbnailClick(CPoint(10, 10), false);
    EXPECT_FALSE(page->InPreview()) << "a click in the area returns to the grid";
    sheet->DestroyWindow();
}
