// Feeds arbitrary bytes to the settings profile reader as the profile file, then reads values of
// every kind from it.
#include "platform/base/Profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/vxfuzz-profile-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) {
            std::abort();
        }
        close(fd);
        return std::string(name);
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);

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
