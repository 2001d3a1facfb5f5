// The print sheet and its options page: the button row, the tiles of split printing, the page
// range, the paper check and what the document keeps after "確定".
#include "print/PrintSheet.h"

#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/VxGroupParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CRect.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/MessageBox.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "resources/PrintDialogTemplates.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

namespace {

// Gives the chosen tiles as numbers from 1 in reading order, while the array is stored by columns
// with a fixed stride of kMaxTiles. In a grid of 2 x 3, row 1 column 0 is tile 1 * 3 + 0 + 1 = 4
// but lies at index 1.
std::vector<int> SelectedTiles(const COptionPrint& page) {
    std::vector<int> numbers;
    for (int r = 0; r < page.rows; ++r) {
        for (int c = 0; c < page.columns; ++c) {
            if (page.tileSelection[c * COptionPrint::kMaxTiles + r]) {
                numbers.push_back(r * page.columns + c + 1);
            }
        }
    }
    return numbers;
}

// Prepares a plain document and answers message boxes from code, keeping their texts. What it
// changes outside itself (the answerer, the application printer's page layout and the printer
// list) is put back afterwards.
class PrintSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.data.document = &m_doc;
        SetAppPrinters(&m_printers);
        // The printer is shared by the whole program, so its layout is kept here for TearDown.
        m_layout = AfxGetAppPrinter().pageLayout();
        // The answer is read when the box is asked for, so a test can change m_answer at any time
        // before that.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            return m_answer;
        });
        m_doc.form.groupName = SJ("定型");
        m_doc.form.kind = kFormKindPlain;
    }
    void TearDown() override {
        AfxSetMessageBoxAnswerer(m_old);
        AfxGetAppPrinter().setPageLayout(m_layout);
        SetAppPrinters(nullptr);
        // Windows closed by a test are deleted later by a posted event. It is carried out here,
        // while the document and host still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    HeadlessDocumentHost m_host;
    CVexaroDoc m_doc;
    AppPrinters m_printers;
    QPageLayout m_layout;
    MessageBoxAnswerer m_old;
    std::vector<CString> m_messages;
    int m_answer = IDYES;
};

TEST_F(PrintSheetTest, ButtonsOfTheSheet) {
    COptionPrint options;
    options.document = &m_doc;
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    // The flag takes the Apply button away, which is checked further down by its missing control.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&options);
    ASSERT_TRUE(sheet.Create());
    CWnd* ok = sheet.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    CString text;
    ok->GetWindowText(text);
    EXPECT_EQ(text, SJ("印刷開始"));
    CRect okRect;
    CRect confirmRect;
    CRect setupRect;
    ok->GetWindowRect(&okRect);
    sheet.confirmButton.GetWindowRect(&confirmRect);
    sheet.printerSetupButton.GetWindowRect(&setupRect);
    // The sheet's buttons are 88 x 32 within a pixel (an odd difference keeps one less).
    EXPECT_NEAR(okRect.Width(), 88, 1);
    EXPECT_NEAR(okRect.Height(), 32, 1);
    // Both rectangles are still in screen coordinates here, so they can be compared directly.
    EXPECT_EQ(confirmRect.left - okRect.right, 6);
    EXPECT_EQ(confirmRect.top, okRect.top);
    EXPECT_EQ(setupRect.Size(), okRect.Size());
    // The margins are measured from the sheet's edge, so the rectangle has to be in client
    // coordinates first.
    sheet.ScreenToClient(&setupRect);
    EXPECT_EQ(setupRect.left, 7);
    EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
    // The grown buttons stay inside the sheet and apart.
    CRect client;
    sheet.GetClientRect(&client);
    CRect cancelRect;
    sheet.GetDlgItem(IDCANCEL)->GetWindowRect(&cancelRect);
    sheet.ScreenToClient(&cancelRect);
    // Converted only now, because the comparisons with the OK button above needed screen
    // coordinates. The row runs OK, confirm, cancel, with 6 pixels between neighbours.
    sheet.ScreenToClient(&confirmRect);
    EXPECT_LE(cancelRect.right, client.right - 7);
    EXPECT_EQ(cancelRect.left - confirmRect.right, 6);
    EXPECT_LE(cancelRect.bottom, client.bottom);
    sheet.DestroyWindow();
}

