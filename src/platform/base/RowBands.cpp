#include "platform/base/RowBands.h"

#include "platform/base/VectorRegisters.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxThreads = 8;
constexpr int kBandsPerThread = 8;

// Threads that help with the bands, started when first needed and kept: starting and ending
// threads for every picture cost more than the bands of a small one (their stacks are fresh
// memory each time). One caller at a time gets them; another caller meanwhile, or a band that
// shares out rows of its own, starts threads for that call alone.
class BandHelpers {
public:
    static BandHelpers& Instance() {
        // Never destroyed: its threads wait for work until the program ends.
        static auto* helpers = new BandHelpers;
        return *helpers;
    }

    // Runs work on the calling thread and on up to count helpers at once; returns, or throws
    // what the caller's own run threw, when every run of it has returned.
    void Run(int count, const std::function<void()>& work) {
        std::unique_lock lock(m_mutex);
        if (m_work != nullptr) {
            // Another caller has the helpers, and may keep them long (while a block is mapped
            // in, say): this pass shares its rows among threads of its own rather than run
            // alone.
            lock.unlock();
            RunOnFreshThreads(count, work);
            return;
        }
        while (static_cast<int>(m_started) < count) {
            try {
                std::thread([this] { Serve(); }).detach();
                ++m_started;
            } catch (const std::system_error&) {
                // No more threads to be had: those there are share the bands.
                break;
            }
        }
        m_work = &work;
        m_wanted = std::min(count, static_cast<int>(m_started));
        lock.unlock();
        m_wake.notify_all();
        // The helpers run the caller's work and read its rows: a failure in the caller's own
        // share waits for them before it leaves, as a return does.
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        // Helpers that have not begun by now find nothing left and are not waited for.
        m_wanted = 0;
        m_done.wait(lock, [this] { return m_running == 0; });
        m_work = nullptr;
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

private:
    static void RunOnFreshThreads(int count, const std::function<void()>& work) {
        // Joined when they go out of scope, also when the caller's own share throws.
        std::vector<std::jthread> threads;
        threads.reserve(static_cast<size_t>(std::max(count, 0)));
        for (int t = 0; t < count; ++t) {
            try {
                threads.emplace_back(work);
            } catch (const std::system_error&) {
                // No more threads to be had: those there are share the bands.
                break;
            }
        }
        work();
    }

    void Serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_work != nullptr && m_wanted > 0; });
            --m_wanted;
            ++m_running;
            const std::function<void()>* work = m_work;
            lock.unlock();
            (*work)();
            lock.lock();
            if (--m_running == 0) {
                m_done.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_work = nullptr;
    int m_wanted = 0;
    int m_running = 0;
    std::size_t m_started = 0;
};

} // namespace

void ForEachRowBand(int rows, int minimumRows, const std::function<void(int, int)>& body) {
    if (rows <= 0) {
        return;
    }
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    const int bands = std::clamp(rows / std::max(minimumRows, 1), 1, threads * kBandsPerThread);
    if (bands == 1) {
        ClearVectorUpperHalves();
        body(0, rows);
        return;
    }
    std::atomic<int> next{0};
    const std::function<void()> work = [&] {
        ClearVectorUpperHalves();
        for (int b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) {
            body(static_cast<int>(static_cast<long long>(rows) * b / bands),
                 static_cast<int>(static_cast<long long>(rows) * (b + 1) / bands));
        }
    };
    BandHelpers::Instance().Run(std::min(threads, bands) - 1, work);
}
