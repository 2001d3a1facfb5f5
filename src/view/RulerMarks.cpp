/*
 * Moves each ruler mark by drawing it a second time at its old place, which erases it, and then at
 * the new one.
 */
#include "view/RulerMarks.h"

#include "view/BlockViewHost.h"

void RulerMarks::Follow(BlockViewHost& host, int x, int y) {
    if (!host.RulersShown()) {
        m_shown[0] = m_shown[1] = false;
        m_last = {-1000, -1000};
        return;
    }
    const auto moveMark = [&](int index, bool horizontal, LONG last, int now) {
        if (last == now) {
            return;
        }
        if (m_shown[index] && last >= 0) {
            host.DrawRulerMark(horizontal, static_cast<int>(last));
        }
        host.DrawRulerMark(horizontal, now);
        m_shown[index] = true;
    };
    moveMark(0, true, m_last.x, x);
    moveMark(1, false, m_last.y, y);
    m_last = {x, y};
}

// The position -1000 makes the next Follow draw this mark again, without erasing one first.
void RulerMarks::Forget(bool horizontal) {
    m_shown[horizontal ? 0 : 1] = false;
    (horizontal ? m_last.x : m_last.y) = -1000;
}
