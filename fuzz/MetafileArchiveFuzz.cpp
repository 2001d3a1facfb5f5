// Feeds arbitrary bytes to the archive forms of the metafile holder and the metafile part: a
// stored size the archive does not hold must end in CArchiveException, and what reads must
// store again and play.
#include "FuzzApplication.h"
#include "images/VxWmfParts.h"
#include "images/WMF.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

template <class T>
void ReadStoreDraw(const std::vector<BYTE>& bytes, T& object) {
    std::vector<BYTE> copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CException&) {
        return;
    }
    CMemFile out;
    CArchive store(&out, CArchive::store);
    object.Serialize(store);
    store.Close();
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 16, 16);
    CBitmap* old = dc.SelectObject(&bitmap);
    if constexpr (std::is_same_v<T, CWMF>) {
        object.Play(&dc, RECT{0, 0, 16, 16});
    } else {
        object.Draw(&dc, nullptr);
    }
    dc.SelectObject(old);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    EnsureFuzzApplication();
    if (size == 0) {
        return 0;
    }
    const std::vector<BYTE> bytes(data + 1, data + size);
    if (data[0] & 1) {
        CVxWmfParts part;
        ReadStoreDraw(bytes, part);
    } else {
        CWMF metafile;
        ReadStoreDraw(bytes, metafile);
    }
    return 0;
}
