// Hatch fills on paper and in exported pictures: printed from the sheet view through the CUPS
// PDF queues that scripts/test.sh sets up (VX_CUPS_QUEUE at 300 dpi, VX_CUPS_QUEUE_600 at 600,
// printing into VX_CUPS_OUT), as a picture and straight on the printer, seen in a viewer and as
// the printer puts it on paper at its resolution, and saved as a picture. Every part shows its
// lines in the pattern colour on the face colour, a line every 8 pixels of the resolution the
// picture print works at, equally dark both ways.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/VxPartsList.h"
#include "platform/ui/CommonDialogs.h"
#include "print/SaveImageDialog.h"
#include "resources/PrintDialogTemplates.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxPolyParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "view/ImageExport.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <QtGui/QImage>

namespace {

// The closed parts the pages hold; each part 30 mm square.
enum class Shape { kEllipse, kPolygonPart, kRegularPolygon, kRectangle };
const char* const kShapeNames[] = {"ellipse", "polygon part", "regular polygon", "rectangle"};
constexpr int kHatchCount = 6;
// The pixels of its 8 x 8 picture each hatch number sets.
constexpr int kLinePixels[kHatchCount] = {8, 8, 8, 8, 15, 16};

struct Colours {
    COLORREF face;
    COLORREF pattern;
};
constexpr Colours kBlackOnWhite{RGB(255, 255, 255), RGB(0, 0, 0)};
constexpr Colours kBlueOnRed{RGB(255, 0, 0), RGB(0, 0, 255)};
constexpr Colours kOrangeOnCyan{RGB(0, 255, 255), RGB(255, 128, 0)};

// A part of a page: its centre in 0.1 mm from the paper's top-left corner.
struct HatchedShape {
    Shape shape;
    int hatch;
    Colours colours;
    DPoint centre;
};

std::string NameOf(const HatchedShape& s) {
    return std::string(kShapeNames[static_cast<int>(s.shape)]) + ", hatch " +
           std::to_string(s.hatch);
}

// An A4 page: the kinds of closed part down the page, each hatch number across; black lines on
// white, and blue on red for the polygon parts.
std::vector<HatchedShape> A4Shapes() {
    std::vector<HatchedShape> shapes;
    const Shape kinds[] = {Shape::kEllipse, Shape::kPolygonPart, Shape::kRegularPolygon};
    for (int row = 0; row < 3; ++row) {
        for (int hatch = 0; hatch < kHatchCount; ++hatch) {
            shapes.push_back({kinds[row],
                              hatch,
                              row == 1 ? kBlueOnRed : kBlackOnWhite,
                              {200.0 + 320.0 * hatch, 300.0 + 400.0 * row}});
        }
    }
    return shapes;
}

// A postcard: a rectangle of each hatch in black on white, and again in orange on cyan, three
// across.
std::vector<HatchedShape> PostcardShapes() {
    std::vector<HatchedShape> shapes;
    for (int i = 0; i < 2 * kHatchCount; ++i) {
        shapes.push_back({Shape::kRectangle,
                          i % kHatchCount,
                          i < kHatchCount ? kBlackOnWhite : kOrangeOnCyan,
                          {180.0 + 320.0 * (i % 3), 200.0 + 340.0 * (i / 3)}});
    }
    return shapes;
}

CVxParts* HatchedPart(const HatchedShape& s, DPoint centre) {
    FillAttr fill;
    fill.type = 2;
    fill.pattern = s.hatch;
    fill.colour1 = s.colours.face;
    fill.colour2 = s.colours.pattern;
    if (s.shape == Shape::kPolygonPart) {
        auto* poly = new CVxPolyParts;
        const DPoint diamond[4] = {{centre.x, centre.y - 150},
                                   {centre.x + 150, centre.y},
                                   {centre.x, centre.y + 150},
                                   {centre.x - 150, centre.y}};
        poly->SetPoints(diamond, 4);
        poly->m_closed = 1;
        poly->m_line.style = 0;
        poly->m_fill = fill;
        return poly;
    }
    auto* figure = new CVxFigParts;
    const DPoint corners[2] = {{centre.x - 150, centre.y - 150}, {centre.x + 150, centre.y + 150}};
    figure->SetPoints(corners, 2);
    figure->UpdateDrawPoints();
    figure->m_kind = s.shape == Shape::kEllipse     ? CVxFigParts::kEllipse
                     : s.shape == Shape::kRectangle ? CVxFigParts::kRectangle
                                                    : CVxFigParts::kPolygon;
    figure->m_geometry.count = 8;
    figure->m_line.style = 0;
    figure->m_fill = fill;
    return figure;
}

// What a part looks like in a picture of the page at dpi whose pattern pixels are `dots` of its
// pixels across, over a box of 80 x 80 pattern pixels at its centre: the share of the pattern
// colour in its mean colour (the rest is the face colour), how far each pixel differs on
// average from the pixel a pattern's width (8 pattern pixels) to the right and below (0 for a
// pattern repeating so, whatever a picture's smoothing), how dark it is, and the share of its
// pixels that are neither of its two colours.
struct Look {
    double lines = 0;
    double unrepeated = 0;
    double darkness = 0;
    double strays = 0;
};

Look LookAt(const QImage& page, int dpi, const HatchedShape& s, int dots = 1) {
    const int cx = static_cast<int>(std::lround(s.centre.x / 254.0 * dpi));
    const int cy = static_cast<int>(std::lround(s.centre.y / 254.0 * dpi));
    const int half = 40 * dots;
    const int period = 8 * dots;
    const Colours colours = s.colours;
    const int faceChannels[3] = {GetRValue(colours.face), GetGValue(colours.face),
                                 GetBValue(colours.face)};
    const int patternChannels[3] = {GetRValue(colours.pattern), GetGValue(colours.pattern),
                                    GetBValue(colours.pattern)};
    // The channel in which the two colours differ most tells them apart.
    int channel = 0;
    for (int c = 1; c < 3; ++c) {
        if (std::abs(patternChannels[c] - faceChannels[c]) >
            std::abs(patternChannels[channel] - faceChannels[channel])) {
            channel = c;
        }
    }
    const auto value = [&](int x, int y) {
        const QRgb p = page.pixel(x, y);
        const int v = channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
        return static_cast<double>(v - faceChannels[channel]) /
               (patternChannels[channel] - faceChannels[channel]);
    };
    // Within a few steps of each channel, as a printer's colours come back.
    const auto near = [](QRgb p, const int(&channels)[3]) {
        constexpr int kSteps = 8;
        return std::abs(qRed(p) - channels[0]) <= kSteps &&
               std::abs(qGreen(p) - channels[1]) <= kSteps &&
               std::abs(qBlue(p) - channels[2]) <= kSteps;
    };
    Look look;
    int count = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            const double v = value(x, y);
            look.lines += v;
            look.unrepeated +=
                (std::abs(v - value(x + period, y)) + std::abs(v - value(x, y + period))) / 2;
            const QRgb p = page.pixel(x, y);
            look.darkness += 1.0 - (qRed(p) + qGreen(p) + qBlue(p)) / (3.0 * 255.0);
            look.strays += !near(p, faceChannels) && !near(p, patternChannels);
            ++count;
        }
    }
    look.lines /= count;
    look.unrepeated /= count;
    look.darkness /= count;
    look.strays /= count;
    return look;
}

