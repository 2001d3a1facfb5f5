// The favourites: the file read with its bounds and written through a new file, the page's
// additions with the full and duplicate messages, removal, and the sheet saving additions made
// while the favourites page was never opened.
#include "browser/AlbumIndex.h"
#include "browser/FavoritesFile.h"
#include "browser/MaterialPageKinds.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Sets only the path, the file name taken from it and the flags; the caller owns the item. The
// tests tell items apart by path, and no test creates a picture under these paths.
std::unique_ptr<CAlbumObj> Item(const char* path, int flags = 0) {
    auto item = std::make_unique<CAlbumObj>();
    item->m_strPath = path;
    item->m_strFileName = MaterialFileName(path);
    item->m_nFlags = flags;
    return item;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening the stream truncates the file, so each call replaces what was there. The temporary
// stream closes at the end of the statement, so the bytes can be read back at once.
void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Runs the favourites against a temporary settings folder and profile, and answers message boxes
// itself: their texts collect in messages and each gets the value of answer. The tests that build
// a whole sheet read its favourites back at Path(), so SetUp has to redirect the folder before any
// sheet exists.
class FavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolders("", PathFromNative(dir.path().string()));
        GetUserProfile().SetPath(dir / "profile.ini");
        // The answerer reads answer when a box is raised, so a test may change it after SetUp. The
        // texts arrive in code page 932 and are converted, because the expected strings below are
        // UTF-8.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(cp932::ToUtf8(r.text.c_str()));
            return answer;
        });
    }
    void TearDown() override {
        // The answerer captures this fixture, so the previous one goes back before the fixture is
        // destroyed.
        AfxSetMessageBoxAnswerer(m_old);
        GetUserProfile().SetPath("");
        SetProgramFolders("", "");
        // No event loop runs between tests, so objects waiting in deleteLater are deleted here and
        // do not linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Path() const { return PathFromNative(dir / "Zelnar5V.FAV"); }

    TempDir dir;
    std::vector<std::string> messages;
    int answer = IDOK;
    MessageBoxAnswerer m_old;
};

} // namespace

TEST_F(FavoritesTest, TheFileKeepsTheItemsAndADamagedOneIsAnEmptyList) {
    AlbumItems items;
    for (const char* p : {"/m/a.png", "/m/b.wmf", "/m/c.jpg"}) {
        items.push_back(Item(p));
    }
    ASSERT_TRUE(WriteFavorites(Path(), items));
    AlbumItems back = ReadFavorites(Path());
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1]->m_strPath, "/m/b.wmf");
    // A successful write leaves nothing behind under the temporary name.
    EXPECT_FALSE(std::filesystem::exists(dir / "Zelnar5V.FAV.new"));

    const std::vector<std::uint8_t> good = Bytes(dir / "Zelnar5V.FAV");
    // Five bytes less make the last item end early, while the two before it stay whole.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 5);
    std::vector<std::uint8_t> unknown = good;
    const std::string name = "CAlbumObj";
    // The archive stores the class name as plain text, so it can be found by searching the bytes.
    auto at = std::search(unknown.begin(), unknown.end(), name.begin(), name.end());
    ASSERT_NE(at, unknown.end());
    // Index 8 is the final j, so the name becomes CAlbumObX. Its length stays the same, and only
    // the lookup of the class can fail.
    at[8] = 'X';
    std::vector<std::uint8_t> counted = good;
    counted[0] = 0xF0; // far more items than the bytes could hold
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } damaged[] = {
        {"cut short", cut}, {"an unknown class", unknown}, {"a count past the bytes", counted}};
    // Damage empties the whole list: even the cut file, whose first items are intact, yields none
    // of them.
    for (const auto& d : damaged) {
        Put(dir / "Zelnar5V.FAV", d.bytes);
        EXPECT_TRUE(ReadFavorites(Path()).empty()) << d.what;
    }
    std::filesystem::remove(dir / "Zelnar5V.FAV");
    EXPECT_TRUE(ReadFavorites(Path()).empty()) << "no file";
}

TEST_F(FavoritesTest, AFileOfMoreThan128KeepsTheFirst128) {
    AlbumItems items;
    // The items are numbered 000 to 129, so keeping the first 128 makes 127 the last one and drops
    // 128 and 129.
    for (int i = 0; i < 130; ++i) {
        CString path;
        path.Format("/m/%03d.png", i);
        items.push_back(Item(path));
    }
    ASSERT_TRUE(WriteFavorites(Path(), items));
    const AlbumItems back = ReadFavorites(Path());
    ASSERT_EQ(back.size(), 128u);
    EXPECT_EQ(back.back()->m_strPath, "/m/127.png");
}

TEST_F(FavoritesTest, AFailedWriteKeepsTheOldFile) {
    AlbumItems items;
    items.push_back(Item("/m/a.png"));
    ASSERT_TRUE(WriteFavorites(Path(), items));
    const std::vector<std::uint8_t> before = Bytes(dir / "Zelnar5V.FAV");
    std::filesystem::create_directory(dir / "Zelnar5V.FAV.new"); // the new file cannot be made
    // The list now differs from the file, so equal bytes below show that the old file was not
    // rewritten.
    items.push_back(Item("/m/b.png"));
    EXPECT_FALSE(WriteFavorites(Path(), items));
    EXPECT_EQ(Bytes(dir / "Zelnar5V.FAV"), before);
}

