// One drawing pass's tallies: pages printed, cells drawn in the pass, numbered cells.
#pragma once

#include <utility>

class CVexaroDoc;

struct DrawCounters {
    int pages = 0;
    int cells = 0;
    int numbered = 0;

    // A cell drawn for the design: it counts as numbered when the design numbers its labels,
    // and on screen (printed 0) only when the numbers are shown there as well.
    void CountCell(const CVexaroDoc* doc, int printed);
};

// A drawing that counts on its own for as long as it lasts, such as a picture export drawn
// beside the screen: the view's tally it uses starts from nothing, so its labels number from
// the part's start, and gets back what the view's own pass had counted when the drawing ends,
// also when a painter throws.
class OwnTally {
public:
    explicit OwnTally(DrawCounters& tally)
        : m_tally(tally), m_held(std::exchange(tally, DrawCounters{})) {}
    ~OwnTally() { m_tally = m_held; }
    OwnTally(const OwnTally&) = delete;
    OwnTally& operator=(const OwnTally&) = delete;

private:
    DrawCounters& m_tally;
    DrawCounters m_held;
};
