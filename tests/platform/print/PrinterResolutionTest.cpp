// A printer's device context counts in the printer's dots: its resolution is the one its queue
// prints at (chosen for the job, or the queue's default), its page's origin lies on one of its
// dots, and what it tells of itself agrees. A PDF file, or a printer the print system does not
// know, keeps the fine resolution. The queues are those scripts/test.sh sets up (VX_CUPS_QUEUE
// at 300 dpi, VX_CUPS_QUEUE_600 at 600).
#include "platform/print/PrinterResolution.h"

#include "platform/gdi/CDC.h"
#include "platform/print/PrinterDC.h"
#include "support/PrintQueues.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrintEngine>
#include <QtPrintSupport/QPrinter>

namespace {

TEST(PrinterResolution, OptionValuesInDotsPerInchOfTheCoarserAxis) {
    const struct {
        const char* value;
        int dpi;
    } cases[] = {
        {"600dpi", 600},   {"300x600dpi", 300}, {"1200x600dpi", 600}, {"118dpcm", 300},
        {" 300dpi ", 300}, {"72dpi", 72},       {"9600dpi", 9600},    {"71dpi", 0},
        {"9601dpi", 0},    {"0dpi", 0},         {"600", 0},           {"dpi", 0},
        {"-300dpi", 0},    {"600x", 0},         {"300x600", 0},       {"99999999999dpi", 0},
        {"", 0},           {"600dpi600", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolutionOfOption(QString::fromLatin1(c.value)), c.dpi) << c.value;
    }
}

TEST(PrinterResolution, PdfFileAndUnknownPrinterKeepTheFineResolution) {
    QPrinter file(QPrinter::ScreenResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    MatchPrinterResolution(file);
    EXPECT_EQ(file.resolution(), 1200);

    EXPECT_EQ(QueueDefaultResolution(QString()), 0);
    EXPECT_EQ(QueueDefaultResolution(QStringLiteral("No-Such-Printer-Here")), 0);
    std::unique_ptr<CPrinterDC> dc(CPrinterDC::Create("", nullptr));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 1200);
}

// The printer DC over the queue counts in its dots and its page's origin lies on one of them:
// the page's offset on the sheet is the printable margin in whole dots, and the sheet and the
// printable area are their sizes in dots.
TEST(PrinterResolution, PrinterDcCountsInTheQueuesDots) {
    int asked = 0;
    for (const TestQueue& q : {kQueueAt300, kQueueAt600}) {
        const char* name = QueueName(q);
        if (!name) {
            continue;
        }
        ++asked;
        EXPECT_EQ(QueueDefaultResolution(QString::fromUtf8(name)), q.dpi) << name;
        std::unique_ptr<CPrinterDC> dc(CPrinterDC::Create(name, nullptr));
        ASSERT_NE(dc, nullptr) << name;
        const int dpi = q.dpi;
        EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), dpi) << name;
        EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), dpi) << name;
        const QPageLayout layout = dc->GetPrinter()->pageLayout();
        const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        const auto dots = [dpi](double inches) {
            return static_cast<int>(std::lround(inches * dpi));
        };
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), dots(margins.left() / 72)) << name;
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETY), dots(margins.top() / 72)) << name;
        const int width = dots(paper.width() / 25.4);
        const int height = dots(paper.height() / 25.4);
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALWIDTH), width) << name;
        EXPECT_EQ(dc->GetDeviceCaps(PHYSICALHEIGHT), height) << name;
        EXPECT_NEAR(dc->GetDeviceCaps(HORZRES),
                    width - dots(margins.left() / 72) - dots(margins.right() / 72), 1)
            << name;
        EXPECT_NEAR(dc->GetDeviceCaps(VERTRES),
                    height - dots(margins.top() / 72) - dots(margins.bottom() / 72), 1)
            << name;
    }
    if (asked == 0) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
}

// A resolution chosen for the job in the print dialog's properties goes before the queue's
// default; the printer takes it as its option of Qt's CUPS engine.
TEST(PrinterResolution, ChosenResolutionGoesBeforeTheQueuesDefault) {
    const char* name = QueueName(kQueueAt300);
    if (!name) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromUtf8(name));
    MatchPrinterResolution(printer);
    EXPECT_EQ(printer.resolution(), 300);
    printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                       QStringList{"Resolution", "600dpi"});
    MatchPrinterResolution(printer);
    EXPECT_EQ(printer.resolution(), 600);
}

} // namespace
