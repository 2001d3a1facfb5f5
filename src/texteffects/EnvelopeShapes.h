// The built-in envelopes: each the size of its bounding box and the control points of its top
// and bottom cubic curves in those units, y pointing down. Entries 3, 5 and 7 bound the region
// on the left and right instead, for vertical text.
#pragma once

#include "engine/DPoint.h"

struct EnvelopeShape {
    double width;
    double height;
    DPoint top[4];
    DPoint bottom[4];
};

constexpr int kEnvelopeShapeCount = 31;
extern const EnvelopeShape kEnvelopeShapes[kEnvelopeShapeCount];

// An index outside the table (a damaged file) takes the first envelope.
const EnvelopeShape& EnvelopeShapeAt(int index);
