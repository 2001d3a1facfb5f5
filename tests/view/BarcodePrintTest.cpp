// Barcodes on paper: a symbol of every kind down an A4 page, printed from the sheet view through
// the CUPS PDF queues that scripts/test.sh sets up (VX_CUPS_QUEUE at 300 dpi, VX_CUPS_QUEUE_600
// at 600), straight on the printer and as a picture, and seen as the printer puts it on paper at
// its resolution. Straight on the printer, the kinds that lay their bars on the printer's dots
// have every bar and gap of the width they take in whole dots; every symbol reads back from the
// paper (and, printed directly, from a smoothed view of it), and covers as much of its row as in
// the picture print.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/VxBarcodeParts.h"
#include "engine/VxPartsList.h"
#include "support/AddressLabelParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QtGui/QImage>

namespace {

// The symbols' left edge and the first one's top, in 0.1 mm from the paper's top-left corner,
// and the room each takes below its bars for its digits and a gap.
constexpr double kLeft = 200;
constexpr double kFirstTop = 150;
constexpr double kBelowBars = 90;
// The room around a symbol a reader is shown.
constexpr double kAround = 50;

struct PlacedSymbol {
    SymbolCase symbol;
    const CVxBarcodeParts* part;
    double top; // 0.1 mm from the paper's top
};

class BarcodePrintTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }

    void MakeSymbolsPage() {
        MakeView(320, 240, PlainPaper(2100.0, 2970.0));
        double top = kFirstTop;
        for (const SymbolCase& c : EverySymbolKind()) {
            const DPoint at = OnPaper(kLeft, top);
            CVxBarcodeParts* part = SymbolAt(c.kind, c.data, at.x, at.y);
            Doc().GetPage(0)->AddPart(part);
            m_symbols.push_back({c, part, top});
            top += BarsHeight(*part) + kBelowBars;
        }
    }
    static double BarsHeight(const CVxBarcodeParts& part) {
        return std::atof(part.heightText.c_str()) * 100; // cm
    }

    // What a reader makes of the symbol on a page at dpi, shown the symbol and the room round it.
    static std::string Read(const QImage& page, int dpi, const PlacedSymbol& s) {
        const auto px = [dpi](double tenths) {
            return static_cast<int>(std::lround(tenths * dpi / 254.0));
        };
        const QRect box(px(kLeft - kAround), px(s.top - kAround),
                        px(s.part->naturalWidth + 2 * kAround),
                        px(s.part->naturalHeight + 2 * kAround));
        std::string read = DecodeSymbol(page.copy(box), s.symbol.format);
        if (s.symbol.kind == kBarcodeCode39 && read.size() == std::strlen(s.symbol.expected) + 1) {
            read.pop_back(); // the mod 43 check character
        }
        return read;
    }

    void ExpectSymbolsOnPaper(const TestQueue& queue) {
        MakeSymbolsPage();
        const int dpi = queue.dpi;
        const QString folder = QString::fromStdString(m_out.path().string());
        std::vector<double> darkShares[2];
        for (int direct = 0; direct < 2; ++direct) {
            SCOPED_TRACE((direct ? "printed directly at " : "printed as pictures at ") +
                         std::to_string(dpi) + " dpi");
            const std::string pdf = PrintedThroughQueue(view, "symbols", queue, direct);
            ASSERT_FALSE(pdf.empty());
            if (direct == 1) {
                // A viewer's picture at 300 dpi: one at 600 is more than the picture readers take.
                const QImage smoothed = RenderedPdfPage(QString::fromStdString(pdf), folder, 300);
                ASSERT_FALSE(smoothed.isNull()) << "pdftoppm is missing";
                for (const PlacedSymbol& s : m_symbols) {
                    EXPECT_EQ(Read(smoothed, 300, s), s.symbol.expected)
                        << BarcodeKindNames[static_cast<size_t>(s.symbol.kind)] << ", smoothed";
                }
            }
            const QImage paper = PrintedPdfPage(QString::fromStdString(pdf), folder, dpi);
            ASSERT_FALSE(paper.isNull()) << "Ghostscript is missing";
            for (const PlacedSymbol& s : m_symbols) {
                const char* name = BarcodeKindNames[static_cast<size_t>(s.symbol.kind)];
                EXPECT_EQ(Read(paper, dpi, s), s.symbol.expected) << name;
                const double barsMiddle = s.top + BarsHeight(*s.part) / 2;
                const std::vector<int> runs =
                    BarRuns(paper, static_cast<int>(std::lround(barsMiddle * dpi / 254.0)));
                ASSERT_GT(runs.size(), 20u) << name;
                darkShares[direct].push_back(DarkShare(runs));
                if (direct == 1) {
                    EXPECT_EQ(RunsOffTheDots(s.symbol.kind, std::atof(s.part->moduleText.c_str()),
                                             std::atof(s.part->ratioText.c_str()), dpi, runs),
                              "")
                        << name;
                }
            }
        }
        for (size_t i = 0; i < m_symbols.size(); ++i) {
            EXPECT_NEAR(darkShares[1][i], darkShares[0][i], 0.06)
                << BarcodeKindNames[static_cast<size_t>(m_symbols[i].symbol.kind)] << " at " << dpi
                << " dpi";
        }
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
    std::vector<PlacedSymbol> m_symbols;
};

TEST_F(BarcodePrintTest, EverySymbolPrintsOnTheDotsOfA300DpiQueueAndReads) {
    if (!PdfQueue::Present(kQueueAt300)) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    ExpectSymbolsOnPaper(kQueueAt300);
}

TEST_F(BarcodePrintTest, EverySymbolPrintsOnTheDotsOfA600DpiQueueAndReads) {
    if (!PdfQueue::Present(kQueueAt600)) {
        GTEST_SKIP() << "no 600 dpi CUPS queue (scripts/test.sh sets one up)";
    }
    ExpectSymbolsOnPaper(kQueueAt600);
}

} // namespace
