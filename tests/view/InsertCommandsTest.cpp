// The commands that put new parts into the block: a text box drawn for the user, pictures from
// the picker and from dropped files, the background and picture frame, stamps, figure parts and
// the data parts placed by click.
#include "EditCommandsFixture.h"
#include "FakeInsertKinds.h"
#include "view/VxTool.h"

#include <algorithm>
#include <cmath>

namespace {

// Each test calls MakeView itself, since the cell size matters to most results; the undo depth is
// written in the constructor, before any view exists. The member insert and the inherited kinds
// stand in for sheets, pickers and file loading: a test sets the answer or the part they hand out,
// sends the command, then reads what they recorded.
class InsertCommandsTest : public EditCommandsTest {
protected:
    // Deep enough undo lists that a second step would show.
    InsertCommandsTest() { profile.Get().WriteProfileInt("Config", "Undo", 10); }
    CVxTool* Current() { return view->GetTools().GetCurrent(); }
    // Holds only for parts whose second point is the right and bottom corner; with the points
    // swapped the width would come out as 0.
    static double Width(CVxParts* part) { return part->GetPoints()[1].x - Min(part).x; }
    static double Height(CVxParts* part) { return part->GetPoints()[1].y - Min(part).y; }
    // Registers a file the fake loader can open. A path that was not added here counts as
    // unreadable, which the failure cases rely on.
    void AddFile(const char* name, double w, double h, bool metafile) {
        insert.files[name] = FakeFile{{w, h}, metafile};
    }
    // Counts by really undoing until nothing is left, so it changes the block. Call it after every
    // check of the inserted part; what is checked after it is the state before the first step.
    int UndoSteps() {
        int steps = 0;
        for (; view->GetEvent().CanUndo(); ++steps) {
            view->GetEvent().Undo();
        }
        return steps;
    }

    FakeBackgroundServices services;
    FakeInsertKinds insert;
};

// The metafile's 10 by 10 is scaled by 25.4 to 254 by 254, while the photo's 300 by 200 is taken
// as it is. Both are larger than the 200 by 150 cell in at least one direction, so any shrinking
// would show in the sizes.
TEST_F(InsertCommandsTest, ADroppedPictureKeepsItsNaturalSizeCentredAsOneUndoStep) {
    // A cell smaller than the picture: a dropped picture is not shrunk into it.
    MakeView(640, 480, PlainPaper(200.0, 150.0));
    AddFile("/pictures/logo.wmf", 10, 10, true);
    AddFile("/pictures/photo.png", 300, 200, false);
    const struct {
        const char* file;
        double width;
        double height;
    } cases[] = {
        {"/pictures/logo.wmf", 254, 254},
        {"/pictures/photo.png", 300, 200},
    };
    for (const auto& k : cases) {
        // Both cases share one view, so the parts and undo steps of the first must go before the
        // second is counted.
        Block()->DeleteAll();
        view->GetEvent().ClearUndoRedo();
        // A part that was there before the drop. It makes no undo step of its own and must be the
        // one part left after the undo.
        AddFrame(50, 50, 60, 60);
        view->DropPictureFile(k.file);
        ASSERT_EQ(Order().size(), 2u) << k.file;
        // The new picture goes to the front of the part list, ahead of the frame added earlier.
        CVxParts* part = Order().front();
        EXPECT_NE(dynamic_cast<FakePicturePart*>(part), nullptr) << k.file;
        EXPECT_DOUBLE_EQ(Width(part), k.width) << k.file;
        EXPECT_DOUBLE_EQ(Height(part), k.height) << k.file;
        // Block coordinates have their origin in the middle of the cell, so a centred part has its
        // centre at 0, 0.
        EXPECT_NEAR(Centre(part).x, 0.0, 1.0) << k.file << ": centred in the cell";
        EXPECT_NEAR(Centre(part).y, 0.0, 1.0) << k.file;
        EXPECT_TRUE(view->IsSelected(part)) << k.file << ": only the new part is selected";
        EXPECT_EQ(Block()->GetSelection().GetCount(), 1) << k.file;
        EXPECT_TRUE(Modified()) << k.file;
        EXPECT_EQ(UndoSteps(), 1) << k.file;
        EXPECT_EQ(Order().size(), 1u) << k.file << ": the undo takes the picture away";
    }
}

TEST_F(InsertCommandsTest, AnUnreadableDropChangesNothingAndTheProfileGivesTransparency) {
    MakeView(640, 480);
    // Written after the view is made, so the setting has to be read at the drop for the check at
    // the end to hold. The loader is told of it even though the load then fails.
    profile.Get().WriteProfileInt("Config", "TransparentIllust", 1);
    view->DropPictureFile("/pictures/broken.jpg");
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_FALSE(view->GetEvent().CanUndo());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(insert.lastTransparent, 1);
}

// The pictures are registered as 1 by 1 to show that their own size plays no part: the rectangle
// comes from the cell, 400 by 300 about the origin, giving a left edge of -200 and a bottom edge
// of 150.
TEST_F(InsertCommandsTest, ADroppedBackgroundFillsTheCellAndAFailedOneKeepsTheOld) {
    MakeView(640, 480, PlainPaper(400.0, 300.0));
    AddFile("/pictures/sky.jpg", 1, 1, false);
    AddFile("/pictures/sea.jpg", 1, 1, false);

    view->DropBackgroundImage("/pictures/sky.jpg");
    auto* background = dynamic_cast<FakeBackground*>(Block()->GetBackground());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->file, "/pictures/sky.jpg");
    EXPECT_DOUBLE_EQ(background->rect.left, -200.0);
    EXPECT_DOUBLE_EQ(background->rect.bottom, 150.0);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(insert.loads.back().second) << "a new background starts afresh";

