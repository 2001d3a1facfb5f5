/*
 * Derives the next scale factors from the size shown and decides from them whether resizing goes
 * on.
 */
#include "texteffects/EffectResize.h"

ResizeOutcome NextResizePass(int pass, DPoint shown, double width, double height, bool eitherAxis,
                             double& fx, double& fy) {
    if (shown.x > 1.0 && shown.y > 1.0) {
        fx = width / shown.x;
        fy = height / shown.y;
    } else {
        // Too small to divide by; factors of 1 then settle at once.
        fx = fy = 1.0;
    }
    const auto within = [](double f, double lo, double hi) { return f >= lo && f <= hi; };
    const bool fitX = within(fx, 0.9, 1.05);
    const bool fitY = within(fy, 0.9, 1.05);
    if ((fitX && fitY) || (eitherAxis && (fitX || fitY))) {
        return ResizeOutcome::settled;
    }
    // Filling 200 from 160 shown gives 1.25, runaway from pass 11 on.
    if (pass > 10 && (!within(fx, 0.7, 1.2) || !within(fy, 0.7, 1.2))) {
        return ResizeOutcome::runaway;
    }
    return ResizeOutcome::again;
}
