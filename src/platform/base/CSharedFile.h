// A memory file whose bytes live in a movable global block, so that the block can be handed
// on (to the clipboard) or a block from elsewhere read as a file.
#pragma once

#include "platform/base/CMemFile.h"
#include "platform/base/GlobalMemory.h"

class CSharedFile : public CMemFile {
public:
    explicit CSharedFile(UINT allocFlags = GMEM_MOVEABLE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // Reads and writes the given block, which stays the caller's: take it back with Detach.
    // Without allowGrow, writing past the block's end raises CMemoryException.
    void SetHandle(HGLOBAL block, BOOL allowGrow = TRUE);
    // Gives up the block, cut to the length of the file, and leaves the file empty. Null when
    // nothing was ever written.
    HGLOBAL Detach();

    void Close() override { ReleaseBlock(); }
    void Abort() override { ReleaseBlock(); }

protected:
    BYTE* Alloc(size_t bytes) override;
    BYTE* Realloc(BYTE* block, size_t bytes) override;
    void Free(BYTE* block) override;

private:
    // Frees an own block, or hands a caller's block back unlocked, and leaves the file empty.
    void ReleaseBlock();

    UINT m_nAllocFlags;
    UINT m_nDefaultGrowBytes;
    HGLOBAL m_hGlobalMemory = nullptr;
};
