#include "calendar/JapaneseEra.h"

#include "platform/base/CodePage.h"

#include <array>

namespace {

struct EraStart {
    const char* name;
    int year;
    int month;
    int day;
};

// Newest last.
constexpr std::array<EraStart, 5> kEras = {{
    {"明治", 1868, 10, 23},
    {"大正", 1912, 7, 30},
    {"昭和", 1926, 12, 25},
    {"平成", 1989, 1, 8},
    {"令和", 2019, 5, 1},
}};

} // namespace

bool EraOfYear(int year, EraYear& era) {
    // Every start lies within its year, so the era at 31 December is the last one begun in or
    // before the year.
    for (auto it = kEras.rbegin(); it != kEras.rend(); ++it) {
        if (it->year <= year) {
            era.name = SJ(it->name);
            era.year = year - it->year + 1;
            return true;
        }
    }
    return false;
}
