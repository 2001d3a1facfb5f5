// The pointer's marks on the main frame's rulers, kept by an editing view: where they were last
// drawn and whether they are shown, so that each move erases the old mark before drawing the new.
#pragma once

#include "platform/base/WinTypes.h"

class BlockViewHost;

class RulerMarks {
public:
    // Moves the marks to the client point; with the rulers hidden the marks are forgotten.
    void Follow(BlockViewHost& host, int x, int y);
    // A ruler painted over its mark: the mark is gone from it and is drawn afresh.
    void Forget(bool horizontal);
    POINT Last() const { return m_last; }
    bool Shown(bool horizontal) const { return m_shown[horizontal ? 0 : 1]; }

private:
    POINT m_last{-1000, -1000};
    bool m_shown[2] = {false, false};
};
