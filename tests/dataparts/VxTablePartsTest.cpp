// The table's structure and inner editing: cells reset and kept across resizes, ruled lines
// dragged within their limits, merged blocks, and the attributes the dialogs exchange.
#include "TableTestSupport.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Widths are compared exactly, which works because the tests hand them over and read them back
// without computing on them.
bool SameLine(const HyouLineAttr& a, const HyouLineAttr& b) {
    return a.style == b.style && a.width == b.width && a.colour == b.colour;
}

// Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
HyouLineAttr Line(std::int32_t style, double width, COLORREF colour) {
    HyouLineAttr a;
    a.style = style;
    a.width = width;
    a.colour = colour;
    return a;
}

// Every cell gets its own fill colour, so that moved records can be told apart.
void MarkCells(CVxHyouParts& table, CVxEventDefine& env) {
    // The cells are marked through the selection and the attribute record, the way a dialog would
    // do it, so the environment passed in must allow inner editing.
    for (int r = 0; r < table.GetRows(); ++r) {
        for (int c = 0; c < table.GetCols(); ++c) {
            SelectCells(table, env, r, c, r, c);
            // Reading the cell's attributes first fills the record with its present lines, so that
            // writing it back changes the fill and nothing else.
            HyouAttrRecord record;
            table.GetCellAttr(record);
            record.defaultFill.type = 1;
            // Row 1, column 2 gets 16 + 2 + 1 = 19. The added 1 keeps the first cell's mark apart
            // from colour 0, and the marks are unique up to 16 columns.
            record.defaultFill.colour1 = static_cast<COLORREF>(r * 16 + c + 1);
            table.SetCellAttr(record);
        }
    }
    // Leaves no selection behind, which the callers count on: the merge test begins by merging
    // without one.
    table.ClearSelection();
}

} // namespace

// With a single row, top and bottom are both border edges, and in a 1 by 1 table all four are.
// These sizes catch a reset that treats a cell as lying on one border at most. Both lines differ
// in style, width and colour, so a mix-up cannot pass.
TEST(VxTableParts, ResetGivesTheOuterLineToEveryBorderEdge) {
    struct Case {
        int rows;
        int cols;
    };
    for (const Case k : {Case{1, 3}, Case{3, 1}, Case{1, 1}, Case{2, 2}}) {
        HyouAttrRecord record = TableRecord(k.rows, k.cols);
        record.outerLine = Line(1, 3.0, 0x0000FF);
        record.innerLine = Line(2, 0.5, 0x00FF00);
        CVxHyouParts table;
        table.Create(record, {100.0 * k.cols, 100.0 * k.rows});
        for (int r = 0; r < k.rows; ++r) {
            for (int c = 0; c < k.cols; ++c) {
                const HyouCellRecord& cell = table.GetCell(r, c);
                const auto expected = [&](bool border) {
                    return border ? record.outerLine : record.innerLine;
                };
                EXPECT_TRUE(SameLine(cell.top, expected(r == 0))) << r << c;
                EXPECT_TRUE(SameLine(cell.bottom, expected(r == k.rows - 1))) << r << c;
                EXPECT_TRUE(SameLine(cell.left, expected(c == 0))) << r << c;
                EXPECT_TRUE(SameLine(cell.right, expected(c == k.cols - 1))) << r << c;
            }
        }
    }
}

