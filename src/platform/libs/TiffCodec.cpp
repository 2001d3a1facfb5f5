// TIFF pictures over libtiff: every kind it can turn into RGBA becomes a 24-bit picture.
#include "platform/base/FilePath.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PackedDibBuilder.h"

#include <cstdio>
#include <tiffio.h>
#include <vector>

namespace {

// libtiff reports its errors through a handler: each one fails the load under way, and is
// written to the error output so that what was wrong with the file is not lost.
thread_local bool t_failed = false;

void ReportError(const char* module, const char* format, va_list args) {
    t_failed = true;
    std::fprintf(stderr, "vexarin: TIFF: %s: ", module ? module : "");
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

void IgnoreWarning(const char*, const char*, va_list) {}

} // namespace

int LoadTIFF(const char* path, HGLOBAL* dib) {
    if (!dib) {
        return kCodecBadData;
    }
    TIFFSetErrorHandler(ReportError);
    TIFFSetWarningHandler(IgnoreWarning);
    t_failed = false;
    TIFF* tiff = TIFFOpen(PathToNative(CString(path)).c_str(), "r");
    if (!tiff) {
        return kCodecOpenFailed;
    }
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    PackedDibBuilder out;
    // The size tags are checked before anything is allocated: the builder refuses what is
    // larger than any picture the layer decodes.
    if (t_failed || !out.Create(width, height, 24)) {
        TIFFClose(tiff);
        return kCodecTooLarge;
    }
    std::vector<std::uint32_t> raster;
    raster.resize(static_cast<size_t>(width) * height);
    // Stops at the first error: a file whose data ends early is refused, not padded out.
    const int ok =
        TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1);
    TIFFClose(tiff);
    if (!ok || t_failed) {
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
