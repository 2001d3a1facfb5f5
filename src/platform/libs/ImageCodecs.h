// The picture loaders the system calls in place of its closed JPEG, PNG, TIFF and GIF
// libraries. Each returns 0 on success and then has put a new movable packed DIB (40-byte
// header, BI_RGB, 1, 4, 8 or 24 bits, rows bottom-up) into the handle it was given, owned by
// the caller; any other value is a failure and leaves the handles untouched.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Codes beyond 0; callers treat every nonzero code alike.
enum ImageCodecResult : int {
    kCodecOk = 0,
    kCodecOpenFailed = 1,
    kCodecBadData = 2,
    kCodecNoMemory = 3,
    kCodecTooLarge = 4,
    kCodecWriteFailed = 5,
};

int LoadJPEG(const char* path, HGLOBAL* dib);
// Writes the packed DIB as a baseline JPEG of the quality (1..100); the two further values are
// kept for the callers' sake and not read. The file is replaced only once it is complete.
int SaveJPEG(const char* path, HGLOBAL dib, int quality, int reserved1, int reserved2);
// Fills the buffer with row y of a picture, the top row first, as red, green, blue bytes; false
// when the row cannot be read.
using RgbRowSource = std::function<bool(std::uint32_t y, BYTE* rgb)>;
// Writes a width x height picture as SaveJPEG does, asking its rows one by one, so that a large
// picture is encoded without a second copy of it. Nothing is written when a row fails.
int SaveJPEGRows(const char* path, std::uint32_t width, std::uint32_t height, int quality,
                 const RgbRowSource& source);
// The alpha handle, set to null by the caller, receives an alpha block when the PNG has
// transparency: a 32-bit kind then its payload (0: a 24-bit key colour with blue in the
// lowest byte; 1: an 8-bit palette index; 2: 256 alpha bytes per palette index; 3: one alpha
// byte per pixel, bottom row first).
int LoadPNG(const char* path, HGLOBAL* dib, HGLOBAL* alpha);
int LoadTIFF(const char* path, HGLOBAL* dib);
// The index, set to -1 by the caller, receives the palette index of the transparent colour.
int LoadGIF(const char* path, HGLOBAL* dib, int* transparentIndex);

// The same decoders over bytes already in memory (documents keep JPEG and PNG files whole).
int DecodeJPEG(const BYTE* data, size_t size, HGLOBAL* dib);
int DecodePNG(const BYTE* data, size_t size, HGLOBAL* dib, HGLOBAL* alpha);
