// A design with one layout for each group of labels (すべて同じ) on a form of two groups, opened
// in the running program: it opens on the label that holds its parts, in the editor with its
// object list and in the sheet view, whichever group that is.
#include "AppFixture.h"
#include "app/PartsDlgBar.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <string>

namespace {

// Four cards of 91 x 55 mm above four address labels.
CSheetForm TwoGroups() {
    return GridForm({{910.0, 550.0, {140.0, 1050.0}, {210.0, 760.0}},
                     {864.0, 423.0, {186.0, 1050.0}, {1489.0, 1912.0}}});
}

class OpenedDesignLabelTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
    }
    CVexaroDoc* Doc() const { return m_app->Sheets().document; }
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

TEST_F(OpenedDesignLabelTest, OpensOnTheLabelThatHoldsItsParts) {
    const struct {
        const char* what;
        int page;
        int label;
    } cases[] = {
        {"parts on the second group only", 1, 4},
        {"parts on the first group only", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_root / (std::string("groups-") + char('0' + c.page) + ".zn5");
        {
            DesignFixture design;
            design.NewDesign(TwoGroups(), 1, 1);
            ASSERT_EQ(design.document->GetPageCount(), 2);
            design.document->GetPage(c.page)->AddPart(RectPart(-300, -150, 300, 150));
            ASSERT_TRUE(design.document->OnSaveDocument(path.c_str()));
        }
        m_answer = IDNO;
        ASSERT_NE(m_app->OpenDocumentFile(CString(path)), nullptr);
        if (Frame()->IsSheetViewShown()) {
            Command(ID_VIEW_LAYOUT);
        }
        EXPECT_EQ(Doc()->GetPageIndex(View()->GetCurrentBlock()), c.page)
            << "the page the editor shows";
        EXPECT_EQ(Frame()->ObjectList().Parts().size(), 1u) << "the object list";

        Command(ID_VIEW_SHEET);
        ASSERT_TRUE(Frame()->IsSheetViewShown());
        EXPECT_EQ(SheetView()->GetLabelIndex(), c.label) << "the label the sheet view shows";
        EXPECT_EQ(Doc()->GetPageIndex(SheetView()->GetCurrentPage()), c.page);
        Command(ID_VIEW_LAYOUT);
        EXPECT_EQ(Doc()->GetPageIndex(View()->GetCurrentBlock()), c.page)
            << "the page the editor shows back from the sheet view";
    }
}
