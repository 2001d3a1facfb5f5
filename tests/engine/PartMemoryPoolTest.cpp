// The parts' memory: every block starts on a cache line and holds its whole size apart from
// every other block, and a block given back serves its size again. The pool is tested itself in
// every build; parts of every kind are made and deleted through it, or through the heap in a
// build with AddressSanitizer, where a read of a deleted part is reported.
#include "engine/PartMemoryPool.h"

#include "engine/VxParts.h"
#include "engine/VxRectParts.h"
#include "platform/base/AddressSanitizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#if VX_ADDRESS_SANITIZER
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

// A block given back is kept for its size: later requests of that size use it again, those of
// another size never do; while it waits, the address checker sees it as out of bounds. Run on a
// thread of its own, whose free blocks all come from this test.
TEST(PartMemoryPool, AGivenBackBlockIsUsedAgainForItsSizeOnly) {
    std::thread([] {
        constexpr int kCount = 100;
        std::set<void*> given;
        for (int i = 0; i < kCount; ++i) {
            given.insert(PartMemoryPool::Allocate(832));
        }
        for (void* block : given) {
            PartMemoryPool::Release(block);
#if VX_ADDRESS_SANITIZER
            EXPECT_TRUE(__asan_address_is_poisoned(block)) << "a read after the delete is caught";
#endif
        }
        std::vector<void*> taken;
        for (int i = 0; i < kCount; ++i) {
            taken.push_back(PartMemoryPool::Allocate(200));
            EXPECT_FALSE(given.contains(taken.back())) << "another size";
        }
        std::set<void*> back;
        for (int i = 0; i < 4 * kCount && back.size() < given.size(); ++i) {
            void* block = PartMemoryPool::Allocate(800);
            taken.push_back(block);
            if (given.contains(block)) {
                back.insert(block);
#if VX_ADDRESS_SANITIZER
                EXPECT_EQ(__asan_region_is_poisoned(block, 832), nullptr);
#endif
            }
        }
        EXPECT_EQ(back.size(), given.size()) << "the same size in lines";
        for (void* block : taken) {
            PartMemoryPool::Release(block);
        }
    }).join();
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

TEST(PartMemoryDeathTest, AReadOfADeletedPartIsReported) {
    if (!kAddressSanitizer) {
        GTEST_SKIP() << "a build without AddressSanitizer sees no such read";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            CVxParts* stale = new CVxRectParts;
            delete stale;
            // A part made next, of the same kind, must not take the deleted part's place.
            const auto next = std::make_unique<CVxRectParts>();
            [[maybe_unused]] volatile int points = stale->GetPointCount();
        },
        "heap-use-after-free");
}

} // namespace
