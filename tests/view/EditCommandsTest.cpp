// The block editor's edit commands through the view's command routing, and what their update
// handlers enable and check.
#include "EditCommandsFixture.h"
#include "engine/VxGroupParts.h"
#include "platform/gdi/CBitmap.h"
#include "view/ArrangeDlg.h"

#include <cmath>

namespace {

// Both frames are selected, since AddFrame selects by default and a further Select adds to the
// selection. One locked part among them disables the item, while the command itself still works
// part by part.
TEST_F(EditCommandsTest, DeleteRemovesUnlockedPartsAndIsDisabledWhileAnyIsLocked) {
    MakeView(640, 480);
    CVxRectParts* a = AddFrame(0, 0, 10, 10);
    CVxRectParts* locked = AddFrame(20, 0, 30, 10);
    EXPECT_TRUE(Enabled(ID_EDIT_DELETE_PARTS));
    locked->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_EDIT_DELETE_PARTS));
    // Command sends WM_COMMAND straight to the view, so the handler runs although its item is
    // disabled and has to check the locks itself.
    Command(ID_EDIT_DELETE_PARTS);
    EXPECT_EQ(Order(), (std::vector<CVxParts*>{locked})) << "the handler skips locked parts";
    EXPECT_TRUE(Modified());
    view->GetEvent().Undo();
    // Undo puts copies in place of the page's parts, so the count is compared and not the
    // pointers.
    EXPECT_EQ(Block()->GetParts().GetCount(), 2);
    (void)a;
}

TEST_F(EditCommandsTest, SelectAllAndDeselectFollowTheVisibleParts) {
    MakeView(640, 480);
    EXPECT_FALSE(Enabled(ID_EDIT_SELECT_ALL_PARTS)) << "an empty block";
    AddFrame(0, 0, 10, 10, false);
    CVxRectParts* hidden = AddFrame(20, 0, 30, 10, false);
    hidden->SetVisible(0);
    EXPECT_FALSE(Enabled(ID_EDIT_DESELECT));
    EXPECT_TRUE(Enabled(ID_EDIT_SELECT_ALL_PARTS));
    Command(ID_EDIT_SELECT_ALL_PARTS);
    // Two parts are on the page and one is hidden, so selecting all gives a selection of one.
    EXPECT_EQ(Block()->GetSelection().GetCount(), 1);
    EXPECT_FALSE(Enabled(ID_EDIT_SELECT_ALL_PARTS)) << "every visible part is selected";
    EXPECT_TRUE(Enabled(ID_EDIT_DESELECT));
    Command(ID_EDIT_DESELECT);
    EXPECT_TRUE(Block()->GetSelection().IsEmpty());
}

TEST_F(EditCommandsTest, StackingOrderMovesTheOnePartAndNothingPastTheEnds) {
    MakeView(640, 480);
    CVxRectParts* a = AddFrame(0, 0, 10, 10, false);
    CVxRectParts* b = AddFrame(20, 0, 30, 10, false);
    CVxRectParts* c = AddFrame(40, 0, 50, 10, false); // order c, b, a
    // The cases run in sequence on one block, each starting from the order the last one left: b
    // forward gives b, c, a, and b backward brings back c, b, a. The first two rows ask for a move
    // past an end, where the order stays and the object list is told nothing.
    const struct {
        CVxParts* part;
        UINT id;
        std::vector<CVxParts*> order;
        std::vector<std::string> moves;
    } cases[] = {
        {c, ID_FORWARD, {c, b, a}, {}},          {a, ID_BACKWARD, {c, b, a}, {}},
        {b, ID_FORWARD, {b, c, a}, {"forward"}}, {b, ID_BACKWARD, {c, b, a}, {"backward"}},
        {a, ID_TO_FRONT, {a, c, b}, {"front"}},  {a, ID_TO_BACK, {c, b, a}, {"back"}},
    };
    for (const auto& k : cases) {
        // Deselect with null clears the whole selection, so that the command finds just the part
        // of this case.
        Block()->Deselect(nullptr);
        Block()->Select(k.part, 0);
        objects.moves.clear();
        Command(k.id);
        EXPECT_EQ(Order(), k.order) << k.id;
        EXPECT_EQ(objects.moves, k.moves) << k.id;
    }
    // The last case left a selected, so adding b makes two, and stacking is offered for one part
    // only.
    Block()->Select(b, 0);
    EXPECT_FALSE(Enabled(ID_TO_FRONT)) << "two parts selected";
}

