// Feeds arbitrary bytes to the archive form of an image item, as a document read does: file
// bytes of a JPEG or PNG picture, or a stored bitmap with its mask.
#include "images/VxImageItem.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CVxImageItem item;
    try {
        item.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    if (CDIB* image = item.GetImage(); image && !image->IsEmpty()) {
        volatile COLORREF sink = image->GetPixel(image->GetWidth() - 1, image->GetHeight() - 1);
        (void)sink;
        image->Resample(5, 3);
    }
    return 0;
}
