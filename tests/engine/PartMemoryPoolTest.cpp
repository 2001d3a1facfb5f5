// The parts' memory: every block starts on a cache line and holds its whole size apart from
// every other block; a block given back goes to the next part of its size, and until then it
// is out of bounds to the address checker; parts of every kind are made and deleted through it.
#include "engine/PartMemoryPool.h"

#include "engine/VxParts.h"
#include "engine/VxRectParts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

bool OnLine(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % PartMemoryPool::kLine == 0;
}

TEST(PartMemoryPool, BlocksStartOnALineAndHoldTheirSizeApart) {
    const struct {
        const char* name;
        std::size_t bytes;
    } cases[] = {
        {"nothing", 0},
        {"one byte", 1},
        {"one line", 64},
        {"a line and a byte", 65},
        {"a figure part", 832},
        {"the largest pooled", 4096},
        {"just too large to pool", 4097},
        {"a calendar part", 25152},
        {"beyond one chunk", 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        for (int i = 0; i < 100; ++i) {
            auto* block = static_cast<unsigned char*>(PartMemoryPool::Allocate(c.bytes));
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(OnLine(block));
            // Each block filled whole with its own byte: an overlap shows as a changed byte,
            // a block short of its size as an overflow to the address checker.
            std::memset(block, i, c.bytes);
            blocks.emplace_back(block, c.bytes);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto [block, bytes] = blocks[i];
            EXPECT_TRUE(
                std::all_of(block, block + bytes,
                            [i](unsigned char b) { return b == static_cast<unsigned char>(i); }))
                << "block " << i;
        }
        for (const auto& [block, bytes] : blocks) {
            PartMemoryPool::Release(block);
        }
    }
    PartMemoryPool::Release(nullptr);
}

TEST(PartMemoryPool, AGivenBackBlockGoesToTheNextPartOfItsSize) {
    void* first = PartMemoryPool::Allocate(832);
    PartMemoryPool::Release(first);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(first)) << "a read after the delete is caught";
#endif
    void* other = PartMemoryPool::Allocate(200);
    EXPECT_NE(other, first) << "another size";
    void* again = PartMemoryPool::Allocate(800);
    EXPECT_EQ(again, first) << "the same size in lines";
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 831));
#endif
    PartMemoryPool::Release(again);
    PartMemoryPool::Release(other);
}

// Parts of every kind, also those made without exceptions, start on a line and go back whole.
TEST(PartMemoryPool, PartsOfEveryKindStartOnALine) {
    std::vector<std::unique_ptr<CVxParts>> parts;
    for (int i = 0; i < 100; ++i) {
        parts.push_back(std::make_unique<CVxRectParts>());
        parts.push_back(std::unique_ptr<CVxParts>(new (std::nothrow) CVxParts));
    }
    for (const auto& part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(OnLine(part.get()));
    }
}

} // namespace
