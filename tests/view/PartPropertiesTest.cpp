// The property command of the block editor: which parts open an editor, the position page's
// values taken from a part, the write-back steps with their one undo snapshot, and the Apply of
// a sheet that is put back when the sheet is closed without OK.
#include "EditCommandsFixture.h"
#include "view/PartPropertyEdit.h"

#include <optional>

namespace {

// The A4 cell is centred on the origin: its top-left corner is (-1050, -1485).
constexpr double kOriginX = -1050.0;
constexpr double kOriginY = -1485.0;

class PartPropertiesTest : public EditCommandsTest {
protected:
    // A frame at the cell's millimetres, selected, with an editor.
    CVxRectParts* AddEditable(double x, double y, double w, double h) {
        CVxRectParts* part = AddFrame(kOriginX + x * 10, kOriginY + y * 10, kOriginX + (x + w) * 10,
                                      kOriginY + (y + h) * 10);
        kinds.editors[part] = PropertyEditor::barcode;
        return part;
    }
    // The values the dispatch gave the editor of the one selected part.
    std::optional<PositionValues> Opened() {
        std::optional<PositionValues> seen;
        kinds.propertySheet = [&](PartPropertyEdit& edit) { seen = edit.values; };
        Command(ID_PART_PROPERTIES);
        kinds.propertySheet = nullptr;
        return seen;
    }
    // OK with every common step, after the test changed the page's values.
    void RunOk(const std::function<void(PositionValues&)>& type) {
        kinds.propertySheet = [&](PartPropertyEdit& edit) {
            type(edit.values);
            edit.BeginChange();
            edit.ApplyNoPrint();
            edit.ApplySize();
            edit.ApplyAngle();
            edit.ApplyPosition();
            edit.EndChange();
        };
        Command(ID_PART_PROPERTIES);
        kinds.propertySheet = nullptr;
    }
    static DRect Frame(CVxParts* part) { return PartFrameBox(*part); }
};

TEST(PartPropertyAngles, ThePageShowsTheTurnTheOtherWayAndReadsItBack) {
    const struct {
        double stored;
        const char* shown;
    } shown[] = {{0.0, "0.0"}, {90.0, "270.0"}, {180.0, "180.0"}, {45.5, "314.5"}, {359.95, "0.1"}};
    for (const auto& c : shown) {
        EXPECT_EQ(AngleText(c.stored), CString(c.shown)) << c.stored;
        EXPECT_NEAR(AngleFromText(AngleText(c.stored)), c.stored, 0.1) << "unchanged text";
    }
    const struct {
        const char* typed;
        double stored;
    } typed[] = {{"360", 0.0},   {"90", 270.0}, {"0", 0.0},
                 {" 45", 315.0}, {"abc", 0.0},  {"360.5", -0.5}};
    for (const auto& c : typed) {
        EXPECT_DOUBLE_EQ(AngleFromText(c.typed), c.stored) << c.typed;
    }
}

TEST_F(PartPropertiesTest, ThePageShowsThePlacedBoxFromTheCellCornerAndTheFrameSize) {
    MakeView(640, 480);
    CVxRectParts* part = AddEditable(115.0, 168.5, 30.0, 10.0);
    std::optional<PositionValues> v = Opened();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->x, CString("115.0"));
    EXPECT_EQ(v->y, CString("168.5"));
    EXPECT_EQ(v->width, CString("30.0"));
    EXPECT_EQ(v->height, CString("10.0"));
    EXPECT_EQ(v->angle, CString("0.0"));
    EXPECT_EQ(v->sizeEditable, 1);
    EXPECT_EQ(v->rotationShown, 1);

