// The plain text follows its frame: a uniform scale changes the character sizes so that the text
// keeps its lines, a stretch narrows or widens the characters along one axis.
#include "platform/gdi/CDC.h"
#include "text/VxTextParts.h"

#include <algorithm>
#include <cmath>

namespace {

// Character sizes are held between these bounds: ClampSize enforces them, and
// FindFontSizeForHeight takes its lower measurement at the minimum.
constexpr int kMinSize = 10;
constexpr int kMaxSize = 9990;

// Clamps before the cast, so a negative or huge value still fits the 16 bits. The fraction is cut
// off, so a caller that wants rounding adds 0.5 first.
std::uint16_t ClampSize(double v) {
    return static_cast<std::uint16_t>(std::clamp(v, double{kMinSize}, double{kMaxSize}));
}

// Ten percent is the narrowest a style can hold: 4 becomes 10 and 130 becomes 100.
std::uint16_t ClampPercent(int v) {
    return static_cast<std::uint16_t>(std::clamp(v, 10, 100));
}

// Rounds half up, as the uniform scale does.
std::uint16_t ScaledSize(double factor, std::uint16_t size) {
    // Size 105 at factor 1.5 gives 157.5, plus 0.5 is 158.
    return ClampSize(std::floor(factor * size + 0.5));
}

} // namespace

// Rewrites the sizes in place, so repeated calls build on already rounded values. Percentages are
// left alone, being relative to the size; only mode 3 carries a second size that must follow.
void CVxTextParts::ScaleStyles(double factor) {
    TextEditBuffer& b = *m_buffer;
    for (std::size_t i = 0; i < b.styleCount; ++i) {
        CharStyle& style = b.styles[i];
        style.size = ScaledSize(factor, style.size);
        if (style.widthMode == 3) {
            style.secondSize = ScaledSize(factor, style.secondSize);
        }
    }
}

int CVxTextParts::ScaleText(CDC* dc, double sx, double sy) {
    // No text counts as success, since there is nothing to scale.
    if (!m_buffer || m_buffer->byteCount == 0) {
        return 1;
    }
    // Both ways below change the buffer in place, so the copy has to exist first. Without it
    // nothing is touched and 0 is returned.
    LayoutSnapshot snapshot;
    if (!SaveLayout(snapshot)) {
        return 0;
    }
    // The comparison is exact, so only identical factors take the line-keeping fit. StretchText
    // returns 1 throughout, which leaves FitTextToFrame as the one that can lead to the restore.
    const int fitted = sx != sy ? StretchText(dc, sx, sy) : FitTextToFrame(dc, sx);
    // Sizes that would need more lines than the table holds are dropped: the text and its
    // layout stay as they were rather than being cut.
    if (fitted == 0) {
        *m_buffer = *snapshot.buffer;
    }
    return fitted;
}

int CVxTextParts::FitTextToFrame(CDC* dc, double factor) {
    TextEditBuffer& b = *m_buffer;
    ScaleStyles(factor);
    MeasureText(dc);
    // Taken before Reflow breaks the lines anew, this is the count the loop below works back to.
    const int lines = b.lineCount;
    if (Reflow(0) == 0) {
        return 0;
    }
    // More lines than before means the characters are too large, so they shrink by 5%; fewer lines
    // let them grow. The two factors are not inverses and sizes are rounded, so the count may
    // swing around its goal; 50 rounds end that, and the last sizes then stand with result 1.
    for (int round = 0; round < 50 && b.lineCount != lines; ++round) {
        ScaleStyles(b.lineCount < lines ? 1.05 : 0.95);
        MeasureText(dc);
        if (Reflow(0) == 0) {
            return 0;
        }
    }
    return 1;
}