TEST_F(PrintSheetTest, TilesFollowThePageRange) {
    // The page has no window here. The fields that its controls would fill are set directly: a
    // grid of 2 x 3 with 6 pages, and a range given by page numbers.
    COptionPrint page;
    page.document = &m_doc;
    page.splitPrinting = 1;
    page.rows = 2;
    page.columns = 3;
    page.pageCount = 6;
    page.rangeKind = 1;
    struct Case {
        const char* from;
        const char* to;
        int fromPage;
        int toPage;
        std::vector<int> tiles;
    } cases[] = {
        {"2", "5", 2, 5, {2, 3, 4, 5}},
        {"7", "3", 3, 3, {3}},
        {"0", "9", 1, 6, {1, 2, 3, 4, 5, 6}},
    };
    // Both ends are held within 1 to 6, and the start may not lie after the end: "7" to "3"
    // becomes 3 to 3, not 3 to 6. The tiles are worked out from the clamped numbers, so the order
    // of the two calls matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        page.fromPageText = c.from;
        page.toPageText = c.to;
        page.ClampPageRange();
        page.UpdateTiles();
        EXPECT_EQ(page.fromPage, c.fromPage);
        EXPECT_EQ(page.toPage, c.toPage);
        EXPECT_EQ(SelectedTiles(page), c.tiles);
    }
    // Row 0 columns 1 and 2, row 1 columns 0 and 1 for pages 2..5.
    page.fromPageText = "2";
    page.toPageText = "5";
    page.ClampPageRange();
    page.UpdateTiles();
    // The same result by raw index, column * 4 + row, which pins the storage order that other code
    // relies on.
    EXPECT_TRUE(page.tileSelection[1 * 4 + 0] && page.tileSelection[2 * 4 + 0]);
    EXPECT_TRUE(page.tileSelection[0 * 4 + 1] && page.tileSelection[1 * 4 + 1]);
    // "全て" selects every tile again; tiles outside the grid are always clear.
    page.rangeKind = 0;
    // Index 15 is the last cell of the 4 x 4 array and lies outside the 2 x 3 grid. It is set by
    // hand to show that the update clears it.
    page.tileSelection[3 * 4 + 3] = 1;
    page.UpdateTiles();
    EXPECT_EQ(SelectedTiles(page), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(page.tileSelection[3 * 4 + 3], 0);
}

TEST_F(PrintSheetTest, RowsEditRewritesCountsOutOfRange) {
    COptionPrint options;
    options.document = &m_doc;
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    sheet.AddPage(&options);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    options.CheckDlgButton(IDC_OPT_SPLIT, 1);
    options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
    // Setting the text is enough to make the page react, as typing would. The text is read back
    // because the page writes the corrected count into the box: 0 becomes 1, 9 becomes 4, and 3
    // stays.
    for (const auto& [typed, shown, rows] :
         {std::tuple{"0", "1", 1}, std::tuple{"9", "4", 4}, std::tuple{"3", "3", 3}}) {
        options.SetDlgItemText(IDC_OPT_ROWS, typed);
        CString text;
        options.GetDlgItemText(IDC_OPT_ROWS, text);
        EXPECT_EQ(text, CString(shown));
        EXPECT_EQ(options.rows, rows);
    }
    // The last count of 3 rows with the column count left as it was makes 3 pages.
    EXPECT_EQ(options.pageCount, 3);
    sheet.DestroyWindow();
}

