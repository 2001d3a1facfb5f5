// Label clips on paper: sheets printed from the sheet view and from the block editor through the
// CUPS PDF queues that scripts/test.sh sets up (VX_CUPS_QUEUE at 300 dpi, VX_CUPS_QUEUE_600 at
// 600, printing into VX_CUPS_OUT), and seen as the printer puts them on paper (Ghostscript at the
// queue's resolution, without smoothing). A label that others cover wholly keeps nothing on the
// page, and a disc label's hole is the circle, not its square.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VxImageParts.h"
#include "platform/base/Profile.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QtGui/QImage>

namespace {

// The dot of a page printed at dpi under a paper point given in 0.1 mm from its top-left corner.
QPoint Dot(double x, double y, int dpi = kQueueAt300.dpi) {
    return {static_cast<int>(std::floor(x * dpi / 254.0)),
            static_cast<int>(std::floor(y * dpi / 254.0))};
}

bool IsColour(QRgb dot, COLORREF colour) {
    return std::abs(qRed(dot) - GetRValue(colour)) < 24 &&
           std::abs(qGreen(dot) - GetGValue(colour)) < 24 &&
           std::abs(qBlue(dot) - GetBValue(colour)) < 24;
}

// The view's print command into queue, straight on the printer (direct 1) or as pictures, the
// print sheet answered with its options as they are; the page as the printer puts it on paper,
// or null.
QImage PrintedThroughQueue(CWnd* view, CVexaroDoc& doc, int direct, const char* what,
                           const TempDir& out, const TestQueue& queue = kQueueAt300) {
    GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
    PdfQueue pdfQueue;
    pdfQueue.Aim(queue);
    const std::string job = std::string("vx-") + what + std::to_string(direct) + "-" +
                            std::to_string(queue.dpi) + "-" + std::to_string(getpid());
    doc.SetTitle(job.c_str());
    if (!PrintFromView(view, [](COptionPrint&) {})) {
        return {};
    }
    const std::vector<std::string> files = pdfQueue.Printed(job, 1);
    if (files.empty()) {
        return {};
    }
    return PrintedPdfPage(QString::fromStdString(files.front()),
                          QString::fromStdString(out.path().string()), queue.dpi);
}

// A picture of one colour, drawn as pictures are on a page: a block transfer of its pixels.
CVxParts* PictureOf(COLORREF colour, const DRect& r) {
    auto* part = new CVxImageParts;
    const DPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    EXPECT_EQ(part->SetDib(dibtest::Make24(4, 4, std::vector<COLORREF>(16, colour))), 1);
    return part;
}

// A view test whose views print through the test's printer list, into files of a folder of its
// own.
template <class ViewTest>
class PrintingTest : public ViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        ViewTest::TearDown();
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
};

using CoveredLabelPrintTest = PrintingTest<SheetViewTest>;

// Two labels of a free form, the second wholly over the first. A label's clip is its cell less
// every other label: the covered one keeps nothing, the one over it keeps a ring round it. The
// covered label's picture must not show on paper, printed either way, as it shows nowhere on
// screen.
TEST_F(CoveredLabelPrintTest, ALabelCoveredByAnotherPrintsNothing) {
    if (!PdfQueue::Present(kQueueAt300)) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    CSheetForm form = FreeForm({{400.0, 400.0, 400.0, 400.0}, {200.0, 200.0, 1000.0, 1000.0}});
    form.width = 2100.0;
    form.height = 2970.0;
    MakeView(320, 240, form);
    constexpr COLORREF kCovered = RGB(0, 0, 255);
    constexpr COLORREF kOver = RGB(255, 0, 0);
    PageOfLabel(0)->AddPart(PictureOf(kCovered, {-200.0, -200.0, 200.0, 200.0}));
    PageOfLabel(1)->AddPart(PictureOf(kOver, {-500.0, -500.0, 500.0, 500.0}));
    for (int direct = 1; direct >= 0; --direct) {
        SCOPED_TRACE(direct ? "printed directly" : "printed as pictures");
        const QImage paper = PrintedThroughQueue(view, Doc(), direct, "covered", m_out);
        ASSERT_FALSE(paper.isNull()) << "the job did not print, or Ghostscript is missing";
        // The ring of the label over it.
        EXPECT_TRUE(IsColour(paper.pixel(Dot(300.0, 600.0)), kOver));
        EXPECT_TRUE(IsColour(paper.pixel(Dot(1000.0, 1000.0)), kOver));
        // Where the covered label lies, a millimetre in from its edges: neither label.
        int covered = 0;
        int white = 0;
        int dots = 0;
        for (int y = Dot(0, 410.0).y(); y <= Dot(0, 790.0).y(); ++y) {
            for (int x = Dot(410.0, 0).x(); x <= Dot(790.0, 0).x(); ++x) {
                const QRgb dot = paper.pixel(x, y);
                covered += IsColour(dot, kCovered) ? 1 : 0;
                white += IsColour(dot, RGB(255, 255, 255)) ? 1 : 0;
                ++dots;
            }
        }
        EXPECT_EQ(covered, 0) << "of " << dots;
        EXPECT_EQ(white, dots);
    }
}

