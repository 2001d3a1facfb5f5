// Cut, copy and paste in the block editor: where pasted parts go, a pasted group's locked
// child, a picture from another program becoming a photo part fitted into the cell, and
// pastes of damaged or foreign data leaving everything as it was.
#include "EditCommandsFixture.h"
#include "engine/VxGroupParts.h"
#include "platform/gdi/DibConvert.h"
#include "platform/ui/Clipboard.h"

#include <cstring>

namespace {

// The clipboard needs movable memory, hence GMEM_MOVEABLE. A block of zero bytes has nothing to
// lock or copy, so the empty case returns the bare handle.
HGLOBAL MemoryBlock(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}

// A white 24-bit picture of the size.
HGLOBAL WhiteDib(int width, int height) {
    // DIB rows are padded to a multiple of four bytes, so the buffer is sized by the stride: a row
    // 4 pixels wide takes 12 bytes and one 3000 wide takes 9000.
    const int stride = DibStride(width, 24);
    // GHND also zeroes the block, which leaves the header fields not set below at 0, among them
    // the compression, where 0 means plain RGB.
    HGLOBAL h = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height);
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(h));
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    // A 24-bit picture has no colour table, so the pixels start straight after the header.
    std::memset(reinterpret_cast<unsigned char*>(info) + sizeof(BITMAPINFOHEADER), 0xFF,
                static_cast<size_t>(stride) * height);
    GlobalUnlock(h);
    return h;
}

// Empties the clipboard and puts the blocks on it.
void PutOnClipboard(std::initializer_list<std::pair<UINT, HGLOBAL>> blocks) {
    // ASSERT_TRUE returns from this function when the clipboard can't be opened, so it has to
    // return void; the calling test itself runs on.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    for (const auto& [format, block] : blocks) {
        // On success the clipboard owns the block, so the tests don't free it.
        SetClipboardData(format, block);
    }
    CloseClipboard();
}

// Fixture for tests that use the real clipboard interface. The clipboard outlives a single test,
// so it is emptied before and after each one; otherwise a picture or parts left by one test could
// enable or feed the paste of the next.
class ClipboardCommandsTest : public EditCommandsTest {
protected:
    void SetUp() override { PutOnClipboard({}); }
    void TearDown() override {
        PutOnClipboard({});
        EditCommandsTest::TearDown();
    }
    std::vector<CVxParts*> Selected() {
        std::vector<CVxParts*> parts;
        const CVxPartsList* block = Block();
        // GetNext returns the part at pos and moves pos on, so the loop has no step of its own.
        // The result keeps the order of the selection, which the comparisons rely on.
        for (POSITION pos = block->GetSelection().GetHeadPosition(); pos != nullptr;) {
            parts.push_back(block->GetSelection().GetNext(pos));
        }
        return parts;
    }
};

TEST_F(ClipboardCommandsTest, EachPasteAfterACopyGoesThirtyFurther) {
    MakeView(640, 480);
    // AddFrame leaves its part selected, so the copy needs no separate selection.
    AddFrame(0, 0, 100, 50);
    Command(ID_EDIT_COPY_PARTS);
    EXPECT_TRUE(messages.texts.empty());
    // The source lies at (0, 0), so the pastes land at (30, -30), (60, -60) and (90, -90). New
    // parts go to the head of the list, where each is picked up.
    for (int i = 1; i <= 3; ++i) {
        Command(ID_EDIT_PASTE_PARTS);
        ASSERT_EQ(Block()->GetParts().GetCount(), 1 + i);
        CVxParts* pasted = Block()->GetParts().GetHead();
        EXPECT_EQ(Selected(), std::vector<CVxParts*>{pasted}) << "only the pasted part";
        EXPECT_DOUBLE_EQ(Min(pasted).x, 30.0 * i);
        EXPECT_DOUBLE_EQ(Min(pasted).y, -30.0 * i);
    }
    EXPECT_TRUE(Modified());
}

TEST_F(ClipboardCommandsTest, AfterAClickEveryPasteIsCentredOnIt) {
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    CVxRectParts* a = AddFrame(0, 0, 100, 50);
    CVxRectParts* b = AddFrame(200, 100, 300, 150);
    Command(ID_EDIT_COPY_PARTS);
    // The click comes after the copy and away from both frames. The paste takes its parts from the
    // clipboard, so what the click does to the selection doesn't matter.
    const POINT at = ToDevice(500, 200);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    const DPoint clicked = view->pastePoint;
    // The point passes through whole device pixels on its way, so it may come back a little off
    // (500, 200). The pastes below are therefore measured against the stored point, with a far
    // smaller tolerance.
    EXPECT_NEAR(clicked.x, 500.0, 3.0);
    EXPECT_NEAR(clicked.y, 200.0, 3.0);
    // After a click there is no step of 30: both pastes have the same centre. The frames span 0 to
    // 300 across and 0 to 150 down, and that box as a whole is centred, not each part by itself.
    for (int i = 0; i < 2; ++i) {
        Command(ID_EDIT_PASTE_PARTS);
        DRect bounds;
        Block()->GetSelectionBounds(&bounds);
        EXPECT_NEAR((bounds.left + bounds.right) / 2.0, clicked.x, 1e-9) << i;
        EXPECT_NEAR((bounds.top + bounds.bottom) / 2.0, clicked.y, 1e-9) << i;
        EXPECT_DOUBLE_EQ(bounds.right - bounds.left, 300.0) << "the two keep their distance";
    }
    // The pasted parts lie in front in the order of the copy: the older one, a, in front.
    EXPECT_DOUBLE_EQ(Block()->GetParts().GetHead()->GetPoints()[1].x -
                         Block()->GetParts().GetHead()->GetPoints()[0].x,
                     100.0);
    (void)a;
    (void)b;
}

