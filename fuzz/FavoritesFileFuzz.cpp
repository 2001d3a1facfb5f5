// Feeds arbitrary bytes to the favourites file reader: the count, the class tags and back
// references, and the items' stored forms.
#include "FuzzFile.h"
#include "browser/FavoritesFile.h"
#include "platform/base/FilePath.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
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
