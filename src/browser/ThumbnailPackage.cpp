/*
 * Unpacks a thumbnail package: checks the plain header, then inflates the rest of the file piece
 * by piece and hands each usable picture to the caller's sink. ReadThumbnailPackage sets up one
 * input buffer and one z_stream, and its InflateRead calls share both, so compressed bytes left
 * over from one call serve the next. Entries carry no offsets, so they must be read strictly in
 * order, and a failed read ends the loop.
 */
#include "browser/ThumbnailPackage.h"

#include "browser/AlbumIndex.h"
#include "platform/base/CFile.h"
#include "platform/ui/WaitCursor.h"

#include <cstring>
#include <memory>

namespace {

constexpr UINT kHeaderSize = 284;
constexpr UINT kEntrySize = 284;
constexpr UINT kNameSize = 276;
constexpr char kSignature[] = "QMT Ver.2";

BYTE* g_input = nullptr;

DWORD ReadDword(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 |
           static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[3]) << 24;
}

// The stored name, or empty when it is not terminated within its field or names no file.
CString EntryFileName(const BYTE* entry) {
    // Without a terminator inside the field, building the string would run on into the size that
    // follows it.
    const void* nul = std::memchr(entry, 0, kNameSize);
    if (!nul) {
        return CString();
    }
    const CString name(reinterpret_cast<const char*>(entry));
    CString file = MaterialFileName(name);
    // Joined to a folder, these would name a directory instead of a picture.
    if (file == "." || file == "..") {
        file.Empty();
    }
    return file;
}

struct InflateEnd {
    void operator()(z_stream* s) const { inflateEnd(s); }
};

} // namespace

InflateInput::InflateInput() {
    g_input = new (std::nothrow) BYTE[kInflateInputSize];
}

InflateInput::~InflateInput() {
    delete[] g_input;
    g_input = nullptr;
}

bool InflateInput::IsReady() const {
    return g_input != nullptr;
}

BOOL InflateRead(z_stream* stream, CFile* file, void* dest, DWORD count) {
    if (count == 0) {
        return TRUE;
    }
    if (!g_input) {
        return FALSE;
    }
    stream->next_out = static_cast<Bytef*>(dest);
    stream->avail_out = count;
    while (stream->avail_out > 0) {
        if (stream->avail_in == 0) {
            UINT got = 0;
            try {
                got = file->Read(g_input, kInflateInputSize);
            } catch (...) {
                return FALSE;
            }
            if (got == 0) {
                return FALSE;
            }
            stream->next_in = g_input;
            stream->avail_in = got;
        }
        const int result = inflate(stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // The stream may end exactly on the last byte wanted; an earlier end is a failure.
            return stream->avail_out == 0 ? TRUE : FALSE;
        }
        if (result != Z_OK) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL ReadThumbnailPackage(CFile& file, const PackageEntrySink& take) {
    CWaitCursor wait;
    BYTE header[kHeaderSize];
    UINT got = 0;
    try {
        got = file.Read(header, kHeaderSize);
    } catch (...) {
        return FALSE;
    }
    // sizeof counts the terminator, so ten bytes are compared and "QMT Ver.25" does not match.
    if (got != kHeaderSize ||
        std::strncmp(reinterpret_cast<const char*>(header), kSignature, sizeof kSignature) != 0) {
        return FALSE;
    }
    // Low byte first: the bytes 2C 01 give 300 entries.
    const unsigned count = static_cast<unsigned>(header[280]) | static_cast<unsigned>(header[281])
                                                                    << 8;
    InflateInput input;
    if (!input.IsReady()) {
        return FALSE;
    }
    // Zeroed, so zlib uses its own allocator, and avail_in of 0 makes the first InflateRead fetch
    // from just past the header.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return FALSE;
    }
    std::unique_ptr<z_stream, InflateEnd> end(&stream);
    for (unsigned i = 0; i < count; ++i) {
        BYTE entry[kEntrySize];
        if (!InflateRead(&stream, &file, entry, kEntrySize)) {
            break;
        }
        // An entry without data is a bare header; the next header follows it directly.
        if (ReadDword(entry + 280) == 0) {
            continue;
        }
        const DWORD size = ReadDword(entry + 276);
        // A size past any thumbnail means the stream cannot be followed any further.
        if (size > kMaxPackageThumbnailBytes) {
            break;
        }
        // A movable block of 0 bytes cannot be locked, so an empty thumbnail gets 1 byte.
        HGLOBAL block = GlobalAlloc(GHND, size == 0 ? 1 : size);
        if (!block) {
            break;
        }
        void* data = GlobalLock(block);
        const BOOL read = data && InflateRead(&stream, &file, data, size);
        GlobalUnlock(block);
        if (!read) {
            GlobalFree(block);
            break;
        }
        // The name is judged after the data is inflated: skipping sooner would leave that data to
        // be taken for the next header.
        const CString name = EntryFileName(entry);
        if (name.IsEmpty() || !take(name, block)) {
            GlobalFree(block);
        }
    }
    return TRUE;
}

BOOL OpenThumbnailPackage(const CString& path, const PackageEntrySink& take) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return FALSE;
    }
    return ReadThumbnailPackage(file, take);
}
