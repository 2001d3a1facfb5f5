// Reading a run of raw bytes whose length a document announces.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CArchive;

// Exactly size bytes; the memory grows only as the bytes arrive, so a length the document does
// not hold costs nothing. A size above limit raises the archive's generic exception, a short
// read its end-of-file exception.
std::vector<BYTE> ReadArchiveBytes(CArchive& ar, DWORD size, std::uint64_t limit);

// The bytes of the archive's file that the archive has not handed out yet; a length a file
// announces beyond them cannot be there.
std::uint64_t ArchiveBytesLeft(CArchive& ar);
