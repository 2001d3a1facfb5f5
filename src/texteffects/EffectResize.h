// The passes of an art text effect's resize: after each pass the effect's shown size is compared
// with the frame it must fill, and the factors of the next pass are those that would take it
// there.
#pragma once

#include "engine/DPoint.h"

enum class ResizeOutcome {
    again,   // another pass with the new factors
    settled, // the shown size is near enough
    runaway, // still far off after ten passes: the effect puts back what it started from
};

// shown: the effect's display size after the pass just made; (fx, fy) become the next factors.
// eitherAxis: one axis near enough settles (a straight path, which cannot follow the other).
ResizeOutcome NextResizePass(int pass, DPoint shown, double width, double height, bool eitherAxis,
                             double& fx, double& fy);
