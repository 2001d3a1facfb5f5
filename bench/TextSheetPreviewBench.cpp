// One repaint of the text settings sheet's preview, as every keystroke in the text causes: a
// 200-character text with a shadow and three outline rings, fitted into the preview and at
// actual size; beside it, the same text drawn straight with QPainter into an image of the same
// size. The letters' outlines are kept between repaints, and a text repeats its letters; the
// runs marked distinct show the worst case, 200 different kanji never drawn before.
#include "BenchBaseline.h"
#include "BenchTextDecoration.h"
#include "dialogs/FontSheet.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "resources/FontInputPageTemplate.h"
#include "text/VexaTextParts.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

// The preview area of the text page at the IPA fonts' dialog units.
constexpr int kPreviewWidth = 262;
constexpr int kPreviewHeight = 206;

std::string SampleText() {
    const std::string line = "春の新作フェア開催中！全品２割引・送料無料でお届けします。";
    std::string text;
    while (cp932::FromUtf8(text + line).size() <= 400) {
        text += line;
    }
    return text;
}

void Decorate(TextSettingsRecord& record) {
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(record.decoration.faceName, face.c_str(), face.GetLength());
    record.decoration.size = 240;
    record.decoration.letterFill.type = 1;
    record.decoration.letterFill.colour1 = RGB(20, 40, 120);
    AddShadowAndOutlineRings(record.decoration);
}

// 200 first-level kanji in Shift-JIS, the first of them the start-th, counted round.
CString DistinctKanji(int start) {
    constexpr int kTrails = 0xFC - 0x40; // 0x40..0xFC without 0x7F
    constexpr int kFirst = (0x88 - 0x81) * kTrails + (0x9F - 0x40);
    constexpr int kCount = (0x98 - 0x81) * kTrails + (0x72 - 0x40) + 1 - kFirst;
    std::string text;
    for (int i = 0; i < 200; ++i) {
        const int index = kFirst + (start + i) % kCount;
        const int trail = 0x40 + index % kTrails;
        text += static_cast<char>(0x81 + index / kTrails);
        text += static_cast<char>(trail >= 0x7F ? trail + 1 : trail);
    }
    return CString(text);
}

// range(0): 0 fitted into the preview, 1 at actual size; range(1): 1 for new letters each time.
void RepaintTextPreview(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_TextSheetPreview";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&display, kPreviewWidth, kPreviewHeight);
    CBitmap* old = dc.SelectObject(&bitmap);

    CFontSheet sheet(IDS_TEXT_SETTINGS);
    Decorate(sheet.settings);
    const std::string utf8 = SampleText();
    const CString text = SJ(utf8.c_str());
    const RECT area{0, 0, kPreviewWidth, kPreviewHeight};
    const int actual = static_cast<int>(state.range(0));
    const bool distinct = state.range(1) != 0;
    Baseline base;
    int keystroke = 0;
    for (auto _ : state) {
        // Each keystroke changes the text, so nothing drawn before is reused.
        if (distinct) {
            sheet.TextPage().previewText = DistinctKanji(200 * keystroke++);
        } else {
            sheet.TextPage().previewText = (keystroke++ % 2) != 0 ? text : text + "x";
        }
        base.Measure([&] { sheet.CollectSettings(&dc, area, 0, 0, actual); });
    }
    QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    base.Report(state, [&] {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        QFont font("IPAGothic");
        font.setPixelSize(12);
        p.setFont(font);
        p.drawText(QRectF(0, 0, kPreviewWidth, kPreviewHeight), Qt::TextWordWrap,
                   QString::fromUtf8(utf8.c_str()));
    });
    dc.SelectObject(old);
}
BENCHMARK(RepaintTextPreview)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"actual", "distinct"})
    ->Unit(benchmark::kMillisecond);

} // namespace
