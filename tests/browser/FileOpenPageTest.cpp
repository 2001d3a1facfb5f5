// The open browser over the sample designs: which files become thumbnails, the grid's
// arithmetic, the labels, choosing a design, and the sheet's slider and OK button.
#include "OneVolume.h"
#include "SampleDesigns.h"
#include "browser/AlbumGrid.h"
#include "browser/AlbumObj.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ViewerFileOpenSheet.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

namespace fs = std::filesystem;

namespace {

// Runs the open browser on a copy of the sample designs inside a temporary folder that serves as
// the only volume. Names and Readable give the listed and the expected files, both sorted, so the
// tests do not depend on the order in which a folder is read.
class FileOpenPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetUserProfile().SetPath(dir / "profile.ini");
        fs::create_directories(dir / "disk/designs");
        // The sample folder has to be flat: copy_file throws on a subfolder.
        for (const auto& entry : fs::directory_iterator(SampleDesignFolder())) {
            fs::copy_file(entry.path(), fs::path(dir / "disk/designs") / entry.path().filename());
        }
        volumes.root = PathFromNative(dir / "disk");
    }
    void TearDown() override {
        GetUserProfile().SetPath("");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The folder and the volume source are set before Create, which already fills the tree and the
    // grid. The sheet keeps a pointer to the fixture's volumes, so it must not outlive the
    // fixture.
    std::unique_ptr<CViewerFileOpenSheet> OpenSheet() {
        auto sheet = std::make_unique<CViewerFileOpenSheet>(33227);
        sheet->m_filePage.m_folders = {PathFromNative(dir / "disk/designs")};
        sheet->m_filePage.m_pVolumes = &volumes;
        EXPECT_TRUE(sheet->Create());
        sheet->ShowWindow(SW_SHOW);
        return sheet;
    }
    static std::vector<std::string> Names(const CViewerFileOpenPage& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.GetItemCount(); ++i) {
            // Item paths are in the program's own form and are converted before the filesystem
            // library splits them.
            const std::string path = PathToNative(page.GetItem(i).m_strPath);
            names.push_back(fs::path(path).filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The names the browser should list: unreadable samples are left out in both cases, templates
    // unless asked for.
    static std::vector<std::string> Readable(bool withTemplates) {
        std::vector<std::string> names;
        for (const SampleDesign& s : SampleDesignList()) {
            if (s.readable && (withTemplates || !s.isTemplate)) {
                names.push_back(s.name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    OneVolume volumes;
};

} // namespace

// Writes the samples afresh and compares them byte for byte with the committed ones. With
// VX_WRITE_SAMPLE starting with 1 it first replaces the committed files, so the comparison that
// follows then runs against the new ones.
TEST(SampleDesignsTest, CommittedSamplesAreWhatTheDocumentCodeWrites) {
    TempDir dir;
    WriteSampleDesigns(dir.path().string());
    const bool write = std::getenv("VX_WRITE_SAMPLE") && *std::getenv("VX_WRITE_SAMPLE") == '1';
    if (write) {
        fs::create_directories(SampleDesignFolder());
    }
    for (const SampleDesign& s : SampleDesignList()) {
        const std::string made = TempDir::Read(dir / s.name);
        const std::string committed = (fs::path(SampleDesignFolder()) / s.name).string();
        if (write) {
            fs::copy_file(dir / s.name, committed, fs::copy_options::overwrite_existing);
        }
        // Comparing inside EXPECT_TRUE keeps the binary contents of both files out of the failure
        // message.
        EXPECT_TRUE(TempDir::Read(committed) == made)
            << s.name << " is out of date: run this test with VX_WRITE_SAMPLE=1";
    }
}

TEST_F(FileOpenPageTest, TemplatesOnlyForFoldersChosenInTheTree) {
    auto sheet = OpenSheet();
    CViewerFileOpenPage& page = sheet->m_filePage;
    // The tree found the current folder and chose it: templates are listed.
    EXPECT_EQ(Names(page), Readable(true));
    // The same folder is scanned again, this time without going through the tree, so the templates
    // drop out of the list.
    page.ShowFolder(PathFromNative(dir / "disk/designs"));
    EXPECT_EQ(Names(page), Readable(false)) << "a folder shown directly lists no templates";
    for (int i = 0; i < page.GetItemCount(); ++i) {
        EXPECT_GT(page.GetItem(i).GetThumbnailSize(), 40u);
        EXPECT_GT(page.GetItem(i).m_dwFileSize, 0u);
    }
    sheet->DestroyWindow();
}

TEST_F(FileOpenPageTest, ChoosingADesignAndScanningAgain) {
    auto sheet = OpenSheet();
    CViewerFileOpenPage& page = sheet->m_filePage;
    CWnd* ok = sheet->GetDlgItem(IDOK);
    // OK stays disabled until a design is chosen.
    EXPECT_FALSE(ok->IsWindowEnabled());
    // The first cell's centre, in the area's client coordinates.
    const ThumbnailGrid& grid = page.GetGrid().grid;
    const CPoint first(1 + 4 + grid.PitchX() / 2, 1 + 4 + grid.thumbHeight / 2);
    page.OnThumbnailClick(first, false);
    EXPECT_EQ(page.GetSelectedCount(), 1);
    EXPECT_FALSE(page.GetSelectedPath().IsEmpty());
    EXPECT_TRUE(ok->IsWindowEnabled());
    const CString chosen = page.GetSelectedPath();
    // This point lies 20 pixels under the thumbnails' lower edge, in the strip for the labels,
    // where no cell is hit.
    page.OnThumbnailClick(CPoint(1 + 4 + 6, 1 + 4 + grid.thumbHeight + 20), false);
    EXPECT_EQ(page.GetSelectedPath(), chosen) << "a click between cells keeps the selection";

    // A scan forgets the choice: OK cannot open what is no longer shown.
    page.ShowFolder(PathFromNative(dir / "disk/designs"));
    EXPECT_TRUE(page.GetSelectedPath().IsEmpty());
    EXPECT_FALSE(ok->IsWindowEnabled());

    // The thumbnail size has not changed since first was worked out, so the point still falls in
    // the first cell. The double click sets the result path and hides the sheet, but the window
    // exists until DestroyWindow.
    page.OnThumbnailClick(first, true);
    EXPECT_FALSE(sheet->IsWindowVisible()) << "a double click opens";
    EXPECT_FALSE(sheet->m_strResultPath.IsEmpty());
    sheet->DestroyWindow();
}

TEST_F(FileOpenPageTest, TheBrowserStartsInTheFolderChosenLast) {
    fs::create_directories(dir / "disk/other");
    // The search result is dereferenced unchecked, so the samples must include a readable design
    // that is no template. The begin and end calls must also refer to the same container.
    const SampleDesign& one =
        *std::find_if(SampleDesignList().begin(), SampleDesignList().end(),
                      [](const SampleDesign& s) { return s.readable && !s.isTemplate; });
    fs::copy_file(fs::path(SampleDesignFolder()) / one.name,
                  fs::path(dir / "disk/other") / one.name);
    const CString other = PathFromNative(dir / "disk/other");
    {
        auto sheet = OpenSheet();
        // Choosing the folder in the tree is what gets remembered for the next sheet.
        ASSERT_TRUE(sheet->m_filePage.GetFolderTree()->SelectPath(other, true));
        EXPECT_EQ(sheet->m_filePage.GetCurrentFolder(), other);
        sheet->DestroyWindow();
    }
    // OpenSheet sets m_folders to the designs folder again, so the remembered folder has to win
    // over it.
    auto sheet = OpenSheet();
    EXPECT_EQ(sheet->m_filePage.GetCurrentFolder(), other);
    EXPECT_EQ(Names(sheet->m_filePage), std::vector<std::string>{one.name});
    sheet->DestroyWindow();
}

TEST_F(FileOpenPageTest, SliderPositionGivesTheThumbnailEdge) {
    // The edge is 50 plus twice the position: position 50 gives 150 and position 100 gives 250.
    // Position 150 is out of range and gives the edge of position 0, which is 50.
    const std::pair<int, int> cases[] = {{0, 50}, {50, 150}, {100, 250}, {150, 50}};
    for (const auto& [stored, edge] : cases) {
        GetUserProfile().WriteProfileInt("Viewer", "BrowsFileOpenThumbSizePos", stored);
        // The position is read in the constructor, so the size can be checked without creating a
        // window.
        CViewerFileOpenSheet sheet(33227);
        EXPECT_EQ(sheet.m_nThumbWidth, edge) << stored;
    }
    CViewerFileOpenSheet both(33227);
    EXPECT_EQ(both.GetPageCount(), 2);
    // With 1 as the third argument the sheet has one page instead of two.
    CViewerFileOpenSheet templatesOnly(57682, nullptr, 1);
    EXPECT_EQ(templatesOnly.GetPageCount(), 1);
}

TEST(ThumbnailGridTest, PitchColumnsAndScrollRange) {
    ThumbnailGrid grid;
    EXPECT_EQ(grid.PitchX(), 132);
    EXPECT_EQ(grid.PitchY(), 148);
    // Two columns of 132 pixels take 264 of the 300; a third would need 396.
    grid.Layout(300, 600, 0);
    EXPECT_EQ(grid.columns, 2);

    struct Case {
        const char* name;
        int width, height, count;
        int wantColumns, wantRows, wantMax;
    };
    // Two whole rows of three columns are 396 x 296 pixels.
    const Case cases[] = {
        {"7 designs in 2 x 3", 396, 296, 7, 3, 2, 1},
        {"6 designs in 2 x 3", 396, 296, 6, 3, 2, 0},
        {"a last row cut off", 396, 370, 7, 3, 3, 1},
        {"nothing fits: one column, one row", 50, 50, 3, 1, 1, 3},
    };
    for (const Case& c : cases) {
        grid.Layout(c.width, c.height, c.count);
        EXPECT_EQ(grid.columns, c.wantColumns) << c.name;
        EXPECT_EQ(grid.rows, c.wantRows) << c.name;
        EXPECT_EQ(grid.scrollMax, c.wantMax) << c.name;
    }
    grid.Layout(396, 296, 7);
    const CPoint origin(5, 5);
    // The last two arguments are the first visible index and the number of items. A point in the
    // second column of the first row gives 0 + 1 = 1.
    EXPECT_EQ(grid.HitTest(origin, CPoint(5 + 132 + 10, 5 + 10), 0, 7), 1);
    // Scrolled down by one row, the first cell of the second row is 3 + 3 = 6, the last of the
    // seven. The cell to its right would be 7 and counts as a miss.
    EXPECT_EQ(grid.HitTest(origin, CPoint(5 + 10, 5 + 148 + 10), 3, 7), 6);
    EXPECT_EQ(grid.HitTest(origin, CPoint(5 + 132 + 10, 5 + 148 + 10), 3, 7), -1) << "past the end";
    EXPECT_EQ(grid.HitTest(origin, CPoint(5 + 10, 5 + 140), 0, 7), -1) << "the label's gap";
}

TEST(ThumbnailGridTest, LabelsAreCutAtACharacterBoundary) {
    struct Case {
        const char* name;
        CString path;
        int width;
        CString want;
    };
    // Labels drop the folder and the extension. A byte takes 6 pixels, so 120 pixels hold 20
    // bytes: 17 and the three dots. In the last case 17 bytes would end inside a character, so the
    // cut falls back to 16: ab and seven characters of two bytes.
    const Case cases[] = {
        {"fits", "/d/short.zn5", 120, "short"},
        {"40 bytes in 120 pixels", CString("/d/") + CString('a', 40) + ".zn5", 120,
         CString('a', 17) + "..."},
        {"a double-byte character is not halved",
         CString("/d/ab") + SJ("あいうえおかきくけこさしすせそ") + ".zn5", 120,
         CString("ab") + SJ("あいうえおかき") + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThumbnailLabel(c.path, c.width), c.want) << c.name;
    }
    // The scale is 120 / 400 = 0.3, which makes the picture 120 x 90. The 30 pixels left over are
    // split above and below, so it runs from 15 to 105.
    EXPECT_EQ(FitThumbnail(CRect(0, 0, 120, 120), 400, 300), CRect(0, 15, 120, 105));
}

// The rows with ink (anything clearly darker than the white ground, smoothed edges included)
// in a caption drawn under the first cell of a grid on a window, as the open browser draws it.
int CaptionInkRows(const CString& path) {
    QImage window(300, 200, QImage::Format_RGB32);
    window.fill(Qt::white);
    CDC dc;
    EXPECT_TRUE(dc.CreateImageDC(&window));
    // The item gets a path and nothing else, and nothing is selected, so no thumbnail or highlight
    // is added to the caption's ink.
    CNewAlbumObj item;
    item.m_strPath = path;
    ThumbnailGrid grid;
    grid.Layout(292, 192, 1);
    ThumbnailSelection none;
    PaintThumbnailCells(
        dc, CRect(0, 0, 300, 200), grid, 0, 1, [&](int) -> const CAlbumObj& { return item; }, none,
        true);
    int rows = 0;
    for (int y = 0; y < window.height(); ++y) {
        bool ink = false;
        // The scan of a row stops at its first dark pixel, because a row counts once however much
        // ink it has.
        for (int x = 0; x < window.width() && !ink; ++x) {
            ink = qGray(window.pixel(x, y)) < 200;
        }
        rows += ink ? 1 : 0;
    }
    return rows;
}

// Captions keep every stroke of their small characters: "sample2010" once showed as
// "sa-p.e?010", the stems of m, l and 2 lost.
TEST(ThumbnailGridTest, CaptionsAreDrawnWhole) {
    struct Case {
        const char* name;
        int minRows;
    };
    // The extension is not part of the label, so each caption is a single character. A character
    // that loses rows of its strokes falls below its minimum.
    for (const Case& c : {Case{"l", 7}, Case{"m", 5}, Case{"2", 7}, Case{"p", 6}}) {
        EXPECT_GE(CaptionInkRows(CString("/d/") + c.name + ".mv1"), c.minRows) << c.name;
    }
}
