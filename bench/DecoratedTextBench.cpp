// A full repaint of a sheet of ten business cards (two columns, five rows) with four decorated
// texts on every card, one of them with three outline layers and a shadow, as the sheet view
// draws it at 100 %; beside it, the same strings drawn straight with QPainter.
#include "BenchBaseline.h"
#include "BenchTextDecoration.h"
#include "LabelSheetDesign.h"
#include "document/HeadlessDocumentHost.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "text/VexaTextParts.h"

#include <benchmark/benchmark.h>
#include <cstring>

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Measures how long the sheet view takes to paint a page of identical cards. MakeCardSheet
// describes the form, has the document build its pages from it and then adds the texts, which must
// follow because the parts go onto those pages. The timed loop only paints, and the baseline
// repeats the card positions by hand, so a change to the form's columns or rows has to be made
// there too.
constexpr double kCardWidth = 910;
constexpr double kCardHeight = 550;

// Positions are in tenths of a millimetre from the card's centre, hence the negative values. The
// size is in tenths of a point: 360 is 36 points, or 360 * 254 / 720 = 127 units, just inside the
// 130 high frame.
struct CardText {
    const char* text;
    double x, y, width, height;
    int size;
};

const CardText kTexts[] = {
    {"山田 太郎", -400, -230, 560, 130, 360},
    {"営業部 課長", -400, -80, 400, 60, 140},
    {"東京都千代田区一丁目2番3号", -400, 60, 800, 60, 110},
    {"TEL 03-1234-5678", -400, 150, 600, 60, 110},
};

CVexaTextParts* MakeCardText(const CardText& t, bool decorated) {
    auto* part = new CVexaTextParts;
    part->m_text = SJ(t.text);
    const CString face = SJ("ＭＳ ゴシック");
    std::memcpy(part->m_decoration.faceName, face.c_str(), face.GetLength());
    part->m_decoration.size = static_cast<std::uint16_t>(t.size);
    part->m_decoration.letterFill.type = 1;
    part->m_decoration.letterFill.colour1 = RGB(20, 40, 120);
    if (decorated) {
        AddShadowAndOutlineRings(part->m_decoration);
    }
    part->SetFrame(t.x, t.y, t.x + t.width, t.y + t.height);
    part->m_layoutReady = 1;
    return part;
}

void MakeCardSheet(CVexaroDoc& doc) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = kLabelPaperWidth;
    doc.form.height = kLabelPaperHeight;
    CSheetFormItem group;
    group.labelWidth = kCardWidth;
    group.labelHeight = kCardHeight;
    // The columns lie one card width apart and the rows one card height apart, so the cards touch
    // without gaps.
    group.columnPositions = {140, 1050};
    group.rowPositions = {110, 660, 1210, 1760, 2310};
    doc.form.items.push_back(group);
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        for (int k = 0; k < 4; ++k) {
            // Only the first text, the name, gets the shadow and rings.
            doc.GetPage(p)->AddPart(MakeCardText(kTexts[k], k == 0));
        }
    }
}

// range(0) is the zoom in percent (100 % shows the paper at 96 dpi).
void RepaintCardSheet(benchmark::State& state) {
    // The baseline's fonts need the application.
    static int argc = 1;
    static char name[] = "bench_DecoratedText";
    static char* argv[] = {name, nullptr};
    // Qt keeps using argc and argv for as long as the application lives, so they are static like
    // it. The library may call this function several times, and all calls share the one
    // application.
    static QGuiApplication app(argc, argv);
    // Declared before the document, the host also outlives it.
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeCardSheet(doc);
    LabelSheetSite view(doc.GetPage(0));
    SheetCanvas canvas(static_cast<int>(state.range(0)));
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { canvas.Paint(doc, &view); });
    }
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    const double scale = canvas.width / kLabelPaperWidth;
    base.Report(state, [&] {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 2; ++column) {
                const double cx = 140 + column * 910 + kCardWidth / 2;
                const double cy = 110 + row * 550 + kCardHeight / 2;
                for (const CardText& t : kTexts) {
                    QFont font("IPAGothic");
                    // Qt refuses a pixel size of 0 or less, so a very small scale still gives 1.
                    font.setPixelSize(std::max(1, qRound(t.size * 254.0 / 720.0 * scale)));
                    p.setFont(font);
                    // drawText takes the text's baseline, here the bottom of the frame. For the
                    // name on the first card the centre is (595, 385), so it starts at 195 across
                    // and 285 down, before scaling.
                    p.drawText(QPointF((cx + t.x) * scale, (cy + t.y + t.height) * scale),
                               QString::fromUtf8(t.text));
                }
            }
        }
    });
    // Each iteration paints ten cards, and the rate flag divides the total by the elapsed time to
    // give cards per second.
    state.counters["cards"] = benchmark::Counter(10.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(RepaintCardSheet)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
