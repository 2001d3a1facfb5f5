// A file that is only written, ending as one movable global block of exactly its length (for
// the clipboard). The bytes are kept in pieces of a fixed size until then, so none is moved as
// the file grows: a block grown by reallocation may move and be faulted in again at every
// step, at a cost that depends on the heap's state. Reading and moving about the file are not
// offered.
#pragma once

#include "platform/base/CFile.h"
#include "platform/base/GlobalMemory.h"

#include <cstddef>
#include <memory>
#include <vector>

class GlobalBlockWriter : public CFile {
public:
    GlobalBlockWriter() = default;
    ~GlobalBlockWriter() override;

    void Write(const void* buffer, UINT count) override;
    ULONGLONG GetPosition() const override { return m_length; }
    ULONGLONG GetLength() const override { return m_length; }
    // Each raises CFileException: the file is written from start to end only.
    UINT Read(void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The bytes written as one block of their length, which the caller owns, and the file left
    // empty. Null when nothing was written; CMemoryException when there is no memory for it.
    HGLOBAL Detach();

private:
    static constexpr std::size_t kPieceBytes = 32 * 1024;

    std::vector<std::unique_ptr<BYTE[]>> m_pieces;
    std::size_t m_length = 0;
};