    // Turned a quarter, the frame keeps its size and the placed box stands upright.
    part->SetAngle(90.0);
    v = Opened();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->x, CString("125.0"));
    EXPECT_EQ(v->y, CString("158.5"));
    EXPECT_EQ(v->width, CString("30.0"));
    EXPECT_EQ(v->angle, CString("270.0"));

    // A line is never taken as turned.
    auto* line = new FakeShapePart(ShapePartKind::line, 0);
    const DPoint pts[2] = {{kOriginX + 100, kOriginY + 100}, {kOriginX + 300, kOriginY + 200}};
    line->SetPoints(pts, 2);
    line->SetAngle(30.0);
    Block()->AddPart(line);
    Block()->Deselect(nullptr);
    Block()->Select(line, 0);
    kinds.editors[line] = PropertyEditor::figure;
    v = Opened();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->angle, CString("0.0"));
    EXPECT_EQ(v->x, CString("10.0"));
    EXPECT_EQ(v->y, CString("10.0"));
}

TEST_F(PartPropertiesTest, APartJustLeftOfTheCellShowsMinusZero) {
    MakeView(640, 480);
    AddEditable(-0.04, 0.0, 10.0, 10.0);
    const std::optional<PositionValues> v = Opened();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->x, CString("-0.0"));
}

TEST_F(PartPropertiesTest, TheCommandOpensTheEditorOfOneUnlockedSelectedPartOnly) {
    MakeView(640, 480);
    CVxRectParts* a = AddEditable(10, 10, 10, 10);
    EXPECT_TRUE(Enabled(ID_PART_PROPERTIES));
    Command(ID_PART_PROPERTIES);
    EXPECT_EQ(kinds.editorsRun, std::vector<PropertyEditor>{PropertyEditor::barcode});

    CVxRectParts* b = AddEditable(30, 10, 10, 10);
    EXPECT_FALSE(Enabled(ID_PART_PROPERTIES)) << "two selected";
    Command(ID_PART_PROPERTIES);
    EXPECT_EQ(kinds.editorsRun.size(), 1u);

    Block()->Deselect(b);
    a->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_PART_PROPERTIES)) << "locked";
    Block()->Deselect(nullptr);
    EXPECT_FALSE(Enabled(ID_PART_PROPERTIES)) << "nothing selected";

    // A part of a class without a sheet (an art text, a background, a stamp) opens nothing.
    CVxRectParts* plain = AddFrame(kOriginX, kOriginY, kOriginX + 100, kOriginY + 100);
    EXPECT_TRUE(Enabled(ID_PART_PROPERTIES));
    Command(ID_PART_PROPERTIES);
    EXPECT_EQ(kinds.editorsRun.size(), 1u);
    EXPECT_FALSE(view->GetEvent().CanUndo());
    EXPECT_FALSE(Modified());
    (void)plain;
}

TEST_F(PartPropertiesTest, OkTakesOneSnapshotAndCancelLeavesEverything) {
    MakeView(640, 480);
    CVxRectParts* part = AddEditable(10, 10, 30, 10);
    kinds.propertySheet = [](PartPropertyEdit& edit) { edit.values.x = "50"; };
    Command(ID_PART_PROPERTIES);
    EXPECT_DOUBLE_EQ(Frame(part).left, kOriginX + 100) << "cancelled";
    EXPECT_FALSE(view->GetEvent().CanUndo());
    EXPECT_FALSE(Modified());

    RunOk([](PositionValues& v) {
        v.x = "50";
        v.noPrint = 1;
    });
    EXPECT_DOUBLE_EQ(Frame(part).left, kOriginX + 500);
    EXPECT_EQ(part->noPrint, 1);
    EXPECT_TRUE(Modified());
    view->GetEvent().Undo();
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "one snapshot";
    EXPECT_DOUBLE_EQ(Frame(Block()->GetParts().GetHead()).left, kOriginX + 100);
}

TEST_F(PartPropertiesTest, TheTypedSizeMovesTheBottomRightCornerAndTheTypedPlaceWins) {
    MakeView(640, 480);
    for (const double angle : {0.0, 90.0, 30.0}) {
        Block()->Deselect(nullptr);
        CVxRectParts* part = AddEditable(10, 20, 30, 10);
        part->SetAngle(angle);
        RunOk([](PositionValues& v) {
            v.width = "40";
            v.height = "15.5";
        });
        const DRect frame = Frame(part);
        EXPECT_NEAR(frame.right - frame.left, 400.0, 1e-6) << angle;
        EXPECT_NEAR(frame.bottom - frame.top, 155.0, 1e-6) << angle;
        EXPECT_NEAR(part->GetAngle(), angle, 1e-9);
        // The placed box starts where the page said, to the whole unit.
        const DRect placed = PlacedBoxOf(frame, angle);
        const std::optional<PositionValues> v = Opened();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->width, CString("40.0")) << angle;
        EXPECT_NEAR(placed.left, kOriginX + PageNumber(v->x) * 10, 0.5) << angle;
    }
}

