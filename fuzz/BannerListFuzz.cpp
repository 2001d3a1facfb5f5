// Feeds arbitrary bytes to the banner driver list as "Banner.dat": the reader trims and splits
// every line and compares its first field with driver names in other letter case. It must
// answer without crashing or leaking, whatever the file holds.
#include "FuzzFile.h"
#include "platform/base/CodePage.h"
#include "print/AppPrinters.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    const CString file(path.c_str());
    AppPrinters::IsBannerDriver(file, "Generic CUPS-PDF Printer");
    AppPrinters::IsBannerDriver(file, SJ("ロール紙プリンタ"));
    // A driver named by the input's own first line reaches the comparison of equal fields.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, text.find_first_of(",\r\n"));
    AppPrinters::IsBannerDriver(file, CString(first.c_str()));
    return 0;
}