TEST_F(FavoritesTest, AddingStopsAt128WithOneMessageAndRefusesDuplicates) {
    CViewerFavoritesPage page(Path());
    // The page is handed bare pointers, so owned keeps the items alive while first passes them on.
    std::vector<std::unique_ptr<CAlbumObj>> owned;
    std::vector<const CAlbumObj*> first;
    // 127 items leave exactly one free place for the second call.
    for (int i = 0; i < 127; ++i) {
        CString path;
        path.Format("/m/%03d.png", i);
        owned.push_back(Item(path));
        first.push_back(owned.back().get());
    }
    EXPECT_EQ(page.AddItems(first), 127);
    EXPECT_TRUE(messages.empty());

    auto dup = Item("/M/005.PNG");
    auto x = Item("/m/x.png");
    auto y = Item("/m/y.png");
    auto z = Item("/m/z.png");
    // The duplicate is refused with its own message, x takes the last place, y finds the list full
    // and raises the second message, and z raises none. One item is added, with two messages.
    EXPECT_EQ(page.AddItems({dup.get(), x.get(), y.get(), z.get()}), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "/M/005.PNGは、既にお気に入りに登録済みです。")
        << "a path differing in case is the same picture";
    EXPECT_EQ(messages[1],
              "お気に入りがいっぱいになりました。不要なものを削除してから追加して下さい。");
    EXPECT_EQ(page.GetCount(), 128);
    EXPECT_EQ(page.GetItem(127).m_strPath, "/m/x.png");
}

TEST_F(FavoritesTest, ItemsWithoutAFileAreNeverDuplicates) {
    CViewerFavoritesPage page(Path());
    // Both items have the same path and flags, yet both are accepted, because the duplicate check
    // does not apply to items without a file.
    auto a = Item("", 1);
    auto b = Item("", 1);
    EXPECT_EQ(page.AddItems({a.get(), b.get()}), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FavoritesTest, RemovingTheSelectionDeletesFromTheHighestIndexDown) {
    MaterialPageKinds kinds;
    // Any question the removal asks is answered with Yes; the fixture's default is OK.
    answer = IDYES;
    {
        CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
        auto* page = dynamic_cast<CViewerFavoritesPage*>(sheet.GetFavoritesPage());
        ASSERT_NE(page, nullptr);
        std::vector<std::unique_ptr<CAlbumObj>> owned;
        std::vector<const CAlbumObj*> items;
        for (int i = 0; i < 10; ++i) {
            CString path;
            path.Format("/m/%d.png", i);
            owned.push_back(Item(path));
            items.push_back(owned.back().get());
        }
        page->AddItems(items);
        sheet.m_nMultiSelect = 1;
        sheet.m_nThumbWidth = 50;
        sheet.m_nThumbHeight = 50;
        ASSERT_TRUE(sheet.Create());
        sheet.SetActivePage(page);
        // A cell is counted from the first visible item, so firstVisible is subtracted from the
        // index, and the grid is asked again for each click.
        for (int index : {2, 7, 5}) {
            const AlbumGrid& grid = page->GetGrid();
            page->OnThumbnailClick(
                grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint(), false);
        }
        // The selection keeps the order of the clicks. Deleting in that order would go wrong: once
        // 2 is gone, index 7 means picture 8. Going 7, 5, 2 leaves the lower indices valid.
        ASSERT_EQ(page->GetGrid().selection.selected, (std::vector<int>{2, 7, 5}));
        // Sends what a click on the page's remove button would send.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FAVORITES_REMOVE, BN_CLICKED), 0);
        ASSERT_EQ(page->GetCount(), 7);
        const char* left[] = {"/m/0.png", "/m/1.png", "/m/3.png", "/m/4.png",
                              "/m/6.png", "/m/8.png", "/m/9.png"};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(page->GetItem(i).m_strPath, left[i]);
        }
        sheet.DestroyWindow();
    }
    EXPECT_EQ(ReadFavorites(Path()).size(), 7u) << "the change is written as the sheet closes";
}

TEST_F(FavoritesTest, AdditionsAreSavedWhenTheFavouritesPageWasNeverOpened) {
    // This sheet never gets a window, so the addition has to be written when the sheet object is
    // destroyed. The file is therefore read after the inner block ends.
    MaterialPageKinds kinds;
    {
        CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
        auto* page = dynamic_cast<CViewerFavoritesPage*>(sheet.GetFavoritesPage());
        ASSERT_NE(page, nullptr);
        auto a = Item("/m/a.png");
        EXPECT_EQ(page->AddItems({a.get()}), 1);
    }
    ASSERT_EQ(ReadFavorites(Path()).size(), 1u);
    EXPECT_TRUE(messages.empty());
}
