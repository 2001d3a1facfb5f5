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
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VxImageFrameParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "shapes/ShapeTestSupport.h"
#include "shapes/VxFigParts.h"
#include "support/AddressLabelParts.h"
#include "support/PdfPages.h"
#include "support/TempDir.h"
#include "text/VxTextParts.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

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

void PrintToPdf(CVexaroDoc& doc, const std::string& path, int resolution = 600) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter));
    FakeSheetSite site;
    site.currentPage = doc.GetPage(0);
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC(&writer));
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

    // An ellipse of cross hatch in blue lines with nothing between them, and no outline.
    auto hatch = PartWithPoints<CVxFigParts>({kHatchBox.left, kHatchBox.top},
                                             {kHatchBox.right, kHatchBox.bottom});
    hatch->m_kind = CVxFigParts::kEllipse;
    hatch->m_line.style = 0;
    hatch->m_fill.type = 2;
    hatch->m_fill.pattern = 4;
    hatch->m_fill.colour1 = RGB(0, 0, 200);
    hatch->m_fill.colour2 = 0xFFFFFFFF;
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
    const std::string before = GetUserProfile().GetPath();
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    QImage pages[2];
    for (int direct = 0; direct < 2; ++direct) {
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
        HeadlessDocumentHost host;
        CVexaroDoc doc;
        MakeFramedLabel(doc);
        const std::string pdf = dir / ("framed" + std::to_string(direct) + ".pdf");
        PrintToPdf(doc, pdf);
        pages[direct] = RenderedPdfPage(QString::fromStdString(pdf),
                                        QString::fromStdString(dir.path().string()), 300);
    }
    GetUserProfile().SetPath(before);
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
    auto* part = new CVxBarcodeParts;
    const BarcodeKindRow& row = BarcodeKindTable[static_cast<size_t>(kind)];
    part->kind = kind;
    part->data = data;
    part->heightText = row.heightText;
    part->moduleText = row.moduleText;
    part->ratioText = row.ratioText;
    part->checkDigit = 1;
    part->sideMargins = 1;
    part->showText = 1;
    ScreenInfoDC dc;
    part->UpdateNaturalSize(&dc);
    const DPoint pts[2] = {{-900, -250},
                           {-900.0 + part->naturalWidth, -250.0 + part->naturalHeight}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    page->AddPart(part);
    return part;
}

// The widths in pixels of the dark and light runs along row y between the first and the last
// dark pixel.
std::vector<int> Runs(const QImage& page, int y) {
    std::vector<int> runs;
    int first = -1;
    int last = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, y)) < 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    bool dark = true;
    int run = 0;
    for (int x = first; first >= 0 && x <= last; ++x) {
        const bool d = qGray(page.pixel(x, y)) < 128;
        if (d != dark) {
            runs.push_back(run);
            run = 0;
            dark = d;
        }
        ++run;
    }
    if (run > 0) {
        runs.push_back(run);
    }
    return runs;
}

// The page as a printer puts it on paper at dpi: every dot that a shape touches is dark, nothing
// is smoothed (null when Ghostscript is missing). Read as raw grey dots: a whole page at 600 dpi
// is more than the picture readers take.
QImage PrintedPage(const std::string& pdf, const std::string& pgm, int dpi) {
    Output("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pgmraw",
                  "-r" + QString::number(dpi), "-dGraphicsAlphaBits=1", "-dTextAlphaBits=1",
                  "-sOutputFile=" + QString::fromStdString(pgm), QString::fromStdString(pdf)});
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    in >> magic;
    while (in >> std::ws && in.peek() == '#') {
        std::string comment;
        std::getline(in, comment);
    }
    int width = 0;
    int height = 0;
    int maxValue = 0;
    in >> width >> height >> maxValue;
    in.get();
    if (magic != "P5" || width <= 0 || height <= 0 || maxValue != 255) {
        return {};
    }
    QImage page(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height && in; ++y) {
        in.read(reinterpret_cast<char*>(page.scanLine(y)), width);
    }
    return in ? page : QImage();
}

