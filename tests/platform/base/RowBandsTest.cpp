#include "platform/base/RowBands.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace {

// How many times each row was handed out, and on how many threads.
struct Coverage {
    std::vector<std::atomic<int>> rows;
    std::mutex lock;
    std::set<std::thread::id> threads;

    explicit Coverage(int count) : rows(static_cast<std::size_t>(count)) {}

    void Take(int first, int end) {
        for (int r = first; r < end; ++r) {
            ++rows[static_cast<std::size_t>(r)];
        }
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
    }
    bool EachOnce() const {
        for (const std::atomic<int>& r : rows) {
            if (r.load() != 1) {
                return false;
            }
        }
        return true;
    }
};

// A call whose own share fails while helpers are in the middle of their bands.
class FailingCall {
public:
    struct Seen {
        bool thrown = false;
        int begun = 0;
        int ended = 0;
    };

    // Shares out rows: the calling thread's band throws once a helper has begun one, and the
    // helpers' bands end a moment after it threw. Tells what the helpers had done when the
    // failure reached the caller.
    Seen Run() {
        const std::thread::id caller = std::this_thread::get_id();
        try {
            ForEachRowBand(64, 1, [&](int, int) {
                if (std::this_thread::get_id() == caller) {
                    WaitFor([&] { return m_begun > 0; });
                    m_thrown = true;
                    throw std::bad_alloc();
                }
                ++m_begun;
                WaitFor([&] { return m_thrown.load(); });
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++m_ended;
            });
        } catch (const std::bad_alloc&) {
            return {true, m_begun.load(), m_ended.load()};
        }
        return {false, m_begun.load(), m_ended.load()};
    }

private:
    // Waits for ready, but not for ever: a machine that gives no helper still ends the test.
    template <typename Ready>
    static void WaitFor(Ready ready) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
    }

    std::atomic<int> m_begun{0};
    std::atomic<int> m_ended{0};
    std::atomic<bool> m_thrown{false};
};

} // namespace

TEST(RowBands, EveryRowIsHandedOutOnce) {
    struct Case {
        const char* name;
        int rows;
        int minimumRows;
    };
    const Case cases[] = {
        {"one row", 1, 1},
        {"fewer rows than the minimum", 5, 16},
        {"a band for each row", 7, 1},
        {"many rows in bands", 10'000, 16},
        {"no minimum", 333, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Again and again, as the helpers kept between calls take the next picture's bands.
        for (int round = 0; round < 20; ++round) {
            Coverage coverage(c.rows);
            ForEachRowBand(c.rows, c.minimumRows,
                           [&](int first, int end) { coverage.Take(first, end); });
            ASSERT_TRUE(coverage.EachOnce()) << "round " << round;
        }
    }
    bool called = false;
    ForEachRowBand(0, 1, [&](int, int) { called = true; });
    EXPECT_FALSE(called) << "no rows, no bands";
}

// A band that shares out rows of its own, and two pictures shared out at once from two
// threads, each finish with every row handed out once.
TEST(RowBands, NestedAndSimultaneousCallsFinish) {
    constexpr int kOuter = 64;
    constexpr int kInner = 500;
    std::vector<std::unique_ptr<Coverage>> inner;
    for (int i = 0; i < kOuter; ++i) {
        inner.push_back(std::make_unique<Coverage>(kInner));
    }
    Coverage outer(kOuter);
    ForEachRowBand(kOuter, 1, [&](int first, int end) {
        outer.Take(first, end);
        for (int i = first; i < end; ++i) {
            Coverage& mine = *inner[static_cast<std::size_t>(i)];
            ForEachRowBand(kInner, 8, [&](int a, int b) { mine.Take(a, b); });
        }
    });
    EXPECT_TRUE(outer.EachOnce());
    for (const auto& c : inner) {
        EXPECT_TRUE(c->EachOnce());
    }

    Coverage left(20'000);
    Coverage right(20'000);
    std::thread other([&] {
        for (int round = 0; round < 10; ++round) {
            Coverage c(2'000);
            ForEachRowBand(2'000, 4, [&](int a, int b) { c.Take(a, b); });
            EXPECT_TRUE(c.EachOnce());
        }
        ForEachRowBand(20'000, 4, [&](int a, int b) { right.Take(a, b); });
    });
    ForEachRowBand(20'000, 4, [&](int a, int b) { left.Take(a, b); });
    other.join();
    EXPECT_TRUE(left.EachOnce());
    EXPECT_TRUE(right.EachOnce());
}

// A picture shared out while another caller holds the kept helpers still gets threads besides
// its own: the other caller may keep the helpers long.
TEST(RowBands, ACallerWhileTheHelpersAreBusyStillSharesItsRows) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one processor: nothing to share";
    }
    std::atomic<bool> holding{false};
    std::atomic<bool> done{false};
    std::thread holder([&] {
        ForEachRowBand(16, 1, [&](int, int) {
            holding = true;
            while (!done) {
                std::this_thread::yield();
            }
        });
    });
    while (!holding) {
        std::this_thread::yield();
    }
    Coverage coverage(640);
    ForEachRowBand(640, 10, [&](int first, int end) {
        coverage.Take(first, end);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    done = true;
    holder.join();
    EXPECT_TRUE(coverage.EachOnce());
    EXPECT_GT(coverage.threads.size(), 1U) << "the second caller's rows all went to one thread";
}

// A share of the caller's own that throws (memory running out) reaches the caller only after
// every helper's band has returned: the helpers read the caller's rows and its work, which are
// gone once the failure has left.
TEST(RowBands, AFailureInTheCallersShareWaitsForTheHelpers) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one processor: no helpers";
    }
    struct Case {
        const char* name;
        bool whileTheHelpersAreBusy;
    };
    const Case cases[] = {
        {"the kept helpers", false},
        {"threads of its own for a band that shares out rows", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingCall call;
        FailingCall::Seen seen;
        if (c.whileTheHelpersAreBusy) {
            ForEachRowBand(2, 1, [&](int first, int) {
                if (first == 0) {
                    seen = call.Run();
                }
            });
        } else {
            seen = call.Run();
        }
        EXPECT_TRUE(seen.thrown);
        EXPECT_GT(seen.begun, 0);
        EXPECT_EQ(seen.ended, seen.begun) << "helpers still in their bands";
    }
}
