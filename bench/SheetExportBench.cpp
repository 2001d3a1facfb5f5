// Saving the A4 sheet of 21 labels (30 turned rectangles on every label) as a 300 dpi JPEG
// picture, as "他形式で保存" of the sheet view does it: one render into a bitmap of the
// screen's format, read back as a packed bitmap and written at quality 75. And printing ten
// such sheets as ten print jobs into ten PDF files, each label rendered at the bitmap-printing
// resolution of Config "PrintResolution" 0, as a run over every sheet does.
#include "BenchApplication.h"
#include "LabelSheetDesign.h"
#include "document/HeadlessDocumentHost.h"
#include "document/PackedDibRender.h"
#include "platform/base/MulDiv.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/ui/View.h"
#include "view/ImageExport.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

#include <QtCore/QTemporaryDir>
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
    for (auto _ : state) {
        HGLOBAL block = RenderPackedDib(&screen, cx, cy, w, h, [&](CDC& memory) {
            memory.FillSolidRect(-w / 2, -h / 2, w, h, RGB(255, 255, 255));
            doc.DrawSheet(&memory, &site);
        });
        if (!block || !WriteImageFile(path.c_str(), ImageFileKind::jpeg, block)) {
            state.SkipWithError("the picture was not written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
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