int CVxTextParts::StretchText(CDC* dc, double sx, double sy) {
    TextEditBuffer& b = *m_buffer;
    if (sx != 1.0) {
        StretchStylesX(dc, b.styleCount, b.styles, sx, m_settings.direction);
    }
    if (sy != 1.0) {
        StretchStylesY(dc, b.styleCount, b.styles, sy, m_settings.direction);
    }
    // New measurements are needed only when the stretch ran along the lines: x in horizontal
    // writing, y in vertical.
    if (IsHorizontal() ? sx != 1.0 : sy != 1.0) {
        MeasureText(dc);
    }
    DRect before = GetFrameBox();
    LayoutPositions();
    DRect r = GetFrameBox();
    // The right and bottom edges may move outwards but not inwards from the frame held before the
    // layout.
    SetFrameRect(r.left, r.top, std::max(r.right, before.right), std::max(r.bottom, before.bottom));
    UpdateDrawPoints();
    before = GetFrameBox();
    SetLinePositions(0);
    FitCrossExtent(true);
    const DRect m = GetFrameBox();
    // Across the lines the frame never ends smaller than it was.
    if (IsHorizontal()) {
        // The fitted extent is anchored at the old edge: with an old frame from 100 to 200 and a
        // fitted height of 150, the new one runs from 100 to 250.
        r = m.bottom - m.top > before.bottom - before.top
                ? DRect{m.left, before.top, m.right, before.top + (m.bottom - m.top)}
                : before;
    } else {
        r = m.right - m.left > before.right - before.left
                ? DRect{before.left, m.top, before.left + (m.right - m.left), m.bottom}
                : before;
    }
    SetFrameRect(r.left, r.top, r.right, r.bottom);
    UpdateDrawPoints();
    return 1;
}

double CVxTextParts::StyleExtent(CDC* dc, const CharStyle& style, bool alongX) {
    TEXTMETRIC tm{};
    GetStyleMetrics(dc, style, &tm);
    // The x extent is the average width in horizontal writing and the height in vertical
    // writing, where the rotated face exchanges them.
    const bool width = alongX == IsHorizontal();
    return width ? tm.tmAveCharWidth : tm.tmHeight;
}

// Changes one axis by c while trying to hold the other. A style has a single width mode, so a
// stretch must be expressed as a size plus at most one percentage; growth goes into the size,
// shrinking into the percentage where possible.
void CVxTextParts::StretchStyle(CDC* dc, CharStyle& style, double c, bool alongX) {
    // Along x the width percentage (mode 1) narrows the characters and the height percentage
    // (mode 2) is the other axis; along y they trade places.
    const int ownMode = alongX ? 1 : 2;
    const int otherMode = alongX ? 2 : 1;
    std::uint16_t& ownPercent = alongX ? style.widthPercent : style.heightPercent;
    std::uint16_t& otherPercent = alongX ? style.heightPercent : style.widthPercent;
    // Selector 1 makes FindFontSizeForHeight match the average width, 0 the height.
    const int ownSelector = alongX == IsHorizontal() ? 1 : 0;
    const int otherSelector = 1 - ownSelector;
    // Mode 3 has a separate size for each axis, so one is scaled and no measuring is needed.
    if (style.widthMode == 3) {
        std::uint16_t& size = alongX ? style.secondSize : style.size;
        size = ScaledSize(c, size);
        return;
    }
    // Both extents are read before the style changes; y0 already includes any narrowing of the
    // other axis.
    const double x0 = StyleExtent(dc, style, alongX);
    const double y0 = StyleExtent(dc, style, !alongX);
    const auto fullExtent = [&] {
        CharStyle full = style;
        full.widthMode = 0;
        return StyleExtent(dc, full, alongX);
    };
    if (c > 1.0) {
        double h = c;
        // A style narrowed along this axis first uses up its percentage. At 50%, with x0 50 and
        // x100 100, c = 1.5 gives h = 0.75 and the percentage becomes 75; c = 3 gives h = 1.5, so
        // the size grows instead.
        if (style.widthMode == ownMode) {
            const double x100 = fullExtent();
            h = x100 > 0.0 ? c * x0 / x100 : c;
            if (h < 1.0) {
                ownPercent = std::max(ownPercent, ClampPercent(static_cast<int>(h * 100.0)));
                return;
            }
        }
        style.size = ClampSize(std::trunc(h * style.size));
        style.widthMode = 0;
        // The larger size also enlarged the other axis, so that one is narrowed back: y0 100
        // against y 150 gives 66%.
        const double y = StyleExtent(dc, style, !alongX);
        const double g = y > 0.0 ? y0 / y : 1.0;
        if (g < 1.0) {
            const int m = static_cast<int>(g * 100.0);
            if (m < 100) {
                style.widthMode = otherMode;
                otherPercent = ClampPercent(m);
            } else {
                otherPercent = 100;
            }
        }
        return;
    }
    if (style.widthMode == 0) {
        const int l = static_cast<int>(c * 100.0);
        style.widthMode = l < 100 ? ownMode : 0;
        ownPercent = ClampPercent(l);
        return;
    }
    const double target = c * x0;
    if (style.widthMode == ownMode) {
        const double x100 = fullExtent();
        const int o = x100 > 0.0 ? static_cast<int>(target / x100 * 100.0) : 100;
        ownPercent = ClampPercent(o);
        return;
    }
    // Narrowed along the other axis: that narrowing becomes a real size first.
    style.size = FindFontSizeForHeight(dc, style, y0, otherSelector);
    style.widthMode = 0;
    const double xn = StyleExtent(dc, style, alongX);
    // Still too long along this axis, so it takes the percentage: xn 50 and target 40 give 80%.
    if (xn > target) {
        const int u = static_cast<int>(target / xn * 100.0);
        style.widthMode = u < 100 ? ownMode : 0;
        ownPercent = ClampPercent(u);
    } else if (xn < target) {
        // Too short, so the size grows to reach the target and the other axis is narrowed: y0 50
        // against y 80 gives 62%. Below 10% the percentage cannot follow, and the smaller of the
        // two sizes is used.
        const std::uint16_t s0 = style.size;
        style.size = FindFontSizeForHeight(dc, style, target, ownSelector);
        style.widthMode = 0;
        const double y = StyleExtent(dc, style, !alongX);
        const int v = y > 0.0 ? static_cast<int>(y0 / y * 100.0) : 100;
        if (v <= 9) {
            style.size = std::min(style.size, s0);
        }
        style.widthMode = otherMode;
        otherPercent = ClampPercent(v);
    }
}

