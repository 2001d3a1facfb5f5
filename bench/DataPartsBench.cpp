// A label sheet of data parts printed at 400 dpi: 65 labels (5 x 13 on A4), each with a
// numbered JAN-13 barcode and a QR code, drawn into a raster printing context. The baseline
// fills the same number of bars and cells straight with QPainter.
#include "BenchBaseline.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/QRmakerProDlg.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "engine/VxEventDefine.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Measures the drawing of a whole label sheet from just two parts. PrintSheet moves the window
// origin from label to label and redraws the same barcode and QR code, while CellNumbers supplies
// the number that changes. Part and label positions are in tenths of a millimetre, 254 to the
// inch, and the mapping mode turns them into pixels. The QR control must be registered before the
// sheet is drawn.
constexpr int kDpi = 400;
constexpr int kColumns = 5;
constexpr int kRows = 13;
constexpr double kLabelW = 381;
constexpr double kLabelH = 212;

// Each label gets the value of its own cell, as the editing view counts them.
class CellNumbers : public CVxEventDefine {
public:
    int FormatNumbering(BOOL /*printing*/, CString start, CString /*step*/, CString& out) override {
        // With the start text 490123456, cell 7 gives 490123456007. These are twelve digits, which
        // leaves the thirteenth of a JAN-13 code for its check digit.
        out.Format("%s%03d", start.c_str(), cell);
        return 1;
    }
    int cell = 0;
};

std::unique_ptr<CVxNumberingParts> MakeNumbering() {
    auto part = std::make_unique<CVxNumberingParts>();
    part->formatText = "############";
    part->startText = "490123456";
    part->incrementText = "1";
    part->barcodePart.kind = kBarcodeJan13;
    part->barcodePart.heightText = "1.00";
    part->barcodePart.moduleText = "0.26";
    part->barcodePart.ratioText = "1.0";
    ScreenInfoDC dc;
    // The box size is read for the corner points just below, so the natural size has to be worked
    // out first.
    part->UpdateNaturalSize(&dc);
    const DPoint pts[2] = {{10, 10}, {10.0 + part->boxWidth, 10.0 + part->boxHeight}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

std::unique_ptr<CVxQRcodeParts> MakeQR() {
    auto part = std::make_unique<CVxQRcodeParts>();
    part->qrData.carrier = kQRGeneric;
    part->qrData.dataKind = kQRText;
    part->qrData.text = "https://example.jp/label";
    part->qrSettings.whiteBackground = 1;
    const DPoint pts[2] = {{280, 20}, {370, 110}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    return part;
}

void PrintSheet(QImage& page, CVxNumberingParts& numbering, CVxQRcodeParts& qr, CellNumbers& env) {
    page.fill(Qt::white);
    CDC dc;
    dc.CreateImageDC(&page);
    dc.SetPrinting(TRUE);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(kDpi, kDpi);
    PartDrawOptions options;
    options.env = &env;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            env.cell = row * kColumns + column;
            // A negative origin shifts the part's own coordinates onto the label. Cell 7 is row 1,
            // column 2, so the origin is (-822, -312), and the barcode's left edge at 10 lands at
            // 832 units, about pixel 1310.
            dc.SetWindowOrg(-static_cast<int>(60 + column * kLabelW),
                            -static_cast<int>(100 + row * kLabelH));
            numbering.Draw(&dc, &options);
            qr.Draw(&dc, &options);
        }
    }
    dc.DeleteDC();
}

void BM_LabelSheetOfBarcodesAndQRCodes(benchmark::State& state) {
    CQRmakerProDlg host;
    SetQRControl(&host.Control());
    auto numbering = MakeNumbering();
    auto qr = MakeQR();
    CellNumbers env;
    // A4 is 2100 by 2970 units, which makes 3307 by 4677 pixels at 400 dpi.
    QImage page(2100 * kDpi / 254, 2970 * kDpi / 254, QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254));
    page.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254));
    Baseline baseline;
    for (auto _ : state) {
        baseline.Measure([&] { PrintSheet(page, *numbering, *qr, env); });
    }
    baseline.Report(state, [&] {
        page.fill(Qt::white);
        QPainter p(&page);
        for (int label = 0; label < kRows * kColumns; ++label) {
            for (int bar = 0; bar < 30; ++bar) {
                // One label width of 381 units is exactly 600 pixels at 400 dpi. Each label gets
                // 30 bars and 420 cells, about half of a 29 by 29 code, so the sheet takes 29,250
                // rectangles.
                p.fillRect(label % kColumns * 600 + bar * 8, label / kColumns * 330, 4, 160,
                           Qt::black);
            }
            for (int cell = 0; cell < 29 * 29 / 2; ++cell) {
                p.fillRect(label % kColumns * 600 + 440 + cell % 29 * 5,
                           label / kColumns * 330 + cell / 29 * 5, 5, 5, Qt::black);
            }
        }
    });
    // The registered pointer leads into host, so it is cleared before host is destroyed.
    SetQRControl(nullptr);
}

} // namespace

BENCHMARK(BM_LabelSheetOfBarcodesAndQRCodes)->Unit(benchmark::kMillisecond);
