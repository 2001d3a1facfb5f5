// Drawing text into an A4 page held in memory at 300 dpi: 2,000 runs of mixed Japanese and
// Latin text per iteration, horizontal, turned and vertical, as a page of labels draws them.
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

constexpr int kPageWidth = 2480; // A4 at 300 dpi
constexpr int kPageHeight = 3508;
constexpr int kRuns = 2000;

void DrawTextRuns(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_Text";
    char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap page;
    page.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
    CBitmap* oldBitmap = dc.SelectObject(&page);
    dc.SetBkMode(TRANSPARENT);

    struct Face {
        const char* name;
        int escapement;
    };
    const Face faces[] = {
        {"ＭＳ 明朝", 0}, {"ＭＳ ゴシック", 0}, {"ＭＳ Ｐゴシック", 300}, {"@ＭＳ 明朝", 2700}};
    CFont fonts[4];
    for (int i = 0; i < 4; ++i) {
        fonts[i].CreateFont(-42 - 8 * i, 0, faces[i].escapement, faces[i].escapement, FW_NORMAL,
                            FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                            SJ(faces[i].name));
    }
    const CString texts[] = {SJ("株式会社ヴェクサリン 営業部"), SJ("〒100-0001 東京都千代田区"),
                             SJ("TEL 03-1234-5678"), SJ("年賀状・名刺・ラベル印刷")};
    CFont* oldFont = dc.SelectObject(&fonts[0]);
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            dc.SelectObject(&fonts[i % 4]);
            dc.SetTextColor(RGB(i % 7 * 30, 0, i % 5 * 50));
            dc.TextOut(100 + (i * 37) % 2000, 100 + (i * 53) % 3300, texts[i % 4]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRuns);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
}

} // namespace

BENCHMARK(DrawTextRuns)->Unit(benchmark::kMillisecond);
