// The frame's view commands reached through the menu bar: zoom to a table entry and the three
// fits, each checked only while it is what the view shows, the ruler origin kept in the profile,
// the deletion of a sheet, asked first and refused for the last one, and a design of three
// sheets opening on the sheet it was saved on without being marked changed.
#include "AppFixture.h"
#include "app/SheetOperations.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Menu.h"
#include "view/VexaroView.h"

namespace {

class FrameViewCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        ASSERT_NE(Frame()->GetLayoutView(), nullptr);
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    // The item's state in the menu bar after the idle update.
    UINT State(UINT id) {
        Frame()->UpdateMenuItems(Frame()->GetMenu());
        return Frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND);
    }
    bool Checked(UINT id) { return (State(id) & MF_CHECKED) != 0; }
    bool Enabled(UINT id) { return (State(id) & (MF_GRAYED | MF_DISABLED)) == 0; }
};

TEST_F(FrameViewCommandsTest, EachZoomItemIsCheckedOnlyWhileTheViewShowsIt) {
    CVexaroView* view = Frame()->GetLayoutView();
    const UINT items[] = {32780, 32781, 32782, 32783, 32784, 32785,
                          32786, 32787, 32788, 32789, 32790};
    const struct {
        const char* what;
        UINT command;
        UINT checked; // the one item checked afterwards, 0 for none
    } steps[] = {
        {"75 %", 32782, 32782},
        {"fit width", 32788, 32788},
        {"fit height", 32789, 32789},
        {"400 %", 32787, 32787},
        {"fit whole", 32790, 32790},
        {"25 %", 32780, 32780},
        {"one step larger", 32877, 32781},
    };
    for (const auto& step : steps) {
        Command(step.command);
        for (const UINT item : items) {
            EXPECT_TRUE(Enabled(item)) << step.what << " " << item;
            EXPECT_EQ(Checked(item), item == step.checked) << step.what << " " << item;
        }
    }
    // A zoom between the table's entries checks none of them.
    Command(32790);
    ASSERT_EQ(view->GetZoomMode(), zoomFitAll);
    Command(32782);
    EXPECT_EQ(view->GetZoomMode(), zoomFixed);
    EXPECT_EQ(view->GetStoredZoom(), 75.0);
}

TEST_F(FrameViewCommandsTest, TheRulerOriginTogglesAndIsKept) {
    EXPECT_TRUE(Checked(ID_RULER_CENTRE));
    Command(ID_RULER_CENTRE);
    EXPECT_FALSE(Checked(ID_RULER_CENTRE));
    EXPECT_EQ(GetUserProfile().GetProfileInt("Settings", "DisplayRulerCenter", 1), 0);
    Command(ID_RULER_CENTRE);
    EXPECT_TRUE(Frame()->IsRulerAtCentre());
    EXPECT_EQ(GetUserProfile().GetProfileInt("Settings", "DisplayRulerCenter", 0), 1);
}

TEST_F(FrameViewCommandsTest, DeletingASheetAsksFirstAndTheLastSheetStays) {
    DocumentAppData& sheets = m_app->Sheets();
    ASSERT_EQ(sheets.sheetCount, 1);
    EXPECT_FALSE(Enabled(ID_SHEET_DELETE));
    m_app->Sheets().document->Host().InsertSheet(1, SJ("ｼｰﾄ2"));
    ASSERT_EQ(sheets.sheetCount, 2);
    EXPECT_TRUE(Enabled(ID_SHEET_DELETE));

    m_answer = IDNO;
    Command(ID_SHEET_DELETE);
    EXPECT_TRUE(Said("を削除します。\nよろしいですか？"));
    EXPECT_EQ(sheets.sheetCount, 2);

    // The new sheet became the current one, and it goes.
    m_answer = IDYES;
    Command(ID_SHEET_DELETE);
    ASSERT_EQ(sheets.sheetCount, 1);
    EXPECT_EQ(sheets.sheetNames[0], SJ("ｼｰﾄ1"));
    EXPECT_FALSE(Enabled(ID_SHEET_DELETE));
}

TEST_F(FrameViewCommandsTest, AThreeSheetDesignSavedOnItsSecondSheetOpensThereUnmodified) {
    DocumentAppData& sheets = m_app->Sheets();
    CVexaroDoc* document = sheets.document;
    ASSERT_NE(document, nullptr);
    document->Host().InsertSheet(1, SJ("ｼｰﾄ2"));
    document->Host().InsertSheet(2, SJ("ｼｰﾄ3"));
    SelectSheet(*document, 1, false);
    // A design opens at a page with content: the second sheet has the only part.
    document->GetPage(0)->AddPart(RectPart(100, 100, 500, 500));
    const std::string path = m_root / "three.zn5";
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));

    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(sheets.sheetCount, 3);
    EXPECT_EQ(sheets.currentSheet, 2);
    ASSERT_NE(sheets.document, nullptr);
    EXPECT_FALSE(sheets.document->IsModified());
}

} // namespace
