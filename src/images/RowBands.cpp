/*
 * Starts a thread for each band but the last, runs that one on the caller's thread and returns
 * once all workers are joined.
 */
#include "images/RowBands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxThreads = 8;

} // namespace

void ForEachRowBand(int rows, int minimumRows, const std::function<void(int, int)>& body) {
    if (rows <= 0) {
        return;
    }
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
    // With 100 rows, a minimum of 30 and 8 threads, this gives 3 bands, starting at rows 0, 33 and
    // 66.
    const int bands = std::clamp(rows / std::max(minimumRows, 1), 1, threads);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(bands - 1));
    for (int b = 0; b < bands - 1; ++b) {
        // The product is formed in 64 bits because rows * b can exceed int.
        const int first = static_cast<int>(static_cast<long long>(rows) * b / bands);
        const int end = static_cast<int>(static_cast<long long>(rows) * (b + 1) / bands);
        try {
            workers.emplace_back(body, first, end);
        } catch (const std::system_error&) {
            // No thread to be had: the band runs here.
            body(first, end);
        }
    }
    body(static_cast<int>(static_cast<long long>(rows) * (bands - 1) / bands), rows);
    for (std::thread& worker : workers) {
        worker.join();
    }
}