    view->DropBackgroundImage("/pictures/sea.jpg");
    EXPECT_EQ(Block()->GetBackground(), background) << "the same part takes the new picture";
    EXPECT_EQ(background->file, "/pictures/sea.jpg");
    EXPECT_FALSE(insert.loads.back().second) << "its adjustments are kept";

    // This path was not registered, so the load fails; the old picture must stay and the two steps
    // of the earlier drops must be all there are.
    view->DropBackgroundImage("/pictures/missing.jpg");
    EXPECT_EQ(background->file, "/pictures/sea.jpg");
    EXPECT_EQ(UndoSteps(), 2) << "the failed drop made no undo step";
}

// The command draws the box itself, and the end of that drawing opens the settings sheet. A cancel
// there has to take back both the part and its undo step. The cell is 1000 wide, so its half width
// of 500 times 0.8 gives 400 on either side, 800 in all.
TEST_F(InsertCommandsTest, TheTextCommandDrawsABoxCentredInTheCellOrLeavesNothingOnCancel) {
    MakeView(640, 480, PlainPaper(1000.0, 600.0));
    kinds.textSheetAnswer = false;
    Command(ID_INSERT_TEXT);
    EXPECT_EQ(kinds.textSheets, 1) << "the release opens the text settings sheet";
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "the undo lists are as before";
    EXPECT_FALSE(Modified());

    kinds.textSheetAnswer = true;
    Command(ID_INSERT_TEXT);
    ASSERT_EQ(Order().size(), 1u);
    CVxParts* text = Order().front();
    EXPECT_NE(dynamic_cast<FakeDecoratedText*>(text), nullptr);
    // The layout frame flag is 0 for a plain text box and 1 for the continuous text frames of the
    // next test.
    EXPECT_EQ(insert.layoutFrames.back(), 0);
    EXPECT_TRUE(view->IsSelected(text));
    // 0.8 of the cell's half width on either side of the centre, 200 units high.
    EXPECT_NEAR(Width(text), 800.0, 40.0);
    EXPECT_NEAR(Height(text), 200.0, 40.0);
    EXPECT_NEAR(Centre(text).x, 0.0, 1.0);
    EXPECT_NEAR(Centre(text).y, 0.0, 1.0);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
}