TEST_F(PrintSheetTest, ClickOnTheTilePreviewTogglesOnlyChosenTiles) {
    COptionPrint options;
    options.document = &m_doc;
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    sheet.AddPage(&options);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    options.CheckDlgButton(IDC_OPT_SPLIT, 1);
    options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
    options.SetDlgItemText(IDC_OPT_ROWS, "2");
    options.SetDlgItemText(IDC_OPT_COLUMNS, "2");
    // Row 0, column 1 is tile 0 * 2 + 1 + 1 = 2. The point comes from the page's own layout, so
    // the test does not depend on the size of the preview.
    const CPoint secondTile = options.TileCell(0, 1).CenterPoint();
    // With all tiles chosen a click changes nothing.
    options.ClickPreview(secondTile);
    EXPECT_EQ(SelectedTiles(options), (std::vector<int>{1, 2, 3, 4}));
    options.CheckRadioButton(IDC_OPT_RANGE_ALL, IDC_OPT_RANGE_SELECTED, IDC_OPT_RANGE_SELECTED);
    options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_RANGE_SELECTED, BN_CLICKED), 0);
    // With the range of chosen tiles active the same click counts, and tile 2 goes out of the
    // selection.
    options.ClickPreview(secondTile);
    EXPECT_EQ(SelectedTiles(options), (std::vector<int>{1, 3, 4}));
    // A click beside the grid hits no tile.
    options.ClickPreview(options.PreviewArea().TopLeft());
    EXPECT_EQ(SelectedTiles(options), (std::vector<int>{1, 3, 4}));
    sheet.DestroyWindow();
}

