// The picture folder page's scan of a folder of 300 photos: the first time, when every picture
// is decoded and shrunk to a thumbnail and the folder's cache written, and again, when every
// thumbnail comes from the cache. The photos are made once, 800 × 600 JPEG files.
#include "BenchApplication.h"
#include "browser/FolderThumbnailCache.h"
#include "browser/ViewerFolderPage.h"
#include "platform/base/FilePath.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace fs = std::filesystem;

namespace {

constexpr int kPhotos = 300;

std::string PhotoFolder() {
    static const std::string folder = [] {
        const fs::path target =
            fs::temp_directory_path() / ("vx-folder-bench-" + std::to_string(getpid()));
        fs::create_directories(target);
        QImage photo(800, 600, QImage::Format_RGB32);
        for (int i = 0; i < kPhotos; ++i) {
            // A gradient with a figure on it, different in each file.
            QPainter painter(&photo);
            QLinearGradient sky(0, 0, 800, 600);
            sky.setColorAt(0, QColor::fromHsv((i * 7) % 360, 120, 230));
            sky.setColorAt(1, QColor::fromHsv((i * 7 + 90) % 360, 200, 90));
            painter.fillRect(photo.rect(), sky);
            painter.setBrush(QColor::fromHsv((i * 13) % 360, 220, 220));
            painter.drawEllipse(100 + i % 300, 80 + i % 200, 260, 200);
            painter.end();
            photo.save(
                QString::fromStdString((target / ("photo" + std::to_string(i) + ".jpg")).string()),
                "JPEG", 85);
        }
        return target.string();
    }();
    return folder;
}

void Scan(benchmark::State& state, CViewerFolderPage& page, const CString& folder) {
    page.m_folders = {folder};
    page.ScanFolders(false);
    if (page.GetItemCount() != kPhotos) {
        state.SkipWithError("not every photo was shown");
    }
}

void BM_FirstScanOfThreeHundredPhotos(benchmark::State& state) {
    const CString folder = PathFromNative(PhotoFolder());
    CViewerFolderPage page;
    page.m_nSaveAlbum = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(PathToNative(FolderCachePath(folder)));
        state.ResumeTiming();
        Scan(state, page, folder);
    }
}
BENCHMARK(BM_FirstScanOfThreeHundredPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CachedScanOfThreeHundredPhotos(benchmark::State& state) {
    const CString folder = PathFromNative(PhotoFolder());
    CViewerFolderPage page;
    page.m_nSaveAlbum = 1;
    Scan(state, page, folder);
    if (!fs::exists(PathToNative(FolderCachePath(folder)))) {
        state.SkipWithError("the cache was not written");
    }
    for (auto _ : state) {
        Scan(state, page, folder);
    }
}
BENCHMARK(BM_CachedScanOfThreeHundredPhotos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The scan shows the wait cursor, which needs the application.
    RunBenchmarksWithApplication(argc, argv);
    std::error_code ignored;
    fs::remove_all(PhotoFolder(), ignored);
    return 0;
}