// An edge whose text is left as the page shows it stays where it is, off the 0.1 mm grid or
// not; a typed place puts the edge exactly on it, so the page shows it back as typed. The cell
// starts at -105 mm.
TEST_F(PartPropertiesTest, PlacingKeepsAnEdgeLeftAsShownAndPutsATypedOneExactly) {
    MakeView(640, 480);
    const struct {
        double left;
        const char* typed;
        double newLeft;
    } cases[] = {{13.46, "106.3", 13.46},
                 {13.46, "106.5", 15.0},
                 {13.46, "106.4", 14.0},
                 {-13.46, "103.7", -13.46},
                 {-13.44, "103.6", -14.0},
                 // Half a unit off: shown as 31.8, which the whole-unit count took for 31.7.
                 {kOriginX + 317.5, "31.8", kOriginX + 317.5},
                 {kOriginX + 318.5, "31.9", kOriginX + 318.5}};
    for (const auto& c : cases) {
        CVxRectParts* part = AddFrame(c.left, 0.0, c.left + 100.0, 50.0, false);
        view->ApplyPartPosition(part, c.typed, "148.5");
        EXPECT_NEAR(Frame(part).left, c.newLeft, 1e-9) << c.left << " " << c.typed;
        EXPECT_NEAR(Frame(part).top, 0.0, 1e-9) << "Y unchanged";
        EXPECT_NEAR(Frame(part).right - Frame(part).left, 100.0, 1e-9);
        const DPoint origin = view->CellOrigin();
        EXPECT_EQ(Millimetres(Frame(part).left - origin.x), CString(c.typed))
            << c.left << " " << c.typed << ": shown as typed";
    }
}

TEST_F(PartPropertiesTest, ApplyWritesAtOnceAndIsPutBackWhenTheSheetIsNotClosedWithOk) {
    MakeView(640, 480);
    CVxRectParts* part = AddEditable(10, 10, 30, 10);
    CVxRectParts* other = AddFrame(kOriginX, kOriginY, kOriginX + 50, kOriginY + 50, false);
    double appliedLeft = 0.0;
    double appliedAngle = 0.0;
    kinds.propertySheet = [&](PartPropertyEdit& edit) {
        edit.values.x = "60";
        edit.values.angle = "90";
        edit.values.width = "50";
        edit.Apply(false);
        appliedLeft = PlacedBoxOf(Frame(&edit.Part()), edit.Part().GetAngle()).left;
        appliedAngle = edit.Part().GetAngle();
        EXPECT_NEAR(Frame(&edit.Part()).right - Frame(&edit.Part()).left, 300.0, 1e-9)
            << "no size without asking";
        EXPECT_TRUE(edit.Applied());
        edit.RevertApplied();
    };
    objects.refreshed = 0;
    Command(ID_PART_PROPERTIES);
    EXPECT_GT(objects.refreshed, 0) << "the list shows the parts put back";
    EXPECT_NEAR(appliedLeft, kOriginX + 600, 1e-6);
    EXPECT_NEAR(appliedAngle, 270.0, 1e-9);
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "Apply takes no snapshot";
    EXPECT_FALSE(Modified());
    ASSERT_EQ(Order().size(), 2u);
    CVxParts* restored = Order()[1];
    EXPECT_DOUBLE_EQ(Frame(restored).left, kOriginX + 100);
    EXPECT_DOUBLE_EQ(restored->GetAngle(), 0.0);
    EXPECT_TRUE(Block()->IsSelected(restored));
    EXPECT_DOUBLE_EQ(Frame(Order()[0]).right, kOriginX + 50) << "the other part as it was";
    (void)part;
    (void)other;
}

} // namespace
