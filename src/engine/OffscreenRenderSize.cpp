/*
 * Halves both sides until the pixel and byte budgets hold: 1281 x 1000 on screen exceeds 1228800
 * pixels and becomes 640 x 500, factor 2.
 */
#include "engine/OffscreenRenderSize.h"

int FitOffscreenRender(int& width, int& height, bool printing) {
    int factor = 1;
    const auto pixels = [&] { return static_cast<long long>(width) * height; };
    if (!printing) {
        while (pixels() > kMaxScreenRenderPixels) {
            width /= 2;
            height /= 2;
            factor *= 2;
        }
    }
    // Matters for printing only, as the screen budget is already the smaller.
    while (pixels() * 4 > kMaxRenderBytes) {
        width /= 2;
        height /= 2;
        factor *= 2;
    }
    return factor;
}