// Every kind of symbol reads back from the paper printed both ways at 300 and 600 dpi. Printed
// straight on the printer, a kind whose widths snap to printer dots has every bar and gap a
// whole number of its narrow dots, so no gap closes up, and it covers about as much of its row
// as the picture print does.
void ExpectEveryKindReadsFromThePaperInBothPrints(int dpi) {
    struct Case {
        int kind;
        const char* data;
        ZXing::BarcodeFormat format;
        const char* expected;
    };
    const Case cases[] = {
        {kBarcodeJan8, "4901234", ZXing::BarcodeFormat::EAN8, "49012347"},
        {kBarcodeJan13, "490123456789", ZXing::BarcodeFormat::EAN13, "4901234567894"},
        {kBarcodeCode39, "VX-2026", ZXing::BarcodeFormat::Code39, "VX-2026"},
        {kBarcodeCode128, "Vexarin 128", ZXing::BarcodeFormat::Code128, "Vexarin 128"},
        {kBarcodeUpcA, "03600029145", ZXing::BarcodeFormat::UPCA, "036000291452"},
        {kBarcodeUpcE, "123456", ZXing::BarcodeFormat::UPCE, "01234565"},
        {kBarcodeNw7, "A123456B", ZXing::BarcodeFormat::Codabar, "A123456B"},
        {kBarcodeItf, "12345", ZXing::BarcodeFormat::ITF, "123457"},
        {kBarcodeGtin14, "1540014128876", ZXing::BarcodeFormat::ITF, "15400141288763"},
    };
    TempDir dir;
    const std::string before = GetUserProfile().GetPath();
    GetUserProfile().SetPath(dir / "Vexarin.ini");
    for (const Case& c : cases) {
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
                const QImage page = PrintedPage(pdf, dir / "symbol.pgm", dpi);
                ASSERT_FALSE(page.isNull()) << name;
                std::string read = DecodeSymbol(page, static_cast<int>(c.format));
                if (c.kind == kBarcodeCode39 && read.size() == std::strlen(c.expected) + 1) {
                    read.pop_back(); // the mod 43 check character
                }
                EXPECT_EQ(read, c.expected) << name << " at " << dpi << " dpi, direct " << direct;

                // The bars' middle row: the symbol's top lies 15 mm below the paper's top.
                const double barsMiddle = 15 + std::atof(part->heightText.c_str()) * 10 / 2;
                const std::vector<int> runs =
                    Runs(page, static_cast<int>(std::lround(barsMiddle * dpi / 25.4)));
                ASSERT_GT(runs.size(), 20u) << name << " at " << dpi << " dpi";
                int dark = 0;
                int all = 0;
                for (size_t i = 0; i < runs.size(); ++i) {
                    dark += i % 2 == 0 ? runs[i] : 0;
                    all += runs[i];
                }
                darkness[direct] = static_cast<double>(dark) / all;
                if (direct == 1 && (IsRatioKind(c.kind) || c.kind == kBarcodeCode128)) {
                    // Narrow: the module in whole dots. Wide: the ratio in whole dots, kept
                    // between 2.5 and 3 narrow ones. CODE 128 runs are one to four modules.
                    const double g =
                        std::max(1.0, std::round(std::atof(part->moduleText.c_str()) * dpi / 25.4));
                    double h = std::round(g * std::atof(part->ratioText.c_str()));
                    h = h / g < 2.5 ? std::floor(g * 2.5 + 0.5) : std::min(h, 3 * g);
                    for (int run : runs) {
                        const bool whole = IsRatioKind(c.kind)
                                               ? run == g || run == h
                                               : run % static_cast<int>(g) == 0 && run <= 4 * g;
                        EXPECT_TRUE(whole) << name << " at " << dpi << " dpi: a run of " << run
                                           << " dots, narrow " << g << ", wide " << h;
                    }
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

} // namespace