TEST(VxTableParts, ResizeKeepsTheCellsThatStillExistAndSpacesLinesEvenly) {
    CVxEventDefine env;
    auto table = MakeTable(3, 3);
    MarkCells(*table, env);
    // A dragged line, which the resize lays out evenly again.
    table->HitTest(100.0, 50.0, &env);
    ASSERT_TRUE(table->HasSelectedLine());
    table->MoveBy(30.0, 0.0);
    ASSERT_DOUBLE_EQ(table->GetVLines()[1].layout[0].x, 130.0);

    // Fewer rows and more columns at once. Cell (1, 0) was the fourth record and becomes the
    // fifth, so the cells must be carried over by row and column, not by their position in the
    // array.
    table->Resize(2, 4);
    ASSERT_EQ(table->GetRows(), 2);
    ASSERT_EQ(table->GetCols(), 4);
    EXPECT_EQ(table->GetHeader().cellCount, 8);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(table->GetCell(r, c).fill.colour1, static_cast<COLORREF>(r * 16 + c + 1));
        }
        // The added column starts without a fill, and its right edge is now the table's border.
        EXPECT_EQ(table->GetCell(r, 3).fill.type, 0);
        EXPECT_EQ(table->GetCell(r, 3).right.style, 1);
    }
    // The width stays as it was and is shared evenly, so nothing is left of the line dragged to
    // 130.
    const double width = table->GetTableSize().x;
    for (int j = 0; j <= 4; ++j) {
        EXPECT_NEAR(table->GetVLines()[static_cast<size_t>(j)].layout[0].x, width * j / 4, 1e-9);
    }
    // The selected line may no longer exist after a resize, so the selection is dropped.
    EXPECT_FALSE(table->HasSelectedLine());
}

// Every cell is selected before cloning, to show that the selection belongs to the editing session
// and not to the copied content. Clone hands over ownership, so the copy goes straight into a
// unique_ptr, and t merely looks into it.
TEST(VxTableParts, CopyHasTheDefaultGapAndNoSelection) {
    CVxEventDefine env;
    auto table = MakeTable(2, 2);
    SelectCells(*table, env, 0, 0, 1, 1);
    std::unique_ptr<CVxParts> copy(table->Clone());
    auto* t = dynamic_cast<CVxHyouParts*>(copy.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetMinLineGap(), 1.0);
    EXPECT_EQ(t->GetCellSelection(nullptr), -1);
    EXPECT_FALSE(t->IsInnerDragActive());
    EXPECT_EQ(0, std::memcmp(&t->GetCell(1, 1), &table->GetCell(1, 1), sizeof(HyouCellRecord)));
}

// A dragged line keeps the minimum gap of 1.0 to the next line or the frame. The line at 100 can
// go from 0 + 1 = 1 to 200 - 1 = 199, and the one at 200 up to 300 - 1 = 299. Each click lies on
// one line and midway between those of the other direction, so it is clear which line is picked.
TEST(VxTableParts, DraggedLineStopsShortOfItsNeighbourAndTheFrame) {
    struct Case {
        const char* what;
        DPoint click;
        DPoint move;
        bool vertical;
        double expected;
    };
    const Case cases[] = {
        {"first inner line to the frame", {100, 50}, {-500, 0}, true, 1.0},
        {"first inner line to its neighbour", {100, 50}, {500, 0}, true, 199.0},
        {"last inner line to the frame", {200, 50}, {500, 0}, true, 299.0},
        {"horizontal line up to the frame", {50, 100}, {0, -500}, false, 1.0},
        {"a small move is taken whole", {50, 200}, {0, 25}, false, 225.0},
    };
    CVxEventDefine env;
    for (const Case& c : cases) {
        auto table = MakeTable(3, 3);
        table->HitTest(c.click.x, c.click.y, &env);
        ASSERT_TRUE(table->HasSelectedLine()) << c.what;
        EXPECT_EQ(table->IsSelectedLineVertical(), c.vertical) << c.what;
        table->MoveBy(c.move.x, c.move.y);
        const auto& lines = c.vertical ? table->GetVLines() : table->GetHLines();
        const double at = c.vertical ? c.click.x : c.click.y;
        // The lines start 100 apart, so the click position gives the index, with 0 being the frame
        // itself.
        const size_t index = static_cast<size_t>(at / 100.0);
        const DPoint p = lines[index].layout[0];
        EXPECT_DOUBLE_EQ(c.vertical ? p.x : p.y, c.expected) << c.what;
        // The frame does not move with the line.
        EXPECT_EQ(table->GetPoints()[0].x, 0.0) << c.what;
        EXPECT_EQ(table->GetPoints()[1].y, 300.0) << c.what;
    }
}