using DiscLabelPrintTest = PrintingTest<BlockViewTest>;

// The CD/DVD label of 117 mm with a hole of 41 mm, two on A4, as the form file shipped with the
// program describes it.
CSheetForm DiscLabels() {
    CSheetForm form = GridForm({{1170.0, 1170.0, {465.0}, {210.0, 1590.0}}});
    form.width = 2100.0;
    form.height = 2970.0;
    auto& group = std::get<CSheetFormItem>(form.items.front());
    group.shape = 1;
    group.holeDiameter = 410.0;
    return form;
}

// A filled rectangle over the whole disc label, printed straight on the printer from the block
// editor at 300 and at 600 dpi: on paper each label is the fill up to the hole's circle, white
// inside it, in the corners of the circle's square too, as the screen and the other prints show
// it.
TEST_F(DiscLabelPrintTest, TheHolePrintedFromTheEditorIsRound) {
    if (!PdfQueue::Present(kQueueAt300) || !PdfQueue::Present(kQueueAt600)) {
        GTEST_SKIP() << "no CUPS queues (scripts/test.sh sets them up)";
    }
    MakeView(320, 240, DiscLabels());
    constexpr COLORREF kFill = RGB(0, 160, 80);
    view->GetCurrentBlock()->AddPart(new ShapePart(false, kFill, {-600.0, -600.0, 600.0, 600.0}));
    struct Probe {
        double dx; // 0.1 mm from the hole's centre
        double dy;
        bool white;
    };
    // The hole's radius is 205: its square's corners and the middle of its edges' ends lie
    // outside the circle, within the label.
    const Probe probes[] = {
        {0, 0, true},      {150, 0, true},     {0, -150, true},    {-130, 130, true},
        {185, 185, false}, {-185, 185, false}, {185, -185, false}, {-185, -185, false},
        {200, 120, false}, {120, 200, false},  {203, 203, false},  {-200, -120, false},
        {250, 0, false},   {0, 250, false},    {400, 400, false},
    };
    for (const TestQueue& queue : {kQueueAt300, kQueueAt600}) {
        SCOPED_TRACE(std::to_string(queue.dpi) + " dpi");
        const QImage paper = PrintedThroughQueue(view, *design.document, 1, "disc", m_out, queue);
        ASSERT_FALSE(paper.isNull()) << "the job did not print, or Ghostscript is missing";
        for (const double centreY : {795.0, 2175.0}) {
            for (const Probe& p : probes) {
                const QRgb dot = paper.pixel(Dot(1050.0 + p.dx, centreY + p.dy, queue.dpi));
                EXPECT_TRUE(p.white ? IsColour(dot, RGB(255, 255, 255)) : IsColour(dot, kFill))
                    << "at " << p.dx << ", " << p.dy << " from the hole of the label at " << centreY
                    << ": " << std::hex << dot;
            }
        }
    }
}

} // namespace
