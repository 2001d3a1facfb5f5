// Drawing text into an A4 page held in memory at 300 dpi: 2,000 runs of mixed Japanese and
// Latin text per iteration, horizontal, turned and vertical, as a page of labels draws them;
// beside it the same runs drawn by QPainter with the same faces into an image. Argument 1 draws
// the page as a picture for the paper, where the glyphs keep their strokes thinner than a pixel.
// DrawTextRuns draws the same four strings again and again, so after the first pass every glyph
// is one drawn before; DrawNewTextRuns draws kanji that change from run to run, as a page of new
// text has them.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

constexpr int kPageWidth = 2480; // A4 at 300 dpi
constexpr int kPageHeight = 3508;
constexpr int kRuns = 2000;

// The four faces and sizes the runs take in turn: horizontal, turned and vertical.
struct Face {
    const char* name;
    const char* family; // the face QPainter draws with
    int escapement;
};
constexpr Face kFaces[] = {{"ＭＳ 明朝", "IPAMincho", 0},
                           {"ＭＳ ゴシック", "IPAGothic", 0},
                           {"ＭＳ Ｐゴシック", "IPAPGothic", 300},
                           {"@ＭＳ 明朝", "IPAMincho", 2700}};

int PixelSize(int face) {
    return 42 + 8 * face;
}

// Draws kRuns runs into an A4 page, text(run, pass) giving each run's text, on a context (argument
// 0 the screen's picture, 1 the paper's) and, as the baseline, with QPainter.
template <class Text>
void DrawRuns(benchmark::State& state, Text text) {
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap page;
    page.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
    CBitmap* oldBitmap = dc.SelectObject(&page);
    dc.SetPrinting(state.range(0) != 0);
    dc.SetBkMode(TRANSPARENT);

    CFont fonts[4];
    for (int i = 0; i < 4; ++i) {
        fonts[i].CreateFont(-PixelSize(i), 0, kFaces[i].escapement, kFaces[i].escapement, FW_NORMAL,
                            FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN,
                            SJ(kFaces[i].name));
    }
    CFont* oldFont = dc.SelectObject(&fonts[0]);
    Baseline base;
    int pass = 0;
    for (auto _ : state) {
        base.Measure([&] {
            for (int i = 0; i < kRuns; ++i) {
                dc.SelectObject(&fonts[i % 4]);
                dc.SetTextColor(RGB(i % 7 * 30, 0, i % 5 * 50));
                dc.TextOut(100 + (i * 37) % 2000, 100 + (i * 53) % 3300, text(i, pass));
            }
        });
        ++pass;
    }
    QImage plain(kPageWidth, kPageHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QFont qfonts[4];
    for (int i = 0; i < 4; ++i) {
        qfonts[i] = QFont(kFaces[i].family);
        qfonts[i].setPixelSize(PixelSize(i));
    }
    // The baseline's texts, converted before it is timed: as many passes as it runs.
    constexpr int kBasePasses = 7;
    std::vector<std::vector<QString>> qtexts(kBasePasses);
    for (int k = 0; k < kBasePasses; ++k) {
        for (int i = 0; i < kRuns; ++i) {
            qtexts[k].push_back(QString::fromUtf8(cp932::ToUtf8(text(i, pass + k)).c_str()));
        }
    }
    pass = 0;
    base.Report(
        state,
        [&] {
            QPainter p(&plain);
            for (int i = 0; i < kRuns; ++i) {
                p.setFont(qfonts[i % 4]);
                p.setPen(QColor(i % 7 * 30, 0, i % 5 * 50));
                p.save();
                p.translate(100 + (i * 37) % 2000, 100 + (i * 53) % 3300);
                p.rotate(-kFaces[i % 4].escapement / 10.0);
                p.drawText(0, 0, qtexts[pass % kBasePasses][i]);
                p.restore();
            }
            ++pass;
        },
        kBasePasses);
    state.SetItemsProcessed(state.iterations() * kRuns);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
}

void DrawTextRuns(benchmark::State& state) {
    const CString texts[] = {SJ("株式会社ヴェクサリン 営業部"), SJ("〒100-0001 東京都千代田区"),
                             SJ("TEL 03-1234-5678"), SJ("年賀状・名刺・ラベル印刷")};
    DrawRuns(state, [&](int run, int) { return static_cast<LPCSTR>(texts[run % 4]); });
}

// The level-1 kanji of code page 932, lead bytes 0x88 (from trail 0x9F) to 0x98 (to trail 0x72),
// trail bytes 0x40-0x7E and 0x80-0xFC.
std::vector<unsigned> Level1Kanji() {
    std::vector<unsigned> codes;
    for (unsigned lead = 0x88; lead <= 0x98; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const unsigned code = lead << 8 | trail;
            if (trail != 0x7F && code >= 0x889F && code <= 0x9872) {
                codes.push_back(code);
            }
        }
    }
    return codes;
}

// Six kanji a run, taken in turn through the level-1 kanji and on from page to page: the 2,965
// kanji in four faces are more glyphs than the caches keep, so every glyph is one not drawn
// for a long while, as on a page of new text.
void DrawNewTextRuns(benchmark::State& state) {
    const std::vector<unsigned> kanji = Level1Kanji();
    std::string text(12, ' ');
    DrawRuns(state, [&](int run, int pass) {
        for (std::size_t k = 0; k < 6; ++k) {
            const unsigned code =
                kanji[(static_cast<std::size_t>(pass * kRuns + run) * 6 + k) % kanji.size()];
            text[2 * k] = static_cast<char>(code >> 8);
            text[2 * k + 1] = static_cast<char>(code & 0xFF);
        }
        return text.c_str();
    });
}

} // namespace

BENCHMARK(DrawTextRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawNewTextRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
