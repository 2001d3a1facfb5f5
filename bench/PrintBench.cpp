// Printing the sheet of 21 labels with 30 turned rectangles on every label to a PDF file, as the
// print loop does it: one page, every label rendered offscreen at the bitmap-printing resolution of
// Config "PrintResolution" (0: 400 dpi, 1: 800 dpi) and put on the page. A baseline draws the same
// rectangles straight on the PDF page with QPainter.
// The sheet as address labels (three lines of text and a JAN-13 symbol a label), printed as
// pictures (Config "PrintDirect" 0) and straight on the page (1), beside the same text and bars
// drawn straight on a PDF page with QPainter: again and again, and once for a new design.
// A page in the middle of a sheet of ten-metre labels beside a page of the A4 sheet.
// A page of six photographs, printed as pictures and straight on the page: its size in the PDF.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "LabelSheetDesign.h"
#include "PrintedSheet.h"
#include "document/HeadlessDocumentHost.h"
#include "images/DibUtil.h"
#include "images/VxImageParts.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

namespace {

// The design make builds printed again and again with the Config values "PrintResolution" and
// "PrintDirect"; the counter "bytes" is the size of the file.
void PrintDesignToPdf(benchmark::State& state, const std::function<void(CVexaroDoc&)>& make,
                      int resolution, int direct) {
    BenchProfile profile;
    profile.Set("PrintResolution", resolution);
    profile.Set("PrintDirect", direct);
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    make(doc);
    const QString pdf = profile.File("design.pdf");
    for (auto _ : state) {
        PrintSheet(doc, pdf);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
}

// range(0): Config "PrintResolution" (0: 400 dpi, 1: 800 dpi).
void PrintSheetToPdf(benchmark::State& state) {
    PrintDesignToPdf(
        state, [](CVexaroDoc& doc) { MakeLabelSheet(doc); }, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(PrintSheetToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 30 bars of a JAN-13 symbol at 0.33 mm modules.
QPainterPath JanBars() {
    QPainterPath bars;
    for (int k = 0; k < 30; ++k) {
        bars.addRect(QRectF(65 + k * 10.0, 0, 3.3 + (k % 3) * 3.3, 150));
    }
    return bars;
}

// The address lines and the bars of the symbol drawn straight on a PDF page with QPainter, the
// symbol's digits in digitsFace.
void DrawAddressSheetStraight(const QString& pdf, const QPainterPath& bars,
                              const QString& digitsFace = QStringLiteral("IPAGothic")) {
    auto writer = A4PdfWriter(pdf, 600, 3);
    QPainter painter(writer.get());
    const double scale = writer->resolution() / 254.0;
    QFont font(QStringLiteral("IPAGothic"));
    for (int label = 0; label < 21; ++label) {
        const double cx = 350 + (label % 3) * 700;
        const double cy = 212 + (label / 3) * 424;
        QTransform t;
        t.scale(scale, scale);
        t.translate(cx, cy);
        painter.setTransform(t);
        const double tops[] = {-200, -160, -115};
        const double heights[] = {35, 40, 45};
        for (int line = 0; line < 3; ++line) {
            font.setPixelSize(static_cast<int>(heights[line]));
            painter.setFont(font);
            painter.drawText(QPointF(-320, tops[line] + heights[line] * 0.88),
                             QString::fromUtf8(kAddressLines[line]));
        }
        painter.fillPath(bars.translated(-320, -55), Qt::black);
        QFont digits(digitsFace);
        digits.setPixelSize(30);
        painter.setFont(digits);
        painter.drawText(QPointF(-320, 130), QStringLiteral("4 901234 567894"));
    }
}

// range(0): Config "PrintDirect".
void PrintAddressSheetToPdf(benchmark::State& state) {
    BenchProfile profile;
    profile.Set("PrintResolution", 0);
    profile.Set("PrintDirect", static_cast<int>(state.range(0)));
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeAddressLabelSheet(doc);
    const QString pdf = profile.File("address.pdf");
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { PrintSheet(doc, pdf); });
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf.toStdString()));
    const QString straight = profile.File("straight.pdf");
    const QPainterPath bars = JanBars();
    base.Report(state, [&] { DrawAddressSheetStraight(straight, bars); });
    state.counters["base_bytes"] =
        static_cast<double>(std::filesystem::file_size(straight.toStdString()));
    // The symbols print their digits in their own face (ＭＳ 明朝, IPAMincho here), so a page
    // printed straight embeds two faces where the baseline embeds one: the same page with the
    // digits in that face, beside it.
    base.Report(
        state, [&] { DrawAddressSheetStraight(straight, bars, QStringLiteral("IPAMincho")); }, 7,
        "two_faces");
}
BENCHMARK(PrintAddressSheetToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first print of a design, as a user prints one: the cells' clips are made for the
// printer's mapping on the way. range(0): Config "PrintDirect".
void PrintAddressSheetFirstTime(benchmark::State& state) {
    BenchProfile profile;
    profile.Set("PrintResolution", 0);
    profile.Set("PrintDirect", static_cast<int>(state.range(0)));
    HeadlessDocumentHost host;
    const QString pdf = profile.File("first.pdf");
    Baseline base;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CVexaroDoc>();
        MakeAddressLabelSheet(*doc);
        state.ResumeTiming();
        base.Measure([&] { PrintSheet(*doc, pdf); });
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    const QString straight = profile.File("straight.pdf");
    base.Report(state, [&] { DrawAddressSheetStraight(straight, JanBars()); });
}
BENCHMARK(PrintAddressSheetFirstTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rectangles drawn straight on a PDF page with QPainter.
void PrintSheetBaseline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("baseline.pdf");
    for (auto _ : state) {
        auto writer = A4PdfWriter(pdf, 600, 3);
        QPainter painter(writer.get());
        const double scale = writer->resolution() / 254.0;
        for (int label = 0; label < 21; ++label) {
            const double cx = 350 + (label % 3) * 700;
            const double cy = 212 + (label / 3) * 424;
            for (int k = 0; k < kPartsPerLabel; ++k) {
                const double x = -330 + (k % 6) * 110.0;
                const double y = -200 + (k / 6) * 80.0;
                QTransform t;
                t.scale(scale, scale);
                t.translate(cx + x + 45, cy + y + 30);
                t.rotate(-k * 12.0);
                painter.setTransform(t);
                painter.drawRect(QRectF(-45, -30, 90, 60));
            }
        }
    }
}
BENCHMARK(PrintSheetBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sheet of ten metres square, as a banner or tiles are printed: one round label as large as
// the paper, or four round labels of 5.2 m overlapping their neighbours, each with a margin of
// 210 mm and a part as large as the label.
void MakeTenMetreSheet(CVexaroDoc& doc, bool four) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = 100000;
    doc.form.height = 100000;
    CSheetFormItem group;
    group.shape = 1;
    group.bleed = 210000;
    group.labelWidth = group.labelHeight = four ? 52000 : 100000;
    group.columnPositions = four ? std::vector<double>{0, 48000} : std::vector<double>{0};
    group.rowPositions = group.columnPositions;
    doc.form.items.emplace_back(std::move(group));
    doc.groupDesign = 1;
    doc.BuildPages(FALSE);
    auto* part = new CVxRectParts;
    const double half = four ? 26000 : 50000;
    const DPoint pts[2] = {{-half, -half}, {half, half}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    doc.GetPage(0)->AddPart(part);
}

// One A4 page at dpi whose top-left corner lies at corner on the paper (0.1 mm from the
// paper's top-left corner), as a banner's or a tile's page is mapped.
void PrintPageAt(CVexaroDoc& doc, const QString& pdf, int dpi, DPoint corner) {
    LabelSheetSite site(doc.GetPage(0));
    PrintOnPdfWriter(pdf, dpi, {[&](CDC& dc) {
                         dc.SetMapMode(MM_ANISOTROPIC);
                         dc.SetViewportExt(dpi, dpi);
                         dc.SetWindowExt(254, 254);
                         const DRect paper = doc.GetPaperRect();
                         dc.SetWindowOrg(static_cast<int>(paper.left + corner.x),
                                         static_cast<int>(paper.top + corner.y));
                         dc.SetViewportOrg(0, 0);
                         doc.DrawSheet(&dc, &site);
                     }});
}

// A page in the middle of the ten-metre sheet beside a page of the A4 sheet of 21 labels, both
// at the same resolution and in the same mode. range(0): dpi; range(1): 1 for the four labels;
// range(2): Config "PrintDirect".
void PrintPageOfTenMetreLabels(benchmark::State& state) {
    BenchProfile profile;
    profile.Set("PrintResolution", 0);
    profile.Set("PrintDirect", static_cast<int>(state.range(2)));
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeTenMetreSheet(doc, state.range(1) != 0);
    const int dpi = static_cast<int>(state.range(0));
    const QString pdf = profile.File("banner.pdf");
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { PrintPageAt(doc, pdf, dpi, DPoint{48000, 48000}); });
    }
    CVexaroDoc sheet;
    MakeLabelSheet(sheet);
    const QString a4 = profile.File("a4.pdf");
    const auto a4Page = [&] { PrintPageAt(sheet, a4, dpi, DPoint{0, 0}); };
    base.Report(state, a4Page, 3);
}
BENCHMARK(PrintPageOfTenMetreLabels)
    ->ArgsProduct({{72, 300}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A photograph of width x height pixels as a camera gives one: broad shades that change slowly,
// some sharper edges, and a little noise in every pixel; seed makes each one its own.
HGLOBAL MakePhotograph(int width, int height, int seed) {
    HGLOBAL h = AllocDib(width, height, 24);
    DibLock lock(h);
    std::uint32_t noise = 2463534242u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < height; ++y) {
        BYTE* row = DibRow(lock.header(), y);
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            const double shade = std::sin(6.0 * u + seed) * std::cos(4.0 * v - seed);
            const double edge = std::sin(40.0 * (u + 0.3 * v) + seed) > 0.6 ? 40.0 : 0.0;
            for (int c = 0; c < 3; ++c) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const double value = 120.0 + 70.0 * shade * (c + 1) / 3.0 + edge +
                                     50.0 * std::sin(3.0 * v + c + seed) +
                                     static_cast<double>(noise % 7) - 3.0;
                row[3 * x + c] = static_cast<BYTE>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
    return h;
}

// One A4 label holding six photographs of 90 x 60 mm, 1,600 x 1,067 pixels each.
void MakePhotographPage(CVexaroDoc& doc) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = kLabelPaperWidth;
    doc.form.height = kLabelPaperHeight;
    CSheetFormItem group;
    group.labelWidth = kLabelPaperWidth;
    group.labelHeight = kLabelPaperHeight;
    group.columnPositions = {0};
    group.rowPositions = {0};
    doc.form.items.emplace_back(std::move(group));
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    for (int k = 0; k < 6; ++k) {
        auto* photo = new CVxImageParts;
        const double left = -950.0 + (k % 2) * 1000.0;
        const double top = -1000.0 + (k / 2) * 700.0;
        const DPoint pts[2] = {{left, top}, {left + 900.0, top + 600.0}};
        photo->SetPoints(pts, 2);
        photo->UpdateDrawPoints();
        photo->SetDib(MakePhotograph(1600, 1067, k));
        doc.GetPage(0)->AddPart(photo);
    }
}

// The page of photographs printed as the print loop prints it; the file's size is what a page
// of photographs costs. range(0): Config "PrintDirect".
void PrintPhotographPageToPdf(benchmark::State& state) {
    PrintDesignToPdf(state, MakePhotographPage, 0, static_cast<int>(state.range(0)));
}
BENCHMARK(PrintPhotographPageToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
