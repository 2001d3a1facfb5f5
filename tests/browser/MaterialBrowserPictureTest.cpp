// What the user sees of the material library: the illustration browser on the shipped albums
// (clip art metafiles, several pictures chosen, one enlarged) and the favourites page holding
// pictures. The pictures are checked for the chosen cells' cyan and the preview's hatch and,
// when VX_SCREENSHOT_DIR names a folder, written there to be looked at.
#include "browser/MaterialPageKinds.h"
#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerSheet.h"
#include "engine/ProgramFolders.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace fs = std::filesystem;

namespace {

// Several rounds of events let layout and painting that trigger further events settle before the
// window is captured. The image is returned whether or not a folder for saving is set, so the
// checks do not depend on the environment.
QImage Picture(CWnd& window, const char* name) {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    QImage image = window.GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("VX_SCREENSHOT_DIR")) {
        image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
    return image;
}

// Alpha is masked off on both sides, so only red, green and blue have to match, and they must
// match exactly: a blended edge pixel is not counted.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
    }
    return n;
}

// The grid numbers its cells from the first visible one, so the scroll position is subtracted:
// with firstVisible 4, picture 6 lies in cell 2. The index must therefore be one that is in view.
CPoint CellCentre(const AlbumGrid& grid, int index) {
    return grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint();
}

class MaterialBrowserPictureTest : public ::testing::Test {
protected:
    // Settings go to a profile inside the temporary folder and the albums are copied there, so a
    // test changes neither the user's settings nor the shipped data.
    void SetUp() override {
        GetUserProfile().SetPath(dir / "profile.ini");
        SetProgramFolders("", PathFromNative(dir.path().string()));
        fs::copy(fs::path(VX_DATA_DIR) / "illust", dir / "illust", fs::copy_options::recursive);
    }
    void TearDown() override {
        GetUserProfile().SetPath("");
        SetProgramFolders("", "");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The album to open is written to the profile before the sheet is built, and the page's folder
    // and index name are set before Create, so that they are in place when the windows come up.
    // The key is converted with SJ because the source text is not in the code page the profile
    // uses.
    std::unique_ptr<CViewerSheet> OpenSheet(const char* albumKey) {
        GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ(albumKey));
        auto sheet = std::make_unique<CViewerSheet>(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
        auto* page = dynamic_cast<CViewerAlbumPage*>(sheet->GetAlbumPage());
        page->m_strLocalFolder = PathFromNative(dir / "illust");
        page->m_strIndexName = "Illust.idx";
        sheet->m_nThumbWidth = 100;
        sheet->m_nThumbHeight = 100;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns the sheet.
        EXPECT_TRUE(sheet->Create());
        sheet->MoveWindow(0, 0, 860, 600);
        sheet->ShowWindow(SW_SHOW);
        QCoreApplication::processEvents();
        return sheet;
    }

    TempDir dir;
    MaterialPageKinds kinds;
};

} // namespace

TEST_F(MaterialBrowserPictureTest, ClipArtMetafilesSeveralChosenAndOneEnlarged) {
    auto sheet = OpenSheet("イラスト,クリップアート");
    auto* page = dynamic_cast<CViewerAlbumPage*>(sheet->GetAlbumPage());
    ASSERT_EQ(page->GetGrid().Count(), 6);
    Picture(*sheet, "illust-clipart");

    // CheckDlgButton sets the mark without telling anyone, so the click is sent as a command
    // afterwards. Without that the sheet would not learn that several pictures may be chosen.
    sheet->CheckDlgButton(IDC_VIEWER_MULTI, BST_CHECKED);
    sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEWER_MULTI, BN_CLICKED), 0);
    for (int index : {0, 2, 3}) {
        page->OnThumbnailClick(CellCentre(page->GetGrid(), index), false);
    }
    ASSERT_EQ(page->GetGrid().selection.Count(), 3);
    const QImage chosen = Picture(*sheet, "illust-multi");
    // The thumbnails are 100 pixels wide and high, so 3 * 2 * 100 = 600 pixels is the length of
    // two edges for each of the three chosen cells.
    EXPECT_GT(CountColour(chosen, qRgb(0, 255, 255)), 3 * 2 * 100);

    // Picture 4 is not among the chosen ones, so enlarging it does not depend on the selection.
    page->OnThumbnailRightClick(CellCentre(page->GetGrid(), 4));
    ASSERT_TRUE(page->InPreview());
    const QImage preview = Picture(*sheet, "illust-preview");
    EXPECT_GT(CountColour(preview, qRgb(0, 0, 0)), 1000) << "the hatch around the picture";
    sheet->DestroyWindow();
}

TEST_F(MaterialBrowserPictureTest, TheFavouritesPageShowsItsPictures) {
    auto sheet = OpenSheet("イラスト,季節,春");
    auto* page = dynamic_cast<CViewerAlbumPage*>(sheet->GetAlbumPage());
    ASSERT_GT(page->GetGrid().Count(), 6);
    sheet->CheckDlgButton(IDC_VIEWER_MULTI, BST_CHECKED);
    sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEWER_MULTI, BN_CLICKED), 0);
    for (int index : {1, 4, 5, 8, 11, 13}) {
        page->OnThumbnailClick(CellCentre(page->GetGrid(), index), false);
    }
    // Adds the six chosen pictures through the button's command, and the favourites page must then
    // hold exactly six.
    sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEWER_ADD_FAVORITE, BN_CLICKED), 0);
    auto* favorites = dynamic_cast<CViewerFavoritesPage*>(sheet->GetFavoritesPage());
    ASSERT_EQ(favorites->GetCount(), 6);
    // The page is made active before it is clicked and captured, since the picture is taken of the
    // whole sheet.
    sheet->SetActivePage(favorites);
    favorites->OnThumbnailClick(CellCentre(favorites->GetGrid(), 2), false);
    const QImage image = Picture(*sheet, "favorites");
    // One picture is chosen here, so the limit is two edges of 100 pixels, against six edges in
    // the test with three pictures.
    EXPECT_GT(CountColour(image, qRgb(0, 255, 255)), 2 * 100);
    sheet->DestroyWindow();
}
