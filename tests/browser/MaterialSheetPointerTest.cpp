// The illustration sheet run modally, as the program runs it, over a copy of the shipped
// illustrations and worked with the pointer only: every click is a press and a release (a
// double click adds its own event) delivered to the widget under the point, as the window
// system delivers them. A thumbnail clicked and OK chooses its picture, キャンセル chooses
// nothing, a picture added to the favourites is chosen there by a double click, and the splitter
// dragged stays where it was put, or goes back when the mouse is taken in the middle.
#include "CopiedIllustrations.h"
#include "browser/MaterialPageKinds.h"
#include "browser/ThumbnailArea.h"
#include "browser/ViewerAlbumPage.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerSheet.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "resources/BrowserIds.h"
#include "support/GoldenImage.h"
#include "support/MouseTaken.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace {

// The widget under a point of the screen on the modal window that is up.
QWidget* WidgetAt(const QPoint& global) {
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        return nullptr;
    }
    QWidget* child = top->childAt(top->mapFromGlobal(global));
    return child != nullptr ? child : top;
}

void Send(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, target->mapFromGlobal(global), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A left click at a point of the screen: the press and release (and for a double click the
// second press as a double click) go to the widget under it.
void ClickAt(const QPoint& global, bool twice = false) {
    QWidget* target = WidgetAt(global);
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        Send(target, i == 0 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, global,
             Qt::LeftButton, Qt::LeftButton);
        Send(target, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
    }
    QCoreApplication::processEvents();
}

// A press at one point, the pointer moved to another with the button held, and the release
// there: the window system hands the moves and the release to the widget that took the press.
void DragFrom(const QPoint& from, const QPoint& to) {
    QWidget* target = WidgetAt(from);
    ASSERT_NE(target, nullptr);
    Send(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(target, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Send(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
}

// The sheet as it is on the screen, for a person to look at.
void Review(CViewerSheet& sheet, const char* name) {
    QCoreApplication::processEvents();
    SaveForReview(sheet.GetWidget()->grab().toImage(), name);
}

QPoint CentreOf(const CWnd& wnd) {
    QWidget* widget = wnd.GetWidget();
    return widget->mapToGlobal(widget->rect().center());
}

// The centre of a thumbnail on the screen.
QPoint CellOnScreen(const AlbumGrid& grid, int index) {
    const CPoint cell = grid.grid.Cell(CPoint(5, 5), index - grid.firstVisible).CenterPoint();
    return grid.Area().GetWidget()->mapToGlobal(QPoint(cell.x, cell.y));
}

class MaterialSheetPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("動物"));
    }
    // Runs the illustration sheet modally; the user's clicks are made once it is up.
    INT_PTR Run(CViewerSheet& sheet, const std::function<void(CViewerSheet&)>& user) {
        illustrations.Prepare(sheet);
        bool acted = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (acted || modal == nullptr || modal != sheet.GetWidget() || !modal->isVisible()) {
                return;
            }
            acted = true;
            timer.stop();
            user(sheet);
            // A sheet the clicks left open is closed, so that the run ends.
            if (sheet.GetSafeHwnd() && sheet.IsWindowVisible()) {
                sheet.EndDialog(IDABORT);
            }
        });
        timer.start();
        const INT_PTR result = sheet.DoModal();
        EXPECT_TRUE(acted) << "the sheet never came up";
        return result;
    }
    static CViewerAlbumPage& Album(CViewerSheet& sheet) {
        return *dynamic_cast<CViewerAlbumPage*>(sheet.GetAlbumPage());
    }
    CString OnDisk(const char* name) const {
        return PathFromNative(dir / (std::string("disk/illust/animals/") + name));
    }

    TempDir dir;
    CopiedIllustrations illustrations{dir};
    MaterialPageKinds kinds;
};

} // namespace

