// Feeds arbitrary bytes to the INI data-file reader: every section is listed, every key of every
// section listed and read, through buffers small and large.
#include "FuzzFile.h"
#include "platform/base/PrivateProfile.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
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
