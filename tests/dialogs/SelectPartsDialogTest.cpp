// The figure-part palette: its file read from the program folder, refused whole with the
// message when damaged, its rows and scroll range, choosing by click and double click, and the
// first page as a person sees it.
#include "dialogs/SelectPartsDialog.h"

#include "engine/ProgramFolders.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiDefs.h"
#include "resources/SelectPartsDialogTemplate.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>

namespace {

// Compared as the whole list of recorded messages, so a second message or another wording fails
// the test as surely as none at all.
const char kFileMessage[] = "図形部品ファイルを読み込めません！";

// Runs the steps in place of the user while the dialog is up.
class DrivenPalette : public CSelectPartsDialog {
public:
    // Stored before DoModal and run once from inside it. It gets the palette as an argument, and
    // left empty it means the dialog is only cancelled.
    std::function<void(DrivenPalette&)> steps;

    // The point travels packed in the message's lParam. SendMessage returns after the handler has
    // run, so the next line of a test can already check the result.
    void Click(int x, int y, UINT message = WM_LBUTTONDOWN) {
        SendMessage(message, 0, MAKELPARAM(x, y));
    }
    // A click in the middle of a visible cell.
    void ClickCell(int row, int column, UINT message = WM_LBUTTONDOWN) {
        // Row and column count visible cells, not shapes, so the same call reaches another shape
        // once the grid is scrolled. Half a cell is added to stay clear of the cell's border.
        Click(kGridLeft + kCell * column + kCell / 2, kGridTop + kCell * row + kCell / 2, message);
    }
    void Scroll(UINT code, UINT thumb = 0) {
        // The low word carries the scroll code and the high word the thumb position, which counts
        // only for the thumb codes. The lParam names the scroll bar control, as a real bar's
        // notification does.
        SendMessage(WM_VSCROLL, MAKEWPARAM(code, thumb),
                    reinterpret_cast<LPARAM>(GetDlgItem(IDC_PARTS_SCROLL)));
    }
    bool OkEnabled() { return GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
    // Sends the command straight to the dialog instead of through the button, so it arrives even
    // while OK is disabled. The case where OK comes before a choice depends on that.
    void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

protected:
    // Takes the place of the loop that would wait for a user, so DoModal runs the steps with the
    // window up and then returns by itself.
    void RunModalLoop() override {
        if (steps) {
            steps(*this);
        }
        // Steps that ended the dialog keep their result. Steps that did not are closed with
        // Cancel, which is why cases that choose nothing expect IDCANCEL.
        if (!IsEnded()) {
            Press(IDCANCEL);
        }
    }
};

class SelectPartsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolders(CString(m_dir.path().c_str()), ""); }
    void TearDown() override {
        // No event loop runs here to carry out Qt's deferred deletions, so they are sent by hand
        // before the folders are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The folders are global to the process. Left set, they would point the next test at this
        // test's temporary directory.
        SetProgramFolders("", "");
    }
    // count triangles (an open polyline every third one) as the program folder's file.
    void Store(int count) const {
        std::vector<FigurePartShape> shapes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Shapes 0, 3, 6 and so on get 0 and are the open ones. The third point moves with i,
            // so neighbouring shapes differ, and the fourth returns to the start.
            shapes[static_cast<size_t>(i)] = {
                "t", 0, i % 3 != 0 ? 1 : 0, {{0, 0}, {256, 0}, {i, 256}, {0, 0}}};
        }
        CFile file;
        // ASSERT_TRUE returns from the function it stands in, so this helper has to be void.
        ASSERT_TRUE(
            file.Open((m_dir / kFigurePartFileName).c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        StoreFigurePartFile(ar, shapes);
        // The archive buffers what it stores, and closing it writes the rest while the file is
        // still open.
        ar.Close();
    }
    // Goes round the archive, so a test can write bytes that StoreFigurePartFile would not
    // produce.
    void WriteRaw(const std::string& bytes) const { m_dir.Write(kFigurePartFileName, bytes); }

    TempDir m_dir;
};

TEST_F(SelectPartsDialogTest, DamagedFilesAreRefusedWithTheMessage) {
    struct Case {
        const char* what;
        std::function<void()> make;
        bool loads;
    };
    // The explicit lengths are needed because a literal with zero bytes would otherwise end at the
    // first of them. The result has 10 + 4 + 4 = 18 bytes: a length byte of 9 with its nine
    // letters, a 1 with its low byte first, and a count of 0.
    const std::string count0 =
        std::string("\x09TavoParts", 10) + std::string("\1\0\0\0", 4) + std::string(4, '\0');
    // Both ends of the accepted range are tried: 0 and 256 are refused while 255, the largest
    // count, loads.
    const Case cases[] = {
        {"no file", [] {}, false},
        {"count 0", [&] { WriteRaw(count0); }, false},
        {"count 256", [this] { Store(256); }, false},
        {"cut inside a record",
         [this] {
             Store(2);
             const std::string whole = TempDir::Read(m_dir / kFigurePartFileName);
             // Five bytes are cut from the end of a good file of two shapes. The expected count is
             // still 0, so whatever was read before the cut must not be kept.
             WriteRaw(whole.substr(0, whole.size() - 5));
         },
         false},
        {"count 255", [this] { Store(255); }, true},
    };
    for (const Case& c : cases) {
        // Clears the file of the round before, which the case without a file needs. On a missing
        // file remove returns false and does not throw, so the first round passes too.
        std::filesystem::remove(m_dir / kFigurePartFileName);
        c.make();
        // A new recorder each round, in place before the load, so its list holds this case's
        // messages alone.
        MessageRecorder messages;
        CSelectPartsDialog palette;
        EXPECT_EQ(palette.LoadShapes() != FALSE, c.loads) << c.what;
        // The literal 255 is enough because the only case that loads has that many shapes.
        EXPECT_EQ(palette.GetShapeCount(), c.loads ? 255 : 0) << c.what;
        EXPECT_EQ(messages.texts,
                  c.loads ? std::vector<std::string>{} : std::vector<std::string>{kFileMessage})
            << c.what;
    }
}

TEST_F(SelectPartsDialogTest, RowsAndScrollRange) {
    struct Case {
        int shapes;
        int maximum;
    };
    // The maximum is the number of rows beyond the five that are visible, with five shapes to a
    // row. 26 shapes need 6 rows and give 1, 255 need 51 and give 46, and 25 just fill the page
    // and give 0.
    for (const Case c : {Case{1, 0}, Case{12, 0}, Case{25, 0}, Case{26, 1}, Case{255, 46}}) {
        Store(c.shapes);
        DrivenPalette palette;
        ASSERT_TRUE(palette.LoadShapes());
        palette.steps = [&](DrivenPalette& p) {
            EXPECT_EQ(p.GetScrollMaximum(), c.maximum) << c.shapes;
            int low = -1;
            int high = -1;
            // The control's own range is read back as well, since the dialog's figure could be
            // right while the bar was never told.
            dynamic_cast<CScrollBar*>(p.GetDlgItem(IDC_PARTS_SCROLL))->GetScrollRange(&low, &high);
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, c.maximum);
            EXPECT_FALSE(p.OkEnabled());
            // Scrolling never leaves 0..maximum.
            p.Scroll(SB_LINEDOWN);
            // The steps build on each other. With 255 shapes one line down gives 1, then a page
            // adds two rows and gives 3. With 26 shapes both stop at the maximum, 1.
            EXPECT_EQ(p.GetScrollPosition(), std::min(1, c.maximum)) << c.shapes;
            p.Scroll(SB_PAGEDOWN);
            EXPECT_EQ(p.GetScrollPosition(), std::min(3, c.maximum)) << c.shapes;
            p.Scroll(SB_BOTTOM);
            EXPECT_EQ(p.GetScrollPosition(), c.maximum) << c.shapes;
            // 500 lies beyond the largest maximum in the table, 46, so the thumb position has to
            // be limited too.
            p.Scroll(SB_THUMBPOSITION, 500);
            EXPECT_EQ(p.GetScrollPosition(), c.maximum) << c.shapes;
            p.Scroll(SB_TOP);
            EXPECT_EQ(p.GetScrollPosition(), 0) << c.shapes;
        };
        palette.DoModal();
    }
}

