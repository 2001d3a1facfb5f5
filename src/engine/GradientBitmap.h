// The square 24-bit bitmap behind a gradient fill: the colour stops and their repetition, the
// fourteen gradient kinds (linear, radial, square, conical, noise and nine periodic patterns),
// how the part's frame and turn enter, and the final mirroring. The bitmap is stretched over
// the area to fill afterwards, so its side stays small whatever that area is.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>

// Brings the stops of a gradient into the form the bitmap relies on: a count outside 2..8
// becomes 2, each of the first count positions is clamped to 0..100, and the stops are put in
// ascending order of position (an exchange sort, each colour moving with its position).
void ValidateGradientStops(std::int32_t& count, std::int32_t positions[8], COLORREF colours[8]);

// c0 + delta x t, the product truncated, clamped to 0..255.
int BlendChannel(int c0, int delta, double t);

// The start and end of a linear gradient's axis across the rectangle, for an angle in degrees
// (folded into [0, 360)): a side's middle for the axis-parallel angles, else opposite corners.
void GradientAxisPoints(double left, double top, double right, double bottom, double angle,
                        DPoint& start, DPoint& end);

class GradientBitmap {
public:
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 512;
    static constexpr int kLookupSize = 101;

    // The named kinds; 5 to 8 and 12 are patterns over a turned window, 9 to 11 and 13
    // patterns in polar form, and every value outside 1..13 draws as linear.
    enum Kind : std::int32_t {
        kLinear = 0,
        kRadial = 1,
        kSquare = 2,
        kConical = 3,
        kNoise = 4,
    };

    // Takes its own copy of the gradient and validates its stops. A repeat count below 1
    // counts as 1 and one above 100 as 100, so that every percentage band keeps a width.
    // gamma is the output gamma (1.0 leaves colours as they are).
    GradientBitmap(const GradientAttr& gradient, double gamma);

    // resolution x repeat, clamped to 16..512.
    int Side() const { return m_side; }
    int Repeat() const { return m_repeat; }
    // Percent 0..100 to stop segment: -1 before the first stop, s between stops s and s + 1,
    // the last stop's index after the last stop.
    const std::array<std::int32_t, kLookupSize>& StopLookup() const { return m_lookup; }

    // The colour at a position within an extent (both >= 0); positions beyond the extent, and
    // values that are not numbers, take the nearer end.
    COLORREF ColorAt(double extent, double position) const;

    // The packed DIB (40-byte header, no colour table, bottom-up BGR rows) in a new movable
    // block owned by the caller; null when the block cannot be had. box is the rectangle the
    // bitmap will cover, frame the part's unturned frame, turned by frameAngle degrees about
    // pivot.
    HGLOBAL Make(const DRect& box, const DRect& frame, double frameAngle, DPoint pivot) const;

private:
    void BuildStopLookup();

    GradientAttr m_gradient;
    double m_gamma;
    int m_repeat;
    int m_band;
    int m_side;
    std::array<std::int32_t, kLookupSize> m_lookup{};
};
