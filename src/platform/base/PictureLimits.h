// The largest picture the layer decodes from outside data (picture files, stored bitmaps, the
// clipboard). Headers are checked against it before anything is allocated for their pixels, so
// that a small crafted file cannot ask for gigabytes.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t(1) << 26;
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(256) * 1024 * 1024;

// Whether a picture of width x height at bits per pixel (rows padded to four bytes) may be
// decoded.
inline bool PictureSizeAllowed(std::uint64_t width, std::uint64_t height, int bits) {
    if (width == 0 || height == 0 || bits <= 0 || width > kMaxPicturePixels ||
        height > kMaxPicturePixels || width * height > kMaxPicturePixels) {
        return false;
    }
    const std::uint64_t rowBytes = (width * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    return rowBytes * height <= kMaxPictureBytes;
}
