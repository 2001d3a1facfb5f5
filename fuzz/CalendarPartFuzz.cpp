// Feeds arbitrary bytes to the archive form of a calendar part, as a document read does, then
// draws what was read: every stored value the drawing uses as an index or a size must have
// been brought into range by the reader.
#include "calendar/VxCalendarParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CVxCalendarParts part;
    try {
        part.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(140, 120, 1, 32, nullptr)) {
        return 0;
    }
    CBitmap* old = dc.SelectObject(&bitmap);
    part.DrawLayout(&dc, 0, 0, 140, 120, 3);
    dc.SelectObject(old);
    return 0;
}
