/*
 * Creates a GDI font, passing one escapement as both line angle and glyph orientation so that
 * characters turn with their baseline.
 */
#include "dataparts/DataPartFonts.h"

#include "platform/gdi/CFont.h"

BOOL CreateDataPartFont(CFont& font, const char* face, int height, int width, int escapement,
                        int weight, BYTE italic) {
    return font.CreateFont(height, width, escapement, escapement, weight, italic, 0, 0,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           0, face);
}
