// What a new figure (line, polygon, Bezier curve, figure) starts with: the attributes the user
// registered last in the figure property sheet.
#pragma once

#include "engine/AttributeRecords.h"

struct FigureDefaults {
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    // Roundness in point1, the corner count, the star flag and the star ratio.
    SectorGeometry shape;
    FillAttr shadowFill;
    int shadowOn = 0;
    int shadowOffsetX = 10;
    int shadowOffsetY = 10;
    int shadowVignette = 0;
    int shadowLink = 0;
};
