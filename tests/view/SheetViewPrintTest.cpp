// Printing from the sheet view: one print job per sheet through the print sheet, the sheets
// chosen there, the progress dialog of each job and its Cancel, and the page count of a job.
// Jobs print into PDF files, or through the CUPS PDF queue that scripts/test.sh sets up
// (VX_CUPS_QUEUE, printing into VX_CUPS_OUT); the files are read back with pdfinfo.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/RenderSettings.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintingDialog.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"
#include "support/TempDir.h"
#include "view/PrintingDialogVexa.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <unistd.h>

#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// What a progress dialog showed while its job printed: its document field once, and every page
// field.
struct ProgressLog {
    std::vector<std::string> jobs;
    std::vector<std::string> pages;
};

class SheetViewPrintTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }

    // A design of three sheets named "S1" to "S3", the first current, each with a part of its
    // own on its first label, so that the sheet loaded shows by its part.
    void MakeThreeSheets() {
        MakeView(320, 240);
        DocumentAppData& app = design.host.data;
        design.host.InsertSheet(1, "S2");
        design.host.InsertSheet(2, "S3");
        app.sheetNames[0] = "S1";
        Doc().SetTitle("design");
        for (int i = 0; i < 3; ++i) {
            m_marks[i] = RectPart(-100.0 - i, -100.0, 100.0, 100.0);
            app.sheets[static_cast<size_t>(i)]->pages[0]->AddPart(m_marks[i]);
        }
        // The document shows the first sheet's page as it was before the parts went in.
        Doc().DeleteAllPages();
        app.sheets[0]->LoadIntoDocument(TRUE);
        view->OnInitialUpdate();
    }
    // The left edge of the first page's first part: which sheet the document holds.
    double ShownMark() {
        CVxPartsList* page = Doc().GetPage(0);
        if (page == nullptr || page->GetParts().IsEmpty()) {
            return 0.0;
        }
        return page->GetParts().GetHead()->GetPoints()[0].x;
    }
    // 印刷 in the view with the sheet's options set as a user would, then "印刷開始"; every
    // progress dialog is logged, and onDialog may press its buttons.
    bool Print(const std::function<void(COptionPrint&)>& choose,
               const std::function<void(CPrintingDialogVexa&)>& onDialog = {}) {
        bool shown = false;
        QTimer sheetTimer;
        sheetTimer.setInterval(10);
        AnswerPrintSheet(sheetTimer, choose, shown);
        QTimer progressTimer;
        progressTimer.setInterval(0);
        QObject::connect(&progressTimer, &QTimer::timeout, [&]() {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<CPrintingDialogVexa*>(CWnd::FromWidget(w));
                if (!dialog || !w->isVisible()) {
                    continue;
                }
                CString text;
                dialog->GetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
                if (!text.IsEmpty()) {
                    log.pages.push_back(cp932::ToUtf8(text.c_str()));
                }
                // Each job has its own dialog, named after its sheet.
                dialog->GetDlgItemText(AFX_IDC_PRINT_DOCNAME, text);
                const std::string job = cp932::ToUtf8(text.c_str());
                if (log.jobs.empty() || log.jobs.back() != job) {
                    log.jobs.push_back(job);
                    if (onDialog) {
                        onDialog(*dialog);
                    }
                }
            }
        });
        sheetTimer.start();
        progressTimer.start();
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        sheetTimer.stop();
        progressTimer.stop();
        return shown;
    }
    static void ChooseSheets(COptionPrint& o, int choice) {
        auto* box = dynamic_cast<CComboBox*>(o.GetDlgItem(IDC_OPT_SHEETS));
        ASSERT_NE(box, nullptr);
        box->SetCurSel(choice);
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
    CVxParts* m_marks[3] = {};
    ProgressLog log;
};

