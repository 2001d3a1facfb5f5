// One repaint of the text settings sheet's preview, as every keystroke in the text causes: a
// 200-character text with a shadow and three outline rings, fitted into the preview and at
// actual size; beside it, the same text drawn straight with QPainter into an image of the same
// size.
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

// range(0): 0 fitted into the preview, 1 at actual size.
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
    Baseline base;
    int keystroke = 0;
    for (auto _ : state) {
        // Each keystroke changes the text, so nothing drawn before is reused.
        sheet.TextPage().previewText = (keystroke++ % 2) != 0 ? text : text + "x";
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
BENCHMARK(RepaintTextPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
