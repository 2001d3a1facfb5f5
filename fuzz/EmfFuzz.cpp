// Feeds arbitrary bytes to the enhanced metafile reader (a ".emf" file) and plays them.
#include "MetafileFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return FuzzMetafileFile(data, size, ".emf");
}
