// Feeds arbitrary bytes to the BMP reader through a file, as the program reads pictures; a
// good result must be an image the rest of the image code can walk.
#include "images/DIB.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::string path = "/tmp/vx-bmpfuzz-" + std::to_string(getpid()) + ".bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return 0;
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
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
