// Saving and opening a design of 50 sheets with 20 parts on every page.
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSheets = 50;
constexpr int kPartsPerPage = 20;

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / "vx-document-bench.zn5").string();
}

// A design of kSheets plain A4 sheets, each page holding kPartsPerPage turned rectangles.
void MakeDesign(CVexaroDoc& doc) {
    NewDesignPaper paper;
    doc.Host().AppData().newDesignPaper = &paper;
    doc.OnNewDocument();
    doc.Host().AppData().newDesignPaper = nullptr;
    for (int i = 1; i < kSheets; ++i) {
        InsertSheetObject(doc, i, "");
    }
    for (auto& sheet : doc.Host().AppData().sheets) {
        for (int p = 0; p < sheet->GetPageCount(); ++p) {
            for (int k = 0; k < kPartsPerPage; ++k) {
                auto* part = new CVxRectParts;
                const DPoint pts[2] = {{k * 10.0, k * 5.0}, {k * 10.0 + 200.0, k * 5.0 + 100.0}};
                part->SetPoints(pts, 2);
                part->UpdateDrawPoints();
                part->SetAngle(k * 7.0);
                sheet->GetPage(p)->AddPart(part);
            }
        }
    }
    doc.DeleteAllPages();
    doc.Host().AppData().sheets[0]->LoadIntoDocument(FALSE);
}

void BM_SaveDesign(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeDesign(doc);
    for (auto _ : state) {
        if (!doc.OnSaveDocument(BenchPath().c_str())) {
            state.SkipWithError("the design could not be saved");
            break;
        }
    }
    std::remove(BenchPath().c_str());
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond);

void BM_OpenDesign(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeDesign(doc);
    if (!doc.OnSaveDocument(BenchPath().c_str())) {
        state.SkipWithError("the design could not be saved");
        return;
    }
    for (auto _ : state) {
        if (!doc.OnOpenDocument(BenchPath().c_str())) {
            state.SkipWithError("the design could not be opened");
            break;
        }
    }
    std::remove(BenchPath().c_str());
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);

} // namespace
