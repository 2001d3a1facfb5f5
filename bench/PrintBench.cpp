// Printing the sheet of 21 labels with 30 turned rectangles on every label to a PDF file, as the
// print loop does it: one page, every label rendered offscreen at the bitmap-printing resolution of
// Config "PrintResolution" (0: 400 dpi, 1: 800 dpi) and put on the page. A baseline draws the same
// rectangles straight on the PDF page with QPainter.
#include "LabelSheetDesign.h"
#include "document/HeadlessDocumentHost.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTransform>

namespace {

void EnsureApplication() {
    static std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_Print";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
}

std::unique_ptr<QPdfWriter> A4Writer(const QString& path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(600);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter));
    return writer;
}

// range(0): Config "PrintResolution" (0: 400 dpi, 1: 800 dpi).
void PrintSheetToPdf(benchmark::State& state) {
    EnsureApplication();
    QTemporaryDir dir;
    const std::string ini = dir.filePath("Vexarin.ini").toStdString();
    const std::string before = GetUserProfile().GetPath();
    GetUserProfile().SetPath(ini);
    GetUserProfile().WriteProfileInt("Config", "PrintResolution", static_cast<int>(state.range(0)));
    GetUserProfile().WriteProfileInt("Config", "PrintDirect", 0);
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelSheet(doc);
    LabelSheetSite site(doc.GetPage(0));
    const QString pdf = dir.filePath("sheet.pdf");
    for (auto _ : state) {
        auto writer = A4Writer(pdf);
        CDC dc;
        dc.CreatePrinterDC(writer.get());
        dc.StartDoc("sheet");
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
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
    GetUserProfile().SetPath(before);
}
BENCHMARK(PrintSheetToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rectangles drawn straight on a PDF page with QPainter.
void PrintSheetBaseline(benchmark::State& state) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("baseline.pdf");
    for (auto _ : state) {
        auto writer = A4Writer(pdf);
        QPainter painter(writer.get());
        const double scale = writer->resolution() / 254.0;
        for (int label = 0; label < 21; ++label) {
            const double cx = 350 + (label % 3) * 700;
            const double cy = 212 + (label / 3) * 424;
            for (int k = 0; k < kPartsPerLabel; ++k) {
                const double x = -330 + (k % 6) * 110.0;
                const double y = -200 + (k / 6) * 80.0;
                QTransform t;
                t.scale(scale, scale);
                t.translate(cx + x + 45, cy + y + 30);
                t.rotate(-k * 12.0);
                painter.setTransform(t);
                painter.drawRect(QRectF(-45, -30, 90, 60));
            }
        }
    }
}
BENCHMARK(PrintSheetBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
