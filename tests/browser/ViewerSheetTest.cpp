// The material browser sheet over fake pages: the thumbnail size from the slider, the buttons
// by kind and selection (every text whole), the result codes of its own buttons, and the
// smallest size.
#include "browser/ViewerSheet.h"

#include "browser/ViewerPageKinds.h"
#include "browser/ViewerPropertyPage.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTables.h"
#include "resources/BrowserIds.h"
#include "support/ClippedTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

enum : UINT { kFakePage = 9601 };

const DialogItemTemplate kFakeItems[] = {
    {IDC_STATIC, "STATIC", "ページ", SS_LEFT | WS_VISIBLE, 7, 7, 60, 8},
};
// kFakePage is both this template's id and the id FakePage hands to its base class, which ties the
// two together. It is registered in SetUp, before a test creates a sheet.
const DialogTemplate kFakeTemplate = {
    kFakePage, DS_CONTROL | WS_CHILD, "アルバム", "ＭＳ Ｐゴシック", 9, 0, 0, 200, 120, kFakeItems};

// Stands in for a real page: it keeps what the sheet tells it and answers with what a test has
// set.
class FakePage : public CViewerPropertyPage {
public:
    FakePage() : CViewerPropertyPage(kFakePage) {}
    void SetThumbnailSize(int w, int h) override {
        width = w;
        height = h;
    }
    // There is never a picture, so itemValue alone tells the sheet what happened: the button cases
    // below use 0 for no picture and -1 for a page that refuses.
    CDIB* GetSelectedDib(int& itemValue) override {
        itemValue = selectedValue;
        return nullptr;
    }
    int width = 0;
    int height = 0;
    void OnSheetMoved(int, int) override { ++moves; }
    int selectedValue = 0;
    int moves = 0;
};

// Registers itself as the source of pages for as long as it lives and clears the registration when
// it goes, so no pointer to it is left behind. Each call makes a new FakePage, which is what lets
// the tests cast a sheet's page to FakePage.
class FakeKinds : public ViewerPageKinds {
public:
    FakeKinds() { SetViewerPageKinds(this); }
    ~FakeKinds() override { SetViewerPageKinds(nullptr); }
    std::unique_ptr<CViewerPropertyPage> CreateAlbumPage() override {
        return std::make_unique<FakePage>();
    }
    std::unique_ptr<CViewerPropertyPage> CreateFolderPage() override {
        return std::make_unique<FakePage>();
    }
    std::unique_ptr<CViewerPropertyPage> CreateFavoritesPage() override {
        return std::make_unique<FakePage>();
    }
};

// The page kinds are a member, so they are registered before SetUp runs and before a test builds
// its sheet.
class ViewerSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kFakeTemplate);
        // Points the profile into the temporary folder: a sheet starts without stored state, and
        // what it stores stays out of the user's own profile.
        GetUserProfile().SetPath(dir / "profile.ini");
        // Message boxes are recorded and answered with OK at once, so a test never waits for a
        // click.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            messages.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override {
        // The answerer holds this fixture's address, so the old one goes back before the fixture
        // is destroyed.
        AfxSetMessageBoxAnswerer(m_old);
        GetUserProfile().SetPath("");
        // Widgets given up with deleteLater wait for an event loop, which is not running here.
        // Sending the deferred deletes by hand destroys them within the test that made them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A control that does not exist counts as not shown, so a false result does not tell a missing
    // button from a hidden one. Enabled treats a missing control the same way.
    static bool Shown(CWnd& sheet, UINT id) {
        CWnd* w = sheet.GetDlgItem(static_cast<int>(id));
        return w && w->IsWindowVisible();
    }
    static bool Enabled(CWnd& sheet, UINT id) {
        CWnd* w = sheet.GetDlgItem(static_cast<int>(id));
        return w && w->IsWindowEnabled();
    }

    TempDir dir;
    FakeKinds kinds;
    std::vector<CString> messages;
    MessageBoxAnswerer m_old;
};

TEST_F(ViewerSheetTest, SliderPositionGivesTheThumbnailEdge) {
    // The edge is 50 plus twice the position: 50 gives 150 and 100 gives 250. A position outside 0
    // to 100 falls back to 0 and is not clamped, so 150 gives an edge of 50, not 250.
    const std::pair<int, int> cases[] = {{0, 50}, {50, 150}, {100, 250}, {150, 50}, {-1, 50}};
    for (const auto& [stored, edge] : cases) {
        // The position is stored first because the constructor already reads it: the sizes are
        // checked without creating the window.
        GetUserProfile().WriteProfileInt("Viewer", "BrowsBackThumbSizePos", stored);
        CViewerSheet sheet(IDS_VIEWER_BACKGROUND, CViewerSheet::kBackground);
        EXPECT_EQ(sheet.m_nThumbWidth, edge) << stored;
        EXPECT_EQ(sheet.m_nThumbHeight, edge) << stored;
        EXPECT_EQ(sheet.m_nSliderPos, stored >= 0 && stored <= 100 ? stored : 0) << stored;
    }
}

