// The table as it is drawn: fills and lines on a white canvas of one pixel per world unit, the
// guides of inner-edit mode, and a turned table with merged cells against a reviewed picture.
#include "TableTestSupport.h"
#include "app/AppPartKinds.h"
#include "engine/PartDrawOptions.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGuide = 0xA0A0A0;

// Only exact colours count, and the range stops before its end: 15 to 105 looks at 90 pixels.
int CountInColumn(const MemoryCanvas& canvas, int x, int from, int to, COLORREF colour) {
    int n = 0;
    for (int y = from; y < to; ++y) {
        n += canvas.At(x, y) == colour;
    }
    return n;
}

} // namespace

TEST(TableDraw, MergedBlockShowsNoInnerLineExceptAsAGuideWhileEditing) {
    CVxEventDefine inner;
    PlainEditEnv plain;
    auto table = MakeTable(2, 2);
    table->MoveBy(10.0, 10.0);
    // Moved by 10, the table has its lines at 10, 110 and 210. The click hits the middle of the
    // first cell and the drag of 100 ends at (160, 60) in the cell to its right; MergeCells joins
    // that selection.
    table->HitTest(60.0, 60.0, &inner);
    table->DrawHandleDragFeedback(&inner, 0, 100.0, 0.0);
    table->MergeCells();

    MemoryCanvas canvas(230, 230);
    // Called for its effect, not its answer: Draw is given no environment, so the table must learn
    // here whether it is in inner editing.
    table->IsInnerEditMode(&plain);
    table->Draw(&canvas.dc, nullptr);
    // Column 110 is the middle vertical line. The ranges keep clear of the horizontal lines at 10,
    // 110 and 210, which would add black pixels of their own.
    EXPECT_EQ(CountInColumn(canvas, 110, 15, 105, 0), 0) << "inside the block";
    EXPECT_EQ(CountInColumn(canvas, 110, 115, 205, 0), 90) << "between the lower cells";
    EXPECT_EQ(canvas.At(60, 10), 0u);

    table->IsInnerEditMode(&inner);
    canvas.Clear(kWhite);
    table->Draw(&canvas.dc, nullptr);
    EXPECT_GT(CountInColumn(canvas, 110, 15, 105, kGuide), 20);
    EXPECT_GT(CountInColumn(canvas, 110, 15, 105, kWhite), 20) << "dotted";

    PartDrawOptions options;
    options.suppressGuides = 1;
    canvas.Clear(kWhite);
    table->Draw(&canvas.dc, &options);
    EXPECT_EQ(CountInColumn(canvas, 110, 15, 105, kGuide), 0);

    // The view left inner editing: no guides are left behind.
    table->IsInnerEditMode(&inner);
    // Draw follows without another IsInnerEditMode, so ClearSelection itself has to end the state
    // set just above.
    table->ClearSelection();
    canvas.Clear(kWhite);
    table->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(CountInColumn(canvas, 110, 15, 105, kGuide), 0);
}

TEST(TableDraw, WidthsAreInPointsAndFillsCoverTheirCells) {
    HyouAttrRecord record = TableRecord(2, 2);
    record.outerLine.width = 4.0; // about 14 world units
    record.defaultFill.type = 1;
    record.defaultFill.colour1 = RGB(0, 200, 0);
    CVxHyouParts table;
    // Both points are the same, so they give only the position; the size comes from Create.
    const DPoint origin[2] = {{40.0, 40.0}, {40.0, 40.0}};
    table.SetPoints(origin, 2);
    table.Create(record, {200.0, 200.0});

    MemoryCanvas canvas(300, 300);
    table.Draw(&canvas.dc, nullptr);
    // 4 points times 254/72 are 14.1 units, and 13 to 15 leaves room for rounding. Column 90 runs
    // through the middle of the left cells, clear of the vertical lines at 40, 140 and 240.
    const int top = CountInColumn(canvas, 90, 20, 60, 0);
    EXPECT_GE(top, 13);
    EXPECT_LE(top, 15);
    EXPECT_EQ(CountInColumn(canvas, 90, 130, 150, 0), 1) << "the inner line stays thin";
    EXPECT_EQ(canvas.At(90, 90), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(190, 190), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(20, 20), kWhite);

    table.SetVisible(0);
    canvas.Clear(kWhite);
    table.Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(90, 90), kWhite) << "a hidden table is not shown";
}

