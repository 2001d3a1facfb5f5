/*
 * Wraps VirtualAlloc and VirtualFree so that a block goes with a positive size and no block with
 * size zero. Alloc gives up the earlier block before it asks for the new one, and CopyFrom works
 * through Alloc.
 */
#include "engine/Memory.h"

#include "platform/base/GlobalMemory.h"

#include <cstring>

CMemory::~CMemory() {
    if (m_data != nullptr && m_size != 0) {
        Free();
    }
}

void* CMemory::Alloc(int size) {
    if (m_data != nullptr) {
        Free();
    }
    m_data = size > 0 ? VirtualAlloc(nullptr, static_cast<size_t>(size), MEM_COMMIT | MEM_RESERVE,
                                     PAGE_READWRITE)
                      : nullptr;
    m_size = m_data != nullptr ? size : 0;
    return m_data;
}

int CMemory::Free() {
    // MEM_RELEASE demands a size of 0. A failed release keeps pointer and size.
    const BOOL freed = m_data != nullptr ? VirtualFree(m_data, 0, MEM_RELEASE) : TRUE;
    if (freed) {
        m_data = nullptr;
        m_size = 0;
    }
    return freed;
}

void* CMemory::CopyFrom(const CMemory& other) {
    if (other.m_size <= 0 || Alloc(other.m_size) == nullptr) {
        return nullptr;
    }
    std::memcpy(m_data, other.m_data, static_cast<size_t>(m_size));
    return m_data;
}
