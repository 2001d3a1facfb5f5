// Printing straight on the printer (Config "PrintDirect" 1): a PDF of address labels keeps their
// text as text and their bars as shapes, stays small, and its symbols still read. Printed as
// pictures (0) the symbols read all the same. Parts under a frame show through its clear
// centre either way.
#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/VxBarcodeParts.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetFakes.h"
#include "document/VexaroDoc.h"
#include "engine/PartParams.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "shapes/ShapeTestSupport.h"
#include "shapes/VxFigParts.h"
#include "shapes/ZelnarStampParts.h"
#include "support/AddressLabelParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "text/VxTextParts.h"
#include "view/PrintJobSupport.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>

namespace {

// An A4 sheet of one row of labels of width x height (0.1 mm) at the columns given, all showing
// one design, whose page is returned.
CVxPartsList* LabelsOnA4(CVexaroDoc& doc, int width, int height, std::vector<double> columns) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = 2100;
    doc.form.height = 2970;
    CSheetFormItem group;
    group.labelWidth = width;
    group.labelHeight = height;
    group.columnPositions = std::move(columns);
    group.rowPositions = {100};
    doc.form.items.emplace_back(group);
    doc.groupDesign = 1;
    doc.BuildPages(FALSE);
    return doc.GetPage(0);
}

// Two 70 x 42.4 mm labels side by side showing one design.
void MakeAddressLabels(CVexaroDoc& doc) {
    CVxPartsList* page = LabelsOnA4(doc, 700, 424, {100, 800});
    page->AddPart(AddressLine("東京都千代田区千代田1-1", -320, -190, 45));
    page->AddPart(AddressLine("山田 太郎 様", -320, -130, 55));
    page->AddPart(AddressCode("490123456789", -320, -55));
}

// The design's sheet on A4 with margins of 3 mm.
void PrintOn(CVexaroDoc& doc, QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter));
    FakeSheetSite site;
    site.currentPage = doc.GetPage(0);
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(&device));
    dc.StartDoc("labels");
    dc.StartPage();
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(dc.GetDeviceCaps(HORZRES) / 2, dc.GetDeviceCaps(VERTRES) / 2);
    dc.SetViewportExt(dpi, dpi);
    dc.SetWindowExt(254, 254);
    doc.DrawSheet(&dc, &site);
    dc.EndPage();
    dc.EndDoc();
}

void PrintToPdf(CVexaroDoc& doc, const std::string& path, int resolution = 600) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(resolution);
    PrintOn(doc, writer);
}

// The design's sheet printed through the CUPS queue scripts/test.sh sets up, as a job of that
// name: the file the queue wrote, or "" when it wrote none within a minute.
std::string PrintThroughQueue(CVexaroDoc& doc, const std::string& job) {
    PdfQueue queue;
    queue.Watch();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(QString::fromUtf8(std::getenv("VX_CUPS_QUEUE")));
        printer.setDocName(QString::fromStdString(job));
        printer.setResolution(600);
        PrintOn(doc, printer);
    }
    const std::vector<std::string> files = queue.Printed(job, 1);
    return files.empty() ? std::string() : files.front();
}

// What a program gives on its standard output ("" when it cannot run).
std::string Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput().toStdString();
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(DirectPrint, TextStaysTextBarsStayShapesAndTheSymbolReads) {
    const struct {
        int direct;
        bool text;     // pdftotext finds the address
        bool pictures; // the page holds pictures
        size_t maxBytes;
    } cases[] = {
        {1, true, false, 60000},
        {0, false, true, 2000000},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string before = GetUserProfile().GetPath();
        GetUserProfile().SetPath(dir / "Vexarin.ini");
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", c.direct);
        HeadlessDocumentHost host;
        CVexaroDoc doc;
        MakeAddressLabels(doc);
        const std::string pdf = dir / "labels.pdf";
        PrintToPdf(doc, pdf);
        GetUserProfile().SetPath(before);

        const std::string bytes = FileBytes(pdf);
        ASSERT_FALSE(bytes.empty()) << c.direct;
        EXPECT_LT(bytes.size(), c.maxBytes) << c.direct;
        EXPECT_EQ(bytes.find("/Subtype /Image") != std::string::npos, c.pictures) << c.direct;
        const std::string text =
            Output("pdftotext", {"-enc", "UTF-8", QString::fromStdString(pdf), "-"});
        EXPECT_EQ(text.find("山田 太郎 様") != std::string::npos, c.text) << c.direct << text;
        EXPECT_EQ(text.find("千代田区") != std::string::npos, c.text) << c.direct << text;

        // The top of the page at 300 dpi, where the labels are.
        Output("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", "-y", "0", "-H", "900",
                            QString::fromStdString(pdf), QString::fromStdString(dir / "page")});
        const QImage page(QString::fromStdString(dir / "page.png"));
        ASSERT_FALSE(page.isNull()) << c.direct;
        EXPECT_EQ(DecodeSymbol(page, static_cast<int>(ZXing::BarcodeFormat::EAN13)),
                  "4901234567894")
            << c.direct;
    }
}

