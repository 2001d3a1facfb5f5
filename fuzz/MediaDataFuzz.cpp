// Feeds arbitrary bytes to the media definitions as their compiled file, beside a small source:
// a damaged file is compiled anew, never thrown about.
#include "FuzzFile.h"
#include "print/MediaDataList.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char name[] = "/tmp/vxfuzz-media-XXXXXX";
        return std::string(mkdtemp(name) ? name : "");
    }();
    if (folder.empty()) {
        return 0;
    }
    const std::string compiled = folder + "/MEDIADATA.DAT";
    if (FILE* f = std::fopen(compiled.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (FILE* f = std::fopen((folder + "/MEDIADATA.DAI").c_str(), "wb")) {
        std::fputs("ID = 1.0\r\n101 = 3, 7, 1\r\nEND\r\n", f);
        std::fclose(f);
    }
    MediaDataList list;
    list.LoadFromFolder(folder.c_str());
    list.Find(101);
    return 0;
}
