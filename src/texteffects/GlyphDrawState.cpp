/*
 * Keeps one function-local static pen, so all callers share its settings.
 */
#include "texteffects/GlyphDrawState.h"

Gdiplus::Pen* SharedGlyphOutlinePen() {
    static Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1.0f, Gdiplus::UnitWorld);
    return &pen;
}