// The share of a part's pixels its lines take, and how close a look must come to it.
void ExpectHatchLook(const Look& look, int hatch) {
    EXPECT_NEAR(look.lines, kLinePixels[hatch] / 64.0, 0.03);
    EXPECT_LT(look.unrepeated, 0.05);
}

// The resolution the picture print works at: the printer's halved until no finer than 400 dpi.
int PicturePrintDpi(int printerDpi) {
    int dpi = printerDpi;
    while (dpi > 400) {
        dpi /= 2;
    }
    return dpi;
}

class HatchPrintTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }
    void MakeHatchedPage(const CSheetForm& paper, std::vector<HatchedShape> shapes) {
        MakeView(320, 240, paper);
        m_shapes = std::move(shapes);
        for (const HatchedShape& s : m_shapes) {
            Doc().GetPage(0)->AddPart(HatchedPart(s, OnPaper(s.centre.x, s.centre.y)));
        }
    }
    QString Folder() const { return QString::fromStdString(m_out.path().string()); }

    // Printed through the queue both ways and seen as the printer puts it on paper: each part
    // printed directly has its lines in its pattern colour on its face colour, as many of them
    // and as dark as the picture print's.
    void ExpectHatchesOnPaper(const TestQueue& queue, const std::string& what) {
        QImage pages[2];
        for (int direct = 0; direct < 2; ++direct) {
            SCOPED_TRACE((direct ? "printed directly at " : "printed as pictures at ") +
                         std::to_string(queue.dpi) + " dpi");
            const std::string pdf = PrintedThroughQueue(view, what, queue, direct);
            ASSERT_FALSE(pdf.empty());
            pages[direct] = PrintedPdfPage(QString::fromStdString(pdf), Folder(), queue.dpi);
            ASSERT_FALSE(pages[direct].isNull()) << "Ghostscript is missing";
        }
        const int dots = queue.dpi / PicturePrintDpi(queue.dpi);
        for (const HatchedShape& s : m_shapes) {
            SCOPED_TRACE(NameOf(s) + " at " + std::to_string(queue.dpi) + " dpi");
            const Look picture = LookAt(pages[0], queue.dpi, s, dots);
            const Look direct = LookAt(pages[1], queue.dpi, s, dots);
            EXPECT_NEAR(direct.darkness, picture.darkness, 0.03);
            EXPECT_NEAR(direct.lines, kLinePixels[s.hatch] / 64.0, 0.03);
            EXPECT_LT(direct.strays, 0.01);
        }
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
    std::vector<HatchedShape> m_shapes;
};

