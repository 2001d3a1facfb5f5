// Saving and opening a design of 50 sheets with 20 parts on every page. Beside saving: drawing
// the 50 pages' 180-pixel previews with QPainter and writing as many bytes as the file holds;
// beside opening: reading the file's bytes.
#include "BenchBaseline.h"
#include "FiftySheetDesign.h"
#include "document/ChildDoc.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetInsertion.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Times saving and opening one generated design through a single file in the temporary directory.
// Both benchmarks build the design with MakeDesign, time the document call through Baseline and
// then hand Report a plain piece of work to set beside it. They share the one path, so they must
// run one after the other, and each removes the file when its runs are done.
std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / "vx-document-bench.zn5").string();
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes() {
    std::ifstream in(BenchPath(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A design of kSheets plain A4 sheets, each page holding kPartsPerPage turned rectangles.
void MakeDesign(CVexaroDoc& doc) {
    NewDesignPaper paper;
    // The paper is a local object, so the pointer is lent only for OnNewDocument and cleared
    // before the paper goes out of scope.
    doc.Host().AppData().newDesignPaper = &paper;
    doc.OnNewDocument();
    doc.Host().AppData().newDesignPaper = nullptr;
    FillFiftySheetDesign(doc);
}

void BM_SaveDesign(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeDesign(doc);
    Baseline base;
    for (auto _ : state) {
        bool saved = false;
        base.Measure([&] { saved = doc.OnSaveDocument(BenchPath().c_str()); });
        if (!saved) {
            state.SkipWithError("the design could not be saved");
            break;
        }
    }
    // Read before the file is removed, because the comparison writes these same bytes back.
    const std::vector<char> bytes = FileBytes();
    std::remove(BenchPath().c_str());
    base.Report(state, [&] {
        QImage preview(180, 254, QImage::Format_RGB888);
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            QPainter p(&preview);
            p.fillRect(preview.rect(), Qt::white);
            // Maps a page of 2100 by 2970 units onto the 180 by 254 pixels; the next step puts the
            // origin at the page centre, pixel 90, 127.
            p.scale(180.0 / 2100.0, 254.0 / 2970.0);
            p.translate(1050, 1485);
            for (int k = 0; k < kPartsPerPage; ++k) {
                p.save();
                // Moves to the rectangle's own centre so that it turns in place: for k = 3 the
                // centre is 130, 65 and the turn is -21 degrees.
                p.translate(k * 10.0 + 100.0, k * 5.0 + 50.0);
                p.rotate(-k * 7.0);
                p.drawRect(QRectF(-100, -50, 200, 100));
                p.restore();
            }
        }
        std::ofstream out(BenchPath(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the stream, so the whole write is done before the file is removed.
        out.close();
        std::remove(BenchPath().c_str());
    });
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
    Baseline base;
    for (auto _ : state) {
        bool opened = false;
        // Opens into the document that still holds the design from before, so replacing it is part
        // of the time.
        base.Measure([&] { opened = doc.OnOpenDocument(BenchPath().c_str()); });
        if (!opened) {
            state.SkipWithError("the design could not be opened");
            break;
        }
    }
    base.Report(state, [&] { benchmark::DoNotOptimize(FileBytes().size()); });
    // Has to come after Report, whose work reads this file.
    std::remove(BenchPath().c_str());
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond);

} // namespace
