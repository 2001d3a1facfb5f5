// Runs the benchmarks of a program under an application object on main's stack, for benchmarks
// whose code needs the application's screen (device contexts, the wait cursor). The object
// lives until the benchmarks are done, so nothing of it is left for the program's exit.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>

#include <QtWidgets/QApplication>

inline void RunBenchmarksWithApplication(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
