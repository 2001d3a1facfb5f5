// Drawing text into an A4 page held in memory at 300 dpi: 2,000 runs of mixed Japanese and
// Latin text per iteration, horizontal, turned and vertical, as a page of labels draws them;
// beside it the same runs drawn by QPainter with the same faces into an image. Argument 1 draws
// the page as a picture for the paper, where the glyphs keep their strokes thinner than a pixel.
#include "BenchBaseline.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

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
    dc.SetPrinting(state.range(0) != 0);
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
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            for (int i = 0; i < kRuns; ++i) {
                dc.SelectObject(&fonts[i % 4]);
                dc.SetTextColor(RGB(i % 7 * 30, 0, i % 5 * 50));
                dc.TextOut(100 + (i * 37) % 2000, 100 + (i * 53) % 3300, texts[i % 4]);
            }
        });
    }
    QImage plain(kPageWidth, kPageHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    const char* families[] = {"IPAMincho", "IPAGothic", "IPAPGothic", "IPAMincho"};
    QFont qfonts[4];
    QString qtexts[4];
    for (int i = 0; i < 4; ++i) {
        qfonts[i] = QFont(families[i]);
        qfonts[i].setPixelSize(42 + 8 * i);
        qtexts[i] = QString::fromUtf8(cp932::ToUtf8(static_cast<LPCSTR>(texts[i])).c_str());
    }
    base.Report(state, [&] {
        QPainter p(&plain);
        for (int i = 0; i < kRuns; ++i) {
            p.setFont(qfonts[i % 4]);
            p.setPen(QColor(i % 7 * 30, 0, i % 5 * 50));
            p.save();
            p.translate(100 + (i * 37) % 2000, 100 + (i * 53) % 3300);
            p.rotate(-faces[i % 4].escapement / 10.0);
            p.drawText(0, 0, qtexts[i % 4]);
            p.restore();
        }
    });
    state.SetItemsProcessed(state.iterations() * kRuns);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
}

} // namespace

BENCHMARK(DrawTextRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