TEST_F(ClipboardCommandsTest, APastedGroupsLockedChildStaysWhereItWas) {
    MakeView(640, 480);
    CVxRectParts* locked = AddFrame(0, 0, 100, 100);
    AddFrame(200, 0, 300, 100);
    // The lock is set while the frame is still a single part, so it goes into the group as a
    // locked child and travels through the copy with it.
    locked->SetLocked(1);
    auto* group = new CVxGroupParts;
    group->GroupSelection(*Block());
    Block()->AddPart(group);
    Block()->Select(group, 0);
    Command(ID_EDIT_COPY_PARTS);
    Command(ID_EDIT_PASTE_PARTS);
    auto* pasted = dynamic_cast<CVxGroupParts*>(Block()->GetParts().GetHead());
    ASSERT_NE(pasted, nullptr);
    // The head must be the pasted group and not the source, or the positions below would be read
    // from the original.
    ASSERT_NE(pasted, group);
    ASSERT_EQ(pasted->GetChildren().GetCount(), 2);
    CVxParts* first = pasted->GetChildren().GetHead();
    CVxParts* second = pasted->GetChildren().GetTail();
    // The children are told apart by their lock, so the test doesn't depend on their order in the
    // pasted group. The free one started at x = 200 and takes the usual first step, giving (230,
    // -30); the locked one keeps x = 0.
    CVxParts* stayed = first->IsLocked() ? first : second;
    CVxParts* moved = first->IsLocked() ? second : first;
    EXPECT_DOUBLE_EQ(Min(stayed).x, 0.0);
    EXPECT_DOUBLE_EQ(Min(moved).x, 230.0);
    EXPECT_DOUBLE_EQ(Min(moved).y, -30.0);
}

TEST_F(ClipboardCommandsTest, APictureIsFittedIntoTheCellAndCentredInOneUndoStep) {
    MakeView(640, 480, PlainPaper(1000.0, 1000.0));
    PutOnClipboard({{CF_DIB, WhiteDib(3000, 2000)}});
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE_PARTS)) << "only a picture on the clipboard";
    // A part already in the block makes the counts telling: 2 after the paste and 1 after the
    // undo, so the undo takes away the picture and nothing else.
    CVxRectParts* before = AddFrame(0, 0, 10, 10);
    Command(ID_EDIT_PASTE_PARTS);
    ASSERT_EQ(Block()->GetParts().GetCount(), 2);
    auto* photo = dynamic_cast<FakePhotoPart*>(Block()->GetParts().GetHead());
    ASSERT_NE(photo, nullptr);
    const DPoint* p = photo->GetPoints();
    // The picture has the proportions 3:2 and the cell is 1000 by 1000, so the width is the limit:
    // 1000 wide and 1000 * 2000 / 3000 = 666.67 high.
    EXPECT_DOUBLE_EQ(p[1].x - p[0].x, 1000.0);
    EXPECT_NEAR(p[1].y - p[0].y, 666.67, 0.005);
    const DRect cell = view->GetCellRect();
    EXPECT_NEAR(Centre(photo).x, (cell.left + cell.right) / 2.0, 1e-9);
    EXPECT_NEAR(Centre(photo).y, (cell.top + cell.bottom) / 2.0, 1e-9);
    EXPECT_EQ(Selected(), std::vector<CVxParts*>{photo});
    EXPECT_EQ(view->pasteAtPoint, 0);
    EXPECT_TRUE(Modified());
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    EXPECT_EQ(Block()->GetParts().GetCount(), 1) << "one undo step takes the picture away";
    (void)before;
}

TEST_F(ClipboardCommandsTest, APictureWithoutPhotoPartsIsDroppedAndChangesNothing) {
    MakeView(640, 480);
    // With photos switched off in the fake kinds, the picture on the clipboard has no part to go
    // into. The paste must then end without an undo step as well as without a part.
    kinds.photos = false;
    PutOnClipboard({{CF_DIB, WhiteDib(4, 4)}});
    Command(ID_EDIT_PASTE_PARTS);
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_FALSE(view->GetEvent().CanUndo());
    EXPECT_FALSE(Modified());
}

