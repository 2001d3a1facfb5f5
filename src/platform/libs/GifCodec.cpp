// GIF pictures over giflib: the first image as an 8-bit palette picture, with the index of
// its transparent colour.
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PackedDibBuilder.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace {

struct MemoryReader {
    const BYTE* data;
    size_t size;
    size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const size_t n =
        count < 0 ? 0 : std::min(static_cast<size_t>(count), reader->size - reader->pos);
    if (n > 0) {
        std::memcpy(out, reader->data + reader->pos, n);
    }
    reader->pos += n;
    return static_cast<int>(n);
}

int Decode(const BYTE* data, size_t size, HGLOBAL* dib, int* transparentIndex) {
    MemoryReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (!gif) {
        return kCodecBadData;
    }
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int e = 0;
            DGifCloseFile(gif, &e);
        }
    } closer{gif};
    // The screen size bounds what the images may announce before they are read.
    if (gif->SWidth <= 0 || gif->SHeight <= 0 ||
        static_cast<std::uint32_t>(gif->SWidth) > kCodecMaxSide ||
        static_cast<std::uint32_t>(gif->SHeight) > kCodecMaxSide) {
        return kCodecTooLarge;
    }
    // Records are read one at a time so that an image's size is checked before its rows
    // are allocated; the graphics control block before the first image gives transparency.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE) {
            return kCodecBadData;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
                return kCodecBadData;
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                    transparent = control.TransparentColor;
                }
            }
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
                    return kCodecBadData;
                }
            }
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            break;
        }
    }
    if (DGifGetImageDesc(gif) != GIF_OK) {
        return kCodecBadData;
    }
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || desc.Width <= 0 || desc.Height <= 0) {
        return kCodecBadData;
    }
    PackedDibBuilder out;
    if (!out.Create(static_cast<std::uint32_t>(desc.Width), static_cast<std::uint32_t>(desc.Height),
                    8)) {
        return kCodecTooLarge;
    }
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
        out.SetColour(i, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    // Interlaced images send every eighth row from 0, every eighth from 4, every fourth from
    // 2, then every second from 1.
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0,
                  step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            if (DGifGetLine(gif, out.RowFromTop(static_cast<std::uint32_t>(y)), desc.Width) !=
                GIF_OK) {
                return kCodecBadData;
            }
        }
    }
    if (transparentIndex && transparent != NO_TRANSPARENT_COLOR) {
        *transparentIndex = transparent;
    }
    *dib = out.Release();
    return kCodecOk;
}

} // namespace

int LoadGIF(const char* path, HGLOBAL* dib, int* transparentIndex) {
    if (!dib) {
        return kCodecBadData;
    }
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return kCodecOpenFailed;
    }
    return Decode(bytes.data(), bytes.size(), dib, transparentIndex);
}
