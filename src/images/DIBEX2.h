// Builds the 8-bit grey masks of pictures: the transparency mask of a loaded file (alpha
// information or a transparent colour index) and the soft-edge (vignette) mask of the
// adjustment settings.
#pragma once

#include "images/DIB.h"

// The alpha block a PNG decoder hands over: a 32-bit kind, then its payload.
enum AlphaBlockKind : int {
    kAlphaKeyColour = 0, // 24-bit picture: one 32-bit key, blue in its lowest byte
    kAlphaKeyIndex = 1,  // 8-bit picture: one 32-bit palette index
    kAlphaPerIndex = 2,  // 1-, 4- or 8-bit picture: 256 alpha bytes, one per palette index
    kAlphaPlane = 3,     // 24-bit picture: width x height alpha bytes, bottom row first
};

class CDIBEX2 : public CDIB {
public:
    // Fills mask from the alpha block, or without one from the transparent index (-1 for
    // none); leaves it empty when neither applies or the picture does not suit them. The
    // alpha block is neither changed nor freed.
    DibMaskBlock& MakeMask(DibMaskBlock& mask, HGLOBAL hDib, HGLOBAL hAlpha, int transparentIndex);
    // softEdge: shape, variant, anchor, start, transparency position, flags. A new mask of
    // the size, or null when memory runs out.
    HGLOBAL MakeSoftEdgeMask(const int* softEdge, int width, int height);
};