TEST_F(EditCommandsTest, FourRightTurnsBringAPartBackAndTurnsWaitForTheSelectTool) {
    MakeView(640, 480);
    CVxRectParts* part = AddFrame(0, 0, 200, 100);
    Command(ID_ROTATE_RIGHT);
    // A right turn takes 90 degrees off. Adding 360 before the remainder makes -90 and 270 both
    // read as 270.
    EXPECT_DOUBLE_EQ(std::fmod(part->GetAngle() + 360.0, 360.0), 270.0);
    for (int i = 0; i < 3; ++i) {
        Command(ID_ROTATE_RIGHT);
    }
    EXPECT_NEAR(std::fmod(part->GetAngle(), 360.0), 0.0, 1e-9);
    // The frame runs from 0 to 200, so its centre stays at 100 if the turns go round the centre.
    EXPECT_NEAR(Centre(part).x, 100.0, 1e-9);
    EXPECT_FALSE(Enabled(ID_ROTATE_CLEAR)) << "no turn to clear";
    Command(ID_ROTATE_LEFT);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 90.0);
    EXPECT_TRUE(Enabled(ID_ROTATE_CLEAR));
    view->GetTools().SelectTool(toolRect, Block(), nullptr);
    // The part is selected again so that the tool, and not an empty selection, is what holds the
    // next commands back. Either of them taking effect would change the angle from 90 to 0.
    Block()->Select(part, 0);
    Command(ID_ROTATE_RIGHT);
    Command(ID_ROTATE_CLEAR);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 90.0) << "not while the rectangle tool is current";
    // Clearing a turn works with the rotate tool current as well as with the select tool.
    view->GetTools().SelectTool(toolRotate, Block(), nullptr);
    Block()->Select(part, 0);
    Command(ID_ROTATE_CLEAR);
    EXPECT_DOUBLE_EQ(part->GetAngle(), 0.0);
}

TEST_F(EditCommandsTest, CentringPutsEachUnlockedPartOnTheCellsCentreByItself) {
    MakeView(640, 480);
    const DRect cell = view->GetCellRect();
    CVxRectParts* a = AddFrame(0, 0, 100, 100);
    CVxRectParts* b = AddFrame(300, 300, 340, 320);
    CVxRectParts* locked = AddFrame(500, 500, 520, 520);
    locked->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_CENTRE_HORIZONTAL)) << "with a locked part selected";
    // Sent although the item is disabled: the handler moves the two unlocked parts and leaves the
    // locked one at 500.
    view->SendMessage(WM_COMMAND, ID_CENTRE_HORIZONTAL, 0);
    EXPECT_NEAR(Centre(a).x, (cell.left + cell.right) / 2.0, 1e-9);
    // Both parts end on the same centre, which shows that each is moved by itself and not as one
    // union. The other axis is untouched: b keeps (300 + 320) / 2 = 310.
    EXPECT_NEAR(Centre(b).x, (cell.left + cell.right) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(Centre(b).y, 310.0);
    EXPECT_DOUBLE_EQ(Min(locked).x, 500.0);
    Command(ID_CENTRE_VERTICAL);
    EXPECT_NEAR(Centre(a).y, (cell.top + cell.bottom) / 2.0, 1e-9);
}

TEST_F(EditCommandsTest, DistributionLeavesEqualGapsBetweenBoxesSortedByCentre) {
    MakeView(640, 480);
    // Widths 10, 20 and 30 in a union from 0 to 100: two gaps of 20. Selected out of order.
    CVxRectParts* wide = AddFrame(70, 0, 100, 10);
    CVxRectParts* narrow = AddFrame(0, 50, 10, 60);
    CVxRectParts* middle = AddFrame(20, 90, 40, 95);
    EXPECT_TRUE(Enabled(ID_DISTRIBUTE_HORIZONTAL));
    Command(ID_DISTRIBUTE_HORIZONTAL);
    EXPECT_DOUBLE_EQ(Min(narrow).x, 0.0);
    // The centres are 5, 30 and 85, so narrow comes first although wide was selected first. Middle
    // starts at 0 + 10 + 20 = 30 and ends at 50, and wide follows after another 20 at 70, where it
    // already was.
    EXPECT_DOUBLE_EQ(Min(middle).x, 30.0);
    EXPECT_DOUBLE_EQ(Min(wide).x, 70.0);
    EXPECT_DOUBLE_EQ(Min(middle).y, 90.0) << "the other axis stays";

    // Equal centres keep the order of selection, oldest first.
    Block()->Deselect(nullptr);
    Block()->DeleteAll();
    // First and second share the centre 10. The union is 120 wide and the boxes take 60, so the
    // two gaps are 30 each: second starts at 20 + 30 = 50 and end at 70 + 30 = 100.
    CVxRectParts* first = AddFrame(0, 0, 20, 20);
    CVxRectParts* second = AddFrame(0, 40, 20, 60);
    CVxRectParts* end = AddFrame(100, 0, 120, 20);
    Command(ID_DISTRIBUTE_HORIZONTAL);
    EXPECT_DOUBLE_EQ(Min(first).x, 0.0);
    EXPECT_DOUBLE_EQ(Min(second).x, 50.0);
    EXPECT_DOUBLE_EQ(Min(end).x, 100.0);
    // Distribution needs at least three parts, as two have no gap to even out.
    Block()->Deselect(end);
    EXPECT_FALSE(Enabled(ID_DISTRIBUTE_VERTICAL)) << "two parts";
}

