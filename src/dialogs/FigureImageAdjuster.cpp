/*
 * Holds the one adjuster pointer of the program; setting another overwrites it without deleting
 * the old one.
 */
#include "dialogs/FigureImageAdjuster.h"

namespace {

IFigureImageAdjuster* g_adjuster = nullptr;

} // namespace

IFigureImageAdjuster* GetFigureImageAdjuster() {
    return g_adjuster;
}

void SetFigureImageAdjuster(IFigureImageAdjuster* adjuster) {
    g_adjuster = adjuster;
}
