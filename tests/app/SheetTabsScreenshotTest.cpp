// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the sheet view of a design of four sheets, two of them marked for printing, and each
// of the four sheet dialogs, are photographed there. Skipped otherwise.
#include "AppFixture.h"
#include "app/TabCtrlView.h"
#include "dialogs/SheetAddDlg.h"
#include "dialogs/SheetCopyDlg.h"
#include "dialogs/SheetMoveDlg.h"
#include "dialogs/SheetRenameDlg.h"
#include "document/ChildDoc.h"
#include "document/VexaroDoc.h"
#include "resources/SheetDialogTemplates.h"

#include <cstdlib>
#include <string>

#include <QtWidgets/QWidget>

namespace {

// Shows windows and saves pictures of them, checking only that each dialog is created and each
// file is written; the pictures are for a person to look at. Handling one event can post others,
// such as layout and then paint, so the queue is run several times before a window is grabbed. The
// sheet view is taken first through the frame, then each dialog in turn through one shared
// template.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

template <typename Dialog>
void Photograph(Dialog& dialog, UINT id, const std::string& path) {
    // Create makes the dialog without a modal loop, so control comes back here for the grab. A
    // failed assertion leaves only this function, and the test goes on to the next dialog.
    ASSERT_TRUE(dialog.Create(id));
    dialog.ShowWindow(SW_SHOW);
    Settle();
    EXPECT_TRUE(dialog.GetWidget()->grab().save(QString::fromStdString(path)));
    dialog.DestroyWindow();
    // Processing events does not by itself carry out deferred deletions, so they are flushed here
    // before the next dialog is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(AppFixture, SheetTabsWithPrintMarksAndTheSheetDialogs) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    DocumentAppData& sheets = m_app->Sheets();
    const char* names[] = {"表紙", "中面", "裏"};
    for (int i = 0; i < 3; ++i) {
        // Inserting from index 1 keeps the new design's own sheet at 0, which makes four sheets in
        // all.
        sheets.document->Host().InsertSheet(i + 1, SJ(names[i]));
    }
    sheets.sheets[1]->printMark = 1;
    sheets.sheets[3]->printMark = 1;
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_SHEET, 0);
    Frame()->GetWidget()->resize(900, 600);
    Frame()->ShowWindow(SW_SHOW);
    Settle();
    const std::string folder = std::string(dir) + "/";
    EXPECT_TRUE(
        Frame()->GetWidget()->grab().save(QString::fromStdString(folder + "sheet-tabs.png")));

    // currentSheet counts from 1, while the move and rename dialogs are given an index from 0.
    const int current = sheets.currentSheet - 1;
    CSheetAddDlg add(Frame(), sheets.sheetNames);
    // The dialog is built directly and not through the menu command, so the test fills in the
    // proposed name itself.
    add.m_strName = SJ("ｼｰﾄ2");
    Photograph(add, IDD_SHEET_ADD, folder + "sheet-add.png");
    CSheetCopyDlg copy(Frame(), sheets.sheetNames);
    copy.m_strName = SJ("裏のｺﾋﾟｰ1");
    Photograph(copy, IDD_SHEET_COPY, folder + "sheet-copy.png");
    CSheetMoveDlg move(Frame(), sheets.sheetNames, current);
    Photograph(move, IDD_SHEET_MOVE, folder + "sheet-move.png");
    CSheetRenameDlg rename(Frame(), sheets.sheetNames, current);
    Photograph(rename, IDD_SHEET_RENAME, folder + "sheet-rename.png");
}