// One 80 x 50 mm label on A4, its centre 50 mm from the paper's left edge and 35 mm from its
// top, with the parts under test in label units (0.1 mm from the centre).
constexpr DPoint kLabelCentre{500, 350};
constexpr DRect kTextBox{-330, -210, 270, -130};
constexpr DRect kPictureBox{-330, -80, -130, 180};
constexpr DRect kHatchBox{-60, -80, 300, 180};
constexpr DRect kFrameBox{-400, -250, 400, 250};

void MakeFramedLabel(CVexaroDoc& doc) {
    CVxPartsList* page = LabelsOnA4(doc, 800, 500, {100});
    page->AddPart(AddressLine("山田 太郎 様", kTextBox.left, kTextBox.top, 80));

    auto picture = PartWithPoints<CVxImageParts>({kPictureBox.left, kPictureBox.top},
                                                 {kPictureBox.right, kPictureBox.bottom});
    EXPECT_EQ(picture->SetDib(dibtest::Make24(8, 8, dibtest::Flat(64, RGB(0, 150, 0)))), 1);
    page->AddPart(picture.release());

    // An ellipse of cross hatch in blue lines on white, and no outline.
    auto hatch = PartWithPoints<CVxFigParts>({kHatchBox.left, kHatchBox.top},
                                             {kHatchBox.right, kHatchBox.bottom});
    hatch->m_kind = CVxFigParts::kEllipse;
    hatch->m_line.style = 0;
    hatch->m_fill.type = 2;
    hatch->m_fill.pattern = 4;
    hatch->m_fill.colour1 = RGB(255, 255, 255);
    hatch->m_fill.colour2 = RGB(0, 0, 200);
    page->AddPart(hatch.release());

    // The frame on top: a purple border 3 pixels of 40 wide, its centre clear.
    constexpr int kWide = 40;
    constexpr int kHigh = 25;
    DibMaskBlock mask;
    mask.hMask = MakeGreyDib8(kWide, kHigh, TRUE);
    {
        DibLock lock(mask.hMask);
        for (int y = 3; y < kHigh - 3; ++y) {
            std::fill_n(DibRow(lock.header(), y) + 3, kWide - 6, BYTE{0});
        }
    }
    mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
    mask.width = kWide;
    mask.height = kHigh;
    auto frame = PartWithPoints<CVxImageFrameParts>({0, 0}, {1, 1});
    EXPECT_EQ(
        frame->SetDib(dibtest::Make24(kWide, kHigh, dibtest::Flat(kWide * kHigh, RGB(120, 0, 120))),
                      &mask),
        1);
    frame->SetFrameRect(kFrameBox);
    page->AddPart(frame.release());
}

