// The block view's questions about the selection and the operations on all selected parts:
// alignment to a point and to a part, the object list's reordering, colours from the bars and
// the start of a new figure.
#include "EditCommandsFixture.h"
#include "engine/AttributeRecords.h"
#include "platform/base/Profile.h"

namespace {

// The argument has two meanings: -1 asks for exactly one selected part, while 0 or more asks for
// more than n. Two parts therefore fail for -1, pass for 1 and fail again for 2. AddFrame selects
// what it adds here, so the number of frames is the number selected.
TEST_F(EditCommandsTest, HasSelectionCountsExactlyOneOrMoreThanN) {
    MakeView(640, 480);
    const struct {
        int selected;
        int n;
        bool result;
    } cases[] = {{0, -1, false}, {1, -1, true}, {2, -1, false}, {0, 0, false},
                 {1, 0, true},   {2, 1, true},  {2, 2, false}};
    for (const auto& c : cases) {
        Block()->DeleteAll();
        for (int i = 0; i < c.selected; ++i) {
            AddFrame(i * 100, 0, i * 100 + 50, 50);
        }
        EXPECT_EQ(view->HasSelection(c.n), c.result) << c.selected << " selected, n " << c.n;
    }
}

// The first argument asks for decorated text and the third for art text. Locking the only text
// part makes the answer false even when both kinds are asked for. At the end both kinds are
// selected and only art text is asked for: one matching part is enough, the other does not spoil
// the answer.
TEST_F(EditCommandsTest, SelectionHasTextSkipsLockedPartsAndRefusesDeformedOnes) {
    MakeView(640, 480);
    CVxRectParts* text = AddFrame(0, 0, 100, 100);
    kinds.kinds[text] = EditingKind::decoratedText;
    EXPECT_TRUE(view->SelectionHasText(1, 0, 0, 0, 0));
    EXPECT_FALSE(view->SelectionHasText(0, 0, 1, 0, 0)) << "not art text";
    text->SetLocked(1);
    EXPECT_FALSE(view->SelectionHasText(1, 0, 1, 0, 0)) << "a locked text part only";
    text->SetLocked(0);
    CVxRectParts* art = AddFrame(200, 0, 300, 100);
    kinds.kinds[art] = EditingKind::artText;
    EXPECT_TRUE(view->SelectionHasText(0, 0, 1, 0, 0));
}

// The two questions treat a lock in opposite ways. One locked part among the selected is enough
// for SelectionHasLocked, while SelectionHasLineParts passes over a line that is locked, so
// locking the line flips both answers at once.
TEST_F(EditCommandsTest, LockedImmovableAndLinePartsAreFound) {
    MakeView(640, 480);
    CVxRectParts* plain = AddFrame(0, 0, 100, 100);
    EXPECT_FALSE(view->SelectionHasLocked());
    EXPECT_FALSE(view->SelectionHasLineParts());
    auto* line = new FakeShapePart(ShapePartKind::line, 0);
    Block()->AddPart(line);
    Block()->Select(line, 0);
    EXPECT_TRUE(view->SelectionHasLineParts());
    line->SetLocked(1);
    EXPECT_FALSE(view->SelectionHasLineParts()) << "a locked line part does not count";
    EXPECT_TRUE(view->SelectionHasLocked());
    plain->SetLocked(1);
    EXPECT_TRUE(view->SelectionHasLocked());
}

// Boxes: a (0..100, 0..100), b (300..500, 200..260) locked, c (600..640, -50..50).
TEST_F(EditCommandsTest, AlignToAPointMovesEachUnlockedPartByTheModes) {
    MakeView(800, 600);
    CVxRectParts* a = AddFrame(0, 0, 100, 100);
    CVxRectParts* b = AddFrame(300, 200, 500, 260);
    CVxRectParts* c = AddFrame(600, -50, 640, 50);
    b->SetLocked(1);
    // Modes 0, 1 and 2 put the near edge, the centre or the far edge on the point, and 3 leaves
    // that axis alone. For h = 1 the 100 wide box starts at 1000 - 50 = 950 and the 40 wide one at
    // 1000 - 20 = 980. For mode 2 they start at 900 and 960, and both are 100 high, so y becomes
    // 500 - 100 = 400.
    const struct {
        int h;
        int v;
        DPoint aMin;
        DPoint cMin;
    } cases[] = {
        {1, 3, {950, 0}, {980, -50}}, // centres on x = 1000, y left alone
        {0, 0, {1000, 500}, {1000, 500}},
        {2, 2, {900, 400}, {960, 400}},
        {3, 1, {0, 450}, {600, 450}},
    };
    for (const auto& c2 : cases) {
        // The previous case has moved these two, and mode 3 keeps whatever position it finds, so
        // both go back to their starting boxes first. The locked box needs no reset because it
        // must not have moved.
        const DPoint pts[2] = {{0, 0}, {100, 100}};
        a->SetPoints(pts, 2);
        a->UpdateDrawPoints();
        const DPoint cpts[2] = {{600, -50}, {640, 50}};
        c->SetPoints(cpts, 2);
        c->UpdateDrawPoints();
        // Index 0 holds the horizontal mode and index 1 the vertical one; the call below reads
        // them from the view, so they are set first.
        view->alignModes[0] = c2.h;
        view->alignModes[1] = c2.v;
        view->AlignSelectionToPoint({1000, 500});
        EXPECT_DOUBLE_EQ(Min(a).x, c2.aMin.x) << c2.h << c2.v;
        EXPECT_DOUBLE_EQ(Min(a).y, c2.aMin.y) << c2.h << c2.v;
        EXPECT_DOUBLE_EQ(Min(c).x, c2.cMin.x) << c2.h << c2.v;
        EXPECT_DOUBLE_EQ(Min(c).y, c2.cMin.y) << c2.h << c2.v;
        EXPECT_DOUBLE_EQ(Min(b).x, 300.0) << "locked parts stay";
    }
    EXPECT_TRUE(Modified());
}

// The selected part under the click becomes the reference and stays, and the other selected parts
// move to it. A hit on a handle gives a single point to align to; a hit elsewhere in the part
// gives its whole box. The result is false, with nothing moved, when the click meets no selected
// part.
TEST_F(EditCommandsTest, AlignToAPartUsesTheHitHandlesPointOrTheModesOfItsBox) {
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    CVxRectParts* other = AddFrame(-600, -600, -500, -550);
    CVxRectParts* reference = AddFrame(0, 0, 200, 100);
    view->alignModes[0] = 0;
    view->alignModes[1] = 0;
    // A click beside every selected part hits nothing: nothing moves, the mode stays.
    EXPECT_FALSE(view->AlignSelectionToPart({3000, 3000}));
    EXPECT_DOUBLE_EQ(Min(other).x, -600.0);
    // On the bottom-right handle: the others' top-left corners go to that corner point.
    EXPECT_TRUE(view->AlignSelectionToPart({199, 99}));
    EXPECT_DOUBLE_EQ(Min(other).x, 200.0);
    EXPECT_DOUBLE_EQ(Min(other).y, 100.0);
    EXPECT_DOUBLE_EQ(Min(reference).x, 0.0) << "the reference stays";
    // Inside, away from the handles: the reference box by the modes (centre, bottom).
    view->alignModes[0] = 1;
    view->alignModes[1] = 2;
    // The other part now starts at (200, 100), so this click meets the reference alone. Its box
    // gives a centre of x = 100 and a bottom of y = 100, which puts the 100 x 50 part at 50 to 150
    // across and 50 to 100 down.
    EXPECT_TRUE(view->AlignSelectionToPart({60, 40}));
    EXPECT_DOUBLE_EQ(Centre(other).x, 100.0);
    EXPECT_DOUBLE_EQ(other->GetPoints()[1].y, 100.0);
}

// Sends real mouse messages, so the click has to pass from the window through the point tool to
// the alignment. The click mode must be set before the click, as it tells the view what the point
// is for. One click uses it up: the mode goes back to none and the select tool returns.
TEST_F(EditCommandsTest, AlignClickRunsThroughThePointToolAndEndsTheMode) {
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    CVxRectParts* part = AddFrame(0, 0, 100, 100);
    view->alignModes[0] = 0;
    view->alignModes[1] = 3;
    view->SetClickMode(clickAlignToPoint);
    view->GetTools().SelectTool(toolPoint, Block(), nullptr);
    const POINT at = ToDevice(500, 300);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    // The target went through whole device pixels and back, hence the tolerance of 3 units. The
    // vertical mode is 3, so y is untouched and can be compared exactly.
    EXPECT_NEAR(Min(part).x, 500.0, 3.0);
    EXPECT_DOUBLE_EQ(Min(part).y, 0.0);
    EXPECT_EQ(view->GetClickMode(), clickNone);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
}

// The list runs from the newest part to the oldest, so it starts as c, b, a. From the wanted order
// the stranger is dropped and the second a is ignored, which leaves a, c; b was not named and
// follows at the end rather than being lost. The selection is cleared, and the change can be
// undone.
TEST_F(EditCommandsTest, ReorderKeepsPartsTheOrderLeavesOutAndIgnoresStrangers) {
    MakeView(640, 480);
    CVxRectParts* a = AddFrame(0, 0, 10, 10);
    CVxRectParts* b = AddFrame(20, 0, 30, 10);
    CVxRectParts* c = AddFrame(40, 0, 50, 10);
    ASSERT_EQ(Order(), (std::vector<CVxParts*>{c, b, a}));
    // A local that was never added to the block. Taking it into the list would leave a dangling
    // pointer there once the test returns.
    CVxRectParts stranger;
    view->ReorderParts({a, &stranger, c, a});
    EXPECT_EQ(Order(), (std::vector<CVxParts*>{a, c, b}));
    EXPECT_TRUE(Block()->GetSelection().IsEmpty());
    EXPECT_TRUE(view->GetEvent().CanUndo());
    EXPECT_TRUE(Modified());
}

// Both parts are selected, but only the photo is replaced. The frame was added later and so stands
// first in the order; finding the new picture at index 1 shows that it took over the old one's
// place instead of going to the front. The flag passed in arrives as the mode of the fit, which is
// done once.
TEST_F(EditCommandsTest, ReplacedPicturesTakeThePlaceOfTheSelectedPhotosFittedByTheFlag) {
    MakeView(640, 480);
    FakePhotoPart* photo = AddFrame<FakePhotoPart>(0, 0, 40, 30);
    CVxRectParts* frame = AddFrame(50, 0, 60, 10);
    FakePhotoPart source;
    ASSERT_TRUE(view->ReplaceSelectedMedia(&source, 1));
    const std::vector<CVxParts*> order = Order();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], frame) << "parts of another kind stay";
    auto* replaced = dynamic_cast<FakePhotoPart*>(order[1]);
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, photo);
    EXPECT_EQ(replaced->fits, 1);
    EXPECT_EQ(replaced->fitted.mode, 1);
    EXPECT_EQ(replaced->fitted.anchor, 0) << "centred where the old picture was";
}

