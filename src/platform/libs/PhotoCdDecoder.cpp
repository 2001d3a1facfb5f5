// Our decoder of Photo CD image pacs. A pac is a file of 2048-byte sectors with "PCD_IPI" at
// byte 2048; its three smaller pictures are stored uncompressed at fixed places as PhotoYCC
// 4:2:0: for each pair of picture rows two luma rows, then one half-width row of each chroma
// channel.
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/libs/PackedDibBuilder.h"
#include "platform/libs/PhotoCdLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr ULONGLONG kSignatureOffset = 2048;
constexpr char kSignature[] = "PCD_IPI";
// The terminating zero is not part of the signature in the file, which leaves 7 bytes to compare.
constexpr size_t kSignatureLength = sizeof(kSignature) - 1;

// Where a picture starts, counted from the beginning of the file, and its size in luma samples.
struct PictureLayout {
    ULONGLONG offset;
    std::uint32_t width;
    std::uint32_t height;
};

// Resolutions 1, 2 and 3.
constexpr PictureLayout kLayouts[] = {
    {0x2000, 192, 128},
    {0xB800, 384, 256},
    {0x30000, 768, 512},
};
constexpr DWORD kResolutionMask = (1u << kPcdBase16) | (1u << kPcdBase4) | (1u << kPcdBase);

// What a PcdHandle points to. Resolution 0 means none is selected yet, and ReadPicture refuses it;
// the format has a usable default.
struct OpenPac {
    CFile file;
    int resolution = 0;
    int format = kPcdColour24;
};

// Rounds to the nearest integer and limits it to a byte; without the limit large values would
// wrap. Luma 200 gives 1.3584 * 200 = 271.68, rounded to 272 and limited to 255.
BYTE Clip(double v) {
    return static_cast<BYTE>(std::clamp(std::lround(v), 0L, 255L));
}

// PhotoYCC to red, green and blue.
void YccToRgb(BYTE y, BYTE c1, BYTE c2, BYTE* bgr) {
    // Chroma values of 156 and 137 are neutral: both terms become 0 and the three colours are
    // equal. Luma 100 then gives 135.84, stored as 136 in each.
    const double l = 1.3584 * y;
    const double chroma1 = 2.2179 * (static_cast<int>(c1) - 156);
    const double chroma2 = 1.8215 * (static_cast<int>(c2) - 137);
    // The order in memory is blue, green, red, as 24-bit DIB rows hold it.
    bgr[2] = Clip(l + chroma2);
    bgr[1] = Clip(l - 0.194 * chroma1 - 0.509 * chroma2);
    bgr[0] = Clip(l + chroma1);
}

// Converts the samples of one picture into a new DIB. ycc must hold width * height * 3 / 2 bytes;
// *dib is written only on success, and before that the builder owns the block.
WORD Decode(const PictureLayout& layout, int format, const std::vector<BYTE>& ycc, HGLOBAL* dib) {
    const bool grey = format == kPcdGrey8;
    PackedDibBuilder out;
    if (!out.Create(layout.width, layout.height, grey ? 8 : 24)) {
        return kPcdNoMemory;
    }
    if (grey) {
        for (int i = 0; i < 256; ++i) {
            out.SetColour(i, static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i));
        }
    }
    const size_t w = layout.width;
    // Two luma rows of w bytes and two chroma rows of w / 2 bytes make 3 * w.
    const size_t pairBytes = 3 * w;
    for (std::uint32_t y = 0; y < layout.height; ++y) {
        // At width 192, row 5 lies in pair 2, at byte 1152: its luma starts at 1344, the first
        // chroma row at 1536 and the second at 1632.
        const BYTE* pair = ycc.data() + (y / 2) * pairBytes;
        const BYTE* luma = pair + (y % 2) * w;
        const BYTE* c1 = pair + 2 * w;
        const BYTE* c2 = c1 + w / 2;
        BYTE* row = out.RowFromTop(y);
        for (size_t x = 0; x < w; ++x) {
            if (grey) {
                row[x] = Clip(1.3584 * luma[x]);
            } else {
                // One chroma sample serves a block of 2 x 2 pixels, without interpolation.
                YccToRgb(luma[x], c1[x / 2], c2[x / 2], row + 3 * x);
            }
        }
    }
    *dib = out.Release();
    return kPcdOk;
}

