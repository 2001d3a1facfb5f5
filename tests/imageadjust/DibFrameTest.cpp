// The frame-shape page as a user works it: the grid's cells choose the shape (the empty eighth
// cell of the last row does nothing), the tracker on the preview sizes and moves the cut within
// its limits, a right click or the mouse taken gives the values back exactly, the position page
// hears the cut size,
// and "自由曲線で指定" stores the line drawn in its dialog or, cancelled, keeps the old shape.
#include "imageadjust/DibFrame.h"

#include "DibPageRun.h"
#include "dialogs/PositionPage.h"
#include "imageadjust/DibFrameFreeline.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/DibTestUtil.h"
#include "resources/DibFramePageTemplate.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/MouseTaken.h"
#include "support/PointerClick.h"
#include "support/SheetAnswer.h"

#include <functional>
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace {

// Vertical bands of different colours make it visible which part of the picture a cut shows.
constexpr COLORREF kBands[] = {RGB(0, 160, 220), RGB(250, 200, 40), RGB(200, 40, 90),
                               RGB(60, 180, 60)};

// Fills the pixels row by row. The integer division x * 4 / width picks the band: at width 200,
// columns 0 to 49 give 0, column 50 gives 1 and column 199 gives 3, so the index stays within the
// four colours.
HGLOBAL BandedPicture(int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(kBands[x * 4 / width]);
        }
    }
    return dibtest::Make24(width, height, pixels);
}

// Sizes and offsets are percentages of the picture. The defaults of 100 and 0 describe a cut that
// takes the whole picture without moving it.
ImageAdjustSettings Shaped(int kind, int width = 100, int height = 100, int dx = 0, int dy = 0) {
    ImageAdjustSettings s;
    s.frameShapeKind = static_cast<WORD>(kind);
    s.frameWidth = width;
    s.frameHeight = height;
    s.frameOffsetX = dx;
    s.frameOffsetY = dy;
    return s;
}

// A left press and a move carry MK_LBUTTON; releases and right clicks carry no button state. The
// coordinates are packed into 16 bits each, and some tests pass negative ones for points outside
// the window.
void Press(CWnd& w, UINT message, CPoint p) {
    w.SendMessage(message,
                  message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ? WPARAM{MK_LBUTTON}
                                                                       : WPARAM{0},
                  MAKELPARAM(p.x, p.y));
}

class DibFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(picture.Attach(BandedPicture(200, 100)), kDibOk); }

    // Opens the type-0 sheet on the frame-shape page and runs act on it; the corners, when
    // given, are the part's.
    ImageAdjustSettings Run(const ImageAdjustSettings& settings,
                            const std::function<void(CDibFrame&)>& act,
                            std::vector<DPoint> corners = {}) {
        // The last lambda prepares the sheet before act works on the page: it connects the
        // position page and hands over the corners. The corners are moved out of the parameter, so
        // they can be given to one page per call.
        return SettingsAfterPage<CDibFrame>(picture, settings, DibPage::frame, act,
                                            [&](CDibSheet& sheet, CDibFrame& page) {
                                                sheet.positionPage = &position;
                                                page.partPoints = std::move(corners);
                                            });
    }

    // The centre of a cell in page coordinates: a margin of 5, cells 35 apart, eight to a row, and
    // 18 to reach the middle. Cell 54 is column 6 of row 6, so it lies 5 + 210 + 18 = 233 from the
    // grid's left and top.
    static CPoint CellCentre(const CDibFrame& page, int cell) {
        const CRect grid = page.GridRect();
        return {grid.left + 5 + 35 * (cell % 8) + 18, grid.top + 5 + 35 * (cell / 8) + 18};
    }

    DibPageKinds kinds;
    CDIB picture;
    // Belongs to the fixture, so it outlives the sheets that point to it, and its texts carry over
    // from one Run to the next within a test.
    CPositionPage position;
};

TEST(DibFrameGeometryTest, FrameRectFollowsThePercentagesExactly) {
    struct Case {
        const char* name;
        ImageAdjustSettings s;
        CRect frame;
    };
    const CRect image(10, 20, 210, 120);
    // The image is 200 x 100 with its centre at (110, 70). Half size reaches 50 and 25 to each
    // side. An offset of 10 and -10 percent then moves the frame 20 right and 10 up. In the last
    // row, 33 percent of the width is 66, from 77 to 143, and the height comes out as 33 to each
    // side of 70.
    const Case cases[] = {
        {"whole picture", Shaped(1), {10, 20, 210, 120}},
        {"half size", Shaped(1, 50, 50), {60, 45, 160, 95}},
        {"moved by a tenth", Shaped(1, 50, 50, 10, -10), {80, 35, 180, 85}},
        {"odd sizes round half away", Shaped(1, 33, 67), {77, 37, 143, 103}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDibFrame::ComputeFrameRect(image, c.s), c.frame) << c.name;
    }
}

