// Feeds arbitrary bytes to the settings profile reader as the profile file, then reads values of
// every kind from it.
#include "FuzzFile.h"
#include "platform/base/Profile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    // A fresh object each time: the file's stamp may not change between two inputs.
    CProfile profile(path);
    for (const char* section : {"Config", "Settings", "", "A"}) {
        for (const char* key : {"PrintDirect", "Style", "", "k"}) {
            profile.GetProfileInt(section, key, 0);
            profile.GetProfileString(section, key, "default");
            BYTE* block = nullptr;
            UINT bytes = 0;
            if (profile.GetProfileBinary(section, key, &block, &bytes)) {
                delete[] block;
            }
        }
    }
    return 0;
}