// A part that answers the line and fill parameters like a figure.
class ColouredPart : public CVxRectParts {
public:
    CVxParts* Clone() const override { return new ColouredPart(*this); }
    // The id decides which structure the untyped pointer must point to: LineAttr for the line,
    // FillAttr for the fill. A result of 1 means the structure was filled in; for other ids the
    // result is 0 and the caller's memory is not touched.
    int GetParam(int id, void* value, int) override {
        if (id == kParamLine) {
            *static_cast<LineAttr*>(value) = line;
            return 1;
        }
        if (id == kParamFill) {
            *static_cast<FillAttr*>(value) = fill;
            return 1;
        }
        return 0;
    }
    // Copies the whole structure, so a caller that wants to change one colour has to read the
    // current value first and send it back complete. The result 0 tells that this part does not
    // take the parameter.
    int SetParam(int id, const void* value, int) override {
        if (id == kParamLine) {
            line = *static_cast<const LineAttr*>(value);
            return 1;
        }
        if (id == kParamFill) {
            fill = *static_cast<const FillAttr*>(value);
            return 1;
        }
        return 0;
    }
    LineAttr line;
    FillAttr fill;
};

// Which field takes the colour depends on the fill's type. A solid fill, type 1, takes it as
// colour1. A gradient, type 3, takes it at a stop whose position is 0: with positions 20, 0, 0
// that is index 1, and the equal stop at index 2 keeps its colour. The stop at position 10 stays
// unchanged too.
TEST_F(EditCommandsTest, FaceColourGoesToTheStopAtZeroAndToASolidFillsColour) {
    MakeView(640, 480);
    auto* gradient = new ColouredPart;
    gradient->fill.type = 3;
    gradient->fill.gradient.stopCount = 3;
    gradient->fill.gradient.positions[0] = 20;
    gradient->fill.gradient.positions[1] = 0;
    gradient->fill.gradient.positions[2] = 0;
    auto* solid = new ColouredPart;
    solid->fill.type = 1;
    auto* noStop = new ColouredPart;
    noStop->fill.type = 3;
    noStop->fill.gradient.positions[0] = 10;
    for (ColouredPart* p : {gradient, solid, noStop}) {
        Block()->AddPart(p);
        Block()->Select(p, 0);
    }
    AddFrame(0, 0, 10, 10); // takes no colour: skipped
    // Cleared once the parts are in place, so that the later check speaks for the colour change
    // and not for the set-up.
    design.document->SetModifiedFlag(FALSE);
    view->SetSelectionFillColor(RGB(1, 2, 3));
    EXPECT_EQ(gradient->fill.gradient.colours[0], 0x000000u);
    EXPECT_EQ(gradient->fill.gradient.colours[1], RGB(1, 2, 3)) << "the first stop at 0 only";
    EXPECT_EQ(gradient->fill.gradient.colours[2], 0u);
    EXPECT_EQ(solid->fill.colour1, RGB(1, 2, 3));
    EXPECT_EQ(noStop->fill.gradient.colours[0], 0x000000u);
    EXPECT_TRUE(Modified());
    view->SetSelectionLineColor(RGB(9, 8, 7));
    EXPECT_EQ(solid->line.colour, RGB(9, 8, 7));
}

