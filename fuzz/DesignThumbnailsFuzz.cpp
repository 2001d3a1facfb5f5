// Feeds arbitrary bytes to the open browser's reader of a design's start: the header, the face
// table and the page thumbnails, then the album item that takes the first usable picture.
#include "browser/AlbumObj.h"
#include "browser/DesignThumbnails.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    std::unique_ptr<CNewAlbumObj> item = ReadDocumentThumbnail(file);
    if (item) {
        volatile int sink = item->m_nWidth + item->m_nHeight;
        (void)sink;
    }
    return 0;
}
