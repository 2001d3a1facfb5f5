/*
 * Converts the gradient part of a text fill record to and from GradientAttr and maps a pair of
 * colour buttons onto the record. A stop list counts only with 2 to 8 stops; functions that meet
 * another count fall back, leave the record's list alone or, in EnsureStopList, build a new one.
 * Repeat counts are brought into 1 to 10 on the way.
 */
#include "dialogs/TextFillGradient.h"

#include <algorithm>

namespace {

constexpr int kMinStops = 2;
constexpr int kMaxStops = 8;
constexpr int kMaxRepeat = 10;

bool ListedStops(int count) {
    return count >= kMinStops && count <= kMaxStops;
}

} // namespace

GradientAttr FillRecordGradient(const TextFillRecord& fill) {
    GradientAttr gradient;
    gradient.kind = fill.gradientKind;
    gradient.angle = fill.gradientAngle;
    gradient.centre = DPoint{fill.gradientOffsetX, fill.gradientOffsetY};
    gradient.waveFlags = fill.extra[0];
    gradient.parameterA = fill.extra[1];
    gradient.parameterB = fill.extra[2];
    gradient.carried[0] = fill.extra[3];
    gradient.carried[1] = fill.extra[4];
    gradient.repeat = std::clamp<int>(fill.repeatCount, 1, kMaxRepeat);
    if (!ListedStops(fill.stopCount)) {
        // -1 marks a missing list, and SetFillRecordGradient then leaves the record's stops as
        // they are.
        gradient.stopCount = -1;
        return gradient;
    }
    gradient.stopCount = fill.stopCount;
    for (int i = 0; i < kMaxStops; ++i) {
        gradient.positions[i] = i < fill.stopCount ? fill.stopPositions[i] : 0;
        gradient.colours[i] = i < fill.stopCount ? fill.stopColours[i] : 0;
    }
    return gradient;
}

void SetFillRecordGradient(TextFillRecord& fill, const GradientAttr& gradient, bool takeRepeat) {
    fill.gradientKind = gradient.kind;
    fill.gradientAngle = gradient.angle;
    fill.gradientOffsetX = gradient.centre.x;
    fill.gradientOffsetY = gradient.centre.y;
    fill.extra[0] = gradient.waveFlags;
    fill.extra[1] = gradient.parameterA;
    fill.extra[2] = gradient.parameterB;
    fill.extra[3] = gradient.carried[0];
    fill.extra[4] = gradient.carried[1];
    if (ListedStops(gradient.stopCount)) {
        fill.stopCount = static_cast<std::uint16_t>(gradient.stopCount);
        for (int i = 0; i < kMaxStops; ++i) {
            const bool used = i < gradient.stopCount;
            // Clamped before the narrowing, as -5 would otherwise become 65531.
            fill.stopPositions[i] =
                used ? static_cast<std::uint16_t>(std::clamp(gradient.positions[i], 0, 100)) : 0;
            fill.stopColours[i] = used ? gradient.colours[i] : 0;
        }
    }
    if (takeRepeat) {
        fill.repeatCount = static_cast<std::uint16_t>(std::clamp(gradient.repeat, 1, kMaxRepeat));
    }
}

// Makes sure of a usable list without touching a valid one: only a bad count is replaced, by start
// at 0 and end at 100. The repeat count is bounded in both cases, 0 becoming 1 and 12 becoming 10.
void EnsureStopList(TextFillRecord& fill, COLORREF start, COLORREF end) {
    if (!ListedStops(fill.stopCount)) {
        fill.stopCount = kMinStops;
        std::fill(std::begin(fill.stopPositions), std::end(fill.stopPositions), 0);
        std::fill(std::begin(fill.stopColours), std::end(fill.stopColours), 0);
        fill.stopPositions[1] = 100;
        fill.stopColours[0] = start;
        fill.stopColours[1] = end;
    }
    fill.repeatCount = static_cast<std::uint16_t>(std::clamp<int>(fill.repeatCount, 1, kMaxRepeat));
}

COLORREF StopColourAt(const TextFillRecord& fill, int position, COLORREF fallback) {
    if (!ListedStops(fill.stopCount)) {
        return fallback;
    }
    for (int i = 0; i < fill.stopCount; ++i) {
        // Only an exact position matches, and the first of several wins.
        if (fill.stopPositions[i] == position) {
            return fill.stopColours[i];
        }
    }
    return fallback;
}

// Colours every stop at position, where StopColourAt reads just the first; without one there
// nothing changes.
void SetStopColourAt(TextFillRecord& fill, int position, COLORREF colour) {
    if (!ListedStops(fill.stopCount)) {
        return;
    }
    for (int i = 0; i < fill.stopCount; ++i) {
        if (fill.stopPositions[i] == position) {
            fill.stopColours[i] = colour;
        }
    }
}

int BoundedHatch(const TextFillRecord& fill) {
    return fill.pattern >= 0 && fill.pattern <= kMaxHatch ? fill.pattern : 0;
}

void StoreButtonColours(TextFillRecord& fill, int type, COLORREF first, COLORREF second) {
    switch (type) {
    case 1:
        fill.colour1 = first;
        fill.colour2 = second;
        break;
    // The buttons are crossed: first goes to colour2, and LoadButtonColours crosses them back.
    case 2:
        fill.colour1 = second;
        fill.colour2 = first;
        break;
    case 3:
        EnsureStopList(fill, first, second);
        // An existing list keeps its colours in EnsureStopList, so the end stops are set here.
        SetStopColourAt(fill, 0, first);
        SetStopColourAt(fill, 100, second);
        break;
    default:
        break;
    }
}

bool LoadButtonColours(const TextFillRecord& fill, int type, COLORREF& first, COLORREF& second) {
    switch (type) {
    case 1:
        first = fill.colour1;
        second = fill.colour2;
        return true;
    case 2:
        first = fill.colour2;
        second = fill.colour1;
        return true;
    case 3:
        // colour1 and colour2 stand in when the list has no stop at that end.
        first = StopColourAt(fill, 0, fill.colour1);
        second = StopColourAt(fill, 100, fill.colour2);
        return true;
    default:
        // first and second keep the caller's values.
        return false;
    }
}