TEST_F(ViewerSheetTest, PagesAndButtonsFollowTheKind) {
    // The prefix starts the profile keys of a kind: BrowsBack gives BrowsBackThumbSizePos and
    // BrowsBackWnd, so each kind remembers its own state.
    struct Case {
        int kind;
        const char* prefix;
        int pages;
        bool twain, multi, note;
        const char* details;
    };
    const Case cases[] = {
        {CViewerSheet::kPhoto, "BrowsAlbum", 2, true, true, false, "イメージ調整"},
        {CViewerSheet::kIllust, "BrowsIllust", 3, true, true, false, "イメージ調整"},
        {CViewerSheet::kBackground, "BrowsBack", 3, true, true, false, "背景詳細"},
        {CViewerSheet::kFrame, "BrowsFrame", 1, false, false, false, "枠詳細"},
        {CViewerSheet::kStamp, "Brows", 1, false, false, true, "詳細"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The title is the same for every kind, so the differences below can come only from
        // c.kind.
        CViewerSheet sheet(IDS_VIEWER_PHOTO, c.kind);
        sheet.m_nShowDetails = 1;
        EXPECT_EQ(sheet.GetKeyPrefix(), CString(c.prefix));
        // The pages are counted before Create, so they are added while the sheet is constructed.
        EXPECT_EQ(sheet.GetPageCount(), c.pages);
        ASSERT_TRUE(sheet.Create());
        // A child of a hidden window is not visible either, so the sheet has to be shown before
        // Shown can say anything about its buttons.
        sheet.ShowWindow(SW_SHOW);
        EXPECT_EQ(Shown(sheet, IDC_VIEWER_TWAIN), c.twain);
        // The twain flag stands for three buttons that appear together: TWAIN, clipboard and add
        // to favourites.
        EXPECT_EQ(Shown(sheet, IDC_VIEWER_CLIPBOARD), c.twain);
        EXPECT_EQ(Shown(sheet, IDC_VIEWER_ADD_FAVORITE), c.twain);
        EXPECT_EQ(Shown(sheet, IDC_VIEWER_MULTI), c.multi);
        EXPECT_EQ(Shown(sheet, IDC_VIEWER_STAMP_NOTE), c.note);
        EXPECT_FALSE(Shown(sheet, IDC_VIEWER_NONE)) << "the none button waits for its flag";
        CString text;
        sheet.GetDlgItemText(IDC_VIEWER_DETAILS, text);
        EXPECT_EQ(text, SJ(c.details));
        EXPECT_FALSE(Enabled(sheet, IDOK)) << "nothing is selected yet";
        // Checked for each kind, since the details text and the set of buttons change with it.
        const std::vector<std::string> clipped = ClippedTexts(sheet.GetWidget());
        EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
        sheet.DestroyWindow();
    }
}

// The stamp album's note stands in a band of its own under the pages and inside the window:
// neither the tabs nor the page with the tree and the pictures lie under it.
TEST_F(ViewerSheetTest, TheStampNoteCoversNoPage) {
    CViewerSheet sheet(IDS_VIEWER_STAMP, CViewerSheet::kStamp);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    CRect note, tabs, page, window, overlap;
    // All four rectangles are in screen coordinates, so they can be compared directly.
    sheet.GetDlgItem(IDC_VIEWER_STAMP_NOTE)->GetWindowRect(&note);
    sheet.GetTabControl()->GetWindowRect(&tabs);
    sheet.GetActivePage()->GetWindowRect(&page);
    sheet.GetWindowRect(&window);
    // IntersectRect fills overlap before the message is put together, so a failure reports how
    // deep the overlap is.
    EXPECT_FALSE(overlap.IntersectRect(note, tabs)) << "over the tabs by " << overlap.Height();
    EXPECT_FALSE(overlap.IntersectRect(note, page)) << "over the page by " << overlap.Height();
    // Stricter than not overlapping: a note beside or above the tabs would fail here.
    EXPECT_GE(note.top, tabs.bottom);
    EXPECT_LE(note.bottom, window.bottom);
    sheet.DestroyWindow();
}

TEST_F(ViewerSheetTest, OkAndFavouritesFollowTheSelection) {
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    ASSERT_TRUE(sheet.Create());
    CViewerPropertyPage* album = sheet.GetAlbumPage();
    // The arguments are the number of items, the number selected, a flag that is 1 when the
    // preview button is to read 一覧, and the page they belong to.
    sheet.UpdateButtons(5, 1, 0, album);
    EXPECT_TRUE(Enabled(sheet, IDOK));
    EXPECT_TRUE(Enabled(sheet, IDC_VIEWER_ADD_FAVORITE));
    EXPECT_TRUE(Enabled(sheet, IDC_VIEWER_PREVIEW));
    sheet.UpdateButtons(5, 2, 0, album);
    EXPECT_FALSE(Enabled(sheet, IDOK)) << "two selected";
    // One item is selected, as in the first call, so it is the favourites page that turns the add
    // button off.
    sheet.UpdateButtons(5, 1, 1, sheet.GetFavoritesPage());
    EXPECT_FALSE(Enabled(sheet, IDC_VIEWER_ADD_FAVORITE)) << "never on the favourites page";
    CString preview;
    sheet.GetDlgItemText(IDC_VIEWER_PREVIEW, preview);
    EXPECT_EQ(preview, SJ("一覧"));

    // Setting the member changes no button by itself; the next UpdateButtons applies it. That call
    // repeats the arguments that enabled OK at first, so only the mode differs.
    sheet.m_nMultiSelect = 1;
    sheet.UpdateButtons(5, 1, 0, album);
    EXPECT_FALSE(Enabled(sheet, IDOK)) << "multi-selection never ends with OK";
    EXPECT_TRUE(Enabled(sheet, IDC_VIEWER_SELECT_ALL));
    EXPECT_TRUE(Enabled(sheet, IDC_VIEWER_CLEAR));
    sheet.UpdateButtons(0, 0, 0, sheet.GetFavoritesPage());
    EXPECT_FALSE(Enabled(sheet, IDC_VIEWER_SELECT_ALL)) << "no favourites to select";
    sheet.UpdateButtons(3, 0, 0, sheet.GetFavoritesPage());
    EXPECT_TRUE(Enabled(sheet, IDC_VIEWER_SELECT_ALL));
    sheet.DestroyWindow();
}

TEST_F(ViewerSheetTest, TheActivePageHearsWhereTheSheetMoved) {
    CViewerSheet sheet(IDS_VIEWER_ILLUST, CViewerSheet::kIllust);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    auto* page = static_cast<FakePage*>(sheet.GetActivePage());
    // Creating and showing the sheet may already have reported positions, so the count starts
    // again just before the move.
    page->moves = 0;
    CRect window;
    sheet.GetWindowRect(&window);
    // The size stays the same, so the page hears of a change of position alone.
    sheet.MoveWindow(window.left + 40, window.top + 30, window.Width(), window.Height());
    QCoreApplication::processEvents();
    EXPECT_GT(page->moves, 0);
    sheet.DestroyWindow();
}

TEST_F(ViewerSheetTest, ButtonsEndWithTheirResults) {
    struct Case {
        const char* name;
        int kind;
        UINT button;
        int selectedValue;
        int wantResult; // -1: the sheet stays open
    };
    // The details button ends the background sheet even without a picture, but not the
    // illustration sheet, and a page that answers -1 keeps the background sheet open too.
    const Case cases[] = {
        {"none", CViewerSheet::kBackground, IDC_VIEWER_NONE, 0, CViewerSheet::kResultNone},
        {"background details without a picture", CViewerSheet::kBackground, IDC_VIEWER_DETAILS, 0,
         CViewerSheet::kResultDetailsNoPicture},
        {"background details refused by the page", CViewerSheet::kBackground, IDC_VIEWER_DETAILS,
         -1, -1},
        {"illustration details without a picture", CViewerSheet::kIllust, IDC_VIEWER_DETAILS, 0,
         -1},
        {"TWAIN", CViewerSheet::kPhoto, IDC_VIEWER_TWAIN, 0, CViewerSheet::kResultTwain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerSheet sheet(IDS_VIEWER_PHOTO, c.kind);
        // Preset to a value that stands for no result, so a handler that leaves the sheet open
        // leaves -1 behind.
        sheet.m_nResult = -1;
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        static_cast<FakePage*>(sheet.GetActivePage())->selectedValue = c.selectedValue;
        // The command goes straight to the sheet, so the button itself need not be shown or
        // enabled.
        sheet.SendMessage(WM_COMMAND, c.button, 0);
        EXPECT_EQ(sheet.m_nResult, c.wantResult);
        // The sheet is hidden exactly when a result is expected.
        EXPECT_EQ(sheet.IsWindowVisible(), c.wantResult == -1);
        sheet.DestroyWindow();
    }
}

TEST_F(ViewerSheetTest, ClipboardWithoutAPictureKeepsTheSheet) {
    // Whatever was on the clipboard before would otherwise decide the outcome.
    EmptyClipboard();
    CViewerSheet sheet(IDS_VIEWER_PHOTO, CViewerSheet::kPhoto);
    sheet.m_nResult = -1;
    ASSERT_TRUE(sheet.Create());
    sheet.SendMessage(WM_COMMAND, IDC_VIEWER_CLIPBOARD, 0);
    EXPECT_EQ(sheet.m_nResult, -1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], SJ("クリップボードに読み込み可能なデータがありません。"));
    sheet.DestroyWindow();
}

TEST_F(ViewerSheetTest, GrowsFromItsFirstSizeAndRemembersItsState) {
    // Declared outside the block because the size of the first sheet is compared after that sheet
    // is gone.
    CRect first;
    {
        CViewerSheet sheet(IDS_VIEWER_BACKGROUND, CViewerSheet::kBackground);
        ASSERT_TRUE(sheet.Create());
        sheet.ShowWindow(SW_SHOW);
        CRect client;
        sheet.GetClientRect(&client);
        // Taken in client coordinates, because the window is moved to 0, 0 below and screen
        // positions would shift with it.
        const CRect ok0 = [&] {
            CRect r;
            sheet.GetDlgItem(IDOK)->GetWindowRect(&r);
            sheet.ScreenToClient(&r);
            return r;
        }();
        CRect page0;
        sheet.GetActivePage()->GetWindowRect(&page0);

        // Smaller than the first layout is refused; bigger moves the column with the edge.
        sheet.GetWidget()->resize(client.Width() - 50, client.Height() - 50);
        sheet.GetClientRect(&client);
        EXPECT_GE(client.Width(), ok0.right);
        CRect window;
        sheet.GetWindowRect(&window);
        // With 100 more in width and 40 more in height, the OK button moves right by 100 and keeps
        // its width, while the page takes up the whole growth.
        sheet.MoveWindow(0, 0, window.Width() + 100, window.Height() + 40);
        CRect ok1;
        sheet.GetDlgItem(IDOK)->GetWindowRect(&ok1);
        sheet.ScreenToClient(&ok1);
        EXPECT_EQ(ok1.left, ok0.left + 100);
        EXPECT_EQ(ok1.Width(), ok0.Width());
        CRect page1;
        sheet.GetActivePage()->GetWindowRect(&page1);
        EXPECT_EQ(page1.Width(), page0.Width() + 100);
        EXPECT_EQ(page1.Height(), page0.Height() + 40);
        // Index 2 is the last of the background sheet's three pages, so it cannot be mistaken for
        // a default of 0.
        sheet.SetActivePage(2);
        sheet.GetWindowRect(&first);
        sheet.DestroyWindow();
    }
    CString stored = GetUserProfile().GetProfileString("Viewer", "BrowsBackWnd", "");
    EXPECT_FALSE(stored.IsEmpty());
    // The default of -1 tells a missing key from a stored page.
    EXPECT_EQ(GetUserProfile().GetProfileInt("Viewer", "BrowsBackActivePage", -1), 2);

    CViewerSheet again(IDS_VIEWER_BACKGROUND, CViewerSheet::kBackground);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.GetActiveIndex(), 2);
    CRect second;
    again.GetWindowRect(&second);
    // The frame is the window manager's and known only once a window is shown.
    EXPECT_NEAR(second.Width(), first.Width(), 8);
    EXPECT_NEAR(second.Height(), first.Height(), 8);
    again.DestroyWindow();

    // A rectangle off every screen is not used.
    GetUserProfile().WriteProfileString("Viewer", "BrowsBackWnd", "-90000,-90000,-89000,-89000");
    CViewerSheet third(IDS_VIEWER_BACKGROUND, CViewerSheet::kBackground);
    ASSERT_TRUE(third.Create());
    CRect placed;
    third.GetWindowRect(&placed);
    // The stored rectangle ends at -89000, so a left edge beyond -80000 cannot have come from it.
    EXPECT_GT(placed.left, -80000);
    third.DestroyWindow();
}

TEST_F(ViewerSheetTest, WithoutPageKindsTheSheetDoesNotRun) {
    // Takes away what the fixture registered. DoModal then has to return -1 instead of running a
    // sheet that has no pages.
    SetViewerPageKinds(nullptr);
    CViewerSheet sheet(IDS_VIEWER_FRAME, CViewerSheet::kFrame);
    EXPECT_EQ(sheet.DoModal(), -1);
    SetViewerPageKinds(&kinds);
}

} // namespace