// A figure command does not put a part into the block yet: it makes one, gives it the defaults and
// leaves it with the tool that will draw it. Points are collected by toolPoint and boxes by
// toolRect, so the two polyline commands differ in tool as well as in variant.
TEST_F(EditCommandsTest, FigureCommandsArmTheirToolWithTheDefaultsOrCreateNothing) {
    MakeView(640, 480);
    const struct {
        UINT id;
        int tool; // -1: nothing is created
        ShapePartKind kind;
        int variant;
    } cases[] = {
        {32806, toolRect, ShapePartKind::line, 0},
        {32807, toolRect, ShapePartKind::figure, 1},
        {32808, toolRect, ShapePartKind::figure, 1},
        {32810, toolRect, ShapePartKind::figure, 3},
        {32813, toolRect, ShapePartKind::figure, 6},
        {32814, toolPoint, ShapePartKind::polyline, 0},
        {32815, toolRect, ShapePartKind::polyline, 1},
        {32816, toolPoint, ShapePartKind::bezier, 0},
        {32812, -1, ShapePartKind::none, 0},
        {32817, -1, ShapePartKind::none, 0},
    };
    for (const auto& c : cases) {
        // Brings the tool back from the previous case and adds a selected frame, so that both the
        // change of tool and the clearing of the selection can be seen.
        view->GetTools().SelectTool(toolSelect, Block(), nullptr);
        AddFrame(0, 0, 10, 10);
        Command(c.id);
        EXPECT_TRUE(Block()->GetSelection().IsEmpty()) << c.id << ": deselected in every case";
        if (c.tool < 0) {
            EXPECT_EQ(view->GetTools().currentId, toolSelect) << c.id;
            EXPECT_FALSE(Update(c.id).check) << c.id;
            continue;
        }
        EXPECT_EQ(view->GetTools().currentId, c.tool) << c.id;
        // The part still waiting to be drawn is held by the current tool, so the test looks for it
        // there.
        auto* part = dynamic_cast<FakeShapePart*>(view->GetTools().GetCurrent()->part);
        ASSERT_NE(part, nullptr) << c.id;
        EXPECT_EQ(part->kind, c.kind) << c.id;
        EXPECT_EQ(part->variant, c.variant) << c.id;
        // The fake records each parameter it is given, so this checks that all four defaults
        // arrive, once each and in this order.
        EXPECT_EQ(part->params,
                  (std::vector<int>{kParamLine, kParamArrow, kParamFill, kParamShape}))
            << c.id;
        EXPECT_EQ(Update(c.id).check, 1) << c.id;
        // Compares with a command of another kind, which must not be checked at the same time;
        // 32806 cannot serve as its own opposite, so it is paired with 32816.
        EXPECT_EQ(Update(c.id == 32806 ? 32816 : 32806).check, 0) << c.id;
    }
}

