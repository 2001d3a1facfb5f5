/*
 * Backs a memory file with a global block that stays locked while the file uses it. The allocation
 * hooks work on m_hGlobalMemory rather than on the pointer they are given, and ReleaseBlock
 * decides by m_bAutoDelete whether the block is freed or handed back.
 */
#include "platform/base/CSharedFile.h"

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : CMemFile(growBytes), m_nAllocFlags(allocFlags), m_nDefaultGrowBytes(growBytes) {}

CSharedFile::~CSharedFile() {
    ReleaseBlock();
}

void CSharedFile::ReleaseBlock() {
    if (m_hGlobalMemory && !m_bAutoDelete) {
        if (m_lpBuffer) {
            GlobalUnlock(m_hGlobalMemory);
        }
        // Cleared before Reset, so that the caller's block is not freed with the file.
        m_hGlobalMemory = nullptr;
        m_lpBuffer = nullptr;
    }
    Reset();
    m_nGrowBytes = m_nDefaultGrowBytes;
}

void CSharedFile::SetHandle(HGLOBAL block, BOOL allowGrow) {
    ReleaseBlock();
    m_hGlobalMemory = block;
    m_lpBuffer = static_cast<BYTE*>(GlobalLock(block));
    m_nBufferSize = m_lpBuffer ? GlobalSize(block) : 0;
    m_nFileSize = m_nBufferSize;
    m_nPosition = 0;
    // A step of 0 marks the block as fixed in size.
    m_nGrowBytes = allowGrow ? m_nDefaultGrowBytes : 0;
    m_bAutoDelete = false;
}

HGLOBAL CSharedFile::Detach() {
    HGLOBAL block = m_hGlobalMemory;
    if (block) {
        if (m_lpBuffer) {
            GlobalUnlock(block);
        }
        // The block can be larger than the file: 10 bytes written into a 4096-byte block leave it
        // cut to 10.
        if (m_nFileSize > 0 && m_nFileSize != GlobalSize(block)) {
            GlobalReAlloc(block, m_nFileSize, GMEM_MOVEABLE);
        }
    }
    // Forgotten before ReleaseBlock, which would otherwise free the block being returned.
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    ReleaseBlock();
    return block;
}

BYTE* CSharedFile::Alloc(size_t bytes) {
    m_hGlobalMemory = GlobalAlloc(m_nAllocFlags, bytes);
    return static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
}

BYTE* CSharedFile::Realloc(BYTE* /*block*/, size_t bytes) {
    // A locked block cannot move, so the lock goes first; the old address is invalid afterwards.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL grown = GlobalReAlloc(m_hGlobalMemory, bytes, GMEM_MOVEABLE);
    // On failure the old block is still whole and still ours: lock it again for the caller.
    auto* buffer = static_cast<BYTE*>(GlobalLock(m_hGlobalMemory));
    return grown ? buffer : nullptr;
}

void CSharedFile::Free(BYTE* /*block*/) {
    GlobalUnlock(m_hGlobalMemory);
    GlobalFree(m_hGlobalMemory);
    m_hGlobalMemory = nullptr;
}
