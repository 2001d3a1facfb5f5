/*
 * Backs the global and virtual memory calls with the C heap. A handle points to a small record
 * that owns a separate data buffer, so resizing can move the bytes while the handle stays the
 * same.
 */
#include "platform/base/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

struct GlobalBlock {
    unsigned char* data = nullptr;
    size_t size = 0;
    int locks = 0;
};

namespace {

HGLOBAL NewBlock(size_t bytes, void* (*allocate)(size_t)) {
    auto* block = new (std::nothrow) GlobalBlock;
    if (!block) {
        return nullptr;
    }
    // A block of no bytes keeps a null data pointer, so a null from allocate means failure.
    if (bytes > 0) {
        block->data = static_cast<unsigned char*>(allocate(bytes));
        if (!block->data) {
            delete block;
            return nullptr;
        }
    }
    block->size = bytes;
    return block;
}

void* Zeroed(size_t bytes) {
    return std::calloc(bytes, 1);
}

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, size_t bytes) {
    return NewBlock(bytes, Zeroed);
}

HGLOBAL GlobalAllocForOverwrite(size_t bytes) {
    return NewBlock(bytes, std::malloc);
}

HGLOBAL GlobalReAlloc(HGLOBAL h, size_t bytes, UINT /*flags*/) {
    if (!h) {
        return nullptr;
    }
    if (bytes == h->size) {
        return h;
    }
    // Kept apart because realloc with size 0 may return null, which would read as failure below.
    if (bytes == 0) {
        std::free(h->data);
        h->data = nullptr;
        h->size = 0;
        return h;
    }
    // On failure realloc leaves the old buffer valid, so h->data is replaced only after the check.
    // For an empty block it acts as malloc.
    auto* grown = static_cast<unsigned char*>(std::realloc(h->data, bytes));
    if (!grown) {
        return nullptr;
    }
    // Growing from 10 to 16 bytes clears bytes 10 to 15.
    if (bytes > h->size) {
        std::memset(grown + h->size, 0, bytes - h->size);
    }
    h->data = grown;
    h->size = bytes;
    return h;
}

HGLOBAL GlobalFree(HGLOBAL h) {
    if (h) {
        std::free(h->data);
        delete h;
    }
    return nullptr;
}

void* GlobalLock(HGLOBAL h) {
    if (!h || !h->data) {
        return nullptr;
    }
    ++h->locks;
    return h->data;
}

BOOL GlobalUnlock(HGLOBAL h) {
    if (!h || h->locks == 0) {
        return FALSE;
    }
    --h->locks;
    // After two locks, the first unlock returns TRUE and the second FALSE.
    return h->locks > 0;
}

size_t GlobalSize(HGLOBAL h) {
    return h ? h->size : 0;
}

void* VirtualAlloc(void* address, size_t bytes, DWORD /*allocationType*/, DWORD /*protect*/) {
    if (address || bytes == 0) {
        return nullptr;
    }
    return std::calloc(bytes, 1);
}

BOOL VirtualFree(void* address, size_t /*bytes*/, DWORD /*freeType*/) {
    std::free(address);
    return address != nullptr;
}
