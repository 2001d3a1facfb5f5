// Feeds arbitrary bytes to the media definitions in both their forms: the first byte chooses the
// text source (compiled on reading, which writes the compiled form beside it) or the compiled
// file beside a small source. Either way a damaged file is compiled anew, never thrown about.
#include "print/MediaDataList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/vxfuzz-media-XXXXXX";
        if (!mkdtemp(name)) {
            std::abort();
        }
        return std::string(name);
    }();
    return folder;
}

void Write(const std::string& path, const std::uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string source = Folder() + "/MEDIADATA.DAI";
    const std::string compiled = Folder() + "/MEDIADATA.DAT";
    std::remove(compiled.c_str());
    if (data[0] % 2 == 0) {
        Write(source, data + 1, size - 1);
    } else {
        static const char smallSource[] = "ID = 1.0\r\n101 = 3, 7, 1\r\nEND\r\n";
        Write(source, reinterpret_cast<const std::uint8_t*>(smallSource), sizeof smallSource - 1);
        Write(compiled, data + 1, size - 1);
    }
    MediaDataList list;
    list.LoadFromFolder(Folder().c_str());
    for (DWORD key : {0u, 1u, 101u, 0x10001u}) {
        if (const CList<int, int>* values = list.Find(key)) {
            volatile int n = static_cast<int>(values->GetCount());
            (void)n;
        }
    }
    return 0;
}
