// Feeds arbitrary bytes to the thumbnail package reader: the header, the inflated entries with
// their names, sizes and flags, and each thumbnail taken as an album item would take it.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "browser/AlbumObj.h"
#include "browser/ThumbnailPackage.h"
#include "images/DibUtil.h"
#include "platform/base/FilePath.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // A long read shows the wait cursor, which needs the application's screen.
    EnsureFuzzApplication();
    const std::string path = WriteFuzzFile(data, size, ".hv3");
    if (path.empty()) {
        return 0;
    }
    OpenThumbnailPackage(PathFromNative(path), [](const CString&, HGLOBAL dib) {
        CAlbumObj item;
        if (!item.SetThumbnailDib(dib)) {
            return false;
        }
        if (DibLock lock(item.GetThumbnail()); lock) {
            // A thumbnail taken is whole: its last row can be read.
            volatile BYTE sink = *(DibRow(lock.header(), lock.header()->biHeight - 1));
            (void)sink;
        }
        // The item frees the block with itself; the reader must not free it again.
        item.FreeThumbnail();
        return true;
    });
    return 0;
}