// The environment decides what a click means. Outside inner editing it hits the table as a whole
// and selects no cell, while inside it picks a line or a cell, and picking one drops the other.
TEST(VxTableParts, ClickSelectsLineOrCellAndOutsideInnerEditSelectsNothing) {
    CVxEventDefine inner;
    PlainEditEnv plain;
    auto table = MakeTable(3, 3);
    EXPECT_TRUE(table->HitTest(150.0, 150.0, &plain));
    EXPECT_EQ(table->GetCellSelection(nullptr), -1);
    EXPECT_TRUE(table->HitTest(150.0, 250.0, &inner));
    // Cells are numbered row by row, and -1 stands for no selection.
    EXPECT_EQ(table->GetCellSelection(nullptr), 2 * 3 + 1);
    // One unit beside the line at 200 still counts as a hit on it, and the line takes precedence
    // over the cell beneath.
    EXPECT_TRUE(table->HitTest(201.0, 120.0, &inner));
    EXPECT_TRUE(table->HasSelectedLine());
    EXPECT_EQ(table->GetCellSelection(nullptr), -1);
    // A selected line offers a handle at each end during inner editing. Elsewhere the same table
    // has the usual eight of a frame.
    EXPECT_EQ(table->GetHandleCount(&inner), 2);
    EXPECT_EQ(table->GetHandleCount(&plain), 8);
    EXPECT_TRUE(table->HitVertLine(&inner, {99.0, 10.0}));
    EXPECT_FALSE(table->HitVertLine(&inner, {0.0, 10.0})) << "the frame is no inner line";
    EXPECT_FALSE(table->HitHorzLine(&inner, {99.0, 50.0}));
    // Even a rectangle around the whole table drops the selected line.
    table->HitTestRect(DRect{-10, -10, 400, 400}, &inner, 0);
    EXPECT_FALSE(table->HasSelectedLine());
}

// HitNewCell takes the offset from the pressed point and tells whether it leads to a cell other
// than the one last reached. From (50, 50), an offset of 30 stays in the first cell and 100 leads
// into the next column. The feedback call stores the cell reached, which is why the same offset of
// (100, 100) is no longer new afterwards.
TEST(VxTableParts, DragToAnotherCellMovesTheAnchor) {
    CVxEventDefine env;
    auto table = MakeTable(3, 3);
    table->HitTest(50.0, 50.0, &env);
    EXPECT_FALSE(table->HitNewCell(30.0, 30.0));
    EXPECT_TRUE(table->HitNewCell(100.0, 0.0));
    table->DrawHandleDragFeedback(&env, 0, 100.0, 100.0);
    bool multiple = false;
    // The selection is still reported by its top-left cell, and the flag tells that it spans more
    // than one.
    EXPECT_EQ(table->GetCellSelection(&multiple), 0);
    EXPECT_TRUE(multiple);
    EXPECT_FALSE(table->HitNewCell(100.0, 100.0));
}

// Merging keeps all the cell records. They share an id, where 0 means unmerged, and take the fill
// of the top-left cell. Edges inside the block get style 0 while its outline keeps its lines.
TEST(VxTableParts, MergeJoinsTheRangeHidesInnerEdgesAndTakesTheFirstFill) {
    CVxEventDefine env;
    auto table = MakeTable(3, 3);
    MarkCells(*table, env);
    table->MergeCells();
    EXPECT_EQ(table->GetCell(0, 0).mergeId, 0) << "nothing without a selection";

    SelectCells(*table, env, 0, 0, 1, 1);
    EXPECT_FALSE(table->HasMergedCell());
    table->MergeCells();
    const std::int32_t id = table->GetCell(0, 0).mergeId;
    EXPECT_EQ(id, 1);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const HyouCellRecord& cell = table->GetCell(r, c);
            EXPECT_EQ(cell.mergeId, id);
            EXPECT_EQ(cell.fill.colour1, 1u);
            EXPECT_EQ(cell.top.style, r == 0 ? 1 : 0);
            EXPECT_EQ(cell.bottom.style, r == 1 ? 1 : 0);
            EXPECT_EQ(cell.left.style, c == 0 ? 1 : 0);
            EXPECT_EQ(cell.right.style, c == 1 ? 1 : 0);
        }
    }
    EXPECT_EQ(table->GetCell(2, 2).mergeId, 0);
    EXPECT_TRUE(table->HasMergedCell());

    // A second block takes the next free id.
    SelectCells(*table, env, 2, 1, 2, 2);
    table->MergeCells();
    EXPECT_EQ(table->GetCell(2, 2).mergeId, 2);

    // One cell is enough to name the block. Unmerging frees all four cells, clears their fills and
    // gives the hidden inner edges a line again, while the other block keeps its id.
    SelectCells(*table, env, 1, 1, 1, 1);
    table->UnmergeCells();
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const HyouCellRecord& cell = table->GetCell(r, c);
            EXPECT_EQ(cell.mergeId, 0);
            EXPECT_EQ(cell.fill.type, 0);
            EXPECT_EQ(cell.right.style, 1);
        }
    }
    EXPECT_EQ(table->GetCell(2, 2).mergeId, 2);
}

