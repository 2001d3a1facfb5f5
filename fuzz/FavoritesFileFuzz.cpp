// Feeds arbitrary bytes to the favourites file reader: the count, the class tags and back
// references, and the items' stored forms.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "browser/FavoritesFile.h"
#include "platform/base/FilePath.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // A long read shows the wait cursor, which needs the application's screen.
    EnsureFuzzApplication();
    const std::string path = WriteFuzzFile(data, size, ".FAV");
    if (path.empty()) {
        return 0;
    }
    const AlbumItems items = ReadFavorites(PathFromNative(path));
    if (items.size() > static_cast<size_t>(kMaxFavorites)) {
        __builtin_trap();
    }
    return 0;
}
