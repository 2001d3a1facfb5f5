/*
 * Reads announced runs of raw bytes from an archive and measures how much of its file is still
 * unread.
 */
#include "images/ArchiveBytes.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

#include <algorithm>

std::vector<BYTE> ReadArchiveBytes(CArchive& ar, DWORD size, std::uint64_t limit) {
    if (size > limit) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    std::vector<BYTE> bytes;
    constexpr DWORD kChunk = 1 << 20;
    // Each round adds at most 1 MiB and must be filled before the next begins: 2.5 MiB takes three
    // reads.
    while (bytes.size() < size) {
        const DWORD n = std::min<DWORD>(kChunk, size - static_cast<DWORD>(bytes.size()));
        const size_t at = bytes.size();
        bytes.resize(at + n);
        if (ar.Read(bytes.data() + at, n) < n) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
    return bytes;
}

std::uint64_t ArchiveBytesLeft(CArchive& ar) {
    // Flushing a loading archive puts the file back where the archive has read to.
    ar.Flush();
    CFile* file = ar.GetFile();
    const ULONGLONG length = file->GetLength();
    const ULONGLONG position = file->GetPosition();
    // A position at or past the end gives 0, as the unsigned subtraction would otherwise wrap
    // round.
    return position < length ? length - position : 0;
}
