// The table cell commands of the cell menu, and the commands that bring a new table or a scanned
// picture into the block through the point tool.
#include "EditCommandsFixture.h"
#include "platform/gdi/DibConvert.h"
#include "view/VxTool.h"

#include <cstring>

namespace {

class TableCommandsTest : public EditCommandsTest {
protected:
    FakeTablePart* AddTable(bool inner) {
        // AddFrame leaves the new part selected, which the table commands depend on.
        auto* table = AddFrame<FakeTablePart>(0, 0, 100, 100);
        table->inner = inner;
        return table;
    }
    // An undo puts the snapshot back, so a table pointer taken earlier must not be relied on
    // afterwards; the tests fetch the table again here. The result is null when the front part is
    // not a table.
    FakeTablePart* FrontTable() { return dynamic_cast<FakeTablePart*>(Order().front()); }
    CVxTool* Current() { return view->GetTools().GetCurrent(); }
};

TEST_F(TableCommandsTest, MergeAndUnmergeNeedOneTableWhoseCellsAreEdited) {
    MakeView(640, 480);
    // Both commands need inner set and no second part selected. Merge then asks for several cells
    // and unmerge for a merged block, so the last two cases switch both off although the cells
    // alone would allow them.
    const struct {
        const char* name;
        bool inner;
        bool multipleCells;
        bool merged;
        bool second;
        bool mergeOn;
        bool unmergeOn;
    } cases[] = {
        {"a range of cells", true, true, false, false, true, false},
        {"one cell", true, false, false, false, false, false},
        {"a merged block in the range", true, false, true, false, false, true},
        {"the table is not edited cell by cell", false, true, true, false, false, false},
        {"a second part is selected", true, true, true, true, false, false},
    };
    for (const auto& k : cases) {
        // The table of the previous case would otherwise count as a second selected part.
        Block()->DeleteAll();
        FakeTablePart* table = AddTable(k.inner);
        table->multipleCells = k.multipleCells;
        table->merged = k.merged;
        if (k.second) {
            AddFrame(200, 0, 210, 10);
        }
        EXPECT_EQ(Enabled(ID_TABLE_MERGE), k.mergeOn) << k.name;
        EXPECT_EQ(Enabled(ID_TABLE_UNMERGE), k.unmergeOn) << k.name;
    }
}

TEST_F(TableCommandsTest, AMergeIsOneUndoStepAndARefusedOneChangesNothing) {
    MakeView(640, 480);
    FakeTablePart* table = AddTable(true);
    Command(ID_TABLE_MERGE);
    EXPECT_FALSE(table->merged) << "one cell: nothing to join";
    EXPECT_FALSE(Modified());
    // A refused merge must not leave an empty undo step either.
    EXPECT_FALSE(view->GetEvent().CanUndo());

    table->multipleCells = true;
    Command(ID_TABLE_MERGE);
    EXPECT_TRUE(table->merged);
    EXPECT_TRUE(Modified());
    view->GetEvent().Undo();
    ASSERT_NE(FrontTable(), nullptr);
    EXPECT_FALSE(FrontTable()->merged) << "the snapshot was taken before the merge";
}

TEST_F(TableCommandsTest, UnmergeSplitsTheBlockAndCanBeUndone) {
    MakeView(640, 480);
    FakeTablePart* table = AddTable(true);
    table->merged = true;
    Command(ID_TABLE_UNMERGE);
    EXPECT_FALSE(table->merged);
    EXPECT_TRUE(Modified());
    view->GetEvent().Undo();
    ASSERT_NE(FrontTable(), nullptr);
    EXPECT_TRUE(FrontTable()->merged);
}

TEST_F(TableCommandsTest, EndingRuleEditingDeselectsTheTableAndClearsItsCells) {
    MakeView(640, 480);
    FakeTablePart* plain = AddTable(false);
    Command(ID_TABLE_END_RULES);
    EXPECT_TRUE(view->IsSelected(plain)) << "a table not in cell editing stays as it is";
    // The part counts the calls that clear its cells, so 0 here and 1 below show that only a table
    // in cell editing is touched.
    EXPECT_EQ(plain->cleared, 0);

    Block()->DeleteAll();
    FakeTablePart* table = AddTable(true);
    Command(ID_TABLE_END_RULES);
    EXPECT_TRUE(Block()->GetSelection().IsEmpty());
    EXPECT_EQ(table->cleared, 1);
    // Leaving cell editing changes the selection only, not the document.
    EXPECT_FALSE(Modified());
}

TEST_F(TableCommandsTest, ANewTableFollowsThePointerAndACancelledSheetMakesNothing) {
    MakeView(640, 480);
    kinds.tables = false;
    EXPECT_FALSE(Enabled(ID_INSERT_TABLE)) << "no table sheet to ask";
    kinds.tables = true;
    EXPECT_TRUE(Enabled(ID_INSERT_TABLE));

    // No new table has been set up yet, which stands for a sheet the user cancelled: it is shown,
    // but hands nothing back.
    Command(ID_INSERT_TABLE);
    EXPECT_EQ(kinds.tableSheets, 1);
    EXPECT_EQ(view->GetTools().currentId, toolSelect) << "cancelled";
    EXPECT_TRUE(Block()->GetParts().IsEmpty());

    auto* table = new FakeTablePart;
    const DPoint pts[2] = {{0, 0}, {254, 254}};
    table->SetPoints(pts, 2);
    table->UpdateDrawPoints();
    kinds.newTable = table;
    Command(ID_INSERT_TABLE);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
    // Until the click the table hangs on the point tool and is not among the block's parts.
    EXPECT_EQ(Current()->part, table);
    EXPECT_EQ(view->GetTools().placing, 1);
    EXPECT_TRUE(Block()->GetParts().IsEmpty()) << "it is put down by the next click";
}

// A 24-bit picture of the size, or a block too short to be one.
HGLOBAL Picture(int width, int height, bool damaged) {
    // DIB rows are padded to a multiple of four bytes. A width of 40 at 24 bits takes 120 bytes,
    // so with 30 rows the block is 40 + 120 * 30 = 3640 bytes.
    const int stride = DibStride(width, 24);
    const size_t size =
        damaged ? 12 : sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height;
    // GHND zeroes the block, so the header fields not set below are 0, which for the compression
    // means plain RGB. The damaged block keeps its 12 zero bytes, fewer than the 40 of the header.
    HGLOBAL h = GlobalAlloc(GHND, size);
    if (!damaged) {
        auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(h));
        info->biSize = sizeof(BITMAPINFOHEADER);
        info->biWidth = width;
        info->biHeight = height;
        info->biPlanes = 1;
        info->biBitCount = 24;
        GlobalUnlock(h);
    }
    return h;
}

