// The stop list the colour-stop editor works on: the fixed start and end colours and up to six
// inner stops between them, kept in the order they were made, with the track geometry, the hit
// tests, the colour a gradient shows at a place, and dragging, deleting and spacing stops.
#pragma once

#include "engine/AttributeRecords.h"
#include "platform/base/CRect.h"

#include <array>

class GradientStops {
public:
    static constexpr int kMaxInner = 6;
    static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);
    enum End : int { kNoEnd = 0, kStart = 1, kEnd = 2 };

    // Takes the gradient; a stop list of 2..8 stops gives the inner stops, any other leaves
    // none known (inner count -1), which makes the list invalid.
    void SetGradient(const GradientAttr& gradient);
    // The gradient with its stops rebuilt: stop 0 as it was, the inner stops in the order they
    // were made, the end colour at 100.
    GradientAttr GetGradient() const;
    // Invalid: no stop list, or an end without a colour.
    bool IsValid() const;

    int InnerCount() const { return m_nInner; }
    int Position(int i) const { return m_positions[static_cast<size_t>(i)]; }
    COLORREF Colour(int i) const { return m_colours[static_cast<size_t>(i)]; }
    COLORREF StartColour() const { return m_gradient.colours[0]; }
    COLORREF EndColour() const { return m_endColour; }
    void SetStartColour(COLORREF colour) { m_gradient.colours[0] = colour; }
    void SetEndColour(COLORREF colour) { m_endColour = colour; }
    void SetColour(int i, COLORREF colour) { m_colours[static_cast<size_t>(i)] = colour; }

    // --- Track geometry (the track is the rectangle the markers sit in) ---
    void SetTrack(const CRect& track) { m_track = track; }
    const CRect& Track() const { return m_track; }
    int StopX(int percent) const;
    // The percent under x for an inner stop: 1..99.
    int PositionFromX(int x) const;
    // The marker of a stop at the percent: a triangle pointing down, and its bounds.
    CRect MarkerRect(int percent) const;
    std::array<CPoint, 3> Marker(int percent) const;

    // The first inner stop (in the order made) at the position under the point or whose marker
    // holds it; -1 for none.
    int HitInner(CPoint point) const;
    // The end under the point: the first percent of the track or the start marker, the last
    // percent or the end marker.
    End HitEnd(CPoint point) const;

    // The colour the gradient shows at the percent: between the nearest stops below and above
    // (a stop exactly there left out), channel by channel.
    COLORREF ColorAt(int percent) const;

    // A new inner stop at the percent with the colour shown there; its index, or -1 when six
    // are there already.
    int AddStop(int percent);
    void RemoveStop(int i);
    void MoveStop(int i, int percent) { m_positions[static_cast<size_t>(i)] = percent; }
    // Whether another inner stop than i sits at i's position.
    bool SharesPosition(int i) const;
    // Spreads the inner stops evenly in the order of their positions (of two at one place the
    // later made comes first): step 100 / (count + 1).
    void SpaceEvenly();

private:
    GradientAttr m_gradient;
    COLORREF m_endColour = kNoColour;
    int m_nInner = -1;
    std::array<int, kMaxInner> m_positions{};
    std::array<COLORREF, kMaxInner> m_colours{kNoColour, kNoColour, kNoColour,
                                              kNoColour, kNoColour, kNoColour};
    CRect m_track;

    double PercentWidth() const;
};
