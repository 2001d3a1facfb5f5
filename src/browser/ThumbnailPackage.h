// The thumbnail packages of the material albums ("Thumbs.hv3") and of the schedule marks: a
// 284-byte header (the signature "QMT Ver.2", the entry count) and one zlib stream holding, per
// picture, a 284-byte entry header (name, data size, has-data flag) and its thumbnail as a
// packed bitmap. Packages are read on the user-interface thread, one at a time.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"

#include <functional>
#include <zlib.h>

class CFile;

// The input buffer InflateRead refills from the file, and the largest thumbnail an entry may
// announce before it is allocated.
inline constexpr DWORD kInflateInputSize = 131072;
inline constexpr DWORD kMaxPackageThumbnailBytes = 8u << 20;

// Holds the one input buffer of InflateRead while it lives: a reader makes one around a
// package and lets it go when done.
class InflateInput {
public:
    InflateInput();
    ~InflateInput();
    InflateInput(const InflateInput&) = delete;
    InflateInput& operator=(const InflateInput&) = delete;
    bool IsReady() const;
};

// Inflates exactly count bytes into dest, refilling the input buffer from the file as the
// stream runs dry. FALSE on a read or inflate error, or when the stream ends first; a count of
// 0 succeeds at once. An InflateInput must be alive.
BOOL InflateRead(z_stream* stream, CFile* file, void* dest, DWORD count);

// Receives one usable entry: its file name (the stored name after its last '\' or '/') and the
// thumbnail block. Returns true when it took the block; a refused block is freed by the reader.
using PackageEntrySink = std::function<bool(const CString& fileName, HGLOBAL dib)>;

// Reads the open package. TRUE when the signature matched and inflating could start, whether
// or not any entry was usable; a damaged stream ends the entries at the first header that
// cannot be had, keeping those before it.
BOOL ReadThumbnailPackage(CFile& file, const PackageEntrySink& take);
// The same for the file at the path; FALSE when it does not open.
BOOL OpenThumbnailPackage(const CString& path, const PackageEntrySink& take);
