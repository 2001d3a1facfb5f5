/*
 * Clones a global memory block by holding both blocks locked for one memcpy, and gives up the
 * copy's lock and memory if src cannot be locked.
 */
#include "engine/GlobalBlockCopy.h"

#include <cstring>

HGLOBAL DuplicateGlobalBlock(HGLOBAL src) {
    const size_t bytes = GlobalSize(src);
    HGLOBAL copy = GlobalAlloc(GHND, bytes);
    if (!copy) {
        return nullptr;
    }
    void* to = GlobalLock(copy);
    const void* from = to ? GlobalLock(src) : nullptr;
    if (!from) {
        if (to) {
            GlobalUnlock(copy);
        }
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(to, from, bytes);
    GlobalUnlock(src);
    GlobalUnlock(copy);
    return copy;
}
