// Real print jobs of the block editor view through the print sheet: to a PDF file and through
// the CUPS PDF queue that scripts/test.sh sets up (VX_CUPS_QUEUE, printing into VX_CUPS_OUT).
// The printed files are read back with pdfinfo: their page count and page size.
#include "BlockViewFixture.h"
#include "PrintJobSupport.h"
#include "engine/RenderSettings.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/Spooler.h"
#include "platform/ui/View.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"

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

namespace {

CSheetForm LabelSheet() {
    CSheetForm form;
    form.kind = kFormKindFixed;
    form.width = 2100;
    form.height = 2970;
    CSheetFormItem group;
    group.labelWidth = 700;
    group.labelHeight = 424;
    group.columnPositions = {0, 700, 1400};
    group.rowPositions = {0, 424, 848, 1272, 1696, 2120, 2544};
    form.items.push_back(group);
    return form;
}

class ViewPrintJobTest : public BlockViewTest {
protected:
    // A rectangle on every label, so that the printed sheet shows where each label went.
    void MarkLabels() {
        CVexaroDoc& doc = *design.document;
        for (int p = 0; p < doc.GetPageCount(); ++p) {
            auto* part = new CVxRectParts;
            const DPoint pts[2] = {{-300, -150}, {300, 150}};
            part->SetPoints(pts, 2);
            part->UpdateDrawPoints();
            doc.GetPage(p)->AddPart(part);
        }
    }

    void SetUp() override {
        m_printer.Take(m_printers);
        m_old = AfxSetMessageBoxAnswerer([](const MessageBoxRequest&) { return IDYES; });
    }
    void TearDown() override {
        AfxSetMessageBoxAnswerer(m_old);
        m_printer.Restore();
        BlockViewTest::TearDown();
    }

    // The banner and metrics the application would hand the view.
    void ShareMetrics() {
        m_printers.UpdatePrinterMetrics(FALSE);
        host.metricsKnown = m_printers.printerMetricsValid != 0;
        host.metrics = {m_printers.printerOffsetX, m_printers.printerOffsetY,
                        m_printers.printableWidth, m_printers.printableHeight};
        host.banner = m_printers.bannerMode != 0;
    }
    // The print command, with the sheet's options set as a user would, then "印刷開始".
    bool Print(const std::function<void(COptionPrint&)>& choose) {
        return PrintFromView(view, choose);
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    MessageBoxAnswerer m_old;
    TempDir m_out;
};

TEST_F(ViewPrintJobTest, ThreeCopiesToAFileRepeatThePage) {
    MakeView(320, 240, LabelSheet());
    MarkLabels();
    const std::string pdf = m_out / "labels.pdf";
    PrintToPdfFile(pdf);
    ASSERT_TRUE(Print([](COptionPrint& o) { o.SetDlgItemText(IDC_OPT_COPIES, "3"); }));
    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string pageSize = PdfField(pdf, "Page size");
    EXPECT_NE(pageSize.find("(A4)"), std::string::npos) << pageSize;
    EXPECT_FALSE(IsPrintJobRunning());
}

TEST_F(ViewPrintJobTest, PosterOfTwoByTwoPrintsFourSheets) {
    CSheetForm form = PlainPaper(2100.0, 2970.0);
    form.groupName = SJ("定型");
    MakeView(320, 240, form);
    MarkLabels();
    const std::string pdf = m_out / "poster.pdf";
    PrintToPdfFile(pdf);
    ShareMetrics();
    ASSERT_TRUE(Print([](COptionPrint& o) {
        o.CheckDlgButton(IDC_OPT_SPLIT, 1);
        o.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
        o.SetDlgItemText(IDC_OPT_ROWS, "2");
        o.SetDlgItemText(IDC_OPT_COLUMNS, "2");
    }));
    EXPECT_EQ(design.host.data.splitPrint.rows, 2);
    EXPECT_EQ(PdfPages(pdf), 4);
}

TEST_F(ViewPrintJobTest, BannerPrintsOnePagePerPrintableLength) {
    CSheetForm form = PlainPaper(2100.0, 2970.0);
    MakeView(320, 240, form);
    const std::string pdf = m_out / "banner.pdf";
    PrintToPdfFile(pdf);
    m_printers.bannerFile = m_out.Write("Banner.dat", "PDF,banner\n").c_str();
    m_printers.UpdatePrinterMetrics(FALSE);
    // Four printable lengths of the page, less a little, from the printable area's top.
    CVexaroDoc& doc = *design.document;
    doc.form.banner = 1;
    doc.form.height = m_printers.printerOffsetY + 4 * m_printers.printableHeight - 50;
    ShareMetrics();
    ASSERT_TRUE(host.banner);
    EXPECT_EQ(view->GetPrintPageCount(), 4);
    ASSERT_TRUE(Print([](COptionPrint&) {}));
    EXPECT_EQ(PdfPages(pdf), 4);
}

class ViewQueueJobTest : public ViewPrintJobTest {
protected:
    void SetUp() override {
        if (!PdfQueue::Present()) {
            GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
        }
        ViewPrintJobTest::SetUp();
        m_queue.Aim();
    }
    // Names the next job: the queue names its file after it, and tests that print at the same
    // time (ctest runs them side by side) keep to their own files.
    std::string NameJob(const char* what) {
        const std::string name = std::string("vx-") + what + "-" + std::to_string(getpid());
        design.document->SetTitle(name.c_str());
        return name;
    }
    // The file the queue wrote for the job of that name, once it is complete; empty after 60 s.
    std::string Printed(const std::string& job) {
        const std::vector<std::string> files = m_queue.Printed(job, 1);
        return files.empty() ? std::string() : files.front();
    }