TEST_F(SelectPartsDialogTest, TwelveShapesFillThreeRows) {
    Store(12);
    DrivenPalette palette;
    ASSERT_TRUE(palette.LoadShapes());
    palette.steps = [](DrivenPalette& p) {
        // 2 * 5 + 1 = 11 is the last of the twelve shapes. The next cell would be 12, which does
        // not exist, so it answers -1 as the empty row below does.
        EXPECT_EQ(p.ShapeAt(2, 1), 11);
        EXPECT_EQ(p.ShapeAt(2, 2), -1);
        EXPECT_EQ(p.ShapeAt(3, 0), -1);
        p.Scroll(SB_LINEDOWN);
        EXPECT_EQ(p.GetScrollPosition(), 0);
    };
    palette.DoModal();
}

TEST_F(SelectPartsDialogTest, ScrolledOneRowShowsShapesFiveToTwentyFive) {
    Store(26);
    DrivenPalette palette;
    ASSERT_TRUE(palette.LoadShapes());
    palette.steps = [](DrivenPalette& p) {
        p.Scroll(SB_LINEDOWN);
        ASSERT_EQ(p.GetScrollPosition(), 1);
        std::vector<int> shown;
        // Walks the visible cells in reading order and skips the empty ones. After one row of
        // scrolling, shapes 5 to 25 remain, which makes 21, and the last row holds only shape 25.
        for (int row = 0; row < CSelectPartsDialog::kRows; ++row) {
            for (int column = 0; column < CSelectPartsDialog::kColumns; ++column) {
                if (p.ShapeAt(row, column) >= 0) {
                    shown.push_back(p.ShapeAt(row, column));
                }
            }
        }
        ASSERT_EQ(shown.size(), 21u);
        EXPECT_EQ(shown.front(), 5);
        EXPECT_EQ(shown.back(), 25);
        // The click maps through the scroll position.
        p.ClickCell(4, 0);
        EXPECT_EQ(p.GetSelection(), 25);
    };
    palette.DoModal();
}