TEST_F(EditCommandsTest, LockUnlockAndTheirItems) {
    MakeView(640, 480);
    CVxRectParts* a = AddFrame(0, 0, 10, 10);
    EXPECT_TRUE(Enabled(ID_LOCK));
    EXPECT_FALSE(Enabled(ID_UNLOCK));
    Command(ID_LOCK);
    EXPECT_TRUE(a->IsLocked());
    EXPECT_FALSE(Enabled(ID_LOCK));
    // Unlocking works without a new Select, so a part stays selected when it is locked.
    Command(ID_UNLOCK);
    EXPECT_FALSE(a->IsLocked());
}

TEST_F(EditCommandsTest, GroupAndUngroupKeepEveryPart) {
    MakeView(640, 480);
    CVxRectParts* a = AddFrame(0, 0, 10, 10);
    EXPECT_FALSE(Enabled(ID_GROUP)) << "one part";
    CVxRectParts* b = AddFrame(20, 0, 30, 10);
    Command(ID_GROUP);
    ASSERT_EQ(Block()->GetParts().GetCount(), 1);
    auto* group = dynamic_cast<CVxGroupParts*>(Block()->GetParts().GetHead());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetChildren().GetCount(), 2);
    // The new group becomes the selection, which the ungroup command below relies on.
    EXPECT_TRUE(Block()->IsSelected(group));
    EXPECT_TRUE(Enabled(ID_UNGROUP));
    Command(ID_UNGROUP);
    EXPECT_EQ(Block()->GetParts().GetCount(), 2);
    // The same pointers come back, so the group holds the parts themselves and not copies.
    EXPECT_TRUE(Block()->IsSelected(a) && Block()->IsSelected(b));
    EXPECT_GE(objects.refreshed, 1);
}

TEST_F(EditCommandsTest, GuideLinesShowTwiceAddsThenRemovesTheCentreGuides) {
    MakeView(640, 480);
    const DRect cell = view->GetCellRect();
    Command(ID_GUIDES_SHOW);
    EXPECT_EQ(view->GetGuideLines().horizontal,
              std::vector<double>{(cell.top + cell.bottom) / 2.0});
    EXPECT_EQ(view->GetGuideLines().vertical, std::vector<double>{(cell.left + cell.right) / 2.0});
    EXPECT_EQ(Update(ID_GUIDES_SHOW).check, 1);
    // The default of -1 is neither 0 nor 1, so a setting that was never written fails here and at
    // the two later reads.
    EXPECT_EQ(profile.Get().GetProfileInt("Config", "GuidelineData", -1), 1);
    EXPECT_TRUE(Enabled(ID_GUIDES_CLEAR));
    Command(ID_GUIDES_SHOW);
    EXPECT_TRUE(view->GetGuideLines().horizontal.empty());
    EXPECT_TRUE(view->GetGuideLines().vertical.empty());
    EXPECT_EQ(Update(ID_GUIDES_SHOW).check, 0);
    EXPECT_EQ(profile.Get().GetProfileInt("Config", "GuidelineData", -1), 0);
    EXPECT_FALSE(Enabled(ID_GUIDES_CLEAR));
    // Snapping is switched and stored on its own, even with no guide line left on the page.
    Command(ID_GUIDES_SNAP);
    EXPECT_TRUE(view->GetGuideLines().use);
    EXPECT_EQ(profile.Get().GetProfileInt("Config", "GuidelineUse", -1), 1);
}

TEST_F(EditCommandsTest, HandToolTogglesAndEscapeEndsIt) {
    MakeView(640, 480);
    Command(ID_HAND_TOOL);
    EXPECT_EQ(view->GetTools().currentId, toolScroll);
    EXPECT_EQ(Update(ID_HAND_TOOL).check, 1);
    Command(ID_HAND_TOOL);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
    EXPECT_EQ(view->handTool, 0);
    Command(ID_HAND_TOOL);
    Command(ID_ESCAPE);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
    EXPECT_EQ(Update(ID_HAND_TOOL).check, 0);
    EXPECT_EQ(Update(ID_BLOCK_EDIT).check, 1);
}