// Widening to take in one block can touch another, so a single pass is not enough. In the chain of
// two, the selected top row cuts the block in column 1 and grows to two rows. It then cuts the
// block in column 0 and grows to three.
TEST(VxTableParts, MergeWidensOverEveryBlockItTouchesUntilNoneSticksOut) {
    struct Case {
        const char* what;
        // Blocks merged first, as (row, col) pairs of two corners.
        std::vector<std::array<int, 4>> blocks;
        std::array<int, 4> selection;
        std::array<int, 4> expected; // top, left, bottom, right
    };
    const Case cases[] = {
        {"a half-covered block", {{0, 0, 0, 1}}, {0, 1, 1, 1}, {0, 0, 1, 1}},
        {"a chain of two blocks", {{0, 1, 1, 1}, {1, 0, 2, 0}}, {0, 0, 0, 1}, {0, 0, 2, 1}},
        {"a chain of three blocks",
         {{1, 0, 1, 1}, {0, 1, 0, 2}, {1, 2, 2, 2}},
         {0, 0, 1, 0},
         {0, 0, 2, 2}},
    };
    CVxEventDefine env;
    for (const Case& k : cases) {
        auto table = MakeTable(3, 3);
        for (const auto& b : k.blocks) {
            SelectCells(*table, env, b[0], b[1], b[2], b[3]);
            table->MergeCells();
        }
        const auto& s = k.selection;
        SelectCells(*table, env, s[0], s[1], s[2], s[3]);
        table->MergeCells();
        // The id is read at the expected top-left corner. Comparing all cells with it shows both
        // that the range is joined and that nothing outside was drawn in.
        const std::int32_t id = table->GetCell(k.expected[0], k.expected[1]).mergeId;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const bool inside = r >= k.expected[0] && r <= k.expected[2] &&
                                    c >= k.expected[1] && c <= k.expected[3];
                EXPECT_EQ(table->GetCell(r, c).mergeId == id, inside) << k.what << r << c;
            }
        }
    }
}