TEST(TableDraw, TurnedTableWithMergedCells) {
    CVxEventDefine env;
    HyouAttrRecord record = TableRecord(3, 4);
    record.outerLine.width = 2.0;
    record.outerLine.colour = RGB(30, 30, 120);
    record.innerLine.style = 3;
    record.innerLine.colour = RGB(120, 120, 120);
    auto table = std::make_unique<CVxHyouParts>();
    const DPoint origin[2] = {{0.0, 0.0}, {0.0, 0.0}};
    table->SetPoints(origin, 2);
    table->Create(record, {400.0, 300.0});
    // SelectCells works out its clicks for an unturned table at the origin, so both merges must
    // come before MoveBy and RotateBy.
    SelectCells(*table, env, 0, 0, 0, 1);
    table->MergeCells();
    HyouAttrRecord head;
    table->GetCellAttr(head);
    head.defaultFill.type = 1;
    head.defaultFill.colour1 = RGB(250, 210, 120);
    table->SetCellAttr(head);
    SelectCells(*table, env, 1, 2, 2, 3);
    table->MergeCells();
    table->GetCellAttr(head);
    head.defaultFill.type = 1;
    head.defaultFill.colour1 = RGB(150, 200, 250);
    table->SetCellAttr(head);
    table->ClearSelection();
    // This puts the centre of the 400 by 300 table at (260, 260), the middle of the canvas. Turned
    // by 30 degrees about that point, it is about 496 wide and 460 high and fits into 520.
    table->MoveBy(60.0, 110.0);
    table->RotateBy(30.0, nullptr);

    PlainEditEnv plain;
    table->IsInnerEditMode(&plain);
    MemoryCanvas canvas(520, 520);
    table->Draw(&canvas.dc, nullptr);
    SaveForReview(canvas.Image(), "table_turned_merged.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "table_turned_merged.png"));
}

TEST(TableDraw, EditingToolsReachTheTableThroughTheApplicationKinds) {
    AppPartKinds kinds;
    CVxEventDefine env;
    auto table = MakeTable(2, 2);
    CVxRectParts frame;
    EXPECT_EQ(EditingKindOf(table.get()), EditingKind::table);
    EXPECT_EQ(EditingKindOf(&frame), EditingKind::plainPart);
    EXPECT_TRUE(env.IsTableInInnerEdit(table.get()));
    // The inner lines lie at x = 100 and y = 100. (100, 30) is on the vertical one; (30, 101) is
    // one unit off the horizontal one and must still count as a hit.
    EXPECT_TRUE(kinds.TableHitSideLine(*table, &env, {100.0, 30.0}));
    EXPECT_FALSE(kinds.TableHitUpDownLine(*table, &env, {100.0, 30.0}));
    EXPECT_TRUE(kinds.TableHitInnerLine(*table, &env, {30.0, 101.0}));
    EXPECT_FALSE(kinds.TableHitInnerLine(frame, &env, {30.0, 101.0}));
    // The questions above must not select anything; HitTest does, giving 1 for a vertical and 2
    // for a horizontal line.
    EXPECT_EQ(kinds.TableSelectedLine(*table), 0);
    table->HitTest(30.0, 101.0, &env);
    EXPECT_EQ(kinds.TableSelectedLine(*table), 2);
    table->HitTest(100.0, 30.0, &env);
    EXPECT_EQ(kinds.TableSelectedLine(*table), 1);
    kinds.TableClearSelection(*table);
    EXPECT_EQ(kinds.TableSelectedLine(*table), 0);
    table->HitTest(50.0, 50.0, &env);
    EXPECT_TRUE(kinds.TableHitNewCell(*table, 100.0, 0.0));
    EXPECT_FALSE(kinds.TableHitNewCell(*table, 10.0, 0.0));
    EXPECT_TRUE(kinds.TableHitWhole(*table, &env, {50.0, 50.0}));
    EXPECT_FALSE(kinds.TableHitWhole(*table, &env, {500.0, 50.0}));
}

TEST(TableDraw, InnerEditMarksInvertSoThatDrawingTwiceTakesThemAway) {
    CVxEventDefine env;
    auto table = MakeTable(2, 2);
    table->MoveBy(10.0, 10.0);
    table->HitTest(60.0, 60.0, &env);
    MemoryCanvas canvas(240, 240);
    const auto countOther = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += canvas.At(x, y) != kWhite;
            }
        }
        return n;
    };
    table->DrawHandles(&canvas.dc, &env, 0, 0);
    // The striped band above the table, and the selected cell inverted.
    const int band = countOther(0, 0, 240, 9);
    EXPECT_GT(band, 100);
    EXPECT_LT(band, 240 * 9 / 2) << "striped, not solid";
    EXPECT_EQ(canvas.At(60, 60), 0u);
    EXPECT_EQ(canvas.At(160, 60), kWhite);
    // The second call inverts the same pixels and brings back plain white, as long as nothing
    // changes the selection in between. Marks painted over the canvas would stay.
    table->DrawHandles(&canvas.dc, &env, 0, 0);
    EXPECT_EQ(countOther(0, 0, 240, 240), 0);
}
