// An album of 200 pictures shown from its thumbnail package: the package read into album items
// (inflating every entry) and all 200 cells drawn with their thumbnails and labels, as the
// album page shows an album the user picks. The thumbnails are 120 pixels with alpha, like
// the shipped illustrations.
#include "../tools/materials/PackageWriter.h"
#include "browser/AlbumGrid.h"
#include "browser/ThumbnailPackage.h"
#include "platform/base/FilePath.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QtGui/QGuiApplication>

namespace fs = std::filesystem;

namespace {

// Measures how long an album takes to open and draw, with a package it makes for itself. Thumbnail
// produces each picture, PackagePath packs them into a temporary file on its first call and then
// keeps returning that path, and the benchmark reads the file and paints the cells in every
// iteration. The application object has to exist before the benchmark creates its device contexts,
// and main deletes the package once the runs are over.
constexpr int kPictures = 200;
constexpr int kEdge = 120;

// A 32-bit packed bitmap of a disc on transparency, its colour by the index.
std::vector<std::uint8_t> Thumbnail(int index) {
    // The layout is a 40-byte BITMAPINFOHEADER followed by the pixels, 40 + 120 * 120 * 4 = 57640
    // bytes. The zero fill leaves the header fields not set below at 0, which for the compression
    // field means uncompressed.
    std::vector<std::uint8_t> dib(40 + kEdge * kEdge * 4, 0);
    PutDword(dib.data(), 40);
    PutDword(dib.data() + 4, kEdge);
    PutDword(dib.data() + 8, kEdge);
    dib[12] = 1;
    dib[14] = 32;
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x) {
            std::uint8_t* p = dib.data() + 40 + (y * kEdge + x) * 4;
            const double r = std::hypot(x - kEdge / 2.0, y - kEdge / 2.0);
            // Bytes go blue, green, red, alpha. The blue value wraps at 256, so index 7 gives 259
            // - 256 = 3; as 37 is odd, no two of the 200 pictures share a blue.
            p[0] = static_cast<std::uint8_t>(index * 37);
            p[1] = static_cast<std::uint8_t>(x * 2);
            p[2] = static_cast<std::uint8_t>(y * 2);
            p[3] = r < kEdge / 2.0 ? 255 : 0;
        }
    }
    return dib;
}

std::string PackagePath() {
    // The static is initialised once, so building and writing the package stays out of later
    // calls. The process id in the name keeps simultaneous runs from sharing a file.
    static const std::string path = [] {
        std::vector<PackageEntry> entries;
        for (int i = 0; i < kPictures; ++i) {
            entries.push_back({"picture" + std::to_string(i) + ".png", Thumbnail(i)});
        }
        const std::vector<std::uint8_t> bytes = PackageBytes(entries);
        const std::string file =
            (fs::temp_directory_path() / ("vx-album-bench-" + std::to_string(getpid()) + ".hv3"))
                .string();
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return file;
    }();
    return path;
}

void BM_ShowTwoHundredThumbnailsFromAPackage(benchmark::State& state) {
    const CString path = PathFromNative(PackagePath());
    ThumbnailGrid grid;
    // Fifteen columns by fourteen rows make 210 places, enough for all 200 pictures without
    // scrolling.
    grid.Layout(15 * grid.PitchX() + 10, 14 * grid.PitchY() + 10, kPictures);
    const CRect inner(0, 0, 15 * grid.PitchX() + 10, 14 * grid.PitchY() + 10);
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&display);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&display, inner.Width(), inner.Height());
    CBitmap* old = dc.SelectObject(&bitmap);
    const ThumbnailSelection none;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CAlbumObj>> items;
        OpenThumbnailPackage(path, [&items](const CString& name, HGLOBAL dib) {
            auto item = std::make_unique<CAlbumObj>();
            if (!item->SetThumbnailDib(dib)) {
                return false;
            }
            item->m_strPath = name;
            items.push_back(std::move(item));
            return true;
        });
        // A picture whose bitmap is refused is not added, so a short count shows up here instead
        // of passing as a faster run.
        if (items.size() != kPictures) {
            state.SkipWithError("not every thumbnail was read");
            break;
        }
        PaintThumbnailCells(
            dc, inner, grid, 0, kPictures,
            [&items](int i) -> const CAlbumObj& { return *items[static_cast<size_t>(i)]; }, none,
            false);
    }
    // The bitmap is destroyed before the context, being declared after it, so it must be
    // deselected first.
    dc.SelectObject(old);
}
BENCHMARK(BM_ShowTwoHundredThumbnailsFromAPackage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The display's device context needs the application's screen.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        // This is only a default, and it has to be in place before the application object is made,
        // since Qt picks its platform then.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ignored;
    fs::remove(PackagePath(), ignored);
    return 0;
}