// Follows one record through a dialog round trip. Where cells or edges disagree, the field holds a
// marker, and a marker written back must leave the stored values alone.
TEST(VxTableParts, MixedAttributesAreMarkedAndLeaveTheirValuesWhenHandedBack) {
    CVxEventDefine env;
    auto table = MakeTable(2, 2);
    // One selected vertical line drawn dotted in red, and one cell filled.
    table->HitTest(100.0, 50.0, &env);
    table->SetSelectedLineAttr(2, 1.5, 0x0000FF);
    SelectCells(*table, env, 0, 0, 0, 0);
    HyouAttrRecord one;
    table->GetCellAttr(one);
    // With a single cell selected, all four of its edges count as outer, so this also removes its
    // half of the dotted line. The lower half, at cell (1, 0), stays dotted.
    one.outerLine.style = 0;
    one.defaultFill.type = 1;
    one.defaultFill.colour1 = 0x00FF00;
    table->SetCellAttr(one);
    table->ClearSelection();

    // Without a selection the record describes the whole table. The first cell's missing edges
    // make the outer style mixed, and the dotted half makes the inner one mixed.
    HyouAttrRecord record;
    EXPECT_EQ(table->GetCellAttr(record), 0);
    EXPECT_EQ(record.outerLine.style, kHyouMixedStyle);
    EXPECT_EQ(record.innerLine.style, kHyouMixedStyle);
    EXPECT_EQ(record.innerLine.width, kHyouMixedWidth);
    EXPECT_EQ(record.defaultFill.type, kHyouMixedFill);
    EXPECT_EQ(record.defaultFill.colour1, 0x00FF00u) << "only one cell is filled";

    // Handed back with a new colour: styles and fill types stay, and only edges that have a
    // line take the colour.
    record.outerLine.colour = 0xFF0000;
    table->SetCellAttr(record);
    // An edge without a line keeps its old colour too, so that colouring the border does not touch
    // a hidden edge.
    EXPECT_EQ(table->GetCell(0, 0).top.style, 0);
    EXPECT_EQ(table->GetCell(0, 0).top.colour, 0u);
    EXPECT_EQ(table->GetCell(1, 1).bottom.style, 1);
    EXPECT_EQ(table->GetCell(1, 1).bottom.colour, 0xFF0000u);
    EXPECT_EQ(table->GetCell(1, 0).right.style, 2);
    EXPECT_EQ(table->GetCell(0, 0).fill.type, 1);
    EXPECT_EQ(table->GetCell(1, 1).fill.type, 0);
    // The header holds no marker: cells reset later still get real lines.
    EXPECT_EQ(table->GetHeader().outerLine.style, 1);
    EXPECT_EQ(table->GetHeader().outerLine.colour, 0xFF0000u);
    EXPECT_EQ(table->GetHeader().defaultFill.type, 0);
}

// An inner line is stored twice, as the right edge of one cell and the left edge of the next. Both
// must be set together, or the two sides of the line would disagree.
TEST(VxTableParts, SelectedLineAttributesSkipMergedBlocksAndSetBothCopies) {
    CVxEventDefine env;
    auto table = MakeTable(3, 3);
    SelectCells(*table, env, 1, 0, 1, 1);
    table->MergeCells();
    table->HitTest(100.0, 50.0, &env);
    ASSERT_TRUE(table->HasSelectedLine());
    HyouLineAttr attr;
    table->GetSelectedLineAttr(attr);
    // The merged middle row has style 0 at this line. It is left out, as otherwise the style would
    // read as mixed.
    EXPECT_TRUE(SameLine(attr, Line(1, 0.0, 0)));
    table->SetSelectedLineAttr(3, 2.0, 0x00FFFF);
    for (int r : {0, 2}) {
        EXPECT_TRUE(SameLine(table->GetCell(r, 0).right, Line(3, 2.0, 0x00FFFF))) << r;
        EXPECT_TRUE(SameLine(table->GetCell(r, 1).left, Line(3, 2.0, 0x00FFFF))) << r;
    }
    EXPECT_EQ(table->GetCell(1, 0).right.style, 0) << "inside the merged block";

    // One copy differs: the attribute shows it mixed; markers handed back change nothing.
    SelectCells(*table, env, 2, 1, 2, 1);
    HyouAttrRecord record;
    table->GetCellAttr(record);
    record.outerLine.colour = 0x808080;
    table->SetCellAttr(record);
    table->HitTest(100.0, 50.0, &env);
    table->GetSelectedLineAttr(attr);
    // The fields are judged one by one: the style agrees along the line and is reported as it is,
    // while the colour is marked as mixed.
    EXPECT_EQ(attr.style, 3);
    EXPECT_EQ(attr.colour, kHyouMixedColour);
    table->SetSelectedLineAttr(kHyouMixedStyle, kHyouMixedWidth, kHyouMixedColour);
    EXPECT_EQ(table->GetCell(2, 1).left.colour, 0x808080u);

    // With no line selected, the table's default for inner lines is returned.
    table->ClearSelection();
    table->GetSelectedLineAttr(attr);
    EXPECT_TRUE(SameLine(attr, table->GetHeader().innerLine));
}

