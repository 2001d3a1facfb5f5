// The scanner's commands in the running program, through SANE's "test" backend: TWAIN設定
// chooses a source, or says there is no scanner access; 挿入 ▸ TWAIN入力 makes a photo part
// from a scan, and nothing, silently, when the scan dialog is cancelled.
#include "AppFixture.h"
#include "calendar/VexaPhotoParts.h"
#include "engine/VxPartsList.h"
#include "images/ScanDlg.h"
#include "images/ScanSourceDlg.h"
#include "resources/ShellIds.h"
#include "support/ModalAnswer.h"
#include "support/PointerClick.h"
#include "support/SaneTestScanner.h"
#include "view/VexaroView.h"

namespace {

// Every start of the program asks SANE whether it is there, and SANE keeps the configuration
// folder it saw first: the whole run uses the test scanners' folder.
class SaneFolderForTheRun : public ::testing::Environment {
public:
    void SetUp() override { SaneTestScanner::NameTheFolderForTheWholeRun(); }
};
[[maybe_unused]] ::testing::Environment* const kSaneFolder =
    ::testing::AddGlobalTestEnvironment(new SaneFolderForTheRun);

class ScannerCommandsAppTest : public AppFixture {
protected:
    CVexaroView* StartView() {
        if (!Start()) {
            return nullptr;
        }
        RunFirstMessage();
        return Frame() != nullptr ? Frame()->GetLayoutView() : nullptr;
    }
    // The part the point tool holds is put down by a click in the window's middle.
    static void PutDown(CVexaroView* view) {
        CRect client;
        view->GetClientRect(&client);
        const LPARAM at = MAKELPARAM(client.Width() / 2, client.Height() / 2);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
    }
};

TEST_F(ScannerCommandsAppTest, AScanBecomesAPhotoPartAndACancelledOneMakesNothing) {
    SaneTestScanner scanner("mode Color");
    CVexaroView* view = StartView();
    ASSERT_NE(view, nullptr);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_NE(block, nullptr);
    {
        ModalAnswer<CScanDlg> cancel([](CScanDlg& d) { ClickControl(d, IDCANCEL); });
        view->SendMessage(WM_COMMAND, ID_INSERT_SCAN, 0);
        EXPECT_EQ(cancel.answered, 1);
    }
    PutDown(view);
    EXPECT_EQ(block->GetParts().GetCount(), 0);
    EXPECT_TRUE(m_messages.empty());

    ModalAnswer<CScanDlg> scan([](CScanDlg& d) { ClickControl(d, IDOK); });
    view->SendMessage(WM_COMMAND, ID_INSERT_SCAN, 0);
    EXPECT_EQ(scan.answered, 1);
    PutDown(view);
    ASSERT_EQ(block->GetParts().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CVexaPhotoParts*>(block->GetParts().GetHead()), nullptr);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ScannerCommandsAppTest, ScannerSettingsChooseASourceOrSayThereIsNoScannerAccess) {
    SaneTestScanner scanner;
    ASSERT_NE(StartView(), nullptr);
    EXPECT_TRUE(m_app->m_bTwainPresent);
    ModalAnswer<CScanSourceDlg> choose([](CScanSourceDlg& d) { ClickControl(d, IDOK); });
    Frame()->SendMessage(WM_COMMAND, ID_TWAIN_SOURCE, 0);
    EXPECT_EQ(choose.answered, 1);
    EXPECT_TRUE(m_messages.empty());

    // As at a start that found no SANE.
    m_app->m_bTwainPresent = FALSE;
    Frame()->SendMessage(WM_COMMAND, ID_TWAIN_SOURCE, 0);
    EXPECT_EQ(choose.answered, 1);
    EXPECT_TRUE(Said("ＴＷＡＩＮドライバが見つかりません。"));
}

} // namespace
