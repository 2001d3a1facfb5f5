#include "platform/base/RowBands.h"

#include "platform/base/VectorRegisters.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxThreads = 8;
constexpr int kBandsPerThread = 8;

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
    const auto work = [&] {
        ClearVectorUpperHalves();
        for (int b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) {
            body(static_cast<int>(static_cast<long long>(rows) * b / bands),
                 static_cast<int>(static_cast<long long>(rows) * (b + 1) / bands));
        }
    };
    std::vector<std::thread> workers;
    const int helpers = std::min(threads, bands) - 1;
    workers.reserve(static_cast<size_t>(helpers));
    for (int t = 0; t < helpers; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: those there are share the bands.
            break;
        }
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }
}