TEST_F(HatchPrintTest, BothPrintsThroughTheQueueShowTheHatchOfThePicturePrint) {
    if (!PdfQueue::Present()) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    MakeHatchedPage(PlainPaper(2100.0, 2970.0), A4Shapes());
    const int dpi = PicturePrintDpi(kQueueAt300.dpi);
    QImage pages[2];
    for (int direct = 0; direct < 2; ++direct) {
        SCOPED_TRACE(direct ? "printed directly" : "printed as pictures");
        const std::string pdf = PrintedThroughQueue(view, "hatch", kQueueAt300, direct);
        ASSERT_FALSE(pdf.empty());
        pages[direct] = RenderedPdfPage(QString::fromStdString(pdf), Folder(), dpi);
        ASSERT_FALSE(pages[direct].isNull()) << "pdftoppm is missing";
    }
    for (const HatchedShape& s : m_shapes) {
        SCOPED_TRACE(NameOf(s));
        const Look picture = LookAt(pages[0], dpi, s);
        const Look direct = LookAt(pages[1], dpi, s);
        ExpectHatchLook(picture, s.hatch);
        ExpectHatchLook(direct, s.hatch);
        EXPECT_NEAR(direct.darkness, picture.darkness, 0.03);
    }
}

// A page of each paper printed through each queue.
struct PaperCase {
    const char* name;
    double width;
    double height;
    std::vector<HatchedShape> (*shapes)();
    const TestQueue* queue;
};

void PrintTo(const PaperCase& c, std::ostream* out) {
    *out << c.name << " at " << c.queue->dpi << " dpi";
}

class HatchOnPaperTest : public HatchPrintTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(HatchOnPaperTest, PrintedDirectlyEachHatchIsAsDarkAsThePicturePrint) {
    const PaperCase& c = GetParam();
    if (!PdfQueue::Present(*c.queue)) {
        GTEST_SKIP() << "no CUPS queue at " << c.queue->dpi << " dpi (scripts/test.sh sets one up)";
    }
    MakeHatchedPage(PlainPaper(c.width, c.height), c.shapes());
    ExpectHatchesOnPaper(*c.queue, std::string("hatch-") + c.name + "-");
}

INSTANTIATE_TEST_SUITE_P(
    PapersAndQueues, HatchOnPaperTest,
    ::testing::Values(PaperCase{"A4", 2100.0, 2970.0, A4Shapes, &kQueueAt300},
                      PaperCase{"A4", 2100.0, 2970.0, A4Shapes, &kQueueAt600},
                      PaperCase{"Postcard", 1000.0, 1480.0, PostcardShapes, &kQueueAt300},
                      PaperCase{"Postcard", 1000.0, 1480.0, PostcardShapes, &kQueueAt600}),
    [](const ::testing::TestParamInfo<PaperCase>& info) {
        return std::string(info.param.name) + "At" + std::to_string(info.param.queue->dpi);
    });

TEST_F(HatchPrintTest, TheSavedPictureShowsTheLinesInThePatternColour) {
    MakeHatchedPage(PlainPaper(2100.0, 2970.0), A4Shapes());
    const std::string path = m_out / "hatches.bmp";
    const auto old = CFileDialog::SetAnswerer([&](CFileDialog& dialog) -> CFileDialog::Answer {
        dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, "300");
        return {IDOK, path.c_str(), 1};
    });
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    CFileDialog::SetAnswerer(old);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    for (const HatchedShape& s : m_shapes) {
        SCOPED_TRACE(NameOf(s));
        ExpectHatchLook(LookAt(image, 300, s), s.hatch);
    }
}

} // namespace
