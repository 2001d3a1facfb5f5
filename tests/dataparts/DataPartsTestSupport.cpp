#include "dataparts/DataPartsTestSupport.h"

#include "dataparts/BarcodeKinds.h"
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#include <cmath>

QImage RenderPartAt(CVxParts& part, const DRect& box, int dpi, bool printing, int margin) {
    const double left = box.left - margin;
    const double top = box.top - margin;
    const int w = static_cast<int>(std::ceil((box.right - box.left + 2 * margin) * dpi / 254.0));
    const int h = static_cast<int>(std::ceil((box.bottom - box.top + 2 * margin) * dpi / 254.0));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    CDC dc;
    if (!dc.CreateImageDC(&image)) {
        return {};
    }
    dc.SetMapMode(MM_ANISOTROPIC);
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
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(static_cast<ZXing::BarcodeFormat>(format));
    hints.setTryHarder(true);
    hints.setTryRotate(true);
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
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadBytes(CObject& part, const std::string& bytes) {
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                  static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    part.Serialize(ar);
}