// The layout points describe the unturned table and the drawn points the turned one. At 90 degrees
// the two ends must agree exactly, which takes snapping, because the sine and cosine of a right
// angle are not exact in floating point. At 45 degrees snapping would bend the table, so both
// coordinates must differ.
TEST(VxTableParts, TurnedTableSnapsItsLinesAtRightAnglesOnly) {
    auto table = MakeTable(2, 3);
    table->RotateBy(90.0, nullptr);
    for (const HyouLineRecord& line : table->GetHLines()) {
        EXPECT_EQ(line.drawn[0].x, line.drawn[1].x);
    }
    for (const HyouLineRecord& line : table->GetVLines()) {
        EXPECT_EQ(line.drawn[0].y, line.drawn[1].y);
    }
    // 90 - 45 leaves 45 degrees, and the second turn below brings the angle back to 0.
    table->RotateBy(-45.0, nullptr);
    const HyouLineRecord& h = table->GetHLines()[0];
    EXPECT_NE(h.drawn[0].x, h.drawn[1].x);
    EXPECT_NE(h.drawn[0].y, h.drawn[1].y);
    // Turned back, the layout is where it began.
    table->RotateBy(-45.0, nullptr);
    EXPECT_NEAR(table->GetVLines()[1].layout[0].x, 100.0, 1e-6);
    EXPECT_NEAR(table->GetHLines()[1].drawn[0].y, 100.0, 1e-6);
}

TEST(VxTableParts, FlipMirrorsTheLinesAndKeepsTheCells) {
    CVxEventDefine env;
    auto table = MakeTable(2, 3);
    MarkCells(*table, env);
    table->HitTest(100.0, 50.0, &env);
    // Moves the first inner line to 60. With evenly spaced lines a mirrored table would look the
    // same as before.
    table->MoveBy(-40.0, 0.0);
    table->ClearSelection();
    PlainEditEnv plain;
    // The lines at 60 and 200 go to 300 - 60 = 240 and 300 - 200 = 100. They stay sorted from left
    // to right, so the list is reversed as well as mirrored. The cell records do not move, and the
    // flip is kept as a flag.
    table->Flip(&plain, 1);
    const auto& v = table->GetVLines();
    EXPECT_DOUBLE_EQ(v[0].layout[0].x, 0.0);
    EXPECT_DOUBLE_EQ(v[1].layout[0].x, 100.0);
    EXPECT_DOUBLE_EQ(v[2].layout[0].x, 240.0);
    EXPECT_DOUBLE_EQ(v[3].layout[0].x, 300.0);
    EXPECT_EQ(table->GetCell(0, 0).fill.colour1, 1u);
    EXPECT_EQ(table->GetFlips() & 1, 1);
}

// Inner lines keep their share of the frame: the one halfway across 200 is halfway across 400
// afterwards.
TEST(VxTableParts, FrameResizeKeepsTheLinesInPlaceAndMovingCarriesThem) {
    PlainEditEnv plain;
    auto table = MakeTable(2, 2);
    // Bottom-right handle: the frame doubles in width.
    table->ResizeByHandle(&plain, 4, 200.0, 0.0);
    EXPECT_DOUBLE_EQ(table->GetTableSize().x, 400.0);
    EXPECT_DOUBLE_EQ(table->GetVLines()[1].layout[0].x, 200.0);
    EXPECT_DOUBLE_EQ(table->GetHLines()[1].layout[1].x, 400.0);
    // With no line selected, MoveBy shifts the whole table, layout and drawn points alike.
    table->MoveBy(10.0, 20.0);
    EXPECT_DOUBLE_EQ(table->GetVLines()[1].drawn[0].x, 210.0);
    EXPECT_DOUBLE_EQ(table->GetHLines()[0].layout[0].y, 20.0);
    // A locked table ignores the same move, so the line stays at 20 instead of going to 40.
    table->SetLocked(1);
    table->MoveBy(10.0, 20.0);
    EXPECT_DOUBLE_EQ(table->GetHLines()[0].layout[0].y, 20.0);
}
