/*
 * Draws parts into images, reads symbols back from those images or from printed pages, and passes
 * a part through its archive bytes. A rendered image can go straight to the decoder, while a page
 * row is first cut into run lengths, which are then summed for darkness or held against the
 * printer's dot grid. The two run checks rely on the order the cutter gives: dark runs at even
 * places, light ones at odd places.
 */
#include "dataparts/DataPartsTestSupport.h"

#include "dataparts/BarcodeKinds.h"
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>

QImage RenderPartAt(CVxParts& part, const DRect& box, int dpi, bool printing, int margin) {
    const double left = box.left - margin;
    const double top = box.top - margin;
    // An inch is 254 units of 0.1 mm, so a box 800 wide with margin 60 at 300 dpi needs 920 * 300
    // / 254 = 1086.6, rounded up to 1087 pixels so that the far edge is not cut off.
    const int w = static_cast<int>(std::ceil((box.right - box.left + 2 * margin) * dpi / 254.0));
    const int h = static_cast<int>(std::ceil((box.bottom - box.top + 2 * margin) * dpi / 254.0));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    CDC dc;
    if (!dc.CreateImageDC(&image)) {
        // A null image tells the caller that no context could be made on it.
        return {};
    }
    dc.SetMapMode(MM_ANISOTROPIC);
    // 254 units map onto dpi pixels, the same scale the image size was worked out with.
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(dpi, dpi);
    dc.SetWindowOrg(static_cast<int>(left), static_cast<int>(top));
    dc.SetPrinting(printing ? TRUE : FALSE);
    part.Draw(&dc, nullptr);
    dc.DeleteDC();
    return image;
}

std::string DecodeSymbol(const QImage& image, int format) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of grey, which must outlive the read, and takes the row stride
    // because QImage pads its rows.
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(static_cast<ZXing::BarcodeFormat>(format));
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // The NW-7 case expects its start and stop letters back, as in "A123456B".
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return {};
    }
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

const std::vector<SymbolCase>& EverySymbolKind() {
    using F = ZXing::BarcodeFormat;
    // Where expected is longer than data, the symbol carries digits added to it: ITF "12345"
    // weighs 3+2+9+4+15 = 33, so 7 follows and makes "123457".
    static const std::vector<SymbolCase> cases = {
        {kBarcodeJan8, "4901234", static_cast<int>(F::EAN8), "49012347"},
        {kBarcodeJan13, "490123456789", static_cast<int>(F::EAN13), "4901234567894"},
        {kBarcodeCode39, "VX-2026", static_cast<int>(F::Code39), "VX-2026"},
        {kBarcodeCode128, "Vexarin 128", static_cast<int>(F::Code128), "Vexarin 128"},
        {kBarcodeUpcA, "03600029145", static_cast<int>(F::UPCA), "036000291452"},
        {kBarcodeUpcE, "123456", static_cast<int>(F::UPCE), "01234565"},
        {kBarcodeNw7, "A123456B", static_cast<int>(F::Codabar), "A123456B"},
        {kBarcodeItf, "12345", static_cast<int>(F::ITF), "123457"},
        {kBarcodeGtin14, "1540014128876", static_cast<int>(F::ITF), "15400141288763"},
    };
    return cases;
}

std::vector<int> BarRuns(const QImage& page, int y) {
    const auto dark = [&](int x) { return qGray(page.pixel(x, y)) < 128; };
    // A row without dark pixels leaves first at -1, which skips the second loop and gives an empty
    // list. Row y must lie inside the page.
    int first = -1;
    int last = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (dark(x)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    std::vector<int> runs;
    bool inDark = true;
    int run = 0;
    for (int x = first; first >= 0 && x <= last; ++x) {
        if (dark(x) != inDark) {
            runs.push_back(run);
            run = 0;
            inDark = !inDark;
        }
        ++run;
    }
    if (run > 0) {
        runs.push_back(run);
    }
    return runs;
}

double DarkShare(const std::vector<int>& runs) {
    int dark = 0;
    int all = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        dark += i % 2 == 0 ? runs[i] : 0;
        all += runs[i];
    }
    return all > 0 ? static_cast<double>(dark) / all : 0.0;
}

std::string RunsOffTheDots(int kind, double module, double ratio, int dpi,
                           const std::vector<int>& runs) {
    if (!IsRatioKind(kind) && kind != kBarcodeCode128) {
        return {};
    }
    const double g = std::max(1.0, std::round(module * dpi / 25.4));
    // With g = 3, a ratio of 2 gives 6, below 2.5 narrow widths, so h becomes floor(8.0) = 8. With
    // g = 4, a ratio of 3.4 gives 14, cut to 12.
    double h = std::round(g * ratio);
    h = h / g < 2.5 ? std::floor(g * 2.5 + 0.5) : std::min(h, 3 * g);
    std::string off;
    for (int run : runs) {
        // g and h hold whole numbers, so comparing them exactly with an int is sound.
        const bool whole = IsRatioKind(kind) ? run == g || run == h
                                             : run % static_cast<int>(g) == 0 && run <= 4 * g;
        if (!whole) {
            off += "run of " + std::to_string(run) + " dots; ";
        }
    }
    return off;
}

DRect TurnedFrameBox(CVxParts& part) {
    DPoint c[4];
    part.GetFrameCorners(c, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, c, 4);
    return box;
}

std::string StoredBytes(CObject& part) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        part.Serialize(ar);
        // Closing flushes what the archive still buffers, so the length taken below covers the
        // whole part.
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Writing left the position at the end, and reading has to start from the front.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadBytes(CObject& part, const std::string& bytes) {
    // The file works on the string's own buffer, so bytes must stay alive through the load; the
    // archive is opened for loading only.
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                  static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    part.Serialize(ar);
}
