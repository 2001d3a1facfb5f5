#include "platform/base/GlobalBlockWriter.h"

#include "platform/base/CException.h"
#include "platform/base/CFileException.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Pieces of files already handed over, kept for the next file of the thread. Copies come one
// after another, and pieces given back to the heap went back to the system and came again as
// fresh pages on the next copy. A couple of megabytes are kept at most.
constexpr std::size_t kSparePiecesKept = 64;
thread_local std::vector<std::unique_ptr<BYTE[]>> t_sparePieces;

} // namespace

GlobalBlockWriter::~GlobalBlockWriter() {
    Close();
}

void GlobalBlockWriter::Write(const void* buffer, UINT count) {
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        const std::size_t used = m_length % kPieceBytes;
        if (used == 0 && m_length / kPieceBytes == m_pieces.size()) {
            try {
                if (t_sparePieces.empty()) {
                    m_pieces.push_back(std::make_unique_for_overwrite<BYTE[]>(kPieceBytes));
                } else {
                    m_pieces.push_back(std::move(t_sparePieces.back()));
                    t_sparePieces.pop_back();
                }
            } catch (const std::bad_alloc&) {
                AfxThrowMemoryException();
            }
        }
        const std::size_t n = std::min<std::size_t>(count, kPieceBytes - used);
        std::memcpy(m_pieces.back().get() + used, in, n);
        in += n;
        count -= static_cast<UINT>(n);
        m_length += n;
    }
}

UINT GlobalBlockWriter::Read(void*, UINT) {
    AfxThrowFileException(CFileException::accessDenied);
}

ULONGLONG GlobalBlockWriter::Seek(LONGLONG, UINT) {
    AfxThrowFileException(CFileException::badSeek);
}

void GlobalBlockWriter::SetLength(ULONGLONG) {
    AfxThrowFileException(CFileException::accessDenied);
}

void GlobalBlockWriter::Close() {
    try {
        t_sparePieces.reserve(kSparePiecesKept);
        while (!m_pieces.empty() && t_sparePieces.size() < kSparePiecesKept) {
            t_sparePieces.push_back(std::move(m_pieces.back()));
            m_pieces.pop_back();
        }
    } catch (const std::bad_alloc&) {
        // Without room to keep them, the pieces go back to the heap.
    }
    m_pieces.clear();
    m_length = 0;
}

HGLOBAL GlobalBlockWriter::Detach() {
    if (m_length == 0) {
        return nullptr;
    }
    // Every byte of the block is copied in below.
    HGLOBAL block = GlobalAllocForOverwrite(m_length);
    auto* out = static_cast<BYTE*>(GlobalLock(block));
    if (out == nullptr) {
        GlobalFree(block);
        AfxThrowMemoryException();
    }
    for (std::size_t at = 0, piece = 0; at < m_length; at += kPieceBytes, ++piece) {
        std::memcpy(out + at, m_pieces[piece].get(), std::min(kPieceBytes, m_length - at));
    }
    GlobalUnlock(block);
    Close();
    return block;
}
