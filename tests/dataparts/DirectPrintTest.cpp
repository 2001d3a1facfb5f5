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

void PrintToPdf(CVexaroDoc& doc, const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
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

} // namespace