// Damaged, foreign or empty data: the block, its selection, the undo lists and the modified
// flag stay as they were, and the clipboard is closed again.
TEST_F(ClipboardCommandsTest, AFailedPasteLeavesEverythingAsItWas) {
    MakeView(640, 480);
    CVxRectParts* part = AddFrame(0, 0, 10, 10);
    const UINT format = view->clipboardFormat;
    const struct {
        const char* name;
        // The length is passed to each std::string because the data holds zero bytes, at which a
        // plain C string would end. The counts 15 and 20 are eight bytes followed by a name of 7
        // and of 12 letters.
        std::string bytes;
    } cases[] = {
        {"empty block", std::string()},
        {"a count beyond the data", std::string("\x05\x00", 2)},
        {"an unknown class", std::string("\x01\x00\xFF\xFF\x01\x00\x07\x00CNoSuch", 15)},
        {"a known class cut short",
         std::string("\x01\x00\xFF\xFF\x01\x00\x0C\x00CVxRectParts", 20)},
        {"no parts at all", std::string("\x00\x00", 2)},
    };
    // The cases share one view and block, so a change made by one would also show in those after
    // it. AddFrame records no undo step, which is why CanUndo can be expected to be false
    // throughout.
    for (const auto& c : cases) {
        PutOnClipboard({{format, MemoryBlock(c.bytes)}});
        Command(ID_EDIT_PASTE_PARTS);
        EXPECT_EQ(Order(), std::vector<CVxParts*>{part}) << c.name;
        EXPECT_EQ(Selected(), std::vector<CVxParts*>{part}) << c.name;
        EXPECT_FALSE(view->GetEvent().CanUndo()) << c.name;
        EXPECT_FALSE(Modified()) << c.name;
        ASSERT_TRUE(OpenClipboard(nullptr)) << c.name << ": the clipboard was left open";
        CloseClipboard();
    }
}

TEST_F(ClipboardCommandsTest, CopyAddsItsFormatAndCutRemovesTheParts) {
    MakeView(640, 480);
    // The picture is there before the cut. It must survive, so cutting adds the parts' format
    // without emptying the clipboard first.
    PutOnClipboard({{CF_DIB, WhiteDib(4, 4)}});
    CVxRectParts* part = AddFrame(0, 0, 10, 10);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY_PARTS));
    part->SetLocked(1);
    EXPECT_FALSE(Enabled(ID_EDIT_COPY_PARTS));
    // The picture on the clipboard would allow a paste by itself; it is the locked selection that
    // disables the command.
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE_PARTS)) << "a locked part is selected";
    part->SetLocked(0);
    Command(ID_EDIT_CUT_PARTS);
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_TRUE(IsClipboardFormatAvailable(view->clipboardFormat));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB)) << "the picture stays";
    Command(ID_EDIT_PASTE_PARTS);
    ASSERT_EQ(Block()->GetParts().GetCount(), 1) << "parts come before the picture";
    // Both formats are present at this point. A null cast shows that the pasted part was made from
    // the parts' data and not from the picture.
    EXPECT_EQ(dynamic_cast<FakePhotoPart*>(Block()->GetParts().GetHead()), nullptr);
}

TEST_F(ClipboardCommandsTest, CopyReportsABusyClipboardAndStillResetsThePastePoint) {
    MakeView(640, 480);
    AddFrame(0, 0, 10, 10);
    // Set beforehand so that the reset is visible: the failed copy must still leave the click mode
    // and put the paste point back to the first step, (30, -30).
    view->pasteAtPoint = 1;
    ASSERT_TRUE(OpenClipboard(nullptr));
    Command(ID_EDIT_COPY_PARTS);
    // Closed again before the checks; TearDown has to open the clipboard itself to empty it.
    CloseClipboard();
    EXPECT_EQ(messages.texts, std::vector<std::string>{"クリップボードを開くのに失敗しました!"});
    EXPECT_EQ(view->pasteAtPoint, 0);
    EXPECT_DOUBLE_EQ(view->pastePoint.x, 30.0);
    EXPECT_DOUBLE_EQ(view->pastePoint.y, -30.0);
}

TEST_F(ClipboardCommandsTest, FitSizeIntoCellKeepsTheProportions) {
    MakeView(640, 480, PlainPaper(1000.0, 500.0));
    // The cell is 1000 by 500 and both sides shrink by the smaller of the two ratios. For 4000 by
    // 4000 these are 0.25 and 0.125, so the result is 500 by 500. A size that fits exactly is left
    // alone and reported as unchanged.
    const struct {
        DPoint in;
        bool changed;
        DPoint out;
    } cases[] = {
        {{1000, 500}, false, {1000, 500}},
        {{2000, 500}, true, {1000, 250}},
        {{500, 1000}, true, {250, 500}},
        {{4000, 4000}, true, {500, 500}},
    };
    for (const auto& c : cases) {
        // The size is passed in and out, so each case works on a copy and keeps its input for the
        // failure text.
        DPoint size = c.in;
        EXPECT_EQ(view->FitSizeIntoCell(size) != FALSE, c.changed) << c.in.x << "x" << c.in.y;
        EXPECT_DOUBLE_EQ(size.x, c.out.x) << c.in.x << "x" << c.in.y;
        EXPECT_DOUBLE_EQ(size.y, c.out.y) << c.in.x << "x" << c.in.y;
    }
}

} // namespace
