// Hatch fills on paper and in exported pictures: printed from the sheet view through the CUPS
// PDF queue that scripts/test.sh sets up (VX_CUPS_QUEUE, printing into VX_CUPS_OUT), as a
// picture and straight on the printer, and saved as a picture. Every part shows its lines in
// the pattern colour on the face colour, a line every 8 pixels of the resolution the picture
// print works at, equally dark both ways.
#include "PrintJobSupport.h"
#include "SheetViewFixture.h"
#include "engine/VxPartsList.h"
#include "platform/base/Profile.h"
#include "platform/print/AppPrinter.h"
#include "platform/ui/CommonDialogs.h"
#include "print/SaveImageDialog.h"
#include "resources/PrintDialogTemplates.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxPolyParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "view/ImageExport.h"

#include <cmath>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>

namespace {

// The kinds of closed part down the page, each hatch number across; each part 30 mm square.
const char* const kKinds[] = {"ellipse", "polygon part", "regular polygon"};
constexpr int kHatchCount = 6;
// The pixels of its 8 x 8 picture each hatch number sets.
constexpr int kLinePixels[kHatchCount] = {8, 8, 8, 8, 15, 16};

struct Colours {
    COLORREF face;
    COLORREF pattern;
};

// Black lines on white, and blue on red for the polygon parts.
Colours ColoursOf(int kind) {
    return kind == 1 ? Colours{RGB(255, 0, 0), RGB(0, 0, 255)}
                     : Colours{RGB(255, 255, 255), RGB(0, 0, 0)};
}

// The part's centre, in 0.1 mm from the paper's top-left corner.
DPoint CentreOnPaper(int kind, int hatch) {
    return {200.0 + 320.0 * hatch, 300.0 + 400.0 * kind};
}

CVxParts* HatchedPart(int kind, int hatch, DPoint centre) {
    FillAttr fill;
    fill.type = 2;
    fill.pattern = hatch;
    fill.colour1 = ColoursOf(kind).face;
    fill.colour2 = ColoursOf(kind).pattern;
    if (kind == 1) {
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
    figure->m_kind = kind == 0 ? CVxFigParts::kEllipse : CVxFigParts::kPolygon;
    figure->m_geometry.count = 8;
    figure->m_line.style = 0;
    figure->m_fill = fill;
    return figure;
}

// What a part looks like in a picture of the page at dpi, over a box of 80 x 80 pixels at its
// centre: the share of the pattern colour in its mean colour (the rest is the face colour),
// how far each pixel differs on average from the pixel 8 to the right and 8 below (0 for a
// pattern repeating every 8 pixels, whatever a picture's smoothing), and how dark it is.
struct Look {
    double lines = 0;
    double unrepeated = 0;
    double darkness = 0;
};

Look LookAt(const QImage& page, int dpi, int kind, int hatch) {
    const DPoint centre = CentreOnPaper(kind, hatch);
    const int cx = static_cast<int>(std::lround(centre.x / 254.0 * dpi));
    const int cy = static_cast<int>(std::lround(centre.y / 254.0 * dpi));
    const Colours colours = ColoursOf(kind);
    // The channel in which the two colours differ most tells them apart.
    const int faceChannels[3] = {GetRValue(colours.face), GetGValue(colours.face),
                                 GetBValue(colours.face)};
    const int patternChannels[3] = {GetRValue(colours.pattern), GetGValue(colours.pattern),
                                    GetBValue(colours.pattern)};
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
    Look look;
    int count = 0;
    for (int y = cy - 40; y < cy + 40; ++y) {
        for (int x = cx - 40; x < cx + 40; ++x) {
            const double v = value(x, y);
            look.lines += v;
            look.unrepeated += (std::abs(v - value(x + 8, y)) + std::abs(v - value(x, y + 8))) / 2;
            const QRgb p = page.pixel(x, y);
            look.darkness += 1.0 - (qRed(p) + qGreen(p) + qBlue(p)) / (3.0 * 255.0);
            ++count;
        }
    }
    look.lines /= count;
    look.unrepeated /= count;
    look.darkness /= count;
    return look;
}

// The share of a part's pixels its lines take, and how close a look must come to it.
void ExpectHatchLook(const Look& look, int hatch) {
    EXPECT_NEAR(look.lines, kLinePixels[hatch] / 64.0, 0.03);
    EXPECT_LT(look.unrepeated, 0.05);
}

class HatchPrintTest : public SheetViewTest {
protected:
    void SetUp() override { m_printer.Take(m_printers); }
    void TearDown() override {
        m_printer.Restore();
        SheetViewTest::TearDown();
    }
    void MakeHatchedPage() {
        MakeView(320, 240, PlainPaper(2100.0, 2970.0));
        for (int kind = 0; kind < 3; ++kind) {
            for (int hatch = 0; hatch < kHatchCount; ++hatch) {
                const DPoint at = CentreOnPaper(kind, hatch);
                Doc().GetPage(0)->AddPart(HatchedPart(kind, hatch, OnPaper(at.x, at.y)));
            }
        }
    }
    bool Print() {
        const std::function<void(COptionPrint&)> asTheyAre = [](COptionPrint&) {};
        return PrintFromView(view, asTheyAre);
    }

    AppPrinters m_printers;
    PrinterUnderTest m_printer;
    TempDir m_out;
};

TEST_F(HatchPrintTest, BothPrintsThroughTheQueueShowTheHatchOfThePicturePrint) {
    if (!PdfQueue::Present()) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    MakeHatchedPage();
    PdfQueue queue;
    queue.Aim();
    // The picture print works at the printer's resolution halved until no finer than 400 dpi.
    int dpi = AfxGetAppPrinter().resolution();
    while (dpi > 400) {
        dpi /= 2;
    }
    QImage pages[2];
    for (int direct = 0; direct < 2; ++direct) {
        SCOPED_TRACE(direct ? "printed directly" : "printed as pictures");
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
        const std::string job =
            "vx-hatch" + std::to_string(direct) + "-" + std::to_string(getpid());
        Doc().SetTitle(job.c_str());
        ASSERT_TRUE(Print());
        const std::vector<std::string> files = queue.Printed(job, 1);
        ASSERT_FALSE(files.empty());
        pages[direct] = RenderedPdfPage(QString::fromStdString(files.front()),
                                        QString::fromStdString(m_out.path().string()), dpi);
        ASSERT_FALSE(pages[direct].isNull()) << "pdftoppm is missing";
    }
    for (int kind = 0; kind < 3; ++kind) {
        for (int hatch = 0; hatch < kHatchCount; ++hatch) {
            SCOPED_TRACE(std::string(kKinds[kind]) + ", hatch " + std::to_string(hatch));
            const Look picture = LookAt(pages[0], dpi, kind, hatch);
            const Look direct = LookAt(pages[1], dpi, kind, hatch);
            ExpectHatchLook(picture, hatch);
            ExpectHatchLook(direct, hatch);
            EXPECT_NEAR(direct.darkness, picture.darkness, 0.03);
        }
    }
}

TEST_F(HatchPrintTest, TheSavedPictureShowsTheLinesInThePatternColour) {
    MakeHatchedPage();
    const std::string path = m_out / "hatches.bmp";
    const auto old = CFileDialog::SetAnswerer([&](CFileDialog& dialog) -> CFileDialog::Answer {
        dialog.SetDlgItemText(IDC_SAVE_RESOLUTION, "300");
        return {IDOK, path.c_str(), 1};
    });
    view->SendMessage(WM_COMMAND, ID_EXPORT_IMAGE, 0);
    CFileDialog::SetAnswerer(old);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    for (int kind = 0; kind < 3; ++kind) {
        for (int hatch = 0; hatch < kHatchCount; ++hatch) {
            SCOPED_TRACE(std::string(kKinds[kind]) + ", hatch " + std::to_string(hatch));
            ExpectHatchLook(LookAt(image, 300, kind, hatch), hatch);
        }
    }
}

} // namespace
