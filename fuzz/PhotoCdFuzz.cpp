// Feeds arbitrary bytes to the Photo CD reader as an image pac. The first byte chooses the
// resolution, the second the pixel format, the rest is the file; a good result must be a picture
// the rest of the image code can walk.
#include "FuzzApplication.h"
#include "FuzzFile.h"
#include "images/DIB.h"
#include "images/PCD.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The reader shows the wait cursor, which needs the application object.
    EnsureFuzzApplication();
    const std::string path = WriteFuzzFile(data + 2, size - 2, ".PCD");
    if (path.empty()) {
        return 0;
    }
    HGLOBAL dib = nullptr;
    if (CPCD().Load(path.c_str(), data[0], data[1], &dib) != CPCD::kOk) {
        return 0;
    }
    CDIB image;
    if (image.Attach(dib) != kDibOk) {
        GlobalFree(dib);
        return 0;
    }
    volatile COLORREF sink = image.GetPixel(image.GetWidth() - 1, image.GetHeight() - 1);
    (void)sink;
    return 0;
}
