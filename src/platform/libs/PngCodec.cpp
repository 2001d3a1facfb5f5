// PNG pictures over libpng, decoded from memory. Transparency comes back as an alpha block:
// a key colour, a palette index, an alpha per palette index or an alpha plane.
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PackedDibBuilder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

// The number is stored as the first four bytes of the alpha block and tells its reader what the
// payload is, so changing a value changes the block's format.
enum AlphaKind : std::int32_t { kKeyColour = 0, kKeyIndex = 1, kPerIndex = 2, kPlane = 3 };

// The input and the read position; pos never passes size, which the subtraction in ReadFromMemory
// depends on.
struct MemoryReader {
    const BYTE* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding count to pos, cannot overflow. png_error
    // does not return: it ends in Fail, which jumps back to DecodeInto.
    if (count > reader->size - reader->pos) {
        png_error(png, "truncated");
    }
    std::memcpy(out, reader->data + reader->pos, count);
    reader->pos += count;
}

void Quiet(png_structp, png_const_charp) {}

// libpng requires an error handler that does not return; this one resumes at the setjmp in
// DecodeInto with the value 1.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct Decoded {
    PackedDibBuilder dib;
    std::vector<BYTE> alpha; // the alpha block's bytes, empty for none
};

// Sizes the block for the kind and its payload and zeroes the payload, which the caller then fills
// from byte 4.
void PutAlphaHeader(std::vector<BYTE>& alpha, std::int32_t kind, size_t payload) {
    alpha.assign(4 + payload, 0);
    std::memcpy(alpha.data(), &kind, 4);
}