TEST_F(SelectPartsDialogTest, ChoosingByClickAndDoubleClick) {
    // Seven shapes fill the first row and two cells of the second, so cell (1, 1) holds the last
    // one, 6, and cell (1, 2) is empty.
    Store(7);
    struct Case {
        const char* what;
        std::function<void(DrivenPalette&)> steps;
        int result;
        int selected;
    };
    const Case cases[] = {
        {"OK is ignored before a choice", [](DrivenPalette& p) { p.Press(IDOK); }, IDCANCEL, -1},
        {"a double click without a choice does nothing",
         [](DrivenPalette& p) { p.ClickCell(0, 0, WM_LBUTTONDBLCLK); }, IDCANCEL, -1},
        {"a click chooses and enables OK",
         [](DrivenPalette& p) {
             p.ClickCell(1, 1);
             EXPECT_TRUE(p.OkEnabled());
             p.Press(IDOK);
         },
         IDOK, 6},
        {"an empty cell after the last shape changes nothing",
         [](DrivenPalette& p) {
             // Chooses shape 3. The clicks after it hit cell (1, 2), which would be shape 7, then
             // a point before the grid and one just right of it. None of them may clear the choice
             // or disable OK.
             p.ClickCell(0, 3);
             p.ClickCell(1, 2);
             EXPECT_EQ(p.GetSelection(), 3);
             EXPECT_TRUE(p.OkEnabled());
             p.Click(5, 5);
             p.Click(CSelectPartsDialog::GridRect().right + 2, 30);
             EXPECT_EQ(p.GetSelection(), 3);
             p.Press(IDOK);
         },
         IDOK, 3},
        {"a double click ends with the chosen shape",
         [](DrivenPalette& p) {
             // Windows reports a double click as a button press followed by the double click
             // message, so both are sent. The press makes the choice and the second message ends
             // the dialog, as the case with the double click alone shows.
             p.ClickCell(0, 4);
             p.ClickCell(0, 4, WM_LBUTTONDBLCLK);
         },
         IDOK, 4},
    };
    for (const Case& c : cases) {
        // A fresh palette for each case, since selection and ended state belong to the dialog
        // object.
        DrivenPalette palette;
        ASSERT_TRUE(palette.LoadShapes());
        palette.steps = c.steps;
        EXPECT_EQ(palette.DoModal(), c.result) << c.what;
        EXPECT_EQ(palette.GetSelection(), c.selected) << c.what;
        EXPECT_EQ(palette.GetSelectedShape() != nullptr, c.selected >= 0) << c.what;
    }
}