TEST_F(EditCommandsTest, FigureCommandsStayDisabledWithoutShapeParts) {
    MakeView(640, 480);
    EXPECT_TRUE(Enabled(32807));
    kinds.shapes = false;
    for (UINT id = ID_FIGURE_FIRST; id <= ID_FIGURE_LAST; ++id) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // The command is sent although it is disabled: the handler has to refuse by itself, since a
    // disabled menu entry alone does not stop a message.
    Command(32807);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
}

// The order of steps shows in what Cancel leaves behind. The selection is cleared before the
// dialog opens and stays cleared, while the tool and the stored defaults change only after the
// dialog is accepted.
TEST_F(EditCommandsTest, ThePolygonDialogAsksWhenTheProfileSaysSoAndItsCancelCreatesNothing) {
    MakeView(640, 480);
    Command(32809);
    EXPECT_EQ(kinds.polygonDialogs, 0) << "CheckPolyStyle is 0 by default";
    EXPECT_EQ(view->GetTools().currentId, toolRect);

    profile.Get().WriteProfileInt("Config", "CheckPolyStyle", 1);
    view->GetTools().SelectTool(toolSelect, Block(), nullptr);
    AddFrame(0, 0, 10, 10);
    kinds.polygonAnswer = false;
    // Far beyond the range of an int, so a plain conversion for display would not give a usable
    // number.
    design.document->figureDefaults.shape.ratio = 1e300; // typed into the profile
    Command(32809);
    EXPECT_EQ(kinds.polygonDialogs, 1);
    EXPECT_GT(kinds.shownRatio, 100) << "a huge ratio stays huge, not a wrapped int";
    EXPECT_EQ(design.document->figureDefaults.shape.ratio, 1e300) << "Cancel keeps it";
    EXPECT_EQ(view->GetTools().currentId, toolSelect) << "the tool is kept";
    EXPECT_TRUE(Block()->GetSelection().IsEmpty()) << "the selection was cleared before";

    // Accepting writes the dialog's values to both places: the new part gets 7 and 50, and the
    // document's defaults take the 7, so the next figure starts from it.
    kinds.polygonAnswer = true;
    Command(32809);
    auto* part = dynamic_cast<FakeShapePart*>(view->GetTools().GetCurrent()->part);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->shape.count, 7);
    EXPECT_DOUBLE_EQ(part->shape.ratio, 50.0);
    EXPECT_EQ(design.document->figureDefaults.shape.count, 7) << "stored back as defaults";
}