TEST_F(MaterialSheetPointerTest, AThumbnailClickedAndOkChooseItsPicture) {
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    const INT_PTR result = Run(sheet, [](CViewerSheet& s) {
        CViewerAlbumPage& album = Album(s);
        ASSERT_EQ(album.GetGrid().Count(), 4);
        ClickAt(CellOnScreen(album.GetGrid(), 1));
        EXPECT_EQ(album.GetGrid().selection.current, 1);
        EXPECT_TRUE(s.GetDlgItem(IDOK)->IsWindowEnabled());
        Review(s, "IllustrationSheetMetafileChosen.png");
        ClickAt(CentreOf(*s.GetDlgItem(IDOK)));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.m_nResult, CViewerSheet::kResultFile);
    EXPECT_EQ(sheet.m_strResultPath, OnDisk("animal02.wmf"));
}

TEST_F(MaterialSheetPointerTest, CancelAfterAClickChoosesNothing) {
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    const INT_PTR result = Run(sheet, [](CViewerSheet& s) {
        ClickAt(CellOnScreen(Album(s).GetGrid(), 0));
        ClickAt(CentreOf(*s.GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(sheet.m_strResultPath.IsEmpty());
}

TEST_F(MaterialSheetPointerTest, APictureAddedToTheFavouritesIsChosenThereByADoubleClick) {
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    const INT_PTR result = Run(sheet, [](CViewerSheet& s) {
        ClickAt(CellOnScreen(Album(s).GetGrid(), 2));
        ClickAt(CentreOf(*s.GetDlgItem(IDC_VIEWER_ADD_FAVORITE)));
        // The favourites tab, the last of the sheet's tabs.
        auto* tabs = qobject_cast<QTabWidget*>(s.GetTabControl()->GetWidget());
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        ClickAt(bar->mapToGlobal(bar->tabRect(bar->count() - 1).center()));
        auto* favorites = dynamic_cast<CViewerFavoritesPage*>(s.GetFavoritesPage());
        ASSERT_NE(favorites, nullptr);
        ASSERT_EQ(s.GetActivePage(), favorites);
        ASSERT_EQ(favorites->GetCount(), 1);
        Review(s, "FavouritesPageWithAnItem.png");
        ClickAt(CellOnScreen(favorites->GetGrid(), 0), true);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.m_nResult, CViewerSheet::kResultFile);
    EXPECT_EQ(sheet.m_strResultPath, OnDisk("animal03.wmf"));
}

TEST_F(MaterialSheetPointerTest, MultiSelectionTakesClicksInTurnAndThePreviewShowsTheLast) {
    GetUserProfile().WriteProfileString("Viewer", "Illust_Album", SJ("イラスト,季節,春"));
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    const INT_PTR result = Run(sheet, [](CViewerSheet& s) {
        CViewerAlbumPage& album = Album(s);
        ClickAt(CentreOf(*s.GetDlgItem(IDC_VIEWER_MULTI)));
        for (int index : {3, 0, 5}) {
            ClickAt(CellOnScreen(album.GetGrid(), index));
        }
        EXPECT_EQ(album.GetGrid().selection.selected, (std::vector<int>{3, 0, 5}));
        EXPECT_FALSE(s.GetDlgItem(IDOK)->IsWindowEnabled()) << "several pictures are not chosen";
        Review(s, "IllustrationSheetMultiSelection.png");
        ClickAt(CentreOf(*s.GetDlgItem(IDC_VIEWER_PREVIEW)));
        EXPECT_TRUE(album.InPreview());
        Review(s, "IllustrationSheetPreview.png");
        ClickAt(CentreOf(*s.GetDlgItem(IDCANCEL)));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(sheet.m_strResultPath.IsEmpty());
}

TEST_F(MaterialSheetPointerTest, TheSplitterDraggedIsWhereItWasWhenTheSheetOpensAgainOnce) {
    const auto treeWidth = [](CViewerSheet& s) {
        CRect tree;
        Album(s).Tree()->GetWindowRect(&tree);
        return tree.Width();
    };
    int dragged = 0;
    CViewerSheet first(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    Run(first, [&](CViewerSheet& s) {
        const int before = treeWidth(s);
        const QPoint bar = CentreOf(*Album(s).GetDlgItem(IDC_SPLITTER));
        DragFrom(bar, bar + QPoint(40, 0));
        dragged = treeWidth(s);
        EXPECT_EQ(dragged, before + 40);
        ClickAt(CentreOf(*s.GetDlgItem(IDCANCEL)));
    });
    CViewerSheet second(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    Run(second, [&](CViewerSheet& s) {
        EXPECT_EQ(treeWidth(s), dragged);
        // A later resize keeps the tree as it is: the saved place applied once.
        CRect window;
        s.GetWindowRect(&window);
        s.MoveWindow(window.left, window.top, window.Width() + 60, window.Height());
        QCoreApplication::processEvents();
        EXPECT_EQ(treeWidth(s), dragged);
        ClickAt(CentreOf(*s.GetDlgItem(IDCANCEL)));
    });
}

namespace {

TEST_F(MaterialSheetPointerTest, ASplitterDragTheMouseIsTakenFromPutsTheBarBack) {
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
        Run(sheet, [&](CViewerSheet& s) {
            CViewerAlbumPage& page = Album(s);
            const auto treeWidth = [&]() {
                CRect tree;
                page.Tree()->GetWindowRect(&tree);
                return tree.Width();
            };
            const int before = treeWidth();
            CRect bar;
            page.GetDlgItem(IDC_SPLITTER)->GetWindowRect(&bar);
            page.ScreenToClient(&bar);
            const CPoint centre = bar.CenterPoint();
            PressAt(page, centre);
            MoveTo(page, {centre.x + 30, centre.y});
            ASSERT_EQ(treeWidth(), before + 30) << way.what;
            way.take(page);
            EXPECT_EQ(GetCapture(), nullptr) << way.what;
            EXPECT_EQ(treeWidth(), before) << way.what;
            HoverAt(page, {centre.x + 50, centre.y});
            ReleaseAt(page, {centre.x + 50, centre.y});
            EXPECT_EQ(treeWidth(), before) << way.what;

            PressAt(page, centre);
            MoveTo(page, {centre.x + 20, centre.y});
            ReleaseAt(page, {centre.x + 20, centre.y});
            EXPECT_EQ(treeWidth(), before + 20) << way.what;
            // Back where it was, for the sheet the next way opens.
            PressAt(page, {centre.x + 20, centre.y});
            MoveTo(page, centre);
            ReleaseAt(page, centre);
            ClickAt(CentreOf(*s.GetDlgItem(IDCANCEL)));
        });
    }
}

} // namespace