TEST_F(TableCommandsTest, AScannedPictureBecomesAPhotoPartPlacedByClick) {
    MakeView(640, 480);
    const struct {
        const char* name;
        bool scanned;
        bool damaged;
        bool placed;
    } cases[] = {
        {"a picture came back", true, false, true},
        {"the scan was cancelled", false, false, false},
        {"the driver handed over a damaged block", true, true, false},
    };
    for (const auto& k : cases) {
        // The first case leaves the point tool current, and the later ones expect the select tool,
        // so each case starts by going back to it.
        Command(ID_BLOCK_EDIT);
        // A null handle stands for a cancelled scan.
        kinds.scanned = k.scanned ? Picture(40, 30, k.damaged) : nullptr;
        Command(ID_INSERT_SCAN);
        EXPECT_EQ(kinds.scanned, nullptr) << k.name << ": the picture was taken";
        EXPECT_EQ(view->GetTools().currentId, k.placed ? toolPoint : toolSelect) << k.name;
        // The cast gives null both for a tool without a part and for a part of another class.
        EXPECT_EQ(dynamic_cast<FakePhotoPart*>(Current()->part) != nullptr, k.placed) << k.name;
        EXPECT_TRUE(Block()->GetParts().IsEmpty()) << k.name;
    }
    // The scanner was asked once per case, the cancelled and the damaged one included.
    EXPECT_EQ(kinds.scans, 3);
}

} // namespace
