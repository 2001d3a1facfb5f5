// Saving the A4 sheet of 21 labels (30 turned rectangles on every label) as a 300 dpi JPEG
// picture, as "他形式で保存" of the sheet view does it: one render into a bitmap of the
// screen's format, encoded at quality 75 row by row from it. Beside it (base_ms, ratio), the
// same sheet drawn with QPainter into one fresh image of the same size and written by the same
// encoder: the least work that pays for the same fresh memory. And printing ten
// such sheets as ten print jobs into ten PDF files, each label rendered at the bitmap-printing
// resolution of Config "PrintResolution" 0, as a run over every sheet does.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "LabelSheetDesign.h"
#include "PlainLabelSheet.h"
#include "document/HeadlessDocumentHost.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/ui/View.h"
#include "view/ImageExport.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <string>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>

namespace {

// The profile of a temporary folder while it lives: bitmap printing at 400 dpi.
class BenchProfile {
public:
    BenchProfile() : m_before(GetUserProfile().GetPath()) {
        GetUserProfile().SetPath(m_dir.filePath("Vexarin.ini").toStdString());
        GetUserProfile().WriteProfileInt("Config", "PrintResolution", 0);
        GetUserProfile().WriteProfileInt("Config", "PrintDirect", 0);
    }
    ~BenchProfile() { GetUserProfile().SetPath(m_before); }
    QString FilePath(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_dir;
    std::string m_before;
};

// The baseline: the same sheet drawn with QPainter into one fresh image, its rows handed to the
// same encoder.
void SavePlainSheetAsJpeg(const PlainSheet& plain, int cx, int cy, const std::string& path) {
    QImage image(cx, cy, QImage::Format_RGB32);
    plain.Repaint(image, PlainDrawing::Parts);
    const auto row = [&](std::uint32_t y, BYTE* rgb) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
        for (int x = 0; x < cx; ++x) {
            rgb[3 * x] = static_cast<BYTE>(qRed(line[x]));
            rgb[3 * x + 1] = static_cast<BYTE>(qGreen(line[x]));
            rgb[3 * x + 2] = static_cast<BYTE>(qBlue(line[x]));
        }
        return true;
    };
    SaveJPEGRows(path.c_str(), static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy), 75,
                 row);
}

void SaveSheetAsJpeg(benchmark::State& state) {
    BenchProfile profile;
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelSheet(doc);
    LabelSheetSite site(doc.GetPage(0));
    const std::string path = profile.FilePath("sheet.jpg").toStdString();
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const int w = static_cast<int>(kLabelPaperWidth);
    const int h = static_cast<int>(kLabelPaperHeight);
    const int cx = MulDiv(w, 300, 254);
    const int cy = MulDiv(h, 300, 254);
    Baseline base;
    for (auto _ : state) {
        int written = 0;
        base.Measure([&] {
            written = SaveRenderedImage(path.c_str(), &screen, cx, cy, w, h, [&](CDC& memory) {
                memory.FillSolidRect(-w / 2, -h / 2, w, h, RGB(255, 255, 255));
                doc.DrawSheet(&memory, &site);
            });
        });
        if (written != 1) {
            state.SkipWithError("the picture was not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    const PlainSheet plain(cx, kPartsPerLabel);
    const std::string plainPath = profile.FilePath("plain.jpg").toStdString();
    base.Report(state, [&] { SavePlainSheetAsJpeg(plain, cx, cy, plainPath); });
}
BENCHMARK(SaveSheetAsJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// A view that prints the sheet centred on the page, as the sheet view's printer mapping puts an
// A4 paper on an A4 page.
class SheetPrintView : public CView {
public:
    SheetPrintView(CVexaroDoc& doc, SheetDrawSite& site) : m_doc(doc), m_site(site) {}
    void OnDraw(CDC*) override {}
    void OnPrepareDC(CDC* dc, CPrintInfo*) override {
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetViewportOrg(dc->GetDeviceCaps(HORZRES) / 2, dc->GetDeviceCaps(VERTRES) / 2);
        dc->SetViewportExt(dpi, dpi);
        dc->SetWindowExt(254, 254);
    }
    void OnPrint(CDC* dc, CPrintInfo*) override { m_doc.DrawSheet(dc, &m_site); }

private:
    CVexaroDoc& m_doc;
    SheetDrawSite& m_site;
};

void PrintTenSheetsAsTenJobs(benchmark::State& state) {
    BenchProfile profile;
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelSheet(doc);
    LabelSheetSite site(doc.GetPage(0));
    SheetPrintView view(doc, site);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    constexpr int kSheets = 10;
    for (auto _ : state) {
        for (int i = 0; i < kSheets; ++i) {
            printer.setOutputFileName(
                profile.FilePath(("sheet" + std::to_string(i) + ".pdf").c_str()));
            CPrintInfo info;
            info.SetMaxPage(1);
            if (AfxPrintPages(&view, &info, &printer, "sheet") != PrintJobResult::printed) {
                state.SkipWithError("a job did not print");
                break;
            }
        }
    }
}
BENCHMARK(PrintTenSheetsAsTenJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
