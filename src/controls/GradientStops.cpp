/*
 * Holds a gradient as a start, an end and separate arrays of inner stops, so that editing the
 * inner stops cannot disturb the ends. SetGradient splits the stop list into that form and
 * GetGradient joins it again over the stored copy. The inner arrays are not sorted by position, so
 * ColorAt searches them for the nearest neighbours and SpaceEvenly ranks them itself. An inner
 * count of -1 means no usable list, and adding, removing and spacing then do nothing. The geometry
 * and hit tests read the track, which has to be set before they give useful results.
 */
#include "controls/GradientStops.h"

#include <algorithm>
#include <numeric>

void GradientStops::SetGradient(const GradientAttr& gradient) {
    m_gradient = gradient;
    // Reset before the count is checked, so a rejected gradient does not keep the stops of the one
    // before it.
    m_nInner = -1;
    m_endColour = kNoColour;
    // Counts from files or from a mixed selection may lie outside the list's eight slots.
    if (gradient.stopCount < 2 || gradient.stopCount > 8) {
        return;
    }
    // A count of 4 gives two inner stops, from slots 1 and 2, and the end colour from slot 3.
    m_nInner = gradient.stopCount - 2;
    m_endColour = gradient.colours[gradient.stopCount - 1];
    for (int i = 0; i < m_nInner; ++i) {
        m_positions[static_cast<size_t>(i)] = gradient.positions[i + 1];
        m_colours[static_cast<size_t>(i)] = gradient.colours[i + 1];
    }
}

GradientAttr GradientStops::GetGradient() const {
    // Starting from the stored copy keeps stop 0, the slots past the last stop and the other
    // fields as they were given.
    GradientAttr out = m_gradient;
    if (m_nInner < 0) {
        return out;
    }
    for (int i = 0; i < m_nInner; ++i) {
        out.positions[i + 1] = m_positions[static_cast<size_t>(i)];
        out.colours[i + 1] = m_colours[static_cast<size_t>(i)];
    }
    // The end is written at 100 whatever position the source gradient had for its last stop.
    out.positions[m_nInner + 1] = 100;
    out.colours[m_nInner + 1] = m_endColour;
    out.stopCount = m_nInner + 2;
    return out;
}

bool GradientStops::IsValid() const {
    if (m_nInner < 0) {
        return false;
    }
    const GradientAttr g = GetGradient();
    for (int i = 0; i < g.stopCount; ++i) {
        // Goes by position, not by index, so an inner stop dragged to 0 or 100 needs a colour too.
        if ((g.positions[i] == 0 || g.positions[i] == 100) && g.colours[i] == kNoColour) {
            return false;
        }
    }
    return true;
}

double GradientStops::PercentWidth() const {
    // Kept fractional: a track under 100 pixels still has a width per percent.
    return m_track.Width() / 100.0;
}

int GradientStops::StopX(int percent) const {
    if (percent <= 0) {
        return m_track.left;
    }
    if (percent >= 100) {
        return m_track.right;
    }
    // Rounds to the nearest pixel: on a track 250 wide starting at 10, 33 percent is 82.5, plus
    // 0.5 is 83, so x is 93.
    return m_track.left + static_cast<int>(PercentWidth() * percent + 0.5);
}

int GradientStops::PositionFromX(int x) const {
    // The width test also keeps the division below from dividing by zero on an empty track.
    if (x <= m_track.left || PercentWidth() <= 0.0) {
        return 1;
    }
    // Truncates: with the track from 10 to 260, x 93 gives 83 / 2.5 = 33.2, so 33. The clamp keeps
    // inner stops off the two ends.
    const int position = static_cast<int>((x - m_track.left) / PercentWidth());
    return std::clamp(position, 1, 99);
}

std::array<CPoint, 3> GradientStops::Marker(int percent) const {
    const int x = StopX(percent);
    // Half the marker's width. On a track under 30 pixels it is 0, so the marker's rectangle holds
    // no point and only the comparison by percent can hit a stop.
    const int w = m_track.Width() / 30;
    return {CPoint(x - w, m_track.top), CPoint(x + w, m_track.top), CPoint(x, m_track.bottom)};
}

CRect GradientStops::MarkerRect(int percent) const {
    const auto points = Marker(percent);
    return CRect(points[0].x, m_track.top, points[1].x, m_track.bottom);
}

