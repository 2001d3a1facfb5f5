// The open browser's sample page over a folder of designs listed by an index: which files
// become thumbnails, a design whose first page picture is refused, choosing, the sheet with
// the samples alone, and the prompt for the CD when the index is missing.
#include "OneVolume.h"
#include "SampleDesigns.h"
#include "browser/AlbumObj.h"
#include "browser/ViewerFileOpenSheet.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeCtrl.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace fs = std::filesystem;

namespace {

// The tests pair kOpenCaption with templatesOnly 0, which gives a sheet of two pages, and
// kSampleCaption with 1, which gives the samples page alone.
constexpr UINT kOpenCaption = 33227;
constexpr UINT kSampleCaption = 57682;

// Gives each test a folder, a profile and a volume of its own, and answers message boxes in code
// so that none waits for a user. The sheets hold pointers to volumes, so a sheet must be gone
// before the fixture is.
class TemplatePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetUserProfile().SetPath(dir / "profile.ini");
        fs::create_directories(dir / "Template/cards");
        fs::create_directories(dir / "Template/postcards");
        volumes.root = PathFromNative(dir.path());
        // The text is recorded first, then onMessage runs, and only then is answer returned. A
        // test can therefore change the disk while the box is "up", and the page sees the change
        // when it acts on the answer.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(cp932::ToUtf8(r.text.c_str()));
            if (onMessage) {
                onMessage();
            }
            return answer;
        });
    }
    void TearDown() override {
        // The answerer set in SetUp captures this fixture, so the previous one has to be back
        // before the fixture is destroyed.
        AfxSetMessageBoxAnswerer(m_old);
        GetUserProfile().SetPath("");
        // Qt holds back deleteLater until control returns to an event loop, and the tests run
        // none, so the pending deletions are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The index of two albums, "名刺" over the folder cards and "はがき" over postcards.
    void WriteIndex() {
        // Only the album lines are converted to CP932; the banner is already raw bytes from a
        // shipped index. In a line the name comes first and the folder, relative to the index's
        // own, fourth.
        dir.Write("Template/Template.idx",
                  Banner() + cp932::FromUtf8("名刺,,,cards,0\r\nはがき,,,postcards,0\r\n"));
    }
    // Takes the first four lines of the shipped illustration index, line ends included. The file
    // needs at least four newlines: a failed find gives npos, and npos + 1 is 0, which would start
    // again from the top.
    static std::string Banner() {
        const std::string shipped = TempDir::Read(VX_DATA_DIR "/illust/Illust.idx");
        size_t end = 0;
        for (int line = 0; line < 4; ++line) {
            end = shipped.find('\n', end) + 1;
        }
        return shipped.substr(0, end);
    }
    static std::string Sample(const char* name) {
        return TempDir::Read((fs::path(SampleDesignFolder()) / name).string());
    }
    // The folder cards belongs to the first album of the index, the one shown when the sheet
    // opens, so a design added here appears without an album being selected.
    void AddDesign(const std::string& name, const std::string& bytes) {
        dir.Write("Template/cards/" + name, bytes);
    }
    std::unique_ptr<CViewerFileOpenSheet> OpenSheet(UINT caption, int templatesOnly) {
        auto sheet = std::make_unique<CViewerFileOpenSheet>(caption, nullptr, templatesOnly);
        // The folders and volumes must be set before Create, because the page looks for its index
        // while the sheet comes up: with the index missing, the prompt is already in messages when
        // this function returns.
        sheet->m_filePage.m_folders = {PathFromNative(dir.path())};
        sheet->m_filePage.m_pVolumes = &volumes;
        sheet->m_templatePage.m_strLocalFolder = PathFromNative(dir / "Template");
        sheet->m_templatePage.m_pVolumes = &volumes;
        EXPECT_TRUE(sheet->Create());
        sheet->MoveWindow(0, 0, 900, 600);
        sheet->ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
        return sheet;
    }
    static std::vector<std::string> Names(const CViewerTemplatePage& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.GetGrid().Count(); ++i) {
            names.push_back(std::string(page.GetGrid().Item(i).m_strFileName.c_str()));
        }
        // Sorted so that a comparison does not depend on the order of the grid.
        std::sort(names.begin(), names.end());
        return names;
    }
    static CPoint CellCentre(const CViewerTemplatePage& page, int index) {
        const AlbumGrid& grid = page.GetGrid();
        // Cells are counted from the first visible one: with firstVisible 4, item 6 is in cell 2.
        // The item has to be scrolled into view for the point to hit it.
        return grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint();
    }

    TempDir dir;
    OneVolume volumes;
    std::vector<std::string> messages;
    int answer = IDNO;
    std::function<void()> onMessage;
    MessageBoxAnswerer m_old;
};

} // namespace

