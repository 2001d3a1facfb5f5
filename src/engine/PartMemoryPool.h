// The memory parts live in: blocks that start on a cache line, kept by size when a part is
// deleted and handed to the next part of that size. A paste, an undo or an opened design makes
// and drops hundreds of parts at a time; the heap carves aligned blocks out of larger free
// chunks, leaving pieces behind in its free lists, and gives freed memory back to the system to
// have it again as fresh pages, so its time for such a burst depends on its state. A thread
// keeps the blocks it frees; the pool's memory stays until the end of the program. Its blocks
// touch and a freed one is soon another part's, so a build with AddressSanitizer makes parts
// on the heap instead, where a read through a pointer to a deleted part is reported.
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