// Without shape parts selected the sheet edits the defaults, which the figure waiting to be drawn
// takes; with them it edits those parts in one undo step.
TEST_F(EditCommandsTest, FigureSettingsEditTheDefaultsOrTheSelectedShapes) {
    MakeView(640, 480);
    Command(32810);
    auto* pending = dynamic_cast<FakeShapePart*>(view->GetTools().GetCurrent()->part);
    ASSERT_NE(pending, nullptr);
    // Emptied because arming the tool has already recorded the four parameters; what appears now
    // comes from the settings command.
    pending->params.clear();
    Command(ID_FIGURE_SETTINGS);
    EXPECT_EQ(kinds.figureSheets, 1);
    EXPECT_DOUBLE_EQ(design.document->figureDefaults.line.width, 42.0);
    EXPECT_EQ(pending->params,
              (std::vector<int>{kParamLine, kParamArrow, kParamFill, kParamShape}));
    // The defaults are not part of the block, so changing them leaves nothing to undo.
    EXPECT_FALSE(view->GetEvent().CanUndo());

    view->GetTools().SelectTool(toolSelect, Block(), nullptr);
    // The plain frame is selected along with the shape, and the sheet must still be given the
    // shape alone.
    AddFrame(0, 0, 10, 10);
    auto* shape = new FakeShapePart(ShapePartKind::figure, 3);
    Block()->AddPart(shape);
    Block()->Select(shape, 0);
    Command(ID_FIGURE_SETTINGS);
    EXPECT_EQ(kinds.sheetParts, std::vector<CVxParts*>{shape});
    EXPECT_TRUE(view->GetEvent().CanUndo());
    EXPECT_TRUE(Modified());
    // A selected shape that is locked cannot be edited, and the command does not fall back to the
    // defaults as it does when no shape is selected: it is disabled.
    shape->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_FIGURE_SETTINGS));
}

} // namespace
