/*
 * Holds the helpers the glyph passes share: the upright layout, the drawing of one character and a
 * font selected for a limited time. Fonts come from the part and are selected into the DC only for
 * the work that needs them.
 */
#include "texteffects/DecoratedTextPasses.h"

#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <numbers>

DecoratedTextPasses& DecoratedTextPasses::Shared() {
    static DecoratedTextPasses passes;
    return passes;
}

int DecoratedTextPasses::LineCount(DecoratedTextRenderer& r) {
    return static_cast<int>(r.Part().Layout().lines.size());
}

void DecoratedTextPasses::LayoutUpright(DecoratedTextRenderer& r, CDC* dc, int envelope) {
    CFont upright;
    r.Part().CreateTextFont(dc, upright, 0.0);
    CFont* old = dc->SelectObject(&upright);
    r.Part().LayoutText(dc, 0, envelope);
    dc->SelectObject(old);
}

void DecoratedTextPasses::DrawCharacter(DecoratedTextRenderer& r, CDC* dc, BOOL paths, UINT code,
                                        const BYTE* bytes, int length, const DPoint& p,
                                        const GlyphTransform& t, GlyphDrawState& state) {
    if (paths) {
        r.TextGlyphOutlinePass(dc, code, p.x, p.y, t, state);
        return;
    }
    // Only TextOut gets the frame's corner added here; the outline pass above receives p as it is.
    const DRect frame = r.Frame();
    dc->TextOut(RoundHalfAway(p.x + frame.left), RoundHalfAway(p.y + frame.top),
                reinterpret_cast<LPCSTR>(bytes), length);
}

DecoratedTextPasses::TurnedFont::TurnedFont(DecoratedTextRenderer& r, CDC* dc, double angle)
    : m_dc(dc) {
    // The angle arrives in radians, while CreateTextFont takes degrees.
    r.Part().CreateTextFont(dc, m_font, angle * 180.0 / std::numbers::pi);
    m_old = dc->SelectObject(&m_font);
}

DecoratedTextPasses::TurnedFont::~TurnedFont() {
    // This body runs before m_font is destroyed, so the font is out of the DC by then.
    m_dc->SelectObject(m_old);
}