TEST_F(InsertCommandsTest, TextFramesArmTheRectangleToolForContinuousCreation) {
    MakeView(640, 480);
    Command(ID_INSERT_TEXT_FRAMES);
    EXPECT_EQ(view->GetTools().currentId, toolRect);
    EXPECT_NE(dynamic_cast<FakeDecoratedText*>(Current()->part), nullptr);
    EXPECT_EQ(insert.layoutFrames.back(), 1);
    EXPECT_TRUE(view->ContinueParts());
    // The check mark follows what the tool holds, not which command armed it, so the plain text
    // command shows as checked too.
    EXPECT_EQ(Update(ID_INSERT_TEXT).check, 1) << "the rectangle tool holds a decorated text";

    // Frames drawn now are made one after another, without the text settings sheet.
    for (int k = 0; k < 2; ++k) {
        // In block units the first frame spans -1200 to -400 down the page and the second -200 to
        // 600. The gap of 200 keeps the second press off the first frame.
        const POINT from = ToDevice(-900.0, -1200.0 + 1000.0 * k);
        const POINT to = ToDevice(900.0, -400.0 + 1000.0 * k);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    EXPECT_EQ(Order().size(), 2u);
    EXPECT_EQ(kinds.textSheets, 0);
    EXPECT_EQ(view->GetTools().currentId, toolRect) << "ready for the next frame";

    // Going back to block editing is what ends continuous creation; drawing a frame does not.
    Command(ID_BLOCK_EDIT);
    EXPECT_FALSE(view->ContinueParts());
    EXPECT_EQ(Update(ID_INSERT_TEXT).check, 0);
}

TEST_F(InsertCommandsTest, APickedPictureIsFittedIntoTheCellOrCancelledWithoutATrace) {
    MakeView(640, 480, PlainPaper(200.0, 150.0));
    CVxParts* kept = AddFrame(50, 50, 60, 60);
    // No part has been set for the picker to return, which acts as a cancel.
    Command(ID_INSERT_PICTURE);
    EXPECT_EQ(kinds.picks, 1);
    EXPECT_EQ(Order().size(), 1u);
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "cancelled: the undo lists are restored";
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(view->IsSelected(kept)) << "only photos and metafiles stay selected";

    auto* picture = new FakePicturePart;
    picture->natural = {300, 200};
    const DPoint pts[2] = {{0, 0}, {1, 1}};
    // The 1 by 1 points are only a start. The final size comes from the natural 300 by 200, scaled
    // by the smaller of 200/300 and 150/200: two thirds, giving 200 by 133.33.
    picture->SetPoints(pts, 2);
    kinds.picked = picture;
    Command(ID_INSERT_PICTURE);
    ASSERT_EQ(Order().front(), picture);
    EXPECT_DOUBLE_EQ(Width(picture), 200.0) << "shrunk into the cell";
    EXPECT_NEAR(Height(picture), 133.33, 0.01);
    EXPECT_NEAR(Centre(picture).x, 0.0, 1.0);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(InsertCommandsTest, APickedPhotoReplacesTheSelectedPhotosWhenTheUserSaysSo) {
    MakeView(640, 480);
    for (const bool replace : {false, true}) {
        Block()->DeleteAll();
        view->GetEvent().ClearUndoRedo();
        CVxParts* photo = AddFrame<FakePhotoPart>(0, 0, 100, 100);
        // The view learns what a part is from this table, so the selected part must be entered as
        // a photo before the command, or there would be nothing to replace.
        kinds.kinds[photo] = EditingKind::photo;
        auto* picked = new FakePicturePart;
        const DPoint pts[2] = {{0, 0}, {1, 1}};
        picked->SetPoints(pts, 2);
        picked->natural = {40, 40};
        kinds.picked = picked;
        insert.replaceAnswer = replace;
        insert.replaceFit = 3;
        Command(ID_INSERT_PICTURE);
        if (replace) {
            ASSERT_EQ(Order().size(), 1u) << "the photo was replaced in place";
            auto* clone = dynamic_cast<FakePhotoPart*>(Order().front());
            ASSERT_NE(clone, nullptr);
            // The selected photo is not altered: a clone carrying the new picture takes its place
            // in the list. The fit mode 3 chosen in the dialog must reach that clone.
            EXPECT_NE(clone, photo);
            EXPECT_EQ(clone->fitted.mode, 3);
        } else {
            EXPECT_EQ(Order().size(), 2u) << "declined: inserted as a new part";
            const std::vector<CVxParts*> order = Order();
            EXPECT_NE(std::find(order.begin(), order.end(), photo), order.end())
                << "the selected photo stays";
            EXPECT_EQ(static_cast<FakePhotoPart*>(photo)->fits, 0) << "its picture untouched";
        }
        EXPECT_TRUE(Modified());
        EXPECT_EQ(UndoSteps(), 1) << replace;
    }
    // The question is asked once in each round, whatever the answer.
    EXPECT_EQ(insert.replaceDialogs, 2);
}

TEST_F(InsertCommandsTest, PartsFromSheetsAndPickersFollowThePointerOrNothingHappens) {
    MakeView(640, 480);
    const struct {
        const char* name;
        UINT id;
        // Points at the fake's member, so each case can fill it between its two commands. Three
        // cases share dataPart and each expects a cancel first, which works only because the fake
        // gives up its part when a command takes it.
        CVxParts** slot;
    } cases[] = {
        {"barcode", ID_INSERT_BARCODE, &insert.dataPart},
        {"numbering", ID_INSERT_NUMBERING, &insert.dataPart},
        {"QR code", ID_INSERT_QRCODE, &insert.dataPart},
        {"stamp", ID_INSERT_STAMP, &insert.stamp},
    };
    for (const auto& k : cases) {
        // Puts the select tool back, since the case before left the point tool armed with its
        // part.
        Command(ID_BLOCK_EDIT);
        Command(k.id);
        EXPECT_EQ(view->GetTools().currentId, toolSelect) << k.name << ": cancelled";

        auto* part = new CVxRectParts;
        const DPoint pts[2] = {{0, 0}, {100, 50}};
        part->SetPoints(pts, 2);
        *k.slot = part;
        Command(k.id);
        EXPECT_EQ(view->GetTools().currentId, toolPoint) << k.name;
        EXPECT_EQ(Current()->part, part) << k.name;
        EXPECT_TRUE(Block()->GetParts().IsEmpty()) << k.name << ": put down by the next click";
        EXPECT_TRUE(Enabled(k.id)) << k.name;
    }
    EXPECT_TRUE(insert.measuredWithDC);
}

TEST_F(InsertCommandsTest, TheFigurePaletteGivesAPartWithTheDefaultsOrSaysItCannotLoad) {
    MakeView(640, 480);
    insert.paletteAnswer = FigurePaletteAnswer::unavailable;
    Command(ID_INSERT_FIGURE_PART);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "図形部品を読み込めません");
    EXPECT_EQ(view->GetTools().currentId, toolSelect);

    auto* shape = new FakeShapePart(ShapePartKind::polyline, 0);
    insert.figurePart = shape;
    insert.paletteAnswer = FigurePaletteAnswer::picked;
    Command(ID_INSERT_FIGURE_PART);
    EXPECT_EQ(view->GetTools().currentId, toolPoint);
    EXPECT_EQ(Current()->part, shape);
    // The whole list is compared, so the order counts and a further default would fail the test.
    EXPECT_EQ(shape->params, (std::vector<int>{kParamLine, kParamArrow, kParamFill}));
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(InsertCommandsTest, TheFrameSheetAddsReplacesOrRemovesThePictureFrame) {
    MakeView(640, 480, PlainPaper(400.0, 300.0));
    CVxParts* other = AddFrame(0, 0, 10, 10, false);

    insert.detailsAnswer = false;
    insert.newFrame = nullptr;
    Command(ID_INSERT_FRAME);
    EXPECT_EQ(Order().size(), 1u) << "cancelled";

    insert.detailsAnswer = true;
    auto* first = new CVxRectParts;
    insert.newFrame = first;
    Command(ID_INSERT_FRAME);
    ASSERT_EQ(Order().front(), first);
    EXPECT_DOUBLE_EQ(Min(first).x, -200.0) << "the frame covers the cell";
    EXPECT_DOUBLE_EQ(first->GetPoints()[1].y, 150.0);
    // Marks the part as the picture frame, so that the next command finds it, shows it in the
    // sheet and replaces it instead of adding a second one.
    kinds.kinds[first] = EditingKind::imageFrame;

    auto* second = new CVxRectParts;
    insert.newFrame = second;
    Command(ID_INSERT_FRAME);
    EXPECT_EQ(insert.shownFrame, first);
    EXPECT_EQ(Order(), (std::vector<CVxParts*>{second, other})) << "in the old frame's place";
    kinds.kinds[second] = EditingKind::imageFrame;

    // The second frame was handed over by the command before, so the sheet now answers OK with no
    // frame.
    Command(ID_INSERT_FRAME);
    EXPECT_EQ(Order(), (std::vector<CVxParts*>{other})) << "OK without a frame removes it";
    // Adding, replacing and removing make one step each; the cancel at the start makes none.
    EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(InsertCommandsTest, TheBackgroundSheetSetsOrRemovesTheBackground) {
    MakeView(640, 480, PlainPaper(400.0, 300.0));
    auto* background = new FakeBackground;
    insert.newBackground = background;
    Command(ID_INSERT_BACKGROUND);
    ASSERT_EQ(Block()->GetBackground(), background);
    EXPECT_DOUBLE_EQ(background->rect.right, 200.0);
    EXPECT_TRUE(Modified());

    insert.detailsAnswer = false;
    Command(ID_INSERT_BACKGROUND);
    EXPECT_EQ(Block()->GetBackground(), background) << "cancelled";
    EXPECT_EQ(insert.shownBackground, background);

    insert.detailsAnswer = true;
    auto* replacement = new FakeBackground;
    insert.newBackground = replacement;
    Command(ID_INSERT_BACKGROUND);
    EXPECT_EQ(Block()->GetBackground(), replacement) << "OK with another background";
    EXPECT_TRUE(objects.unpurged.empty()) << "the old background's row is gone from the list";

    // The replacement has already been handed over, so this OK carries no background.
    Command(ID_INSERT_BACKGROUND);
    EXPECT_EQ(Block()->GetBackground(), nullptr) << "OK without a background removes it";
    EXPECT_TRUE(objects.unpurged.empty()) << "and its row from the list";
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
}

} // namespace
