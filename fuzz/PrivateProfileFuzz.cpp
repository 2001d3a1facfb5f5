// Feeds arbitrary bytes to the INI data-file reader: every section is listed, every key of every
// section listed and read, through buffers small and large.
#include "platform/base/PrivateProfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/vxfuzz-ini-XXXXXX";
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

    for (const DWORD bufferSize : {DWORD(3), DWORD(32), DWORD(256)}) {
        std::vector<char> sections(bufferSize);
        GetPrivateProfileString(nullptr, nullptr, "", sections.data(), bufferSize, path.c_str());
        for (const char* s = sections.data(); *s; s += std::string(s).size() + 1) {
            std::vector<char> keys(256);
            GetPrivateProfileString(s, nullptr, "", keys.data(), 256, path.c_str());
            for (const char* k = keys.data(); *k; k += std::string(k).size() + 1) {
                std::vector<char> value(bufferSize);
                GetPrivateProfileString(s, k, "default", value.data(), bufferSize, path.c_str());
            }
        }
    }
    return 0;
}
