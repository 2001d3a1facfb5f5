// JPEG pictures over libjpeg-turbo, decoded from memory.
#include "platform/base/PictureLimits.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PackedDibBuilder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jerror.h>
#include <jpeglib.h>
#include <vector>

namespace {

// The library's own error record must stay the first member: OnError casts the pointer libjpeg
// keeps to it back to the whole structure to reach the jump buffer.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that its error exit does not return, and its default one ends the process. The
// jump lands in the setjmp branch of the running DecodeInto or EncodeInto, which cleans up and
// returns a code.
void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr, int) {}

// A file whose data ends early would be filled out with grey by the decoder: it is refused
// instead, as soon as the end is met. Other warnings (stray bytes before a marker, which many
// cameras write) are let pass.
void RefuseShortData(j_common_ptr info, int level) {
    // Warnings arrive with a negative level and trace messages with zero or more, so traces never
    // stop a decode.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        OnError(info);
    }
}

// Decodes into the builder; kept free of objects with destructors because a decoder error
// jumps out of it.
int DecodeInto(const BYTE* data, size_t size, PackedDibBuilder& out) {
    jpeg_decompress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = RefuseShortData;
    // Volatile because it is assigned after setjmp: without that its value would be indeterminate
    // after the jump, and the error branch frees it. Null until a four-colour row is needed, which
    // free accepts.
    JSAMPLE* volatile cmykRow = nullptr;
    if (setjmp(err.jump)) {
        std::free(cmykRow);
        jpeg_destroy_decompress(&info);
        return kCodecBadData;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // BGR is the byte order of a 24-bit DIB row, so such rows are decoded straight into the
    // builder. libjpeg turns YCCK into CMYK but not into RGB, so both four-colour kinds are
    // converted below.
    info.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_BGR);
    // Checked between reading the header and starting the decoder, before the working memory and
    // the picture are allocated. Grey pictures are measured as 24-bit too.
    if (info.image_width > kCodecMaxSide || info.image_height > kCodecMaxSide ||
        !PictureSizeAllowed(info.image_width, info.image_height, 24)) {
        jpeg_destroy_decompress(&info);
        return kCodecTooLarge;
    }
    // The output size used from here on is settled by this call, so the builder cannot be created
    // earlier.
    jpeg_start_decompress(&info);
    if (!out.Create(info.output_width, info.output_height, grey ? 8 : 24)) {
        jpeg_destroy_decompress(&info);
        return kCodecNoMemory;
    }
    if (grey) {
        for (int i = 0; i < 256; ++i) {
            out.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i));
        }
    }
    if (cmyk) {
        cmykRow = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(info.output_width) * 4));
        if (!cmykRow) {
            jpeg_destroy_decompress(&info);
            return kCodecNoMemory;
        }
    }
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and names the row to
    // fill, counted from the top.
    while (info.output_scanline < info.output_height) {
        BYTE* row = out.RowFromTop(info.output_scanline);
        if (!cmyk) {
            JSAMPROW rows[1] = {row};
            jpeg_read_scanlines(&info, rows, 1);
            continue;
        }
        JSAMPROW rows[1] = {cmykRow};
        jpeg_read_scanlines(&info, rows, 1);
        // Four-colour files are written inverted by the programs that make them.
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            // Inverted samples mean 255 is no ink, so each colour is its sample scaled by black.
            // Samples 255, 128, 0 with black 128 give red 128, green 64 and blue 0, stored blue
            // first.
            const int k = cmykRow[4 * x + 3];
            row[3 * x] = static_cast<BYTE>(cmykRow[4 * x + 2] * k / 255);
            row[3 * x + 1] = static_cast<BYTE>(cmykRow[4 * x + 1] * k / 255);
            row[3 * x + 2] = static_cast<BYTE>(cmykRow[4 * x] * k / 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(cmykRow);
    return kCodecOk;
}

// Kept free of objects with destructors because an encoder error jumps out of it; the row
// buffer belongs to the caller.
int EncodeInto(std::uint32_t width, std::uint32_t height, int quality, const RgbRowSource& source,
               BYTE* row, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorManager err;
    info.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = Silent;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return kCodecWriteFailed;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality is clamped to 1..100, so 0 encodes as 1 and 250 as 100.
    jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The source is asked for rows in order from the top, and its refusal drops the whole
        // encode, so the caller never gets to writing the file.
        if (!source(info.next_scanline, row)) {
            jpeg_destroy_compress(&info);
            return kCodecBadData;
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return kCodecOk;
}

} // namespace

int DecodeJPEG(const BYTE* data, size_t size, HGLOBAL* dib) {
    if (!data || size == 0 || !dib) {
        return kCodecBadData;
    }
    // The builder lives here and not in DecodeInto, so a decoder error's jump does not skip its
    // destructor. The handle is set only after a complete decode.
    PackedDibBuilder out;
    const int code = DecodeInto(data, size, out);
    if (code == kCodecOk) {
        *dib = out.Release();
    }
    return code;
}

int LoadJPEG(const char* path, HGLOBAL* dib) {
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return kCodecOpenFailed;
    }
    return DecodeJPEG(bytes.data(), bytes.size(), dib);
}

// The picture is encoded wholly in memory and reaches the disk only when the last row has
// succeeded. Empty sides and sides over the limit are refused before the row buffer, three bytes
// per pixel, is sized from them.
int SaveJPEGRows(const char* path, std::uint32_t width, std::uint32_t height, int quality,
                 const RgbRowSource& source) {
    if (width == 0 || height == 0 || width > kCodecMaxSide || height > kCodecMaxSide) {
        return kCodecBadData;
    }
    std::vector<BYTE> row(static_cast<size_t>(width) * 3);
    // With a null buffer and size 0, libjpeg allocates the output with malloc, hence the free
    // below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    int code = EncodeInto(width, height, quality, source, row.data(), &buffer, &size);
    if (code == kCodecOk && !WriteWholeFile(path, buffer, size)) {
        code = kCodecWriteFailed;
    }
    std::free(buffer);
    return code;
}

// The row callback reports success for each row, since the DIB was opened and accepted beforehand.
int SaveJPEG(const char* path, HGLOBAL dib, int quality, int, int) {
    PackedDibRgbRows rows;
    if (!rows.Open(dib)) {
        return kCodecBadData;
    }
    return SaveJPEGRows(path, rows.Width(), rows.Height(), quality,
                        [&](std::uint32_t y, BYTE* out) {
                            rows.Row(y, out);
                            return true;
                        });
}
