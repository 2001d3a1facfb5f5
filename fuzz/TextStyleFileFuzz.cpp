// Feeds arbitrary bytes as a text style file. Damaged files are refused with what was read
// kept; nothing is thrown out of the reader.
#include "FuzzFile.h"
#include "text/TextStyleLibrary.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    TextStyleLibrary library;
    library.LoadFile(path.c_str());
    for (int i = 0; i < library.GetCount(); ++i) {
        library.GetName(i);
        library.GetStyle(i);
    }
    return 0;
}
