// One drawing pass's tallies: pages printed, cells drawn in the pass, numbered cells.
#pragma once

struct DrawCounters {
    int pages = 0;
    int cells = 0;
    int numbered = 0;
};
