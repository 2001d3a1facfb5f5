// Feeds arbitrary bytes to the material index reader as an index file: the banner, album lines
// of any length and content, and the tree they build.
#include "FuzzFile.h"
#include "browser/AlbumIndex.h"
#include "platform/base/FilePath.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size, ".idx");
    if (path.empty()) {
        return 0;
    }
    AlbumTree tree;
    ReadIndexFile("", PathFromNative(path), tree);
    // Every album found again by its key.
    for (const auto& top : tree) {
        for (int i = 0; i < top->GetChildCount(); ++i) {
            const CAlbumInfo* sub = top->GetChild(i);
            if (!FindAlbumByKey(tree, top->m_strName + "," + sub->m_strName)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
