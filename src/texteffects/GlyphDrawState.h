// The record every glyph pass draws with, and the one GDI+ pen of layered outlines.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Gdiplus.h"

#include <cstdint>

class CGdiObject;

// What every pass receives: the frame centre relative to the frame's top-left corner, the part
// angle in radians and the flip bits.
struct GlyphTransform {
    double centreX = 0.0;
    double centreY = 0.0;
    double angle = 0.0;
    std::uint16_t mirror = 0;
};

// One per pass, on the pass's stack: the pen and brush it made (deleted with the record), what
// was selected before, and the GDI+ pen of a layered stroke.
struct GlyphDrawState {
    CPen pen;
    CBrush brush;
    CGdiObject* oldBrush = nullptr;
    CGdiObject* oldPen = nullptr;
    COLORREF oldTextColour = 0;
    COLORREF oldBackColour = 0;
    int oldBackMode = 0;
    Gdiplus::Pen* gdiplusPen = nullptr;
};

// Opaque black, width 1 in world units; each layered stroke sets its width, colour, join and
// miter limit before use. Made on first use (GDI+ is up from the application's start).
Gdiplus::Pen* SharedGlyphOutlinePen();
