// The grid rules the album and favourites pages add to the document page's: columns by the
// thumbnail size, the label strip that selects nothing, picture labels with their extension,
// and the selection of several items in the order they were picked.
#include "browser/ThumbnailGrid.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

TEST(ThumbnailSelectionTest, ColumnsFollowTheThumbnailSize) {
    const struct {
        int thumb;
        int width;
        int height;
        int count;
        int columns;
        int scrollMax;
    } cases[] = {
        {120, 400, 300, 0, 3, 0},
        {50, 400, 300, 0, 6, 0},
        // 10 items, 4 columns, exactly 2 full rows: the rows shown are 0..1, then 1..2.
        {120, 4 * 132, 2 * 148, 10, 4, 1},
    };
    for (const auto& c : cases) {
        ThumbnailGrid grid;
        grid.thumbWidth = c.thumb;
        grid.thumbHeight = c.thumb;
        grid.Layout(c.width, c.height, c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.thumb;
        EXPECT_EQ(grid.scrollMax, c.scrollMax) << c.thumb;
    }
}

TEST(ThumbnailSelectionTest, TheLabelStripUnderAThumbnailSelectsNothing) {
    ThumbnailGrid grid;
    grid.Layout(400, 400, 6);
    const CPoint origin(5, 5);
    const CRect cell = grid.Cell(origin, 1);
    EXPECT_EQ(grid.HitTest(origin, cell.CenterPoint(), 0, 6), 1);
    EXPECT_EQ(grid.HitTest(origin, CPoint(cell.CenterPoint().x, cell.bottom + 8), 0, 6), -1);
}

TEST(ThumbnailSelectionTest, PictureLabelsKeepTheirExtensionAndAreCutToTheirWidth) {
    const struct {
        const char* path;
        int width;
        const char* want;
    } cases[] = {
        {"/m/illust/abc.png", 60, "abc.png"},
        {"/m/illust/abcdefghij.png", 60, "abcdefg..."},
        {"abcdefghijklm", 60, "abcdefg..."},
        {"clip\\a.wmf", 60, "a.wmf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureLabel(c.path, c.width), c.want) << c.path;
    }
    // A double-byte character is never halved by the cut.
    const CString label = PictureLabel(SJ("あいうえおか.png"), 60);
    EXPECT_EQ(label, SJ("あいう") + "...");
}

TEST(ThumbnailSelectionTest, SeveralItemsAreChosenInTheOrderTheyWereClicked) {
    ThumbnailSelection s;
    s.Click(4, true);
    s.Click(1, true);
    s.Click(7, true);
    EXPECT_EQ(s.selected, (std::vector<int>{4, 1, 7}));
    EXPECT_EQ(s.current, 7);
    s.Click(7, true);
    EXPECT_EQ(s.current, 1)
        << "letting go of the current one makes the one chosen before it current";
    s.Click(4, true);
    s.Click(1, true);
    EXPECT_EQ(s.current, -1);
    EXPECT_EQ(s.Count(), 0);
    s.Click(3, true);
    s.Click(5, false);
    EXPECT_EQ(s.selected, std::vector<int>{5}) << "a single click chooses that item alone";
    s.SelectAll(3);
    EXPECT_EQ(s.selected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.current, 0);
}
