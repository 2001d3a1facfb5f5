/*
 * Writes the non-white pixels of one canvas row or column as text such as "2-4 7-7", so a test can
 * compare drawn strokes as a string.
 */
#include "FDCTestSupport.h"

#include <cstdlib>
#include <functional>

namespace {

std::string Runs(int from, int to, const std::function<bool(int)>& inked) {
    std::string s;
    int start = -1;
    for (int i = from; i <= to; ++i) {
        // The extra step at to counts as blank and closes a run reaching the end.
        const bool on = i < to && inked(i);
        if (on && start < 0) {
            start = i;
        } else if (!on && start >= 0) {
            s += (s.empty() ? "" : " ") + std::to_string(start) + "-" + std::to_string(i - 1);
            start = -1;
        }
    }
    return s;
}

} // namespace

std::string FdcCanvas::RunsAlongRow(int y, int from, int to) const {
    return Runs(from, to, [&](int x) { return !IsWhite(x, y); });
}

std::string FdcCanvas::RunsAlongColumn(int x, int from, int to) const {
    return Runs(from, to, [&](int y) { return !IsWhite(x, y); });
}
