// Feeds arbitrary bytes to the picture loaders that read a file by its path, as the picture
// import does. The first byte chooses the loader (BMP, JPEG, PNG, TIFF, GIF), the rest is the
// file; a good result must be a picture the rest of the image code can walk.
#include "FuzzFile.h"
#include "images/DIB.h"
#include "platform/libs/ImageCodecs.h"

#include <cstdint>

namespace {

void Walk(HGLOBAL dib) {
    CDIB image;
    if (image.Attach(dib) != kDibOk) {
        GlobalFree(dib);
        return;
    }
    volatile COLORREF sink = image.GetPixel(image.GetWidth() - 1, image.GetHeight() - 1);
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string path = WriteFuzzFile(data + 1, size - 1);
    if (path.empty()) {
        return 0;
    }
    HGLOBAL dib = nullptr;
    switch (data[0] % 5) {
    case 0: {
        CDIB image;
        if (image.LoadBmpFile(path.c_str()) == kDibOk) {
            volatile COLORREF sink = image.GetPixel(0, 0);
            (void)sink;
        }
        return 0;
    }
    case 1:
        if (LoadJPEG(path.c_str(), &dib) == kCodecOk) {
            Walk(dib);
        }
        return 0;
    case 2: {
        HGLOBAL alpha = nullptr;
        if (LoadPNG(path.c_str(), &dib, &alpha) == kCodecOk) {
            Walk(dib);
            GlobalFree(alpha);
        }
        return 0;
    }
    case 3:
        if (LoadTIFF(path.c_str(), &dib) == kCodecOk) {
            Walk(dib);
        }
        return 0;
    default: {
        int transparent = -1;
        if (LoadGIF(path.c_str(), &dib, &transparent) == kCodecOk) {
            Walk(dib);
        }
        return 0;
    }
    }
}
