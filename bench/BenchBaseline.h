// A baseline beside a benchmark: the same work done straight with QPainter (or memcpy), timed in
// the same run. The benchmark's row shows the baseline's median time (base_ms) and the ratio of
// the benchmark's median to it (ratio).
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

class Baseline {
public:
    // Runs one iteration of the benchmarked work and keeps its time.
    template <class F>
    void Measure(F&& work) {
        m_times.push_back(Time(work));
    }

    // Keeps the time of an iteration measured by the benchmark itself.
    void Record(double ms) { m_times.push_back(ms); }

    // Runs the baseline runs times and adds its median and the ratio of the medians to the row.
    // A second reference beside the baseline is reported under its own name: <name>_ms and
    // ratio_<name>.
    template <class F>
    void Report(benchmark::State& state, F&& baseline, int runs = 7, const std::string& name = {}) {
        // A smoke run (the tests run every benchmark once, with VX_BENCH_SMOKE set) checks that
        // the work runs, not its time: one run of the baseline is enough.
        if (std::getenv("VX_BENCH_SMOKE")) {
            runs = 1;
        }
        std::vector<double> base;
        for (int i = 0; i < runs; ++i) {
            base.push_back(Time(baseline));
        }
        const double baseMs = Median(base);
        state.counters[name.empty() ? "base_ms" : name + "_ms"] = baseMs;
        if (!m_times.empty() && baseMs > 0) {
            state.counters[name.empty() ? "ratio" : "ratio_" + name] = Median(m_times) / baseMs;
        }
    }

    // The median of the kept times (a child process's own account, say); 0 when there are none.
    double MedianMs() const { return m_times.empty() ? 0 : Median(m_times); }

private:
    template <class F>
    static double Time(F& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    static double Median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }

    std::vector<double> m_times;
};
