// One repaint of the text settings sheet's preview, as every keystroke in the text causes: a
// 200-character text with a shadow and three outline rings, fitted into the preview and at
// actual size; beside it, the same text drawn straight with QPainter into an image of the same
// size. The letters' outlines are kept between repaints, and a text repeats its letters; the
// runs marked distinct show the worst case, every keystroke 200 different kanji never drawn
// before in the program's run.
#include "BenchBaseline.h"
#include "BenchTextDecoration.h"
#include "dialogs/FontSheet.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "resources/FontInputPageTemplate.h"
#include "text/VexaTextParts.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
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

// Every kanji of the code page that the preview's font has, each once, in code order: those of
// the sample text, which the other rows draw, left out.
const std::vector<std::string>& UnseenKanji() {
    static const std::vector<std::string> kanji = [] {
        const QString sample = QString::fromUtf8(SampleText().c_str());
        const QRawFont font = QRawFont::fromFont(QFont("IPAGothic"));
        std::vector<std::string> codes;
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const unsigned code = lead * 256 + trail;
                const QChar letter(cp932::CodeToUnicode(code));
                // A kanji with two codes counts once: its outline is the same.
                if (cp932::IsLeadByte(static_cast<unsigned char>(lead)) &&
                    cp932::IsTrailByte(static_cast<unsigned char>(trail)) &&
                    letter.script() == QChar::Script_Han &&
                    cp932::UnicodeToCode(letter.unicode()) == code &&
                    font.supportsCharacter(letter) && !sample.contains(letter)) {
                    codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
                }
            }
        }
        return codes;
    }();
    return kanji;
}

// The kanji the distinct rows have drawn so far: the kept outlines belong to the thread, not to a
// row, so a letter one row drew is not new to the next.
std::size_t g_kanjiDrawn = 0;

// The next 200 kanji not drawn before in this run, or an empty text when too few are left.
CString NextUnseenKanji() {
    constexpr std::size_t kLetters = 200;
    const std::vector<std::string>& kanji = UnseenKanji();
    if (kanji.size() - g_kanjiDrawn < kLetters) {
        return CString();
    }
    std::string text;
    for (std::size_t i = 0; i < kLetters; ++i) {
        text += kanji[g_kanjiDrawn++];
    }
    return CString(text);
}

// Keystrokes of each distinct row: the two rows together draw about all the kanji there are.
constexpr int kDistinctKeystrokes = 16;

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
            sheet.TextPage().previewText = NextUnseenKanji();
            if (sheet.TextPage().previewText.IsEmpty()) {
                state.SkipWithError("every kanji the font has was drawn before in this run");
                break;
            }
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
    ->ArgsProduct({{0, 1}, {0}})
    ->ArgNames({"actual", "distinct"})
    ->Unit(benchmark::kMillisecond);
// A fixed count: the library's longer trials would call the function again and run out of
// letters not drawn before.
BENCHMARK(RepaintTextPreview)
    ->ArgsProduct({{0, 1}, {1}})
    ->ArgNames({"actual", "distinct"})
    ->Iterations(kDistinctKeystrokes)
    ->Unit(benchmark::kMillisecond);

} // namespace