TEST_F(TemplatePageTest, DesignsOfEveryCaseAreShownOtherFilesNot) {
    WriteIndex();
    const std::string design = Sample("はがき.zn5");
    const struct {
        const char* name;
        bool shown;
    } cases[] = {
        {"a.MVT", true},  {"b.Mv1", true},  {"c.mv2", true},  {"d.mv3", true}, {"e.mvt", true},
        {"f.zn5", false}, {"g.txt", false}, {"h.mv5", false}, {"mvt", false},
    };
    // Filled in table order but compared with the sorted result of Names, so the shown rows must
    // stay in byte order; their first letters a to e see to that.
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        AddDesign(c.name, design);
        if (c.shown) {
            expected.push_back(c.name);
        }
    }
    // Both have an accepted extension, so only their contents can keep them out of the grid.
    AddDesign("broken.mvt", Sample("途中で切れた.zn5"));
    AddDesign("empty.mvt", "");
    auto sheet = OpenSheet(kSampleCaption, 1);
    const CViewerTemplatePage& page = sheet->m_templatePage;
    EXPECT_EQ(Names(page), expected) << "damaged and empty designs give no thumbnail";
    for (int i = 0; i < page.GetGrid().Count(); ++i) {
        const auto& item = dynamic_cast<const CNewAlbumObj&>(page.GetGrid().Item(i));
        EXPECT_EQ(item.m_dwFileSize, design.size());
        EXPECT_GT(item.m_nModified, 0);
        EXPECT_TRUE(item.m_strCaption.IsEmpty());
    }
    sheet->DestroyWindow();
}

TEST_F(TemplatePageTest, TheSecondPagePictureServesWhenTheFirstIsRefused) {
    WriteIndex();
    // The postcard's start with its one page picture stored twice, the first copy's header
    // made unreadable; the reader stops after the pictures.
    const std::string postcard = Sample("はがき.zn5");
    const size_t countAt = SampleThumbnailCountOffset();
    int32_t bytes = 0;
    // After the 4-byte count an entry has 8 bytes, then the picture's length, then the picture.
    // With the count at 116, the entry starts at 120 and its length is read at 128.
    std::memcpy(&bytes, postcard.data() + countAt + 4 + 8, sizeof bytes);
    const std::string entry = postcard.substr(countAt + 4, 12 + static_cast<size_t>(bytes));
    std::string refused = entry;
    // Offset 12 is where the picture itself begins, so this zeroes the header's size field and
    // leaves the entry's length intact; the reader can still step over it to the second copy.
    refused.replace(12, 4, std::string(4, '\0'));
    const auto design = [&](int32_t count, const std::string& entries) {
        return postcard.substr(0, countAt) +
               std::string(reinterpret_cast<const char*>(&count), sizeof count) + entries;
    };
    AddDesign("second.mvt", design(2, refused + entry));
    // The counterpart with the refused picture alone: its absence from the grid shows that
    // second.mvt is listed thanks to its second picture.
    AddDesign("none.mvt", design(1, refused));
    auto sheet = OpenSheet(kSampleCaption, 1);
    EXPECT_EQ(Names(sheet->m_templatePage), std::vector<std::string>{"second.mvt"});
    sheet->DestroyWindow();
}

TEST_F(TemplatePageTest, OkHandsTheFullPathAndTheAlbumIsShownAgain) {
    WriteIndex();
    AddDesign("card.mvt", Sample("名刺10面.zn5"));
    dir.Write("Template/postcards/post.mvt", Sample("はがき.zn5"));
    {
        auto sheet = OpenSheet(kSampleCaption, 1);
        CViewerTemplatePage& page = sheet->m_templatePage;
        ASSERT_EQ(page.GetGrid().Count(), 1) << "the first album is shown";
        CTreeCtrl* tree = page.Tree();
        // The root item is the first album and its next sibling the second. Both hold one design,
        // so the count alone does not prove the switch; the postcards path checked after OK does.
        tree->SelectItem(tree->GetNextSiblingItem(tree->GetRootItem()));
        ASSERT_EQ(page.GetGrid().Count(), 1);
        CWnd* ok = sheet->GetDlgItem(IDOK);
        EXPECT_FALSE(ok->IsWindowEnabled());
        page.OnThumbnailClick(CellCentre(page, 0), false);
        EXPECT_TRUE(ok->IsWindowEnabled());
        EXPECT_TRUE(sheet->m_strResultPath.IsEmpty()) << "the page keeps the path until OK";
        page.OnThumbnailRightClick(CellCentre(page, 0));
        EXPECT_FALSE(page.InPreview()) << "a sample has no enlarged picture";
        sheet->OnOK();
        EXPECT_EQ(sheet->m_strResultPath, PathFromNative(dir / "Template/postcards/post.mvt"));
        EXPECT_TRUE(fs::exists(dir / "Template/postcards/post.mvt")) << "nothing moved";
        sheet->DestroyWindow();
    }
    EXPECT_EQ(GetUserProfile().GetProfileString("Viewer", "BrowsFileOpenTemplateAlbum", ""),
              SJ("はがき"));
    // A new sheet has only the profile to learn the album from, as the first one was destroyed at
    // the end of the block above.
    auto sheet = OpenSheet(kSampleCaption, 1);
    ASSERT_NE(sheet->m_templatePage.GetCurrentAlbum(), nullptr);
    EXPECT_EQ(sheet->m_templatePage.GetCurrentAlbum()->m_strName, SJ("はがき"));
    sheet->DestroyWindow();
}

