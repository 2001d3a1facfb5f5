// Playing a metafile: an enhanced metafile of 10,000 records (brushes and pens made, selected
// and deleted, rectangles, ellipses, polygons and lines) played over an A4 page at 300 dpi.
// Target: under 300 ms.
#include "images/WMF.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Builds an enhanced metafile in memory record by record, puts its bytes into a CWMF through a
// global block and times Play on a white memory bitmap. Afterwards it samples the bitmap, so that
// a run which drew nothing shows up in the counters.
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kRecords = 10000;

// Appends v with its lowest byte first, the order metafiles use: 0x10000 becomes 00 00 01 00.
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
    }
}

// The size field counts the type and itself, hence the 8: a rectangle with four values takes 24
// bytes.
void Record(std::vector<BYTE>& out, std::uint32_t type, const std::vector<std::int32_t>& values) {
    Put32(out, type);
    Put32(out, static_cast<std::uint32_t>(8 + 4 * values.size()));
    for (std::int32_t v : values) {
        Put32(out, static_cast<std::uint32_t>(v));
    }
}

// A drawing of 2,000 units square on a reference device of 10 pixels a millimetre.
std::vector<BYTE> MakeMetafile() {
    std::vector<BYTE> out;
    // These 27 values fill the 108 bytes given as the header's size. The reference device has 1000
    // pixels on 100 millimetres, and the frame of 20000 hundredths of a millimetre is thus 2,000
    // pixels wide.
    const std::int32_t header[] = {
        1, 108, 0, 0, 1999, 1999, 0,   0,   20000, 20000, 0x464D4520, 0x10000, 0,     kRecords,
        4, 0,   0, 0, 1000, 1000, 100, 100, 0,     0,     0,          100000,  100000};
    for (std::int32_t v : header) {
        Put32(out, static_cast<std::uint32_t>(v));
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 1900), size(5, 100), colour(0, 0xFFFFFF);
    int written = 1;
    // The header counts as the first record and one place is kept for the end record. 999 groups
    // of ten bring written to 9,991, and the next loop adds eight moves to reach 9,999.
    while (written + 10 <= kRecords - 1) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        const int s = size(random);
        Record(out, 39, {1, 0, colour(random), 0});    // CreateBrushIndirect
        Record(out, 38, {2, 0, 3, 0, colour(random)}); // CreatePen
        Record(out, 37, {1});                          // SelectObject
        Record(out, 37, {2});
        Record(out, 43, {x, y, x + s, y + s});                     // Rectangle
        Record(out, 42, {x + 10, y + 10, x + 2 * s, y + s});       // Ellipse
        Record(out, 3, {0, 0, 0, 0, 3, x, y, x + s, y, x, y + s}); // Polygon
        Record(out, 27, {x, y});                                   // MoveToEx
        Record(out, 54, {x + s, y + s});                           // LineTo
        Record(out, 40, {1});                                      // DeleteObject
        written += 10;
    }
    while (written < kRecords - 1) {
        Record(out, 27, {0, 0});
        ++written;
    }
    Record(out, 14, {0, 16, 20});
    const std::uint32_t bytes = static_cast<std::uint32_t>(out.size());
    // The total size is known only now; it replaces the 0 put as the header's thirteenth value, at
    // byte 12 * 4.
    std::memcpy(out.data() + 48, &bytes, sizeof bytes);
    return out;
}

void BM_PlayEnhancedMetafileOnA4At300Dpi(benchmark::State& state) {
    const std::vector<BYTE> bytes = MakeMetafile();
    CWMF metafile;
    metafile.m_nKind = CWMF::kEnhanced;
    metafile.m_hBits = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(metafile.m_hBits), bytes.data(), bytes.size());
    GlobalUnlock(metafile.m_hBits);
    metafile.m_dwBitsSize = static_cast<std::uint32_t>(bytes.size());

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.PatBlt(0, 0, kPageWidth, kPageHeight, WHITENESS);
    for (auto _ : state) {
        // A square target keeps the square drawing's proportions; the page below row 2480 stays
        // white.
        metafile.Play(&dc, RECT{0, 0, kPageWidth, kPageWidth});
        benchmark::ClobberMemory();
    }
    // The share of a sampling grid the drawing covers shows that the records were played.
    int covered = 0;
    for (int y = 0; y < kPageWidth; y += 25) {
        for (int x = 0; x < kPageWidth; x += 25) {
            covered += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        }
    }
    // The bitmap is destroyed before dc, being declared later, so it must be deselected first.
    dc.SelectObject(old);
    state.counters["records"] = kRecords;
    // Steps of 25 from 0 to 2475 give 100 points a side, so 6,000 coloured samples would report
    // 0.6.
    state.counters["covered"] =
        covered / static_cast<double>((kPageWidth / 25 + 1) * (kPageWidth / 25 + 1));
}
BENCHMARK(BM_PlayEnhancedMetafileOnA4At300Dpi)->Unit(benchmark::kMillisecond);

} // namespace