// The shipped shapes' first page, the third one chosen.
TEST_F(SelectPartsDialogTest, FirstPageOfTheShippedShapes) {
    // Replaces the temporary folder that SetUp chose, and TearDown resets it like any other.
    SetProgramFolders(VX_DATA_DIR, "");
    DrivenPalette palette;
    ASSERT_TRUE(palette.LoadShapes());
    palette.steps = [](DrivenPalette& p) {
        p.ClickCell(0, 2);
        MemoryCanvas canvas(350, 350);
        p.PaintGrid(canvas.dc);
        // A chosen cell is cyan at its edge, the others white; the filled star is black inside.
        EXPECT_EQ(canvas.At(20 + 62 * 2 + 1, 21), RGB(0, 255, 255));
        EXPECT_EQ(canvas.At(21, 21), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(20 + 31, 20 + 31), RGB(0, 0, 0));
        // Saved before the comparison, so the picture is there to look at when the comparison
        // fails.
        SaveForReview(canvas.Image(), "figure_palette.png");
        EXPECT_TRUE(MatchesGolden(canvas.Image(), "dialogs/figure_palette.png", 40));
    };
    palette.DoModal();
}

// A shape with too few points for its kind draws nothing; a curve draws its whole segments.
TEST(FigurePartDrawing, ShortShapesDrawNothing) {
    struct Case {
        const char* what;
        FigurePartShape shape;
        bool draws;
    };
    // The number after the name is 1 for a curve, and the next is 0 for an open shape. A curve
    // needs four points for its first segment and three more for each further one, so six points
    // draw one segment and leave two over.
    const Case cases[] = {
        {"no points", {"", 0, 1, {}}, false},
        {"one polygon point", {"", 0, 0, {{10, 10}}}, false},
        {"three curve points", {"", 1, 1, {{0, 0}, {256, 0}, {256, 256}}}, false},
        {"a curve and two stray points",
         {"", 1, 0, {{0, 128}, {80, 0}, {170, 256}, {256, 128}, {0, 0}, {5, 5}}},
         true},
        {"an open polyline", {"", 0, 0, {{0, 0}, {256, 256}}}, true},
    };
    for (const Case& c : cases) {
        MemoryCanvas canvas(64, 64);
        DrawFigurePartShape(canvas.dc, c.shape, CRect(0, 0, 64, 64));
        bool black = false;
        // Both loops stop at the first black pixel, since one is enough to show that something was
        // drawn.
        for (int y = 0; y < 64 && !black; ++y) {
            for (int x = 0; x < 64 && !black; ++x) {
                black = canvas.At(x, y) == 0;
            }
        }
        EXPECT_EQ(black, c.draws) << c.what;
    }
}

} // namespace
