// A file held in memory. It grows in steps of the grow size as it is written; with a grow size
// of 0 it is fixed to the buffer it was given, and a write past that buffer raises
// CMemoryException.
#pragma once

#include "platform/base/CFile.h"

#include <cstddef>

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);
    // Works on the caller's buffer (see Attach).
    CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    ~CMemFile() override;

    // Takes a buffer the caller keeps owning. With growBytes 0 the file is the whole buffer;
    // otherwise it starts empty and may move the buffer, which must then come from malloc.
    void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    // Gives up the buffer (the caller frees it) and leaves the file empty.
    BYTE* Detach();

    BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    // A position past the end is allowed; writing there fills the gap with zero bytes.
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

protected:
    // The buffer management, replaced by files over other kinds of memory.
    virtual BYTE* Alloc(size_t bytes);
    virtual BYTE* Realloc(BYTE* block, size_t bytes);
    virtual void Free(BYTE* block);
    void GrowFile(size_t newSize);
    void Reset();

    UINT m_nGrowBytes;
    size_t m_nPosition = 0;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;
};
