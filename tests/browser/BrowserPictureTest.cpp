// What the user sees: the open browser over the sample designs with one chosen, and the
// material browser of the background kind. The pictures are checked for the chosen cell's
// colours and, when VX_SCREENSHOT_DIR names a folder, written there to be looked at.
#include "OneVolume.h"
#include "SampleDesigns.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ViewerFileOpenSheet.h"
#include "browser/ViewerPageKinds.h"
#include "browser/ViewerPropertyPage.h"
#include "browser/ViewerSheet.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/ResourceTables.h"
#include "resources/BrowserIds.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace fs = std::filesystem;

namespace {

// Pending events are handled first, so that layout and painting are done before the window is
// grabbed. The file is written only for a person to look at; the checks use the returned image.
QImage Picture(CWnd& window, const char* name) {
    QCoreApplication::processEvents();
    QImage image = window.GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("VX_SCREENSHOT_DIR")) {
        image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
    return image;
}

// Only the low 24 bits are compared, because a grabbed pixel carries an alpha value in the top
// byte. Each match adds 1.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
    }
    return n;
}

enum : UINT { kAlbumPicturePage = 9611 };
const DialogItemTemplate kAlbumItems[] = {
    {IDC_STATIC, "STATIC", "アルバム", SS_LEFT | WS_VISIBLE, 7, 7, 80, 8},
};
const DialogTemplate kAlbumTemplate = {
    kAlbumPicturePage, DS_CONTROL | WS_CHILD, "アルバム", "ＭＳ Ｐゴシック", 9, 0, 0, 300, 200,
    kAlbumItems};

// Gives the sheet bare pages that share one template, so that it can open without an index,
// picture folders or favourites behind it.
class PlainPages : public ViewerPageKinds {
public:
    std::unique_ptr<CViewerPropertyPage> CreateAlbumPage() override {
        return std::make_unique<CViewerPropertyPage>(kAlbumPicturePage);
    }
    std::unique_ptr<CViewerPropertyPage> CreateFolderPage() override {
        return std::make_unique<CViewerPropertyPage>(kAlbumPicturePage);
    }
    std::unique_ptr<CViewerPropertyPage> CreateFavoritesPage() override {
        return std::make_unique<CViewerPropertyPage>(kAlbumPicturePage);
    }
};

} // namespace

TEST(BrowserPictureTest, OpenBrowserShowsTheDesignsWithTheChosenOneFramed) {
    TempDir dir;
    // The profile is shared by the whole process. Pointing it into the temporary folder keeps
    // settings from outside away from the test; the path is cleared again at the end.
    GetUserProfile().SetPath(dir / "profile.ini");
    fs::create_directories(dir / "disk/designs");
    for (const auto& entry : fs::directory_iterator(SampleDesignFolder())) {
        fs::copy_file(entry.path(), fs::path(dir / "disk/designs") / entry.path().filename());
    }
    OneVolume volumes;
    volumes.root = PathFromNative(dir / "disk");
    {
        // The inner scope ends the sheet's life before the profile path is cleared and the
        // deferred deletions are run.
        CViewerFileOpenSheet sheet(33227);
        // The folder and the volumes are set before Create, so the page opens on the copied
        // designs.
        sheet.m_filePage.m_folders = {PathFromNative(dir / "disk/designs")};
        sheet.m_filePage.m_pVolumes = &volumes;
        ASSERT_TRUE(sheet.Create());
        sheet.MoveWindow(0, 0, 820, 560);
        sheet.ShowWindow(SW_SHOW);
        CViewerFileOpenPage& page = sheet.m_filePage;
        ASSERT_GT(page.GetItemCount(), 3);
        const ThumbnailGrid& grid = page.GetGrid().grid;
        // The point lies in the middle of the second column: 5 pixels of border and margin, one
        // whole pitch and half of the next. A height of 20 falls in the top row.
        page.OnThumbnailClick(CPoint(1 + 4 + grid.PitchX() + grid.PitchX() / 2, 20), false);
        ASSERT_EQ(page.GetSelectedCount(), 1);
        // The top and bottom edges of the frame alone give about four times the thumbnail width in
        // cyan pixels, so asking for more than twice that width leaves some room.
        const QImage image = Picture(sheet, "open-browser");
        // The chosen cell's cyan frame: two pixels wide around a cell of the thumbnail size.
        EXPECT_GT(CountColour(image, qRgb(0, 255, 255)), 2 * grid.thumbWidth);
        sheet.DestroyWindow();
    }
    GetUserProfile().SetPath("");
    // Qt deletes such objects only when their DeferredDelete event is delivered, which
    // processEvents does not do here. Sending the events now keeps widgets from living on into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BrowserPictureTest, BackgroundBrowserShowsItsButtonColumn) {
    TempDir dir;
    GetUserProfile().SetPath(dir / "profile.ini");
    // The template has to be registered before the sheet creates the pages that name its id.
    RegisterDialogTemplate(kAlbumTemplate);
    PlainPages pages;
    SetViewerPageKinds(&pages);
    {
        CViewerSheet sheet(IDS_VIEWER_BACKGROUND, CViewerSheet::kBackground);
        // The two settings below are made before Create, so that the button column is built with
        // them.
        sheet.m_nShowNone = 1;
        sheet.m_nShowDetails = 1;
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        const QImage image = Picture(sheet, "background-browser");
        EXPECT_GT(image.width(), 300);
        sheet.DestroyWindow();
    }
    // The sheet kinds are held by pointer and pages is a local, so the pointer is cleared before
    // the test returns.
    SetViewerPageKinds(nullptr);
    GetUserProfile().SetPath("");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