// libpng reports errors by jumping back here; the objects this touches live in the caller.
int DecodeInto(const BYTE* data, size_t size, Decoded& out, std::vector<BYTE>& rows,
               std::vector<png_bytep>& rowPointers) {
    // The signature is only looked at here; the reader still starts at byte 0, so libpng reads
    // these 8 bytes again itself.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        return kCodecBadData;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) {
        return kCodecNoMemory;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return kCodecNoMemory;
    }
    // Every later libpng error lands here. A jump runs no destructors, which is why the vectors
    // and the DIB builder are passed in by reference instead of being declared below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return kCodecBadData;
    }
    MemoryReader reader{data, size, 0};
    png_set_read_fn(png, &reader, ReadFromMemory);
    // A picture with a larger side makes png_read_info fail, and the result is kCodecBadData.
    png_set_user_limits(png, kCodecMaxSide, kCodecMaxSide);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);

    // These describe the picture as stored and are taken before the transformations below change
    // what libpng reports.
    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    const bool grey = colourType == PNG_COLOR_TYPE_GRAY;
    const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool plane = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    if (depth == 16) {
        png_set_strip_16(png);
    }
    // Palette indexes of 1, 2 or 4 bits are spread to one byte each, their values unchanged; small
    // grey values are also scaled to the full 0 to 255 range below.
    png_set_packing(png);
    if (grey && depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    // Grey with alpha becomes four channels, so it takes the same path as colour with alpha.
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Puts the requested transformations into effect; the channel count read below is right only
    // after this call.
    png_read_update_info(png, info);

    const int bits = (palette || grey) ? 8 : 24;
    if (!out.dib.Create(width, height, bits)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return kCodecNoMemory;
    }
    const size_t channels = png_get_channels(png, info);
    // Samples are 8 bits wide by now, so a pixel takes 1 byte for palette or grey, 3 for colour
    // and 4 with alpha.
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // The whole picture is buffered because the passes of an interlaced file each fill in parts of
    // the same rows.
    rows.resize(rowBytes * height);
    rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rowPointers[y] = rows.data() + rowBytes * y;
    }

    if (palette) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        for (int i = 0; i < count && i < 256; ++i) {
            out.dib.SetColour(i, entries[i].red, entries[i].green, entries[i].blue);
        }
        if (trns) {
            png_bytep alphas = nullptr;
            int alphaCount = 0;
            png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
            PutAlphaHeader(out.alpha, kPerIndex, 256);
            // The file may list fewer alphas than there are colours; the entries it leaves out
            // stay opaque at 255.
            std::memset(out.alpha.data() + 4, 255, 256);
            for (int i = 0; i < alphaCount && i < 256; ++i) {
                out.alpha[4 + static_cast<size_t>(i)] = alphas[i];
            }
        }
    } else if (grey) {
        for (int i = 0; i < 256; ++i) {
            out.dib.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i));
        }
        if (trns) {
            png_color_16p key = nullptr;
            png_get_tRNS(png, info, nullptr, nullptr, &key);
            // The key is given at the file's depth; the pixels are read at 8 bits.
            std::int32_t index = key->gray;
            if (depth == 16) {
                index >>= 8;
            } else if (depth < 8) {
                // Scales the key as the pixels are scaled, or it would match none of them: at
                // depth 2 the key 2 becomes 2 * 255 / 3 = 170.
                index = index * 255 / ((1 << depth) - 1);
            }
            PutAlphaHeader(out.alpha, kKeyIndex, 4);
            std::memcpy(out.alpha.data() + 4, &index, 4);
        }
    } else if (trns && !plane) {
        png_color_16p key = nullptr;
        png_get_tRNS(png, info, nullptr, nullptr, &key);
        const int shift = depth == 16 ? 8 : 0;
        // Blue goes into the low byte, then green, then red: red 255, green 128, blue 0 gives
        // 0xFF8000. At depth 16 the high bytes are used, as in the stripped pixels.
        const std::uint32_t k = ((key->blue >> shift) & 0xFF) |
                                (((key->green >> shift) & 0xFF) << 8) |
                                (((key->red >> shift) & 0xFF) << 16);
        PutAlphaHeader(out.alpha, kKeyColour, 4);
        std::memcpy(out.alpha.data() + 4, &k, 4);
    }

    png_read_image(png, rowPointers.data());
    // Reads the chunks after the image data, so a file cut off there is refused as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    if (plane) {
        PutAlphaHeader(out.alpha, kPlane, static_cast<size_t>(width) * height);
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        const BYTE* in = rowPointers[y];
        BYTE* row = out.dib.RowFromTop(y);
        // One channel means the bytes are already indexes into the table set above.
        if (channels == 1) {
            std::memcpy(row, in, width);
            continue;
        }
        for (png_uint_32 x = 0; x < width; ++x) {
            // With four channels the fourth byte, the alpha, is left out here and goes to the
            // plane below.
            std::memcpy(row + 3 * x, in + channels * x, 3);
        }
        if (plane) {
            // Alpha rows run bottom row first, as the picture's rows do.
            BYTE* a = out.alpha.data() + 4 + static_cast<size_t>(height - 1 - y) * width;
            for (png_uint_32 x = 0; x < width; ++x) {
                a[x] = in[channels * x + 3];
            }
        }
    }
    return kCodecOk;
}

} // namespace

// The outputs are written only on success. A null alpha is allowed, and the transparency is then
// dropped.
int DecodePNG(const BYTE* data, size_t size, HGLOBAL* dib, HGLOBAL* alpha) {
    if (!data || !dib) {
        return kCodecBadData;
    }
    Decoded out;
    std::vector<BYTE> rows;
    std::vector<png_bytep> rowPointers;
    const int code = DecodeInto(data, size, out, rows, rowPointers);
    if (code != kCodecOk) {
        return code;
    }
    HGLOBAL alphaBlock = nullptr;
    if (!out.alpha.empty() && alpha) {
        // Made before the DIB is released, so that if this fails the builder still owns the DIB
        // and frees it.
        alphaBlock = BlockFromBytes(out.alpha.data(), out.alpha.size());
        if (!alphaBlock) {
            return kCodecNoMemory;
        }
    }
    *dib = out.dib.Release();
    if (alpha) {
        *alpha = alphaBlock;
    }
    return kCodecOk;
}

// kCodecOpenFailed also covers a file that is too large or cannot be read to its end.
int LoadPNG(const char* path, HGLOBAL* dib, HGLOBAL* alpha) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return kCodecOpenFailed;
    }
    return DecodePNG(bytes.data(), bytes.size(), dib, alpha);
}