TEST_F(EditCommandsTest, TextEditingFromTheContextMenuActsAsObjectEditing) {
    MakeView(640, 480);
    auto* text = new FakeTextPart;
    const DPoint pts[2] = {{0, 0}, {100, 50}};
    text->SetPoints(pts, 2);
    Block()->AddPart(text);
    Block()->Select(text, 0);
    EXPECT_TRUE(Enabled(ID_EDIT_TEXT));
    // The caption of the object editing item follows the selected part, here a text.
    EXPECT_EQ(Update(ID_EDIT_OBJECT).text, "ﾃｷｽﾄ編集");
    Command(ID_EDIT_TEXT);
    EXPECT_EQ(text->edits, 1);
    text->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_EDIT_OBJECT));
}

TEST_F(EditCommandsTest, AlignDialogsChoicesArmTheClickModeAndThePointTool) {
    MakeView(640, 480);
    AddFrame(0, 0, 10, 10);
    EXPECT_TRUE(Enabled(ID_ALIGN_TO_POINT));
    EXPECT_FALSE(Enabled(ID_ALIGN_TO_PART)) << "needs two parts";
    CArrangeDlg dialog;
    dialog.horizontal = 3;
    dialog.vertical = 1;
    // The dialog is never run: its choices are set by hand and passed on directly, so the disabled
    // item does not matter with one part selected. The horizontal choice goes to alignModes[0] and
    // the vertical one to alignModes[1].
    view->StartAlignClick(clickAlignToPart, dialog);
    EXPECT_EQ(view->alignModes[0], 3);
    EXPECT_EQ(view->alignModes[1], 1);
    EXPECT_EQ(view->GetClickMode(), clickAlignToPart);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
}

// A rounded rectangle with its corner-radius handle 8 at its centre.
class RoundedFrame : public FakeShapePart {
public:
    RoundedFrame() : FakeShapePart(ShapePartKind::figure, 1) {}
    // Handles are numbered from 0, so nine of them make 8 the last. The others get their places
    // from the base class.
    int GetHandleCount(CVxEventDefine* /*env*/) override { return 9; }
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override {
        if (handle == 8) {
            *out = {100.0, 100.0};
            return out;
        }
        return FakeShapePart::GetHandlePoint(out, env, handle);
    }
};

// The radius handle is a magenta circle inverted with the XOR pen: green over white paper, and
// nothing at all while the part is locked; the other handles stay inverted rectangles.
TEST_F(EditCommandsTest, TheRadiusHandleOfARoundedRectangleIsAMagentaCircle) {
    MakeView(640, 480);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    auto* part = new RoundedFrame;
    const DPoint pts[2] = {{0, 0}, {200, 200}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    Block()->AddPart(part);
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // The handles are drawn in the view's pixels: the bitmap reaches past the radius handle.
    const POINT centre = ToDevice(100, 100);
    const POINT corner = ToDevice(0, 0);
    // Both sampled points must lie inside the bitmap, or their pixels would say nothing about what
    // was drawn.
    ASSERT_GT(corner.x, 0);
    ASSERT_GT(corner.y, 0);
    // Each pass draws on a fresh white bitmap, so the unlocked pass leaves no pixels behind for
    // the locked one.
    for (const int locked : {0, 1}) {
        part->SetLocked(locked);
        CDC dc;
        dc.CreateCompatibleDC(&display);
        CBitmap bitmap;
        // The bitmap is made to match the display and not dc, because a new memory DC holds a
        // monochrome bitmap and the colours would be lost.
        bitmap.CreateCompatibleBitmap(&display, centre.x + 40, centre.y + 40);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, centre.x + 40, centre.y + 40, RGB(255, 255, 255));
        view->GetEvent().DrawHandles(&dc, part, 0, 0);
        // Magenta (255, 0, 255) XORed with white (255, 255, 255) gives (0, 255, 0). For the locked
        // part the paper has to stay white at this point.
        EXPECT_EQ(dc.GetPixel(centre), locked ? RGB(255, 255, 255) : RGB(0, 255, 0)) << locked;
        EXPECT_NE(dc.GetPixel(corner), RGB(255, 255, 255)) << locked;
        // The bitmap is declared after dc and so destroyed first; it has to be out of the DC by
        // then.
        dc.SelectObject(old);
    }
}

} // namespace
