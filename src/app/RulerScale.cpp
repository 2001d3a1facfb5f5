/*
 * Turns a scale's length in millimetres and pixels into tick steps, pixel distances and tick
 * positions. A length of 0 mm converts to 0 pixels instead of dividing by it.
 */
#include "app/RulerScale.h"

#include "platform/base/MulDiv.h"

namespace {

constexpr int kThinnestStep = 5;

} // namespace

RulerSteps ChooseRulerSteps(int mmAlong, int mmAcross, int pixelLength) {
    // 200 mm along shown 800 pixels long gives 40 pixels per 10 mm: not over 45 but over 22, so
    // the steps are 2, 10 and 20.
    const int per10mm = mmAlong > 0 ? MulDiv(pixelLength, 10, mmAlong) : 0;
    if ((mmAlong < 100 && mmAcross < 100) || per10mm > 45) {
        return {1, 5, 10};
    }
    if (per10mm > 22) {
        return {2, 10, 20};
    }
    if (per10mm >= 12) {
        return {5, 25, 50};
    }
    return {10, 50, 100};
}

int RulerPixels(int mm, int pixelLength, int mmAlong) {
    return mmAlong > 0 ? MulDiv(mm, pixelLength, mmAlong) : 0;
}

std::vector<RulerTick> RulerTicks(int zero, int stepMm, int pixelLength, int mmAlong, int nearLimit,
                                  int farLimit) {
    std::vector<RulerTick> ticks;
    // A step of at least 5 pixels also makes both loops below move on and reach their limits.
    if (mmAlong <= 0 || pixelLength <= 0 || stepMm <= 0 ||
        RulerPixels(stepMm, pixelLength, mmAlong) < kThinnestStep) {
        return ticks;
    }
    for (int mm = 0;; mm += stepMm) {
        // Measured from zero each time, so rounding does not add up from tick to tick.
        const int at = zero + RulerPixels(mm, pixelLength, mmAlong);
        if (at >= farLimit) {
            break;
        }
        ticks.push_back({at, mm});
    }
    for (int mm = -stepMm;; mm -= stepMm) {
        const int at = zero + RulerPixels(mm, pixelLength, mmAlong);
        if (at <= nearLimit) {
            break;
        }
        ticks.push_back({at, mm});
    }
    return ticks;
}