    PdfQueue m_queue;
};

TEST_F(ViewQueueJobTest, LabelSheetThroughTheQueueLetsTheQueueMakeTheCopies) {
    MakeView(320, 240, LabelSheet());
    MarkLabels();
    const std::string job = NameJob("labels");
    ASSERT_TRUE(Print([](COptionPrint& o) { o.SetDlgItemText(IDC_OPT_COPIES, "3"); }));
    // The queue was asked for the copies, so the view ran its pages once.
    EXPECT_EQ(AfxGetAppPrinter().copyCount(), 3);
    EXPECT_EQ(view->copiesToRepeat, 0);
    const std::string pdf = Printed(job);
    ASSERT_FALSE(pdf.empty());
    EXPECT_GE(PdfPages(pdf), 1);
    const std::string pageSize = PdfField(pdf, "Page size");
    EXPECT_NE(pageSize.find("(A4)"), std::string::npos) << pageSize;
}

TEST_F(ViewQueueJobTest, PosterAndBannerThroughTheQueue) {
    CSheetForm form = PlainPaper(2100.0, 2970.0);
    form.groupName = SJ("定型");
    // Left empty: a long banner rendered offscreen is slow under the sanitizers.
    MakeView(320, 240, form);
    ShareMetrics();
    const std::string posterJob = NameJob("poster");
    ASSERT_TRUE(Print([](COptionPrint& o) {
        o.CheckDlgButton(IDC_OPT_SPLIT, 1);
        o.SendMessage(WM_COMMAND, MAKELONG(IDC_OPT_SPLIT, BN_CLICKED), 0);
        o.SetDlgItemText(IDC_OPT_ROWS, "2");
        o.SetDlgItemText(IDC_OPT_COLUMNS, "2");
    }));
    const std::string poster = Printed(posterJob);
    ASSERT_FALSE(poster.empty());
    EXPECT_EQ(PdfPages(poster), 4);

    design.host.data.splitPrint = SplitPrintSettings{};
    CVexaroDoc& doc = *design.document;
    {
        // The queue's driver, as the banner list names it.
        PrinterRecord record;
        HANDLE handle = nullptr;
        ASSERT_TRUE(OpenPrinter(std::getenv("VX_CUPS_QUEUE"), &handle, nullptr));
        GetPrinterRecord(handle, record);
        ClosePrinter(handle);
        m_printers.bannerFile =
            m_out.Write("Banner.dat", std::string(record.driver.c_str()) + ",banner\n").c_str();
    }
    m_printers.UpdatePrinterMetrics(FALSE);
    doc.form.banner = 1;
    doc.form.height = m_printers.printerOffsetY + 4 * m_printers.printableHeight - 50;
    ShareMetrics();
    ASSERT_TRUE(host.banner);
    const std::string bannerJob = NameJob("banner");
    ASSERT_TRUE(Print([](COptionPrint&) {}));
    const std::string banner = Printed(bannerJob);
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(PdfPages(banner), 4);
}

} // namespace
