// Colour through the picture print (Config "PrintDirect" 0) from the sheet view: each band's
// pixels reach the paper as they were drawn. Printed through the CUPS PDF queues that
// scripts/test.sh sets up (VX_CUPS_QUEUE at 300 dpi and VX_CUPS_QUEUE_600 at 600, printing into
// VX_CUPS_OUT) and rendered as a printer puts them on paper, at the queue's resolution without
// smoothing; and printed to a PDF file, whose pictures are read for the form they are packed in.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "shapes/VxFigParts.h"
#include "support/AddressLabelParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"

#include <cmath>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

// A hatched square of 30 mm whose lines are one pixel of the band wide: the lines' colour on
// the ground's, its centre in 0.1 mm from the paper's top-left corner.
struct HatchCase {
    const char* name;
    COLORREF ground;
    COLORREF lines;
    int hatch;
    DPoint centre;
};
const HatchCase kHatches[] = {
    {"blue lines on yellow", RGB(255, 255, 0), RGB(0, 0, 192), 0, {300, 300}},
    {"red lines on white", RGB(255, 255, 255), RGB(255, 0, 0), 1, {700, 300}},
    {"green crossed lines on magenta", RGB(255, 0, 255), RGB(0, 160, 0), 4, {1100, 300}},
};
// A line of small red text, 2.5 mm high, of kanji drawn nowhere else, its frame's top-left.
const char* const kRedText = "朱墨硯筆箋栞";
constexpr DPoint kTextCorner{200, 700};
constexpr COLORREF kTextColour = RGB(255, 0, 0);

CVxParts* HatchedSquare(const HatchCase& c, DPoint centre) {
    auto* figure = new CVxFigParts;
    const DPoint corners[2] = {{centre.x - 150, centre.y - 150}, {centre.x + 150, centre.y + 150}};
    figure->SetPoints(corners, 2);
    figure->UpdateDrawPoints();
    figure->m_kind = CVxFigParts::kRectangle;
    figure->m_line.style = 0;
    figure->m_fill.type = 2;
    figure->m_fill.pattern = c.hatch;
    figure->m_fill.colour1 = c.ground;
    figure->m_fill.colour2 = c.lines;
    return figure;
}

CVxTextParts* RedText(DPoint corner) {
    CVxTextParts* text = AddressLine(kRedText, corner.x, corner.y, 25);
    text->OpenEditBuffer();
    text->GetEditBuffer()->styles[0].letterColour = kTextColour;
    text->CloseEditBuffer();
    return text;
}

int Distance(QRgb p, COLORREF c) {
    return std::max({std::abs(qRed(p) - GetRValue(c)), std::abs(qGreen(p) - GetGValue(c)),
                     std::abs(qBlue(p) - GetBValue(c))});
}

// The pixels of an area: the shares within a few levels of each of two colours.
struct Shares {
    double first = 0;
    double second = 0;
};

Shares SharesOf(const QImage& area, COLORREF first, COLORREF second) {
    Shares s;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = area.pixel(x, y);
            s.first += Distance(p, first) <= 6 ? 1 : 0;
            s.second += Distance(p, second) <= 6 ? 1 : 0;
        }
    }
    const double count = static_cast<double>(area.width()) * area.height();
    s.first /= count;
    s.second /= count;
    return s;
}

class PicturePrintColourTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }
    void MakePage() {
        MakeView(320, 240, PlainPaper(2100.0, 2970.0));
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", 0);
        for (const HatchCase& c : kHatches) {
            Doc().GetPage(0)->AddPart(HatchedSquare(c, OnPaper(c.centre.x, c.centre.y)));
        }
        Doc().GetPage(0)->AddPart(RedText(OnPaper(kTextCorner.x, kTextCorner.y)));
    }
    bool Print() {
        const std::function<void(COptionPrint&)> asTheyAre = [](COptionPrint&) {};
        return PrintFromView(view, asTheyAre);
    }
    // The area of the page at dpi around a paper point (0.1 mm), size pixels square.
    static QRect AreaAt(DPoint centre, int dpi, int size) {
        const int cx = static_cast<int>(std::lround(centre.x / 254.0 * dpi));
        const int cy = static_cast<int>(std::lround(centre.y / 254.0 * dpi));
        return {cx - size / 2, cy - size / 2, size, size};
    }

    // The page printed through queue as the printer puts it on paper, or null.
    QImage PrintedThrough(const TestQueue& queue) {
        PdfQueue pdfQueue;
        pdfQueue.Aim(queue);
        const std::string job =
            "vx-colour-" + std::to_string(queue.dpi) + "-" + std::to_string(getpid());
        Doc().SetTitle(job.c_str());
        if (!Print()) {
            ADD_FAILURE() << "the print sheet did not come up";
            return {};
        }
        const std::vector<std::string> files = pdfQueue.Printed(job, 1);
        if (files.empty()) {
            ADD_FAILURE() << "the queue wrote no file for " << job;
            return {};
        }
        return PrintedPdfPage(QString::fromStdString(files.front()),
                              QString::fromStdString(m_out.path().string()), queue.dpi);
    }

    // The hatches' lines and ground and the small red text keep their colours on the paper of
    // the queue.
    void ExpectColoursOnPaper(const TestQueue& queue) {
        MakePage();
        const QImage page = PrintedThrough(queue);
        ASSERT_FALSE(page.isNull()) << "Ghostscript is missing";
        const int dpi = queue.dpi;
        // The picture print works at the printer's resolution halved until no finer than 400
        // dpi; each of its pixels covers whole dots of the paper.
        int bandDpi = dpi;
        while (bandDpi > 400) {
            bandDpi /= 2;
        }
        const int dots = dpi / bandDpi;

        for (const HatchCase& c : kHatches) {
            SCOPED_TRACE(c.name);
            // 80 x 80 pixels of the band: every one either colour, the lines a line of each 8
            // (15 of 64 pixels for the crossed lines).
            const QImage area = page.copy(AreaAt(c.centre, dpi, 80 * dots));
            const Shares s = SharesOf(area, c.ground, c.lines);
            EXPECT_GT(s.first + s.second, 0.99) << "ground " << s.first << ", lines " << s.second;
            EXPECT_NEAR(s.second, c.hatch == 4 ? 15.0 / 64 : 8.0 / 64, 0.02);
        }

        // The text's pixels are its red laid over white, smoothed at its edges: red at full
        // strength, and green and blue together, never a darker or duller red.
        const QImage text =
            page.copy(static_cast<int>(kTextCorner.x / 254.0 * dpi),
                      static_cast<int>(kTextCorner.y / 254.0 * dpi), dpi * 2, dpi / 8);
        int inked = 0;
        int solid = 0;
        int dull = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                const QRgb p = text.pixel(x, y);
                if (Distance(p, RGB(255, 255, 255)) <= 6) {
                    continue;
                }
                ++inked;
                solid += Distance(p, kTextColour) <= 6 ? 1 : 0;
                dull += qRed(p) < 249 || std::abs(qGreen(p) - qBlue(p)) > 6 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 500 * dots * dots);
        EXPECT_GT(solid, inked / 10);
        EXPECT_LT(dull, inked / 100) << "of " << inked;
    }

    // The pictures of the file a page of the hatched square alone prints to.
    std::vector<PdfPicture> PrintedPictures(const HatchCase& hatch) {
        MakeView(320, 240, PlainPaper(2100.0, 2970.0));
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", 0);
        Doc().GetPage(0)->AddPart(HatchedSquare(hatch, OnPaper(hatch.centre.x, hatch.centre.y)));
        const std::string pdf = m_out / "page.pdf";
        PrintToPdfFile(pdf);
        if (!Print()) {
            return {};
        }
        QFile file(QString::fromStdString(pdf));
        return file.open(QIODevice::ReadOnly) ? PdfPictures(file.readAll())
                                              : std::vector<PdfPicture>{};
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
};

TEST_F(PicturePrintColourTest, LinesAndSmallTextKeepTheirColoursOnA300DpiQueue) {
    if (!PdfQueue::Present(kQueueAt300)) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    ExpectColoursOnPaper(kQueueAt300);
}

TEST_F(PicturePrintColourTest, LinesAndSmallTextKeepTheirColoursOnA600DpiQueue) {
    if (!PdfQueue::Present(kQueueAt600)) {
        GTEST_SKIP() << "no 600 dpi CUPS queue (scripts/test.sh sets one up)";
    }
    ExpectColoursOnPaper(kQueueAt600);
}

// The job the program hands the printer, printed to a file: a page in colour goes as pictures
// packed without loss, a page of black and white alone as pictures of one bit a pixel.
TEST_F(PicturePrintColourTest, AColourPageGoesAsPicturesPackedWithoutLoss) {
    const std::vector<PdfPicture> pictures = PrintedPictures(kHatches[0]);
    ASSERT_FALSE(pictures.empty());
    for (const PdfPicture& p : pictures) {
        EXPECT_NE(p.filter, "DCTDecode");
    }
}

TEST_F(PicturePrintColourTest, ABlackAndWhitePageGoesAsPicturesOfOneBitAPixel) {
    HatchCase black = kHatches[0];
    black.ground = RGB(255, 255, 255);
    black.lines = RGB(0, 0, 0);
    const std::vector<PdfPicture> pictures = PrintedPictures(black);
    ASSERT_FALSE(pictures.empty());
    for (const PdfPicture& p : pictures) {
        EXPECT_EQ(p.bits, 1);
    }
}

} // namespace
