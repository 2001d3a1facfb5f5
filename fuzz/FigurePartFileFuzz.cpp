// Feeds arbitrary bytes as a figure-part file. A damaged file is refused whole; nothing is
// thrown out of the reader and no count is trusted before the bytes are there.
#include "FuzzFile.h"
#include "shapes/FigurePartShape.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    std::vector<FigurePartShape> shapes;
    if (ReadFigurePartFile(path.c_str(), shapes) && (shapes.empty() || shapes.size() > 255)) {
        __builtin_trap();
    }
    return 0;
}
