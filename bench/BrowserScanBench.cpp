// The open browser's scan of a folder of 300 designs: each file opened, its header passed over
// and its first page picture taken as a thumbnail. The designs are the test samples, copied.
#include "BenchApplication.h"
#include "browser/ViewerFileOpenPage.h"
#include "platform/base/FilePath.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kDesigns = 300;

// The folder of 300 designs, made once: the readable samples over and over.
std::string DesignFolder() {
    static const std::string folder = [] {
        const fs::path samples = fs::path(VX_SOURCE_DIR) / "tests/fixtures/browser/designs";
        const fs::path target =
            fs::temp_directory_path() / ("vx-browser-bench-" + std::to_string(getpid()));
        fs::create_directories(target);
        // The samples the browser shows; the damaged ones are left out.
        CViewerFileOpenPage samplePage;
        samplePage.m_folders = {PathFromNative(samples.string())};
        samplePage.ScanFolders(false);
        std::vector<fs::path> designs;
        for (int i = 0; i < samplePage.GetItemCount(); ++i) {
            designs.push_back(PathToNative(samplePage.GetItem(i).m_strPath));
        }
        for (int i = 0; i < kDesigns && !designs.empty(); ++i) {
            fs::copy_file(designs[static_cast<size_t>(i) % designs.size()],
                          target / ("design" + std::to_string(i) + ".zn5"),
                          fs::copy_options::overwrite_existing);
        }
        return target.string();
    }();
    return folder;
}

void BM_ScanThreeHundredDesigns(benchmark::State& state) {
    const CString folder = PathFromNative(DesignFolder());
    CViewerFileOpenPage page;
    for (auto _ : state) {
        page.m_folders = {folder};
        page.ScanFolders(false);
        if (page.GetItemCount() != kDesigns) {
            state.SkipWithError("not every design was read");
            break;
        }
    }
    state.counters["designs"] = page.GetItemCount();
}
BENCHMARK(BM_ScanThreeHundredDesigns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The scan shows the wait cursor, which needs the application.
    RunBenchmarksWithApplication(argc, argv);
    std::error_code ignored;
    fs::remove_all(DesignFolder(), ignored);
    return 0;
}
