// Feeds arbitrary bytes as an outline presets file. Damage ends the reading with an archive or
// file exception and the presets read before it kept; every preset kept has a ring count its
// list holds.
#include "FuzzFile.h"
#include "dialogs/BorderDataMng.h"
#include "platform/base/CException.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    CBorderDataMng presets;
    try {
        presets.ReadFile(path.c_str());
    } catch (const CException&) {
    }
    for (int i = 0; i < presets.GetCount(); ++i) {
        const std::uint16_t rings = presets.GetAt(i)->outlines.layerCount;
        if (rings < 1 || rings > 10) {
            std::abort();
        }
    }
    return 0;
}