TEST_F(PrintSheetTest, PaperCheckAsksOnlyWhenThePrinterPaperDiffers) {
    COptionPrint page;
    page.document = &m_doc;
    page.printCheck = 1;
    QPrinter& printer = AfxGetAppPrinter();

    // A4 form, A4 paper turned the other way.
    m_doc.form.paperClass = 2;
    m_doc.upright = 1;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    m_answer = IDNO;
    EXPECT_FALSE(page.CheckPaper());
    ASSERT_EQ(m_messages.size(), 1u);

    // A free size within 1 mm of the page.
    m_messages.clear();
    // The form is 100.0 x 148.0 mm in tenths of a millimetre, and the paper set below is 0.5 mm
    // larger both ways, so no question is asked.
    m_doc.form.paperClass = 0;
    m_doc.form.width = 1000;
    m_doc.form.height = 1480;
    printer.setPageOrientation(QPageLayout::Portrait);
    // ExactMatch keeps Qt from taking a standard size near the one given.
    printer.setPageSize(
        QPageSize(QSizeF(100.5, 148.5), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    EXPECT_TRUE(page.CheckPaper());
    EXPECT_TRUE(m_messages.empty());

    // Without the check nothing is asked.
    m_doc.form.width = 2000;
    page.printCheck = 0;
    EXPECT_TRUE(page.CheckPaper());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PrintSheetTest, ConfirmKeepsTheSplitChoiceAndPrintsNothing) {
    COptionPrint options;
    options.document = &m_doc;
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    sheet.AddPage(&options);
    // Starts as off, so that the value found afterwards must come from the sheet.
    m_host.data.splitPrint.on = 0;
    // The call below runs the sheet modally and returns only when it closes. The timer fires
    // inside that loop, when the controls exist, and closes the sheet through OnConfirm.
    QTimer::singleShot(0, [&] {
        options.CheckDlgButton(IDC_OPT_SPLIT, 1);
        options.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
        options.SetDlgItemText(IDC_OPT_ROWS, "2");
        options.SetDlgItemText(IDC_OPT_COLUMNS, "2");
        sheet.OnConfirm();
    });
    // FALSE tells the caller that there is nothing to print, yet the choices have been stored by
    // then.
    EXPECT_FALSE(m_doc.RunPrintOptionSheet(&sheet));
    const SplitPrintSettings& split = m_host.data.splitPrint;
    EXPECT_EQ(split.on, 1);
    EXPECT_EQ(split.rows, 2);
    EXPECT_EQ(split.columns, 2);
    EXPECT_EQ(split.column, -1);
    // The stored tiles keep the page's layout of four cells to a column: 0 and 1 are column 0, 4
    // and 5 are column 1. A sum of 4 means that the whole 2 x 2 grid is chosen.
    EXPECT_EQ(split.tiles[0] + split.tiles[1] + split.tiles[4] + split.tiles[5], 4);
    EXPECT_EQ(sheet.document, &m_doc);
}

TEST_F(PrintSheetTest, StartMakesThePrinterContextOfTheJob) {
    COptionPrint options;
    CPrintDialog job(FALSE);
    options.document = &m_doc;
    // The job's dialog object receives the printer context when printing starts; it is not shown
    // itself.
    options.printDialog = &job;
    options.printCheck = 0;
    ASSERT_TRUE(options.LoadPrinterDefaults());
    CPrintSheet sheet(IDS_PRINT_CAPTION);
    sheet.AddPage(&options);
    QTimer::singleShot(0, [&] {
        options.SetDlgItemText(IDC_OPT_COPIES, "3");
        sheet.OnStartPrint();
    });
    // TRUE goes with a context that is ready in the job, unlike the confirm button, which closes
    // the sheet with FALSE.
    EXPECT_TRUE(m_doc.RunPrintOptionSheet(&sheet));
    EXPECT_EQ(options.copies, 3);
    EXPECT_NE(job.GetPrinterDC(), nullptr);
    EXPECT_EQ(m_host.data.splitPrint.on, 0);
}

TEST_F(PrintSheetTest, PrintingStraightToThePrinterAsksBeforeLosingBlockEffects) {
    TempDir folder;
    const std::string oldProfile = GetUserProfile().GetPath();
    // The test writes settings, so the profile is pointed at a file in the temporary folder and
    // put back at the end.
    GetUserProfile().SetPath(folder / "Vexarin.ini");
    ASSERT_GE(m_doc.GetPageCount(), 1);
    // A half-transparent rectangle inside a group: the group carries the effect.
    auto* inner = new CVxRectParts;
    const DPoint pts[2] = {{-100, -100}, {100, 100}};
    inner->SetPoints(pts, 2);
    inner->transparency = 50;
    auto* group = new CVxGroupParts;
    CVxPartsPtrList children;
    children.AddTail(inner);
    group->AddParts(children);
    // The cases run in this order on one document and one group. The question is due only when
    // printing is direct and the page holds an effect; the answer then decides whether the job
    // goes on.
    const struct {
        const char* name;
        int printDirect;
        bool effect;
        int answer;
        bool asked;
        bool printed;
    } cases[] = {
        {"bitmaps made first", 0, true, IDYES, false, true},
        {"direct without effects", 1, false, IDYES, false, true},
        {"direct, the user goes on", 1, true, IDYES, true, true},
        {"direct, the user stops", 1, true, IDNO, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", c.printDirect);
        CVxPartsList* page = m_doc.GetPage(0);
        if (c.effect && !page->GetParts().Find(group)) {
            page->AddPart(group);
        } else if (!c.effect && page->GetParts().Find(group)) {
            // The group is taken off the page without being deleted, since later cases put it
            // back.
            page->RemovePart(group, false);
        }
        m_messages.clear();
        m_answer = c.answer;
        COptionPrint options;
        CPrintDialog job(FALSE);
        options.document = &m_doc;
        options.printDialog = &job;
        // With the paper check off, a question about the paper cannot come before the one tested
        // here.
        options.printCheck = 0;
        ASSERT_TRUE(options.LoadPrinterDefaults());
        CPrintSheet sheet(IDS_PRINT_CAPTION);
        sheet.AddPage(&options);
        bool open = false;
        QTimer::singleShot(0, [&] {
            sheet.OnStartPrint();
            // Noted inside the loop, just after the start was tried: a refused start leaves the
            // sheet open. It then has to be closed here, or RunPrintOptionSheet would not return.
            open = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
            if (open) {
                sheet.EndDialog(IDCANCEL);
            }
        });
        EXPECT_EQ(m_doc.RunPrintOptionSheet(&sheet) != FALSE, c.printed);
        EXPECT_EQ(open, !c.printed);
        // Find gives the position of the text or -1, so 0 and above mean that the warning was
        // shown.
        const bool asked =
            !m_messages.empty() && m_messages.front().Find(SJ("ブロック効果は無効になります")) >= 0;
        EXPECT_EQ(asked, c.asked);
    }
    // A group on the page belongs to the page and goes with it. One that was taken off has no
    // other owner and is deleted here.
    if (!m_doc.GetPage(0)->GetParts().Find(group)) {
        delete group;
    }
    GetUserProfile().SetPath(oldProfile);
}

} // namespace
