// One drawing pass's tallies: pages printed, cells drawn in the pass, numbered cells.
#pragma once

class CVexaroDoc;

struct DrawCounters {
    int pages = 0;
    int cells = 0;
    int numbered = 0;

    // A cell drawn for the design: it counts as numbered when the design numbers its labels,
    // and on screen (printed 0) only when the numbers are shown there as well.
    void CountCell(const CVexaroDoc* doc, int printed);
};
