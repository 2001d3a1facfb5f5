// The object list and the canvas in the running program choose the same parts: an entry chosen
// in the list selects its part and shows its place in the status bar and its face in the text
// bar; a part clicked on the canvas highlights its entry.
#include "AppFixture.h"
#include "app/PartsDlgBar.h"
#include "engine/VxPartsList.h"
#include "view/PartPropertyEdit.h"
#include "view/VexaroView.h"

namespace {

class ObjectListSelectionTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        m_app->OpenDocumentFile(CString(Prog("sample2010.mv1")));
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        ASSERT_GE(List().Parts().size(), 2U);
    }
    CPartsDlgBar& List() { return Frame()->ObjectList(); }
    bool Highlighted(int item) {
        return (List().List().GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    }
    CVexaroView* view = nullptr;
};

TEST_F(ObjectListSelectionTest, AnEntryChosenInTheListShowsItsPlaceAndFace) {
    CVxParts* part = List().Parts()[0];
    Frame()->GetTextBar().m_wndFontSize.SetWindowText("");
    List().List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(view->GetCurrentBlock()->IsSelected(part));
    EXPECT_FALSE(Frame()->GetPaneText(2).IsEmpty()) << "the place of the chosen part";
    CString size;
    Frame()->GetTextBar().m_wndFontSize.GetWindowText(size);
    EXPECT_FALSE(size.IsEmpty()) << "the text bar shows the chosen text's size";
}

TEST_F(ObjectListSelectionTest, APartClickedOnTheCanvasHighlightsItsEntry) {
    const int item = static_cast<int>(List().Parts().size()) - 1;
    CVxParts* part = List().Parts()[static_cast<size_t>(item)];
    const DRect box = PartFrameBox(*part);
    DPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    view->GetEvent().LogicalToDevicePoint(centre);
    const LPARAM at = MAKELPARAM(static_cast<int>(centre.x), static_cast<int>(centre.y));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view->SendMessage(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(view->GetCurrentBlock()->IsSelected(part));
    EXPECT_TRUE(Highlighted(item));
    EXPECT_FALSE(Frame()->GetPaneText(2).IsEmpty());
}

} // namespace