int GradientStops::HitInner(CPoint point) const {
    const int position = PositionFromX(point.x);
    for (int i = 0; i < m_nInner; ++i) {
        const int p = m_positions[static_cast<size_t>(i)];
        // The comparison by percent looks at x alone, so it matches at any height; the marker test
        // adds the pixels around it.
        if (p == position || MarkerRect(p).PtInRect(point)) {
            return i;
        }
    }
    return -1;
}

GradientStops::End GradientStops::HitEnd(CPoint point) const {
    const double percentWidth = PercentWidth();
    const double offset = point.x - m_track.left;
    // The offset has no lower limit, so a point left of the track counts as the start. The start
    // is tested first and wins where both ends would match.
    if ((offset < percentWidth) || MarkerRect(0).PtInRect(point)) {
        return kStart;
    }
    if (point.x >= m_track.right || (percentWidth > 0.0 && offset / percentWidth > 99.0) ||
        MarkerRect(100).PtInRect(point)) {
        return kEnd;
    }
    return kNoEnd;
}

COLORREF GradientStops::ColorAt(int percent) const {
    if (percent <= 0) {
        return StartColour();
    }
    if (percent >= 100) {
        return m_endColour;
    }
    int belowAt = 0;
    COLORREF below = StartColour();
    int aboveAt = 100;
    COLORREF above = m_endColour;
    for (int i = 0; i < std::max(m_nInner, 0); ++i) {
        const int p = m_positions[static_cast<size_t>(i)];
        // The equal case lets a later made stop replace an earlier one at the same position, here
        // and for the stop above.
        if (p < percent && p >= belowAt) {
            belowAt = p;
            below = m_colours[static_cast<size_t>(i)];
        } else if (p > percent && p <= aboveAt) {
            aboveAt = p;
            above = m_colours[static_cast<size_t>(i)];
        }
    }
    // Below and above lie strictly on either side of the percent, so never at one place, even
    // where several stops share a position.
    const auto channel = [&](int shift) {
        const int from = static_cast<int>((below >> shift) & 0xFF);
        const int to = static_cast<int>((above >> shift) & 0xFF);
        // Multiplies before dividing to keep precision in whole numbers: from 200 at 20 to 100 at
        // 60, percent 30 gives 200 + 10 * -100 / 40 = 175.
        const int value = from + (percent - belowAt) * (to - from) / (aboveAt - belowAt);
        return static_cast<COLORREF>(std::clamp(value, 0, 255)) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

int GradientStops::AddStop(int percent) {
    if (m_nInner < 0 || m_nInner >= kMaxInner) {
        return -1;
    }
    // Taken before the count grows; otherwise ColorAt would take the new slot's leftover values
    // for a stop.
    const COLORREF colour = ColorAt(percent);
    const int index = m_nInner++;
    m_positions[static_cast<size_t>(index)] = percent;
    m_colours[static_cast<size_t>(index)] = colour;
    return index;
}

void GradientStops::RemoveStop(int i) {
    if (i < 0 || i >= m_nInner) {
        return;
    }
    // Closing the gap keeps the order of creation, but each stop after i moves down one index, so
    // an index held by a caller may then mean another stop.
    for (int k = i; k + 1 < m_nInner; ++k) {
        m_positions[static_cast<size_t>(k)] = m_positions[static_cast<size_t>(k + 1)];
        m_colours[static_cast<size_t>(k)] = m_colours[static_cast<size_t>(k + 1)];
    }
    --m_nInner;
}

bool GradientStops::SharesPosition(int i) const {
    for (int k = 0; k < m_nInner; ++k) {
        if (k != i && m_positions[static_cast<size_t>(k)] == m_positions[static_cast<size_t>(i)]) {
            return true;
        }
    }
    return false;
}

void GradientStops::SpaceEvenly() {
    if (m_nInner <= 0) {
        return;
    }
    // Sorts indices rather than the stops, so each stop keeps its index and only its position
    // changes.
    std::array<int, kMaxInner> order{};
    std::iota(order.begin(), order.begin() + m_nInner, 0);
    std::stable_sort(order.begin(), order.begin() + m_nInner, [&](int a, int b) {
        const int pa = m_positions[static_cast<size_t>(a)];
        const int pb = m_positions[static_cast<size_t>(b)];
        return pa != pb ? pa < pb : a > b;
    });
    // Whole-number division: three stops land at 25, 50 and 75, six at 14 to 84, with the
    // remainder left before the end.
    const int step = 100 / (m_nInner + 1);
    for (int rank = 0; rank < m_nInner; ++rank) {
        m_positions[static_cast<size_t>(order[static_cast<size_t>(rank)])] = step * (rank + 1);
    }
}