TEST_F(TemplatePageTest, TheSheetOfSamplesAloneIgnoresButWritesTheActivePage) {
    WriteIndex();
    AddDesign("card.mvt", Sample("名刺10面.zn5"));
    GetUserProfile().WriteProfileInt("Viewer", "BrowsFileOpenActivePage", 1);
    {
        auto sheet = OpenSheet(kOpenCaption, 0);
        EXPECT_EQ(sheet->GetPageCount(), 2);
        EXPECT_EQ(sheet->GetActivePage(), &sheet->m_templatePage) << "the page shown last";
        EXPECT_EQ(sheet->m_templatePage.GetGrid().Count(), 1);
        sheet->DestroyWindow();
    }
    auto sheet = OpenSheet(kSampleCaption, 1);
    EXPECT_EQ(sheet->GetPageCount(), 1);
    EXPECT_EQ(sheet->GetActivePage(), &sheet->m_templatePage);
    sheet->DestroyWindow();
    // The samples page is number 1 in the sheet of two but 0 when alone, so the stored 1 becomes
    // 0. The default of -1 tells a missing entry from a written 0.
    EXPECT_EQ(GetUserProfile().GetProfileInt("Viewer", "BrowsFileOpenActivePage", -1), 0);
}

TEST_F(TemplatePageTest, AMissingIndexAsksForTheCdUntilTheUserGivesUp) {
    AddDesign("card.mvt", Sample("名刺10面.zn5"));
    const std::string prompt =
        "サンプルデータが見つかりません。\nゼルナー５のCDをセットしてください。";
    // No: the tree stays empty, and the page asks again when it is shown again.
    auto sheet = OpenSheet(kSampleCaption, 1);
    CViewerTemplatePage& page = sheet->m_templatePage;
    EXPECT_EQ(messages, std::vector<std::string>{prompt});
    EXPECT_TRUE(page.GetAlbumTree().empty());
    EXPECT_EQ(page.GetGrid().Count(), 0);
    // Yes after the samples were put in place: they are found.
    answer = IDYES;
    // The index appears while the prompt is being answered, so the search repeated after Yes
    // succeeds and exactly one prompt is recorded.
    onMessage = [this] { WriteIndex(); };
    messages.clear();
    page.OnSetActive();
    EXPECT_EQ(messages, std::vector<std::string>{prompt});
    EXPECT_EQ(page.GetAlbumTree().size(), 2u);
    EXPECT_EQ(page.GetGrid().Count(), 1);
    sheet->DestroyWindow();
}

// Uses the shipped samples in place of the temporary folder, so the sheet is made here and not by
// OpenSheet. No message means that the index was found at the first try.
TEST_F(TemplatePageTest, EveryShippedSampleAlbumShowsItsDesigns) {
    auto sheet = std::make_unique<CViewerFileOpenSheet>(kSampleCaption, nullptr, 1);
    sheet->m_templatePage.m_strLocalFolder = VX_DATA_DIR "/Template";
    sheet->m_templatePage.m_pVolumes = &volumes;
    ASSERT_TRUE(sheet->Create());
    CViewerTemplatePage& page = sheet->m_templatePage;
    EXPECT_TRUE(messages.empty());
    const struct {
        const char* key;
        int designs;
    } albums[] = {
        {"ビジネス,名刺", 2},           {"ビジネス,チラシ", 1},         {"季節のたより,はがき", 1},
        {"季節のたより,宛名ラベル", 1}, {"季節のたより,カレンダー", 1},
    };
    for (const auto& album : albums) {
        // The key names the album by its path in the tree, parent first, separated by commas.
        page.SelectAlbum(SJ(album.key));
        ASSERT_EQ(page.GetGrid().Count(), album.designs) << album.key;
        for (int i = 0; i < page.GetGrid().Count(); ++i) {
            // The bound rules out a thumbnail that is empty or little more than a header.
            EXPECT_GT(page.GetGrid().Item(i).GetThumbnailSize(), 1000u) << album.key;
        }
    }
    sheet->DestroyWindow();
}