TEST(DibFrameGeometryTest, TheFullBoxIsWidenedBackAndSurvivesAZeroPercentage) {
    // The part measures 200 x 100 about the centre (200, 100). FullBoxOf works back from the cut
    // to the uncut size.
    const DPoint corners[2] = {{100.0, 50.0}, {300.0, 150.0}};
    struct Case {
        const char* name;
        ImageAdjustSettings s;
        std::array<double, 4> box;
    };
    // Half the width means the whole was 200 / 0.5 = 400 wide, from 0 to 400. Half the height
    // likewise gives 0 to 200. A stored 0 cannot be divided by, so that side keeps the part's own
    // extent. Shape 0 ignores the percentages altogether.
    const Case cases[] = {
        {"no shape: the part's box", Shaped(0, 50, 50), {100, 50, 300, 150}},
        {"half the width", Shaped(1, 50, 100), {0, 50, 400, 150}},
        {"a stored width of 0 keeps that side", Shaped(1, 0, 50), {100, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        // Exact comparison of doubles works here because these sizes divide by one half without a
        // remainder.
        EXPECT_EQ(CDibFrame::FullBoxOf(corners, c.s), c.box) << c.name;
    }
}

TEST(DibFrameGeometryTest, CellsAreFoundOnlyInsideTheGrid) {
    struct Case {
        CPoint p;
        int cell;
    };
    // Points are relative to the grid's corner, unlike those from CellCentre. Column 6 of row 6
    // gives 6 * 8 + 6 = 54. A point in the margin gives -1, and one past the eighth column must
    // also give -1 and not run on into the next row.
    const Case cases[] = {
        {{6, 6}, 0},
        {{5 + 35 * 3 + 1, 6}, 3},
        {{5 + 35 * 6 + 1, 5 + 35 * 6 + 1}, 54},
        {{4, 20}, -1},
        {{5 + 35 * 7 + 2, 5 + 35 * 6 + 2}, -1}, // cell 55
        {{5 + 35 * 8 + 1, 6}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDibFrame::CellAt(c.p), c.cell) << c.p.x << "," << c.p.y;
    }
}

TEST_F(DibFrameTest, GridClicksChooseAShapeButCellFiftyFiveDoesNothing) {
    struct Case {
        int cell;
        int shape;
    };
    // Every run starts from shape 2, so cell 55 must leave 2 in place. Clicking cell 2 shows that
    // choosing the current shape again does not switch it off, and cell 0 takes the shape away.
    for (const Case c : {Case{55, 2}, Case{3, 3}, Case{2, 2}, Case{0, 0}, Case{54, 54}}) {
        const ImageAdjustSettings after = Run(Shaped(2), [&](CDibFrame& page) {
            Press(page, WM_LBUTTONDOWN, CellCentre(page, c.cell));
            Press(page, WM_LBUTTONUP, CellCentre(page, c.cell));
        });
        EXPECT_EQ(after.frameShapeKind, c.shape) << "cell " << c.cell;
    }
}

TEST_F(DibFrameTest, NoShapeTellsThePositionPageTheFullSizeAndAShapeTheCut) {
    std::string fullWidth;
    std::string cutWidth;
    Run(Shaped(1, 50, 100),
        [&](CDibFrame& page) {
            // The press alone chooses the shape, so no release is sent. With a cut of 50 percent
            // on a part 1000 wide, no shape gives the uncut 2000, shown as 200.0. Shape 5 then
            // applies the 50 percent again and gives 100.0.
            Press(page, WM_LBUTTONDOWN, CellCentre(page, 0));
            // Copied at once, because the next click overwrites the text.
            fullWidth = position.widthText.c_str();
            Press(page, WM_LBUTTONDOWN, CellCentre(page, 5));
            cutWidth = position.widthText.c_str();
        },
        {{0.0, 0.0}, {1000.0, 500.0}});
    EXPECT_EQ(fullWidth, "200.0");
    EXPECT_EQ(cutWidth, "100.0");
}

TEST_F(DibFrameTest, DragsStopAtTheLimitsAxisByAxis) {
    // The left edge dragged far right stops at the tenth; a move far up and left keeps the
    // vertical axis while it would pass half the picture and the horizontal one follows.
    const ImageAdjustSettings after = Run(Shaped(1), [&](CDibFrame& page) {
        const CRect f = page.FrameRect();
        // The middle of the left edge takes hold of that edge alone. That is why the pointer can
        // be 40 pixels lower during the drag without changing the height.
        Press(page, WM_LBUTTONDOWN, {f.left, (f.top + f.bottom) / 2});
        EXPECT_TRUE(page.Dragging());
        // The mouse goes right a few pixels at a time, as a hand moves it.
        const int y = (f.top + f.bottom) / 2 + 40;
        for (int x = f.left; x < f.right; x += 4) {
            Press(page, WM_MOUSEMOVE, {x, y});
        }
        Press(page, WM_LBUTTONUP, {f.right - 2, y});
    });
    // The mouse comes in steps of four pixels, so the last width may lie a little above the limit
    // of 10 percent but must not fall below it.
    EXPECT_GE(after.frameWidth, 10);
    EXPECT_LE(after.frameWidth, 12);
    EXPECT_EQ(after.frameHeight, 100);

    const ImageAdjustSettings moved = Run(Shaped(1, 40, 40), [&](CDibFrame& page) {
        const CRect f = page.FrameRect();
        const CPoint centre = f.CenterPoint();
        Press(page, WM_LBUTTONDOWN, centre);
        // One move goes 10 right and 500 up. The vertical part would pass the limit and is dropped
        // for that axis, while the horizontal part is taken.
        Press(page, WM_MOUSEMOVE, {centre.x + 10, centre.y - 500});
        Press(page, WM_LBUTTONUP, {centre.x + 10, centre.y - 500});
    });
    // How many percent 10 pixels make depends on the size of the preview, so the direction and the
    // limit are checked and not an exact number.
    EXPECT_GT(moved.frameOffsetX, 0);
    EXPECT_LE(moved.frameOffsetX, 50);
    // The offset remains 0 and does not jump to -50: a move past the limit is not shortened to it.
    EXPECT_EQ(moved.frameOffsetY, 0);
    EXPECT_EQ(moved.frameWidth, 40);
}

TEST_F(DibFrameTest, ARightClickGivesTheFrameBackExactly) {
    // Values the rectangle cannot give back by rounding alone.
    const ImageAdjustSettings start = Shaped(3, 33, 47, 3, -7);
    CRect before;
    CRect after;
    const ImageAdjustSettings result = Run(start, [&](CDibFrame& page) {
        before = page.FrameRect();
        const CPoint centre = before.CenterPoint();
        Press(page, WM_LBUTTONDOWN, centre);
        Press(page, WM_MOUSEMOVE, {centre.x + 13, centre.y + 9});
        // The right click comes while the left button still holds the frame, so it has to end the
        // drag as well as undo it.
        Press(page, WM_RBUTTONDOWN, {centre.x + 13, centre.y + 9});
        EXPECT_FALSE(page.Dragging());
        after = page.FrameRect();
    });
    EXPECT_EQ(after, before);
    // An equal rectangle is not enough, as slightly different percentages can round to the same
    // pixels. The whole settings are therefore compared too.
    EXPECT_TRUE(result == start);
}

TEST_F(DibFrameTest, ADragTheMouseIsTakenFromGivesTheFrameBackExactly) {
    const ImageAdjustSettings start = Shaped(3, 33, 47, 3, -7);
    for (const MouseTaking& way : WaysToTakeTheMouse()) {
        // Filled in by the preparing lambda at the end of the call, which runs before the page is
        // worked on. The fixture's Run does not hand out the sheet, hence the direct call to
        // SettingsAfterPage.
        CDibSheet* sheet = nullptr;
        CRect before;
        CRect given;
        CRect next;
        FramePlacement kept;
        SettingsAfterPage<CDibFrame>(
            picture, start, DibPage::frame,
            [&](CDibFrame& page) {
                page.GetTopLevelParent()->ShowWindow(SW_SHOW);
                before = page.FrameRect();
                const CPoint centre = before.CenterPoint();
                PressAt(page, centre);
                MoveTo(page, {centre.x + 13, centre.y + 9});
                way.take(page);
                EXPECT_FALSE(page.Dragging()) << way.what;
                EXPECT_EQ(GetCapture(), nullptr) << way.what;
                // Read while the sheet is still open and before the next drag changes its
                // settings.
                kept = FramePlacement::Of(sheet->workSettings);
                given = page.FrameRect();
                // The button comes up after the drag was given up; this must not move the frame or
                // store anything.
                ReleaseAt(page, {centre.x + 13, centre.y + 9});
                PressAt(page, centre);
                MoveTo(page, {centre.x + 10, centre.y});
                ReleaseAt(page, {centre.x + 10, centre.y});
                next = page.FrameRect();
            },
            [&](CDibSheet& s, CDibFrame&) {
                sheet = &s;
                s.positionPage = &position;
            });
        EXPECT_EQ(given, before) << way.what;
        EXPECT_TRUE(kept == FramePlacement::Of(start)) << way.what;
        // A fresh drag of 10 pixels moves the frame by exactly 10 from its old place, so nothing
        // of the lost 13-pixel drag is added in.
        EXPECT_EQ(next.left, before.left + 10) << way.what;
    }
}

TEST_F(DibFrameTest, LeavingWithAValueOutOfRangeNamesTheRange) {
    struct Case {
        int shape;
        int id;
        const char* text;
        const char* message; // null: the page may be left
    };
    // An offset of -50 is the limit itself and is accepted. The last row has no shape, so a width
    // of 5 raises no message and the page may be left.
    const Case cases[] = {
        {1, IDC_FRAME_WIDTH, "5", "サイズは10～100の間で指定してください。"},
        {1, IDC_FRAME_HEIGHT, "", "サイズは10～100の間で指定してください。"},
        {1, IDC_FRAME_OFFSET_X, "60", "オフセットは -50～50 の間で指定してください。"},
        {1, IDC_FRAME_OFFSET_Y, "-50", nullptr},
        {0, IDC_FRAME_WIDTH, "5", nullptr},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        int shown = -1;
        // The width starts at 80, a value that is neither the default nor one of the typed texts.
        const ImageAdjustSettings after = Run(Shaped(c.shape, 80), [&](CDibFrame& page) {
            page.SetDlgItemText(c.id, c.text);
            auto* sheet = static_cast<CPropertySheet*>(page.GetParent());
            // Trying to switch to the first page is what triggers the check. If it is refused, the
            // sheet still reports this page, number 2, as the active one.
            sheet->SetActivePage(0);
            shown = sheet->GetActiveIndex();
        });
        if (c.message != nullptr) {
            // One message is expected because the check comes on leaving; typing the value raises
            // none.
            ASSERT_EQ(messages.texts.size(), 1u) << c.text;
            EXPECT_EQ(messages.texts[0], c.message);
            EXPECT_EQ(shown, 2) << c.text;
            EXPECT_EQ(after.frameWidth, 80);
        } else {
            EXPECT_TRUE(messages.texts.empty()) << c.text;
            // Without a shape a size of 5 is not taken.
            EXPECT_EQ(after.frameWidth, 80);
        }
    }
}

TEST_F(DibFrameTest, TypedValuesMoveTheTrackerWhenThePageIsShownAgain) {
    CRect image;
    CRect frame;
    QImage shown;
    QImage redrawn;
    const ImageAdjustSettings after = Run(Shaped(1), [&](CDibFrame& page) {
        CWnd* preview = page.GetDlgItem(IDC_FRAME_PREVIEW);
        // The whole cut drawn once, as the page showed it before the value was typed.
        preview->GetWidget()->grab();
        page.SetDlgItemText(IDC_FRAME_WIDTH, "50");
        auto* sheet = static_cast<CPropertySheet*>(page.GetParent());
        // Leaving takes the typed 50 into the settings, and coming back makes the page place its
        // tracker from them.
        sheet->SetActivePage(0);
        sheet->SetActivePage(&page);
        image = page.ImageRect();
        frame = page.FrameRect();
        // Taken before anything is invalidated by the test, so it shows what the page itself had
        // redrawn. The second picture is forced. If the page forgot to refresh its preview, the
        // two would differ.
        shown = preview->GetWidget()->grab().toImage();
        preview->Invalidate(FALSE);
        redrawn = preview->GetWidget()->grab().toImage();
    });
    EXPECT_EQ(after.frameWidth, 50);
    // 50 percent of the width in whole pixels; the height was not typed and stays that of the
    // image.
    EXPECT_EQ(frame.Width(), image.Width() / 2);
    EXPECT_EQ(frame.Height(), image.Height());
    EXPECT_TRUE(shown == redrawn) << "the preview still shows the cut before the typed width";
}

// Sizes typed into a cut of an 80 x 60 mm part tell the position page the size of the cut, as
// the same sizes dragged do, when the page is left.
TEST_F(DibFrameTest, TypedSizesTellThePositionPageTheCut) {
    struct Case {
        int id;
        const char* text;
        const char* width;
        const char* height;
    };
    // The part is 800 x 600 in tenths of a millimetre. 75 percent of 80.0 is 60.0 and 50 percent
    // of 60.0 is 30.0, with the other side unchanged. At 100 percent both sides keep their full
    // size.
    const Case cases[] = {
        {IDC_FRAME_WIDTH, "75", "60.0", "60.0"},
        {IDC_FRAME_HEIGHT, "50", "80.0", "30.0"},
        {IDC_FRAME_WIDTH, "100", "80.0", "60.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The position page lives through all the cases, so the texts of the case before are
        // overwritten with the uncut size first.
        position.widthText = "80.0";
        position.heightText = "60.0";
        const ImageAdjustSettings after =
            Run(Shaped(1),
                [&](CDibFrame& page) {
                    page.SetDlgItemText(c.id, c.text);
                    static_cast<CPropertySheet*>(page.GetParent())->SetActivePage(0);
                },
                {{0.0, 0.0}, {800.0, 600.0}});
        EXPECT_EQ(after.frameShapeKind, 1);
        EXPECT_EQ(position.widthText, c.width);
        EXPECT_EQ(position.heightText, c.height);
    }
}

TEST_F(DibFrameTest, TheFreeLineDialogStoresItsLineOrKeepsTheOldShape) {
    struct Case {
        bool ok;
        int shape;
    };
    // 255 is the shape number of a free line. After a cancel the page must be back at the 7 it
    // started with.
    for (const Case c : {Case{true, 255}, Case{false, 7}}) {
        CRect box;
        const ImageAdjustSettings after = Run(Shaped(7), [&](CDibFrame& page) {
            // The click below opens a modal dialog and returns once that is closed, so the answer
            // has to be waiting beforehand.
            ModalAnswer<CDibFrameFreeline> answer([&](CDibFrameFreeline& d) {
                box = d.pictureRect;
                const CPoint a(box.left + 10, box.top + 10);
                Press(d, WM_LBUTTONDOWN, a);
                Press(d, WM_MOUSEMOVE, {a.x + 40, a.y});
                Press(d, WM_MOUSEMOVE, {a.x + 40, a.y + 30});
                Press(d, WM_LBUTTONUP, {a.x, a.y + 30});
                EXPECT_EQ(d.linePoints.size(), 4u);
                d.SendMessage(WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
            });
            ClickControl(page, IDC_FRAME_FREE_LINE);
            EXPECT_EQ(answer.answered, 1);
        });
        EXPECT_EQ(after.frameShapeKind, c.shape);
        // The line's values are expected only after OK.
        if (c.ok) {
            EXPECT_EQ(after.freeLinePointCount, 4);
            EXPECT_EQ(after.freeLineBoxWidth, box.Width());
            // The points are stored relative to the box and not to the dialog: the press at
            // box.left + 10, box.top + 10 becomes (10, 10), and the release 30 lower becomes (10,
            // 40).
            EXPECT_EQ(after.freeLinePoints[0], MAKELONG(10, 10));
            EXPECT_EQ(after.freeLinePoints[3], MAKELONG(10, 40));
        }
    }
}

TEST_F(DibFrameTest, TheCutPreviewAtHalfSizeShowsTheShapeOverAPalePicture) {
    QImage shown;
    Run(Shaped(3, 50, 50), [&](CDibFrame& page) {
        QWidget* preview = page.GetDlgItem(IDC_FRAME_PREVIEW)->GetWidget();
        preview->repaint();
        shown = preview->grab().toImage();
    });
    // Saved before the comparison, so the picture can be looked at when the comparison fails.
    SaveForReview(shown, "frame_cut_preview_50.png");
    EXPECT_TRUE(MatchesGolden(shown, "imageadjust/frame_cut_preview_50.png", 60));
}

} // namespace
