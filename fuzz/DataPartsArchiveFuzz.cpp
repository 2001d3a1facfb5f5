// Feeds arbitrary bytes to the archive forms of the data parts, as a document read does: the
// first byte chooses the part, the rest is its record. A part that reads is measured and drawn
// into a small picture, as the sheet view would show it.
#include "dataparts/DataPartFrames.h"
#include "dataparts/QRmakerProDlg.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <QtGui/QImage>

namespace {

std::unique_ptr<CVxParts> MakePart(std::uint8_t choice) {
    switch (choice % 3) {
    case 0:
        return std::make_unique<CVxBarcodeParts>();
    case 1:
        return std::make_unique<CVxNumberingParts>();
    default:
        return std::make_unique<CVxQRcodeParts>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static CQRmakerProDlg host;
    SetQRControl(&host.Control());
    if (size < 1) {
        return 0;
    }
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CVxParts> part = MakePart(data[0]);
    try {
        part->Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    ScreenInfoDC measuring;
    if (auto* barcode = dynamic_cast<CVxBarcodeParts*>(part.get())) {
        barcode->MeasureSize(&measuring);
    } else if (auto* numbering = dynamic_cast<CVxNumberingParts*>(part.get())) {
        numbering->UpdateText(&measuring, FALSE);
    } else if (auto* qr = dynamic_cast<CVxQRcodeParts*>(part.get())) {
        qr->MeasureSize(&measuring);
    }
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    if (dc.CreateImageDC(&image)) {
        part->Draw(&dc, nullptr);
        dc.DeleteDC();
    }
    return 0;
}
