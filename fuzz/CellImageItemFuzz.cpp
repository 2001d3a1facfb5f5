// Feeds arbitrary bytes to the archive form of a calendar cell picture: a stored bitmap, or a
// metafile of the registered metafile class, which must end in CArchiveException rather than
// leave the archive out of step. A picture that reads must store again and draw.
#include "images/CellImageItem.h"
#include "images/DIB.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CCellImageItem item;
    try {
        item.Serialize(ar);
    } catch (const CException&) {
        return 0;
    }
    std::unique_ptr<CCellImageItem> copy(item.Clone());
    copy->LimitImageSize(16);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 8, 8);
    CBitmap* old = dc.SelectObject(&bitmap);
    item.Draw(&dc, RECT{0, 0, 8, 8});
    dc.SelectObject(old);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    copy->Serialize(store);
    store.Close();
    return 0;
}
