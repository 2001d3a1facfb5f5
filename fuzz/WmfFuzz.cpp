// Feeds arbitrary bytes to the Windows metafile reader (any name but ".emf") and plays them.
#include "MetafileFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    return FuzzMetafileFile(data, size, "");
}