TEST_F(SheetViewPrintTest, MarkedSheetsPrintOneJobEachAndTheCurrentSheetComesBack) {
    MakeThreeSheets();
    DocumentAppData& app = design.host.data;
    app.sheets[1]->printMark = 1;
    const std::string pdf = m_out / "marked.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint& o) { ChooseSheets(o, 2); }));
    EXPECT_EQ(log.jobs, std::vector<std::string>{"design-S2"});
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(view->printChoice, 2);
    // The first sheet is shown again, with its own part.
    EXPECT_EQ(app.currentSheet, 1);
    EXPECT_DOUBLE_EQ(ShownMark(), -100.0);
    EXPECT_EQ(view->GetCurrentPage(), Doc().SelectPage(view->GetLabelIndex()));
    EXPECT_FALSE(IsPrintJobRunning());
}

TEST_F(SheetViewPrintTest, CancelInTheFirstJobOfAllSheetsEndsTheRunAfterIt) {
    MakeThreeSheets();
    const std::string pdf = m_out / "all.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint& o) { ChooseSheets(o, 0); },
                      [](CPrintingDialogVexa& d) {
                          d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(d.GetDlgItem(IDCANCEL)->m_hWnd));
                      }));
    EXPECT_EQ(log.jobs, std::vector<std::string>{"design-S1"});
    // The cancelled run's one job still printed whole.
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(view->cancelFlag, 1);
    EXPECT_DOUBLE_EQ(ShownMark(), -100.0);
}

TEST_F(SheetViewPrintTest, AllSheetsPrintInTurnAndThePageFieldCountsThePages) {
    MakeThreeSheets();
    const std::string pdf = m_out / "each.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint& o) { ChooseSheets(o, 0); }));
    EXPECT_EQ(log.jobs, (std::vector<std::string>{"design-S1", "design-S2", "design-S3"}));
    ASSERT_FALSE(log.pages.empty());
    EXPECT_EQ(log.pages.front(), "ページ 1");
    EXPECT_DOUBLE_EQ(ShownMark(), -100.0);
}

// On the PDF file printer each sheet's job asks for its own file, naming the sheet in the
// question's title and in the name it proposes.
TEST_F(SheetViewPrintTest, AllSheetsOnThePdfFilePrinterAskForAFileNamingTheSheet) {
    MakeThreeSheets();
    PrintToPdfFile("");
    // A PDF printer without a file: the PDF file printer, which asks for it.
    AfxGetAppPrinter().setOutputFormat(QPrinter::PdfFormat);
    std::vector<std::string> titles, proposed;
    const auto previous = CFileDialog::SetAnswerer([&](CFileDialog& dialog) {
        titles.push_back(cp932::ToUtf8(dialog.m_ofn.strTitle.c_str()));
        proposed.push_back(cp932::ToUtf8(dialog.GetPathName().c_str()));
        return CFileDialog::Answer{IDOK, CString((m_out / proposed.back()).c_str()), 1};
    });
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    const bool shown = Print([](COptionPrint& o) { ChooseSheets(o, 0); });
    CFileDialog::SetAnswerer(previous);
    ASSERT_TRUE(shown);
    EXPECT_EQ(titles, (std::vector<std::string>{"出力ファイル名 - S1", "出力ファイル名 - S2",
                                                "出力ファイル名 - S3"}));
    EXPECT_EQ(proposed,
              (std::vector<std::string>{"design-S1.pdf", "design-S2.pdf", "design-S3.pdf"}));
    for (const std::string& file : proposed) {
        EXPECT_EQ(PdfPages(m_out / file), 1) << file;
    }
}

TEST_F(SheetViewPrintTest, NoMarkedSheetSaysHowToMarkOneAndPrintsNothing) {
    MakeThreeSheets();
    const std::string pdf = m_out / "none.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint& o) { ChooseSheets(o, 2); }));
    EXPECT_TRUE(log.jobs.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(),
              "チェックされているシートがありません。\n"
              "印刷するシートのタブにあるボタンをマウスでクリックしてください。");
}

