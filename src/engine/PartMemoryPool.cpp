#include "engine/PartMemoryPool.h"

#include "platform/base/AddressSanitizer.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if VX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define VX_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define VX_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define VX_POISON(at, bytes) ((void)(at), (void)(bytes))
#define VX_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace {

constexpr std::size_t kLine = PartMemoryPool::kLine;
// Memory is taken in chunks on a boundary of their size, whose first line says what the chunk
// holds, so a block needs no line of its own and the blocks of a size lie side by side.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Parts up to this size share chunks of their size in whole lines; the few larger kinds (the
// calendars) take a chunk each.
constexpr std::size_t kLargestPooled = 64 * kLine;
constexpr std::size_t kClasses = kLargestPooled / kLine;
constexpr std::uint32_t kWholeChunk = kClasses;

struct alignas(kLine) ChunkHeader {
    std::uint32_t sizeClass = 0;
};

std::size_t BlockBytes(std::uint32_t sizeClass) {
    return (sizeClass + 1) * kLine;
}

ChunkHeader* ChunkOf(void* block) {
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(block) &
                                          ~(kChunkBytes - 1));
}

void* FirstBlock(ChunkHeader* chunk) {
    return reinterpret_cast<unsigned char*>(chunk) + kLine;
}

// The chunks of every thread, kept to the end of the program: never destroyed, so they stay
// reachable to the last.
std::mutex g_chunksLock;
std::vector<void*>& Chunks() {
    static auto* chunks = new std::vector<void*>;
    return *chunks;
}

// The thread's free blocks by size, the next to hand out last.
thread_local std::array<std::vector<void*>, kClasses> t_free;

bool AddChunk(std::uint32_t sizeClass) noexcept {
    const std::size_t bytes = BlockBytes(sizeClass);
    const std::size_t count = (kChunkBytes - kLine) / bytes;
    void* memory = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (memory == nullptr) {
        return false;
    }
    std::vector<void*>& free = t_free[sizeClass];
    try {
        free.reserve(free.size() + count);
        const std::lock_guard lock(g_chunksLock);
        Chunks().push_back(memory);
    } catch (...) {
        std::free(memory);
        return false;
    }
    auto* chunk = new (memory) ChunkHeader{sizeClass};
    auto* first = static_cast<unsigned char*>(FirstBlock(chunk));
    VX_POISON(first, count * bytes);
    // Handed out in the order of their addresses, as parts made one after another are read.
    for (std::size_t i = count; i-- > 0;) {
        free.push_back(first + i * bytes);
    }
    return true;
}

void* AllocateWholeChunk(std::size_t bytes) noexcept {
    const std::size_t total = (kLine + bytes + kChunkBytes - 1) & ~(kChunkBytes - 1);
    void* memory = std::aligned_alloc(kChunkBytes, total);
    if (memory == nullptr) {
        return nullptr;
    }
    return FirstBlock(new (memory) ChunkHeader{kWholeChunk});
}

} // namespace

void* PartMemoryPool::Allocate(std::size_t bytes) noexcept {
    if (bytes > kLargestPooled) {
        return AllocateWholeChunk(bytes);
    }
    const auto sizeClass = static_cast<std::uint32_t>(bytes == 0 ? 0 : (bytes - 1) / kLine);
    std::vector<void*>& free = t_free[sizeClass];
    if (free.empty() && !AddChunk(sizeClass)) {
        return nullptr;
    }
    void* block = free.back();
    free.pop_back();
    VX_UNPOISON(block, BlockBytes(sizeClass));
    return block;
}

void PartMemoryPool::Release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    ChunkHeader* chunk = ChunkOf(block);
    if (chunk->sizeClass == kWholeChunk) {
        std::free(chunk);
        return;
    }
    VX_POISON(block, BlockBytes(chunk->sizeClass));
    try {
        t_free[chunk->sizeClass].push_back(block);
    } catch (...) {
        // A block made on another thread finds no room kept for it here: it stays in its
        // chunk unused rather than fail the delete.
    }
}
