// Feeds arbitrary bytes to the BMP reader through a file, as the program reads pictures; a
// good result must be an image the rest of the image code can walk.
#include "FuzzFile.h"
#include "images/DIB.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile(data, size);
    if (path.empty()) {
        return 0;
    }
    CDIB dib;
    if (dib.LoadBmpFile(path.c_str()) == kDibOk) {
        volatile COLORREF sink = 0;
        for (int y = 0; y < dib.GetHeight(); y += 7) {
            for (int x = 0; x < dib.GetWidth(); x += 7) {
                sink = sink + dib.GetPixel(x, y);
            }
        }
        dib.Resample(3, 2);
    }
    return 0;
}
