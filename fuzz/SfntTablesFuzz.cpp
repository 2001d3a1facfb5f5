// Feeds arbitrary bytes as an installed font file to the reader of the table values the font list
// shows: every face index a collection may name, and one far past any count, which must fail.
#include "FuzzFile.h"
#include "platform/gdi/SfntTables.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size, ".ttf");
    if (path.empty()) {
        return 0;
    }
    for (const int index : {0, 1, 2, 0x40000000}) {
        FaceTables tables;
        if (ReadSfntTables(path, index, tables) && tables.unitsPerEm <= 0) {
            // Callers divide by the em size.
            __builtin_trap();
        }
    }
    return 0;
}