TEST_F(SheetViewPrintTest, OneSheetPrintsTheCurrentSheetUnderItsName) {
    MakeView(320, 240);
    design.host.data.sheetNames[0] = "S1";
    Doc().SetTitle("a design with a long title of forty bytes");
    const std::string pdf = m_out / "one.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint&) {}));
    // The job's name is cut to 31 bytes.
    EXPECT_EQ(log.jobs, std::vector<std::string>{"a design with a long title of f-S1"});
    EXPECT_EQ(PdfPages(pdf), 1);
}

TEST_F(SheetViewPrintTest, AJapaneseTitleNamesTheJobAndThePdfInUnicode) {
    MakeView(320, 240);
    design.host.data.sheetNames[0] = SJ("表面");
    Doc().SetTitle(SJ("年賀状ラベル"));
    const std::string pdf = m_out / "japanese.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint&) {}));
    EXPECT_EQ(log.jobs, std::vector<std::string>{"年賀状ラベル-表面"});
    EXPECT_EQ(PdfField(pdf, "Title"), "年賀状ラベル");
}

TEST_F(SheetViewPrintTest, ABannerOfFourPagesPrintsThemAllAndThePageFieldFollows) {
    MakeView(320, 240);
    host.banner = true;
    host.metricsKnown = true;
    host.metrics = {0, 30, 2000, 2700};
    Doc().form.height = 10000.0;
    Doc().upright = 1;
    const std::string pdf = m_out / "banner.pdf";
    PrintToPdfFile(pdf);
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint&) {}));
    EXPECT_EQ(PdfPages(pdf), 4);
    EXPECT_NE(std::find(log.pages.begin(), log.pages.end(), "ページ 3"), log.pages.end());
}

TEST_F(SheetViewPrintTest, PageCountAlongABannerAndOverTheChosenTiles) {
    MakeView(320, 240);
    CVexaroDoc& doc = Doc();
    // Banner: r = 10000 - (30 + 2700) = 7270, so 1 + (7270 + 2699) / 2700 pages.
    host.banner = true;
    host.metricsKnown = true;
    host.metrics = {0, 30, 2000, 2700};
    doc.form.height = 10000.0;
    doc.upright = 1;
    EXPECT_EQ(view->GetPrintPageCount(), 4);
    doc.form.height = 2700.0;
    EXPECT_EQ(view->GetPrintPageCount(), 1);
    // Tiles: (column 0, row 0), (1, 0) and (3, 3) of a 2 x 3 split; the last lies outside.
    host.banner = false;
    SplitPrintSettings& split = design.host.data.splitPrint;
    split.on = 1;
    split.columns = 2;
    split.rows = 3;
    split.tiles[0 + 0 * 4] = 1;
    split.tiles[0 + 1 * 4] = 1;
    split.tiles[3 + 3 * 4] = 1;
    EXPECT_EQ(view->GetPrintPageCount(), 2);
    split.on = 0;
    EXPECT_EQ(view->GetPrintPageCount(), 1);
}

class SheetViewQueueTest : public SheetViewPrintTest {
protected:
    void SetUp() override {
        if (!PdfQueue::Present()) {
            GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
        }
        SheetViewPrintTest::SetUp();
        m_queue.Aim();
    }

    PdfQueue m_queue;
};

TEST_F(SheetViewQueueTest, EverySheetIsAJobOfItsOwnInTheQueue) {
    MakeThreeSheets();
    const std::string job = "vx-sheets-" + std::to_string(getpid());
    Doc().SetTitle(job.c_str());
    AnsweringBoxes boxes({IDYES, IDYES, IDYES});
    ASSERT_TRUE(Print([](COptionPrint& o) { ChooseSheets(o, 0); }));
    EXPECT_EQ(log.jobs, (std::vector<std::string>{job + "-S1", job + "-S2", job + "-S3"}));
    // The queue names its files after the job, so the three jobs may share one file name.
    const std::vector<std::string> files = m_queue.Printed(job, 1);
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        EXPECT_EQ(PdfPages(file), 1) << file;
    }
}

} // namespace
