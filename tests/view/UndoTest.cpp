/*
 * Checks undo and redo, which work by keeping whole copies of the page's part list. BeforeModify
 * must run before a change, as it stores the page as it then is; Undo and Redo swap such a copy
 * with the current page. The fixture ties a document, a page and a fake view together, and the
 * tests compare pages by the left edges of their parts. They also cover the document's modified
 * flag, the limit on the number of copies, and SaveState with RestoreState around a dialog.
 */
#include "FakeEditingView.h"
#include "engine/Geometry.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/ui/Document.h"
#include "view/CopyPartsList.h"

#include <gtest/gtest.h>

namespace {

class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        view.page = &page;
        view.document = &document;
        page.owner = &document;
    }
    // A new part goes to the front of the list, so after Add(0) and Add(200) the left edges read
    // {200, 0}.
    CVxRectParts* Add(double left, bool selected = false) {
        auto* part = new CVxRectParts;
        const DPoint pts[2] = {{left, 0.0}, {left + 100.0, 100.0}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        page.AddPart(part);
        if (selected) {
            page.Select(part, 0);
        }
        return part;
    }
    // The left edges of the page's parts, front to back.
    std::vector<double> Lefts(const CVxPartsList& list) {
        std::vector<double> lefts;
        for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
            lefts.push_back(list.GetParts().GetNext(pos)->GetPoints()[0].x);
        }
        return lefts;
    }
    std::vector<double> SelectedLefts(const CVxPartsList& list) {
        std::vector<double> lefts;
        for (POSITION pos = list.GetSelection().GetHeadPosition(); pos != nullptr;) {
            lefts.push_back(list.GetSelection().GetNext(pos)->GetPoints()[0].x);
        }
        return lefts;
    }
    // The copy is taken before the part is added, so undoing this change removes the part again.
    void Change(double left) {
        view.event.BeforeModify();
        Add(left);
    }

    // Members are destroyed in reverse order: the view goes before the page and document it points
    // to, and the page before its owner.
    CDocument document;
    CVxPartsList page;
    FakeEditingView view;
};

TEST_F(UndoTest, CopyIsDeepAndKeepsOrderSelectionAndEditingPart) {
    Add(0);
    CVxRectParts* middle = Add(200, true);
    Add(400, true);
    page.editingPart = middle;
    CVxPartsList copy;
    CopyPartsList(copy, page);
    EXPECT_EQ(Lefts(copy), Lefts(page));
    EXPECT_EQ(copy.GetSelection().GetCount(), 2);
    // The selection also has its newest entry first: 400 was selected after 200.
    EXPECT_EQ(SelectedLefts(copy), (std::vector<double>{400, 200}));
    ASSERT_NE(copy.editingPart, nullptr);
    EXPECT_NE(copy.editingPart, middle);
    EXPECT_TRUE(copy.GetParts().Find(copy.editingPart) != nullptr);
    EXPECT_EQ(copy.owner, &document);
    // A part found in both lists would let a later edit of the page alter the stored copy.
    for (POSITION pos = copy.GetParts().GetHeadPosition(); pos != nullptr;) {
        EXPECT_EQ(page.GetParts().Find(copy.GetParts().GetNext(pos)), nullptr);
    }
}

TEST_F(UndoTest, DepthOneUndoesTheLastChangeOnly) {
    // The first change stores an empty page, the second stores {0} and pushes the empty one out.
    // One undo therefore gives {0} and leaves nothing more to undo.
    Change(0);   // A
    Change(200); // B
    ASSERT_EQ(view.event.CanUndo(), 1);
    view.event.Undo();
    EXPECT_EQ(Lefts(page), std::vector<double>{0});
    EXPECT_EQ(view.event.CanUndo(), 0);
    ASSERT_EQ(view.event.CanRedo(), 1);
    view.event.Redo();
    EXPECT_EQ(Lefts(page), (std::vector<double>{200, 0}));
    EXPECT_TRUE(document.IsModified());
}

// A save between a change and its undo leaves the design marked unchanged: the page the user
// goes back to is not in the file, and closing must ask.
TEST_F(UndoTest, UndoAndRedoAfterASaveMarkTheDesignChanged) {
    Change(0);
    document.SetModifiedFlag(FALSE);
    view.event.Undo();
    EXPECT_TRUE(document.IsModified()) << "undo";
    document.SetModifiedFlag(FALSE);
    view.event.Redo();
    EXPECT_TRUE(document.IsModified()) << "redo";
}

TEST_F(UndoTest, ANewChangeDoesNotClearRedo) {
    Change(0);
    view.event.Undo();
    EXPECT_TRUE(Lefts(page).empty());
    // Redo still holds {0} from before the undo. It replaces the page as a whole, so the part at
    // 500 is gone afterwards and not merged in.
    Change(500); // C
    ASSERT_EQ(view.event.CanRedo(), 1);
    view.event.Redo();
    EXPECT_EQ(Lefts(page), std::vector<double>{0});
}

TEST_F(UndoTest, UndoBringsTheSelectionBack) {
    Add(0, true);
    view.event.BeforeModify();
    page.Deselect(nullptr);
    view.event.Undo();
    EXPECT_EQ(SelectedLefts(page), std::vector<double>{0});
}

TEST_F(UndoTest, DepthIsClampedAndCapped) {
    struct Case {
        int setting;
        int kept;
    };
    const Case cases[] = {{-5, 0}, {0, 0}, {3, 3}, {1000000, 100}};
    for (const Case& c : cases) {
        // Copies left by the previous case would be counted in this one.
        view.event.ClearUndoRedo();
        view.undoDepth = c.setting;
        // 102 changes are more than the largest number kept, so the last case really meets the cap
        // of 100.
        for (int i = 0; i < 102; ++i) {
            view.event.BeforeModify();
        }
        int undone = 0;
        while (view.event.CanUndo() != 0) {
            view.event.Undo();
            ++undone;
        }
        EXPECT_EQ(undone, c.kept) << c.setting;
    }
}

TEST_F(UndoTest, CancelledDialogPutsListsAndModifiedFlagBack) {
    view.undoDepth = 5;
    Change(0);
    Change(200);
    view.event.Undo();
    document.SetModifiedFlag(FALSE);
    // At this point one undo (the empty page) and one redo ({200, 0}) are stored and the flag is
    // clear; the two changes that follow add copies and set the flag.
    view.event.SaveState();
    Change(400);
    Change(600);
    view.event.RestoreState();
    EXPECT_FALSE(document.IsModified());
    view.event.Redo();
    EXPECT_EQ(Lefts(page), (std::vector<double>{200, 0}));
    int undone = 0;
    while (view.event.CanUndo() != 0) {
        view.event.Undo();
        ++undone;
    }
    // One undo was left at SaveState and the Redo added another. Had the copies from 400 and 600
    // stayed, there would be four.
    EXPECT_EQ(undone, 2);
    EXPECT_TRUE(Lefts(page).empty());
}

TEST_F(UndoTest, WithoutAPageOnlyTheModifiedFlagIsSet) {
    view.page = nullptr;
    view.event.BeforeModify();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view.event.CanUndo(), 0);
}

} // namespace
