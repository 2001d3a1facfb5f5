// Feeds arbitrary bytes to the picture folders' thumbnail cache reader: the count, the class
// tags and references, and the items' stored forms with their compressed thumbnails.
#include "FuzzApplication.h"
#include "browser/FolderThumbnailCache.h"
#include "platform/base/FilePath.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A folder of the fuzzer's own, so that its cache file is no one else's.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string name = "/tmp/vxfuzz-alb-XXXXXX";
        if (!mkdtemp(name.data())) {
            std::abort();
        }
        return name;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // A long read shows the wait cursor, which needs the application's screen.
    EnsureFuzzApplication();
    FILE* f = std::fopen((Folder() + "/" + kFolderCacheName).c_str(), "wb");
    if (!f) {
        return 0;
    }
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written) {
        return 0;
    }
    for (const auto& item : ReadFolderCache(PathFromNative(Folder()))) {
        if (!dynamic_cast<const CNewAlbumObj*>(item.get())) {
            __builtin_trap();
        }
    }
    return 0;
}
