/*
 * Keeps a file's bytes in one heap or caller-supplied block and tracks a position, a length and a
 * capacity over it. Write and SetLength call GrowFile before they touch bytes past the capacity,
 * and GrowFile gets its memory through the virtual Alloc and Realloc. Close, Abort, Attach and
 * Detach go through Reset, which frees the block only while m_bAutoDelete is set.
 */
#include "platform/base/CMemFile.h"

#include "platform/base/CException.h"
#include "platform/base/CFileException.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : m_nGrowBytes(growBytes) {
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() {
    // Files over other memory release their buffer in their own destructor, so whatever is left
    // here came from this class's Alloc.
    if (m_lpBuffer && m_bAutoDelete) {
        std::free(m_lpBuffer);
    }
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
    // Reset, reached through Close, sets m_bAutoDelete to true, so the fields must be filled in
    // after it; otherwise the caller's buffer would be freed here.
    Close();
    m_lpBuffer = buffer;
    m_nBufferSize = bufferSize;
    m_nGrowBytes = growBytes;
    m_nFileSize = growBytes == 0 ? bufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    // The pointer is cleared first so that Reset finds nothing to free and the block survives for
    // the caller.
    m_lpBuffer = nullptr;
    Reset();
    return buffer;
}

BOOL CMemFile::Open(LPCSTR /*fileName*/, UINT /*openFlags*/, CFileException* error) {
    // A memory file has no name to open.
    if (error) {
        *error = CFileException(CFileException::invalidFile);
    }
    return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_nPosition >= m_nFileSize || count == 0) {
        return 0;
    }
    // A read that crosses the end is cut short: at position 90 of 100 bytes, asking for 20 returns
    // 10.
    const size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) {
        return;
    }
    const size_t end = m_nPosition + count;
    if (end > m_nBufferSize) {
        GrowFile(end);
    }
    // After a seek past the end, the gap may hold bytes left from an earlier, longer file, so it
    // is zeroed.
    if (m_nPosition > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    }
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = end;
    if (end > m_nFileSize) {
        m_nFileSize = end;
    }
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = 0;
    if (from == current) {
        base = static_cast<LONGLONG>(m_nPosition);
    } else if (from == end) {
        base = static_cast<LONGLONG>(m_nFileSize);
    }
    // The upper test subtracts base from the limit instead of adding it to offset, so a huge
    // offset cannot overflow the sum. Any origin other than current or end counts from the start.
    if ((offset < 0 && base + offset < 0) ||
        (offset > 0 && offset > std::numeric_limits<LONG>::max() - base)) {
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    }
    m_nPosition = static_cast<size_t>(base + offset);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    if (newLength > m_nBufferSize) {
        GrowFile(static_cast<size_t>(newLength));
    }
    if (newLength > m_nFileSize) {
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<size_t>(newLength) - m_nFileSize);
    }
    m_nFileSize = static_cast<size_t>(newLength);
    // Shortening the file pulls the position back to the new end; lengthening it leaves the
    // position alone.
    if (m_nPosition > m_nFileSize) {
        m_nPosition = m_nFileSize;
    }
}

void CMemFile::Close() {
    Reset();
}

void CMemFile::Abort() {
    Reset();
}

void CMemFile::Reset() {
    if (m_lpBuffer && m_bAutoDelete) {
        Free(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = true;
}

void CMemFile::GrowFile(size_t newSize) {
    if (newSize <= m_nBufferSize) {
        return;
    }
    if (m_nGrowBytes == 0) {
        AfxThrowMemoryException();
    }
    // Whole grow steps, and at least half as much again as before, so that writing a large
    // file copies it a bounded number of times.
    size_t size = std::max(newSize, m_nBufferSize + m_nBufferSize / 2);
    // With steps of 1024 and a full buffer of 1024, a need for 1025 bytes becomes 1536 and is
    // rounded up to 2048.
    size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* grown = m_lpBuffer ? Realloc(m_lpBuffer, size) : Alloc(size);
    if (!grown) {
        AfxThrowMemoryException();
    }
    // The members change only after the allocation succeeded, so a failure leaves the old buffer
    // and its contents in use.
    m_lpBuffer = grown;
    m_nBufferSize = size;
}

BYTE* CMemFile::Alloc(size_t bytes) {
    return static_cast<BYTE*>(std::malloc(bytes));
}

BYTE* CMemFile::Realloc(BYTE* block, size_t bytes) {
    return static_cast<BYTE*>(std::realloc(block, bytes));
}

void CMemFile::Free(BYTE* block) {
    std::free(block);
}