// Keeps no state of its own: selections and the open file live in the OpenPac behind each handle,
// so one instance can serve several pacs.
class Decoder : public PhotoCdLibrary {
public:
    // The handle stays null until the signature has matched; on an earlier return the unique_ptr
    // destroys the OpenPac and its file.
    WORD Open(const char* path, PcdHandle* handle) override {
        *handle = nullptr;
        auto pac = std::unique_ptr<OpenPac>(new (std::nothrow) OpenPac);
        if (!pac) {
            return kPcdNoMemory;
        }
        if (!pac->file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            return kPcdOpenFailed;
        }
        char signature[kSignatureLength] = {};
        try {
            if (pac->file.GetLength() < kSignatureOffset + kSignatureLength) {
                return kPcdWrongFormat;
            }
            pac->file.Seek(static_cast<LONGLONG>(kSignatureOffset), CFile::begin);
            if (pac->file.Read(signature, kSignatureLength) != kSignatureLength) {
                return kPcdWrongFormat;
            }
        } catch (const CException&) {
            return kPcdOpenFailed;
        }
        if (std::memcmp(signature, kSignature, kSignatureLength) != 0) {
            return kPcdWrongFormat;
        }
        *handle = pac.release();
        return kPcdOk;
    }

    // The mask is the same for every pac and the file is not consulted; a pac too short for a
    // picture shows up in ReadPicture.
    WORD GetResolutions(PcdHandle /*handle*/, DWORD* mask, DWORD* unused) override {
        *mask = kResolutionMask;
        if (unused) {
            *unused = 0;
        }
        return kPcdOk;
    }

    WORD SelectResolution(PcdHandle handle, int resolution) override {
        // The range is tested first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined.
        if (resolution < 0 || resolution > 31 || !(kResolutionMask & (1u << resolution))) {
            return kPcdNoResolution;
        }
        static_cast<OpenPac*>(handle)->resolution = resolution;
        return kPcdOk;
    }

    WORD SelectFormat(PcdHandle handle, int format) override {
        if (format != kPcdGrey8 && format != kPcdColour24 && format != kPcdColour24Thumbnail) {
            return kPcdWrongFormat;
        }
        static_cast<OpenPac*>(handle)->format = format;
        return kPcdOk;
    }

    WORD ReadPicture(PcdHandle handle, int /*reserved*/, HGLOBAL* dib) override {
        *dib = nullptr;
        auto* pac = static_cast<OpenPac*>(handle);
        if (pac->resolution < kPcdBase16 || pac->resolution > kPcdBase) {
            return kPcdNoResolution;
        }
        const PictureLayout& layout = kLayouts[pac->resolution - kPcdBase16];
        // Luma takes width * height bytes and the two quarter-size chroma channels half as much
        // again: 768 x 512 needs 589824 bytes.
        const size_t bytes = static_cast<size_t>(layout.width) * layout.height * 3 / 2;
        std::vector<BYTE> ycc;
        try {
            // The length is compared before the buffer is allocated, so a short file costs no
            // memory.
            if (pac->file.GetLength() < layout.offset + bytes) {
                return kPcdShortFile;
            }
            ycc.resize(bytes);
            pac->file.Seek(static_cast<LONGLONG>(layout.offset), CFile::begin);
            if (pac->file.Read(ycc.data(), static_cast<UINT>(bytes)) != bytes) {
                return kPcdShortFile;
            }
        } catch (const std::bad_alloc&) {
            return kPcdNoMemory;
        } catch (const CException&) {
            return kPcdShortFile;
        }
        return Decode(layout, pac->format, ycc, dib);
    }

    // Destroys the OpenPac, so the handle must not be used afterwards.
    WORD Close(PcdHandle handle) override {
        delete static_cast<OpenPac*>(handle);
        return kPcdOk;
    }
};

} // namespace

PhotoCdLibrary& PhotoCdDecoder() {
    static Decoder decoder;
    return decoder;
}
