#include "dataparts/DataPartFrames.h"

#include "engine/Geometry.h"
#include "engine/VxRectParts.h"

#include <numbers>

void MirroredFrameCorners(CVxRectParts& part, DPoint out[4], double margin) {
    DRect box;
    GetPointsBoundingBox(&box, part.GetPoints(), part.GetPointCount());
    box.InflateRect(margin, margin);
    double angle = part.GetAngle();
    if (angle == 0.0) {
        RectToCorners(box.left, box.top, box.right, box.bottom, out);
        return;
    }
    if (part.GetFlips() & 1) {
        angle = NormalizeAngle360(180.0 - angle);
    }
    if (part.GetFlips() & 2) {
        angle = NormalizeAngle360(360.0 - angle);
    }
    RotatedRectCorners(angle * std::numbers::pi / 180.0, box.left, box.top, box.right, box.bottom,
                       out);
}

void DrawCrossedBox(CDC* dc, const DPoint corners[4]) {
    POINT p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = POINT{TruncateToInt(corners[i].x), TruncateToInt(corners[i].y)};
    }
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->MoveTo(p[0]);
    for (int i = 1; i < 4; ++i) {
        dc->LineTo(p[i]);
    }
    dc->LineTo(p[0]);
    dc->MoveTo(p[0]);
    dc->LineTo(p[2]);
    dc->MoveTo(p[1]);
    dc->LineTo(p[3]);
    dc->SelectObject(oldBrush);
}

MeasuringDC::MeasuringDC() {
    CreateIC("DISPLAY", nullptr, nullptr, nullptr);
}
