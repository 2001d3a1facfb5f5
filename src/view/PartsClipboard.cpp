/*
 * Carries parts to and from a global memory block through an archive, and reads the pixel size out
 * of a PNG or DIB header. The size readers check the block's length before locking it, copy the
 * fields out, unlock, and only then judge the values. They write width and height only on success,
 * so a caller's values survive a refusal.
 */
#include "view/PartsClipboard.h"

#include "engine/PartsArchive.h"
#include "engine/VxParts.h"
#include "platform/base/CArchive.h"
#include "platform/base/CSharedFile.h"
#include "platform/base/GlobalBlockWriter.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/base/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kDibHeaderBytes = 40;

// Copied with memcpy because the address need not be aligned for the type; the bytes are taken in
// the machine's own order.
std::int32_t ReadInt32(const BYTE* p) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint16_t ReadUInt16(const BYTE* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

HGLOBAL WriteClipboardParts(const std::vector<CVxParts*>& parts) {
    GlobalBlockWriter file;
    {
        CArchive ar(&file, CArchive::store, 4096);
        CVxPartsPtrList list;
        for (CVxParts* part : parts) {
            list.AddTail(part);
        }
        WritePartsArchive(ar, list);
        // The archive buffers its output, so it is closed before Detach gives the block away;
        // otherwise the last bytes would be missing.
        ar.Close();
    }
    return file.Detach();
}

std::vector<std::unique_ptr<CVxParts>> ReadClipboardParts(HGLOBAL block, CDocument* document) {
    CSharedFile file(GMEM_MOVEABLE, 4096);
    file.SetHandle(block, FALSE);
    // Parts on the clipboard were written in the current form, whatever file is open.
    CHeldFileVersionScope version(kCurrentFileVersion);
    std::vector<std::unique_ptr<CVxParts>> parts;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = document;
        parts = ReadPartsArchive(ar);
        ar.Close();
    } catch (...) {
        // The archive went out of scope with the try block, so nothing uses the file any more.
        // Detaching on both ways out keeps the file's destructor from freeing a block that belongs
        // to the caller.
        file.Detach();
        throw;
    }
    file.Detach();
    return parts;
}

bool ReadPngPixelSize(HGLOBAL png, int& width, int& height) {
    // The signature, the header chunk's length and type, then its width and height, big-endian.
    constexpr BYTE kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    constexpr size_t kSizeEnd = 24;
    if (png == nullptr || GlobalSize(png) < kSizeEnd) {
        return false;
    }
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(png));
    if (bytes == nullptr) {
        return false;
    }
    // Puts the first byte highest: 0, 0, 1, 44 is 256 + 44 = 300.
    const auto big = [bytes](size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
               std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
    };
    const bool isPng = std::equal(kStart, kStart + sizeof kStart, bytes);
    const std::uint32_t w = big(16);
    const std::uint32_t h = big(20);
    GlobalUnlock(png);
    // The file's own colour depth is not read; the limit is checked as if each pixel took 32 bits.
    if (!isPng || w == 0 || h == 0 || !PictureSizeAllowed(w, h, 32)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ReadDibPixelSize(HGLOBAL dib, int& width, int& height) {
    if (dib == nullptr || GlobalSize(dib) < kDibHeaderBytes) {
        return false;
    }
    const auto* header = static_cast<const BYTE*>(GlobalLock(dib));
    if (header == nullptr) {
        return false;
    }
    const std::int32_t size = ReadInt32(header);
    const std::int32_t w = ReadInt32(header + 4);
    const std::int32_t h = ReadInt32(header + 8);
    const int bits = ReadUInt16(header + 14);
    GlobalUnlock(dib);
    // A negative height marks rows stored from the top down, so -200 is accepted and reported as
    // 200. INT32_MIN has no positive counterpart and must be ruled out before abs is reached.
    if (size < static_cast<std::int32_t>(kDibHeaderBytes) || w <= 0 || h == 0 || h == INT32_MIN ||
        !PictureSizeAllowed(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(std::abs(h)),
                            bits)) {
        return false;
    }
    width = w;
    height = std::abs(h);
    return true;
}
