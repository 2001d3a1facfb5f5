// The heavy look of the decorated text benchmarks: a grey drop shadow and three outline rings
// (white, yellow, red) around the letters.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "texteffects/DecoratedTextRenderer.h"

inline void AddShadowAndOutlineRings(TextDecorationBlock& decoration) {
    TextOutlineList& list = decoration.outlines;
    list.flags = DecoratedTextRenderer::kLayeredOutline;
    list.layerCount = 3;
    const COLORREF colours[3] = {RGB(255, 255, 255), RGB(250, 200, 0), RGB(200, 30, 30)};
    for (int k = 0; k < 3; ++k) {
        list.layers[k].width = 30;
        list.layers[k].colour = colours[k];
    }
    decoration.shadowOn = 1;
    decoration.shadowOffsetX = 5;
    decoration.shadowOffsetY = 5;
    decoration.shadowFill.type = 1;
    decoration.shadowFill.colour1 = RGB(160, 160, 160);
}
