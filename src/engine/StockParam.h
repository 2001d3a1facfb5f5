// Snapshots of what a part was rendered with, kept beside the render in its cache. They live
// only in memory: never stored, copied to the clipboard or cloned. Each part kind adds its own
// record behind the two of the engine.
#pragma once

#include "engine/DPoint.h"

#include <memory>

class CStockParam {
public:
    virtual ~CStockParam() = default;
};

// The part base: always the first snapshot of a cache.
class CStockParamParts : public CStockParam {
public:
    int transparency = 0;
    int blur = 0;
    // The render size in device pixels, given by the renderer.
    int width = 0;
    int height = 0;
    int pointCount = 0;
    std::unique_ptr<DPoint[]> points;
};

// The frame part: the second snapshot of frame parts.
class CStockParamRectParts : public CStockParam {
public:
    double angle = 0.0;
    short flips = 0;
};
