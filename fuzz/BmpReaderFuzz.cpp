// Feeds arbitrary bytes to the BMP reader; a good result must be an image the rest of the
// image code can walk.
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "platform/base/CMemFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CDIB dib;
    if (dib.ReadBmp(file) == kDibOk) {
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