void CVxTextParts::StretchStylesX(CDC* dc, int count, CharStyle* styles, double factor,
                                  int /*direction*/) {
    for (int i = 0; i < count; ++i) {
        StretchStyle(dc, styles[i], factor, true);
    }
}

void CVxTextParts::StretchStylesY(CDC* dc, int count, CharStyle* styles, double factor,
                                  int /*direction*/) {
    for (int i = 0; i < count; ++i) {
        StretchStyle(dc, styles[i], factor, false);
    }
}

// Estimates the size by a straight line through two measurements, then corrects it in steps of 10.
// The style serves as scratch space with its narrowing off; answer puts mode and size back, so the
// caller must assign the result.
std::uint16_t CVxTextParts::FindFontSizeForHeight(CDC* dc, CharStyle& style, double target,
                                                  int selector) {
    const std::int32_t mode = style.widthMode;
    const std::uint16_t present = style.size;
    style.widthMode = 0;
    const auto metric = [&](int size) {
        style.size = static_cast<std::uint16_t>(size);
        TEXTMETRIC tm{};
        GetStyleMetrics(dc, style, &tm);
        return static_cast<double>(selector == 0 ? tm.tmHeight : tm.tmAveCharWidth);
    };
    const auto answer = [&](int size) {
        style.widthMode = mode;
        style.size = present;
        return ClampSize(size);
    };
    const double m10 = metric(kMinSize);
    const double m = metric(present);
    // With m10 = 10, m = 100 and target 55, x is 0.5; from a present size of 110 the estimate is
    // 60. Equal measurements would divide by zero, hence the 1.0.
    const double x = (target - m10) / (m != m10 ? m - m10 : 1.0);
    if (x < 1.0 && present == kMinSize) {
        return answer(kMinSize);
    }
    if (x > 1.0 && present == kMaxSize) {
        return answer(kMaxSize);
    }
    int n = std::clamp(static_cast<int>(std::lround(x * (present - kMinSize))) + kMinSize, kMinSize,
                       kMaxSize);
    const double at = metric(n);
    if (at > target) {
        // Stops at the first size that no longer exceeds the target. A last step may pass below
        // the minimum, which ClampSize in answer corrects.
        while (n > kMinSize && metric(n) > target) {
            n -= 10;
        }
        return answer(n);
    }
    if (at < target) {
        // Climbs until the target is reached or the limit is met, then answers one unit less.
        while (n < kMaxSize && metric(n) < target) {
            n += 10;
        }
        return answer(n - 1);
    }
    return answer(n);
}
