// Printing straight on the printer (Config "PrintDirect" 1): a PDF of address labels keeps their
// text as text and their bars as shapes, stays small, and its symbols still read. Printed as
// pictures (0) the symbols read all the same.
#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/DataPartsTestSupport.h"
#include "dataparts/VxBarcodeParts.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetFakes.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "support/AddressLabelParts.h"
#include "support/TempDir.h"
#include "text/VxTextParts.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>

namespace {

// Two 70 x 42.4 mm labels side by side showing one design.
void MakeAddressLabels(CVexaroDoc& doc) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = 2100;
    doc.form.height = 2970;
    CSheetFormItem group;
    group.labelWidth = 700;
    group.labelHeight = 424;
    group.columnPositions = {100, 800};
    group.rowPositions = {100};
    doc.form.items.emplace_back(group);
    doc.groupDesign = 1;
    doc.BuildPages(FALSE);
    CVxPartsList* page = doc.GetPage(0);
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

} // namespace
