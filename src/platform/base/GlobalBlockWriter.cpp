#include "platform/base/GlobalBlockWriter.h"

#include "platform/base/CException.h"
#include "platform/base/CFileException.h"

#include <algorithm>
#include <cstring>
#include <new>

void GlobalBlockWriter::Write(const void* buffer, UINT count) {
    const auto* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        const std::size_t used = m_length % kPieceBytes;
        if (used == 0 && m_length / kPieceBytes == m_pieces.size()) {
            try {
                m_pieces.push_back(std::make_unique_for_overwrite<BYTE[]>(kPieceBytes));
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
    m_pieces.clear();
    m_length = 0;
}

HGLOBAL GlobalBlockWriter::Detach() {
    if (m_length == 0) {
        return nullptr;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, m_length);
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
