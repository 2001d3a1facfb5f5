// The application's shape parts for the figure commands: each kind and variant asked for comes
// back as the same kind and variant when the part is described. The table's cell commands reach
// the real table. The polygon dialog hands back what the user chose, and nothing on Cancel.
#include "app/AppPartKinds.h"
#include "dataparts/TableTestSupport.h"
#include "dialogs/PolyDlg.h"
#include "resources/PolyDialogTemplate.h"
#include "support/ModalAnswer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Drives AppPartKinds as the figure and table commands do, without a view. Shapes make a round
// trip: NewShapePart builds a part and ShapePartOf reads its kind and variant back. The table test
// is one sequence in which each step relies on the selection or merge left by the step before. The
// dialog test answers a modal polygon dialog from a callback and then looks at the caller's
// variables.
TEST(AppShapeKinds, EveryShapeAskedForDescribesItselfTheSame) {
    AppPartKinds kinds;
    const ShapePartInfo cases[] = {
        {ShapePartKind::line, 0},   {ShapePartKind::figure, 1},   {ShapePartKind::figure, 2},
        {ShapePartKind::figure, 6}, {ShapePartKind::polyline, 0}, {ShapePartKind::polyline, 1},
        {ShapePartKind::bezier, 0},
    };
    for (const ShapePartInfo& c : cases) {
        std::unique_ptr<CVxParts> part(kinds.NewShapePart(c.kind, c.variant));
        ASSERT_NE(part, nullptr) << static_cast<int>(c.kind);
        const ShapePartInfo info = ShapePartOf(part.get());
        EXPECT_EQ(info.kind, c.kind) << static_cast<int>(c.kind) << " " << c.variant;
        EXPECT_EQ(info.variant, c.variant) << static_cast<int>(c.kind) << " " << c.variant;
    }
    EXPECT_EQ(kinds.NewShapePart(ShapePartKind::none, 0), nullptr);
    // A bare base part matches no shape class and is described as none, not as an error.
    CVxParts plain;
    EXPECT_EQ(ShapePartOf(&plain).kind, ShapePartKind::none);
}

TEST(AppShapeKinds, TheCellCommandsMergeOnlyARangeAndSplitWhatTheyMerged) {
    AppPartKinds kinds;
    CVxEventDefine env;
    auto table = MakeTable(3, 3);
    EXPECT_FALSE(kinds.TableCanMerge(*table)) << "no cell chosen";
    // The same cell is given as both corners, so there is a selection, but nothing to merge it
    // with.
    SelectCells(*table, env, 1, 1, 1, 1);
    EXPECT_FALSE(kinds.TableCanMerge(*table)) << "one cell";
    // Rows 0 to 1 and columns 0 to 2 make a block of six cells. The cell at (1, 2), checked after
    // merging, is its far corner, so the merge id must have reached the whole way.
    SelectCells(*table, env, 0, 0, 1, 2);
    EXPECT_TRUE(kinds.TableCanMerge(*table));
    EXPECT_FALSE(kinds.TableHasMergedCell(*table));
    kinds.TableMergeCells(*table);
    EXPECT_TRUE(kinds.TableHasMergedCell(*table));
    EXPECT_NE(table->GetCell(1, 2).mergeId, 0);
    kinds.TableUnmergeCells(*table);
    EXPECT_FALSE(kinds.TableHasMergedCell(*table));
    // The commands accept any part, and one that is no table simply answers FALSE.
    CVxParts plain;
    EXPECT_FALSE(kinds.TableCanMerge(plain));
}

TEST(AppShapeKinds, ThePolygonDialogChangesTheValuesOnlyOnOk) {
    AppPartKinds kinds;
    for (const int button : {IDCANCEL, IDOK}) {
        ModalAnswer<CPolyDlg> answer([&](CPolyDlg& dialog) {
            // The caller passes 75 and the dialog shows 60, the top of its range. After Cancel the
            // caller must still have 75, so the limited value is not written back on its own.
            EXPECT_EQ(dialog.cornerCount, 60) << "shown within the range";
            dialog.SetDlgItemText(IDC_POLY_CORNERS, "8");
            dialog.CheckRadioButton(IDC_POLY_POLYGON, IDC_POLY_STAR, IDC_POLY_STAR);
            dialog.SetDlgItemText(IDC_POLY_RATIO, "40");
            dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(button), 0);
        });
        // All three start values differ from what the callback enters. Choosing the star turns the
        // second value from 0 to 1.
        int corners = 75;
        int second = 0;
        int ratio = 38;
        EXPECT_EQ(kinds.EditPolygonStyle(corners, second, ratio), button == IDOK);
        EXPECT_EQ(answer.answered, 1);
        if (button == IDOK) {
            EXPECT_EQ(std::vector<int>({corners, second, ratio}), std::vector<int>({8, 1, 40}));
        } else {
            EXPECT_EQ(std::vector<int>({corners, second, ratio}), std::vector<int>({75, 0, 38}));
        }
    }
}

} // namespace
