// The memory parts live in: blocks that start on a cache line, kept by size when a part is
// deleted and handed to the next part of that size. A paste, an undo or an opened design makes
// and drops hundreds of parts at a time; from the heap, aligned blocks were carved out of larger
// free chunks that left pieces behind in its free lists, and the memory freed went back to the
// system and came again as fresh pages, so a paste of a few hundred parts took from half a
// millisecond to several by the heap's state. A thread keeps the blocks it frees; the pool's
// memory stays until the end of the program.
#pragma once

#include <cstddef>

class PartMemoryPool {
public:
    static constexpr std::size_t kLine = 64;

    // A block of at least bytes on a line boundary; null when memory cannot be had.
    static void* Allocate(std::size_t bytes) noexcept;
    // Takes back a block Allocate gave; null is ignored.
    static void Release(void* block) noexcept;
};
