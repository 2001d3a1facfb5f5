// Feeds arbitrary bytes to the archive forms of the album items, as the favourites file and the
// folder thumbnail cache read them: strings, numbers, the time, and the packed thumbnail stream.
#include "browser/AlbumObj.h"
#include "images/DibUtil.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the form.
    std::vector<BYTE> bytes(data + 1, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CNewAlbumObj folderItem;
    CAlbumObj albumItem;
    CAlbumObj& item = (data[0] & 1) ? static_cast<CAlbumObj&>(folderItem) : albumItem;
    try {
        for (int i = 0; i < 3; ++i) {
            item.Serialize(ar);
            if (DibLock lock(item.GetThumbnail()); lock) {
                // A thumbnail taken is whole: its last row can be read.
                volatile BYTE sink = *(DibRow(lock.header(), lock.header()->biHeight - 1));
                (void)sink;
            }
        }
    } catch (const CException&) {
        return 0;
    }
    return 0;
}
