// TIFF pictures over libtiff: every kind it can turn into RGBA becomes a 24-bit picture.
#include "platform/base/FilePath.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PackedDibBuilder.h"

#include <tiffio.h>
#include <vector>

namespace {

void Quiet(const char*, const char*, va_list) {}

} // namespace

int LoadTIFF(const char* path, HGLOBAL* dib) {
    if (!dib) {
        return kCodecBadData;
    }
    TIFFSetErrorHandler(Quiet);
    TIFFSetWarningHandler(Quiet);
    TIFF* tiff = TIFFOpen(PathToNative(CString(path)).c_str(), "r");
    if (!tiff) {
        return kCodecOpenFailed;
    }
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    PackedDibBuilder out;
    if (!out.Create(width, height, 24)) {
        TIFFClose(tiff);
        return kCodecTooLarge;
    }
    std::vector<std::uint32_t> raster;
    raster.resize(static_cast<size_t>(width) * height);
    const int ok =
        TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    if (!ok) {
        return kCodecBadData;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        BYTE* row = out.RowFromTop(y);
        const std::uint32_t* in = raster.data() + static_cast<size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(TIFFGetB(in[x]));
            row[3 * x + 1] = static_cast<BYTE>(TIFFGetG(in[x]));
            row[3 * x + 2] = static_cast<BYTE>(TIFFGetR(in[x]));
        }
    }
    *dib = out.Release();
    return kCodecOk;
}
