// The record every glyph pass draws with, and the one GDI+ pen of layered outlines.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Gdiplus.h"

#include <cstdint>
#include <optional>
#include <vector>

class CGdiObject;

// What every pass receives: the frame centre relative to the frame's top-left corner, the part
// angle in radians and the flip bits.
struct GlyphTransform {
    double centreX = 0.0;
    double centreY = 0.0;
    double angle = 0.0;
    std::uint16_t mirror = 0;
};

// The layered strokes of a pass's letters, each one path relative to the letter's origin, kept to
// be drawn together once the pass has placed them all.
struct DeferredLetterStrokes {
    std::vector<Gdiplus::GraphicsPath> paths;
    std::vector<Gdiplus::PointF> origins; // device pixels
};

// One per pass, on the pass's stack: the pen and brush it made (deleted with the record), what
// was selected before, the GDI+ pen of a layered stroke and, when the pass draws its letters'
// strokes together, those kept so far.
struct GlyphDrawState {
    CPen pen;
    CBrush brush;
    CGdiObject* oldBrush = nullptr;
    CGdiObject* oldPen = nullptr;
    COLORREF oldTextColour = 0;
    COLORREF oldBackColour = 0;
    int oldBackMode = 0;
    Gdiplus::Pen* gdiplusPen = nullptr;
    std::optional<DeferredLetterStrokes> deferred;
};

// Opaque black, width 1 in world units; each layered stroke sets its width, colour, join and
// miter limit before use. Made on first use (GDI+ is up from the application's start).
Gdiplus::Pen* SharedGlyphOutlinePen();