// How dark the page is on average over the box, a label rectangle shrunk by inset units:
// 0 white .. 1 black.
double Darkness(const QImage& page, const DRect& box, double inset) {
    // The paper's centre lies on the page's centre.
    const double scale = page.width() / 2100.0;
    const auto px = [&](double paper, int half) {
        return static_cast<int>(std::lround(half + paper * scale));
    };
    const int left = px(kLabelCentre.x - 1050 + box.left + inset, page.width() / 2);
    const int right = px(kLabelCentre.x - 1050 + box.right - inset, page.width() / 2);
    const int top = px(kLabelCentre.y - 1485 + box.top + inset, page.height() / 2);
    const int bottom = px(kLabelCentre.y - 1485 + box.bottom - inset, page.height() / 2);
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb c = page.pixel(x, y);
            sum += 1.0 - (qRed(c) + qGreen(c) + qBlue(c)) / (3.0 * 255.0);
            ++count;
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// The first page of a design made by make as printed through pictures ([0]) and straight on
// the printer ([1]), each printed by print (the file it made, "" for none) and drawn at 300 dpi
// through dir; a null page where nothing was printed.
std::array<QImage, 2> PrintedBothWays(const TempDir& dir,
                                      const std::function<void(CVexaroDoc&)>& make,
                                      const std::function<std::string(CVexaroDoc&, int)>& print) {
    const std::string before = GetUserProfile().GetPath();
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    std::array<QImage, 2> pages;
    for (int direct = 0; direct < 2; ++direct) {
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
        HeadlessDocumentHost host;
        CVexaroDoc doc;
        make(doc);
        const std::string pdf = print(doc, direct);
        EXPECT_FALSE(pdf.empty()) << direct;
        if (!pdf.empty()) {
            pages[static_cast<size_t>(direct)] = RenderedPdfPage(
                QString::fromStdString(pdf), QString::fromStdString(dir.path().string()), 300);
        }
    }
    GetUserProfile().SetPath(before);
    return pages;
}

// A label whose frame lies over a text, a picture and a hatch prints each of them straight on
// the printer as it prints them as a picture: the frame's clear centre leaves them showing,
// and the hatch keeps its gaps.
TEST(DirectPrint, PartsUnderAFramePrintAsInThePicturePrint) {
    const struct {
        const char* name;
        DRect box;
        double inset;
    } areas[] = {
        {"text", kTextBox, 0},
        {"picture", kPictureBox, 20},
        {"hatch", kHatchBox, 20},
        {"frame's left border", {kFrameBox.left, -200, kFrameBox.left + 25, 200}, 5},
    };
    TempDir dir;
    const std::array<QImage, 2> pages =
        PrintedBothWays(dir, MakeFramedLabel, [&](CVexaroDoc& doc, int direct) {
            const std::string pdf = dir / ("framed" + std::to_string(direct) + ".pdf");
            PrintToPdf(doc, pdf);
            return pdf;
        });
    ASSERT_FALSE(pages[0].isNull() || pages[1].isNull());
    for (const auto& a : areas) {
        const double picture = Darkness(pages[0], a.box, a.inset);
        const double direct = Darkness(pages[1], a.box, a.inset);
        EXPECT_GT(picture, 0.05) << a.name;
        EXPECT_NEAR(direct, picture, 0.08) << a.name;
    }
}

// A label 190 x 60 mm at the top left of A4 holding one symbol of the kind at its default sizes,
// its top-left 5 mm inside the label.
CVxBarcodeParts* LabelWithSymbol(CVexaroDoc& doc, int kind, const char* data) {
    CVxPartsList* page = LabelsOnA4(doc, 1900, 600, {100});
    CVxBarcodeParts* part = SymbolAt(kind, data, -900, -250);
    page->AddPart(part);
    return part;
}

// Every kind of symbol reads back from the paper printed both ways at 300 and 600 dpi. Printed
// straight on the printer, a kind whose widths snap to printer dots has every bar and gap a
// whole number of its narrow dots, so no gap closes up, and it covers about as much of its row
// as the picture print does.
void ExpectEveryKindReadsFromThePaperInBothPrints(int dpi) {
    TempDir dir;
    const std::string before = GetUserProfile().GetPath();
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    for (const SymbolCase& c : EverySymbolKind()) {
        const char* name = BarcodeKindNames[static_cast<size_t>(c.kind)];
        {
            double darkness[2] = {};
            for (int direct = 0; direct < 2; ++direct) {
                GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
                HeadlessDocumentHost host;
                CVexaroDoc doc;
                const CVxBarcodeParts* part = LabelWithSymbol(doc, c.kind, c.data);
                const std::string pdf = dir / "symbol.pdf";
                PrintToPdf(doc, pdf, dpi);
                const QImage page = PrintedPdfPage(
                    QString::fromStdString(pdf), QString::fromStdString(dir.path().string()), dpi);
                ASSERT_FALSE(page.isNull()) << name;
                std::string read = DecodeSymbol(page, c.format);
                if (c.kind == kBarcodeCode39 && read.size() == std::strlen(c.expected) + 1) {
                    read.pop_back(); // the mod 43 check character
                }
                EXPECT_EQ(read, c.expected) << name << " at " << dpi << " dpi, direct " << direct;

                // The bars' middle row: the symbol's top lies 15 mm below the paper's top.
                const double barsMiddle = 15 + std::atof(part->heightText.c_str()) * 10 / 2;
                const std::vector<int> runs =
                    BarRuns(page, static_cast<int>(std::lround(barsMiddle * dpi / 25.4)));
                ASSERT_GT(runs.size(), 20u) << name << " at " << dpi << " dpi";
                darkness[direct] = DarkShare(runs);
                if (direct == 1) {
                    EXPECT_EQ(RunsOffTheDots(c.kind, std::atof(part->moduleText.c_str()),
                                             std::atof(part->ratioText.c_str()), dpi, runs),
                              "")
                        << name << " at " << dpi << " dpi";
                }
            }
            EXPECT_NEAR(darkness[1], darkness[0], 0.06) << name << " at " << dpi << " dpi";
        }
    }
    GetUserProfile().SetPath(before);
}

TEST(DirectPrint, EveryBarcodeKindReadsFromThePaperInBothPrintsAt300Dpi) {
    ExpectEveryKindReadsFromThePaperInBothPrints(300);
}

TEST(DirectPrint, EveryBarcodeKindReadsFromThePaperInBothPrintsAt600Dpi) {
    ExpectEveryKindReadsFromThePaperInBothPrints(600);
}

// A picture of side x side pixels on a white ground, its left half red but for a white
// border of an eighth of the side, with a mask whose top half is clear when masked is set.
void RedOnWhite(int side, bool masked, CVxImageParts& part) {
    const int border = side / 8;
    std::vector<COLORREF> pixels = dibtest::Flat(side * side, RGB(255, 255, 255));
    for (int y = border; y < side - border; ++y) {
        std::fill_n(pixels.begin() + y * side + border, side / 2 - border, RGB(220, 0, 0));
    }
    DibMaskBlock mask;
    if (masked) {
        mask.hMask = MakeGreyDib8(side, side, TRUE);
        DibLock lock(mask.hMask);
        for (int y = side / 2; y < side; ++y) { // stored bottom-up: these are the top rows
            std::fill_n(DibRow(lock.header(), y), side, BYTE{0});
        }
        mask.size = static_cast<DWORD>(GlobalSize(mask.hMask));
        mask.width = side;
        mask.height = side;
    }
    EXPECT_EQ(part.SetDib(dibtest::Make24(side, side, pixels), masked ? &mask : nullptr), 1);
}

// A label of key-coloured pictures, turned and flipped, two of them masked as well, and a
// stamp of a masked picture over a yellow ground: their clear pixels are clear on the page
// and on paper alike.
TEST(DirectPrint, KeyColouredPicturesShowWhatLiesUnderInBothPrints) {
    if (!PdfQueue::Present()) {
        GTEST_SKIP() << "no CUPS queue (scripts/test.sh sets one up)";
    }
    const struct {
        const char* name;
        DRect box;
        double angle;
        short flips;
        bool masked;
    } pictures[] = {
        {"as it is", {-360, -210, -200, -50}, 0, 0, false},
        {"turned", {-140, -210, 20, -50}, 30, 0, false},
        {"left to right", {60, -210, 220, -50}, 0, 1, false},
        {"both ways", {-360, 30, -200, 190}, 0, 3, false},
        {"masked and keyed", {-140, 30, 20, 190}, 0, 0, true},
        {"masked, turned and flipped", {60, 30, 220, 190}, 90, 2, true},
    };
    // A stamp of a masked picture of 320 pixels, 16 mm a side, without key colours.
    constexpr DPoint kStampAt{310, 110};
    constexpr DRect kStampBox{kStampAt.x - 80, kStampAt.y - 80, kStampAt.x + 80, kStampAt.y + 80};
    const auto make = [&](CVexaroDoc& doc) {
        CVxPartsList* page = LabelsOnA4(doc, 800, 500, {100});
        auto ground = PartWithPoints<CVxFigParts>({-390, -240}, {390, 240});
        ground->m_kind = CVxFigParts::kRectangle;
        ground->m_line.style = 0;
        ground->m_fill.type = 1;
        ground->m_fill.colour1 = RGB(255, 255, 0);
        page->AddPart(ground.release());
        for (const auto& p : pictures) {
            auto part =
                PartWithPoints<CVxImageParts>({p.box.left, p.box.top}, {p.box.right, p.box.bottom});
            RedOnWhite(16, p.masked, *part);
            ImageAdjustSettings settings = part->m_settings;
            settings.keyColoursOn = 1;
            settings.keyColours[0] = RGB(255, 255, 255);
            part->SetParam(kParamImageAdjust, &settings, 0);
            part->SetAngle(p.angle);
            part->SetFlips(p.flips);
            page->AddPart(part.release());
        }
        auto picture = std::make_unique<CVxImageParts>();
        RedOnWhite(320, true, *picture);
        auto stamp = std::make_unique<CZelnarStampParts>();
        stamp->SetPicture(std::move(picture));
        stamp->AddPoint(kStampAt.x, kStampAt.y);
        page->AddPart(stamp.release());
    };
    TempDir dir;
    const std::array<QImage, 2> pages = PrintedBothWays(dir, make, [](CVexaroDoc& doc, int direct) {
        return PrintThroughQueue(doc, "vx-keyed" + std::to_string(direct) + "-" +
                                          std::to_string(QCoreApplication::applicationPid()));
    });
    ASSERT_FALSE(pages[0].isNull() || pages[1].isNull());
    std::vector<std::pair<std::string, DRect>> areas;
    for (const auto& p : pictures) {
        areas.emplace_back(p.name, p.box);
    }
    areas.emplace_back("stamp", kStampBox);
    for (const auto& [name, box] : areas) {
        const double middle = (box.left + box.right) / 2;
        const DRect halves[2] = {{box.left, box.top, middle, box.bottom},
                                 {middle, box.top, box.right, box.bottom}};
        for (const DRect& half : halves) {
            const double picture = Darkness(pages[0], half, 10);
            const double direct = Darkness(pages[1], half, 10);
            EXPECT_GT(picture, 0.1) << name << " at " << half.left;
            EXPECT_NEAR(direct, picture, 0.08) << name << " at " << half.left;
        }
    }
}

} // namespace
