/*
 * Builds a fill from a gradient record and paints fills over rectangles, so a caller can pass the
 * first function's result straight to the second.
 */
#include "controls/GradientFill.h"

#include "engine/VxFDC.h"
#include "platform/gdi/CDC.h"

FillAttr& MakeGradientFill(FillAttr& out, GradientAttr gradient, int resolution) {
    // With 3 stops colour 2 comes from slot 2; with a count of -1 it comes from slot 1.
    const bool listed = gradient.stopCount >= 2 && gradient.stopCount <= 8;
    out.type = 3;
    out.pattern = 0;
    out.colour1 = gradient.colours[0];
    out.colour2 = gradient.colours[listed ? gradient.stopCount - 1 : 1];
    // The record came by value, so these changes never reach the caller's gradient.
    gradient.angle = -gradient.angle;
    gradient.resolution = resolution;
    gradient.repeat = 1;
    out.gradient = gradient;
    return out;
}

void DrawFillInRect(CDC& dc, const CRect& rect, const FillAttr& fill) {
    CVxFDC fdc(dc.GetSafeHdc());
    fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
    const CPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    fdc.DrawRotatedRect(rect.left, rect.top, rect.right, rect.bottom, 0.0,
                        DPoint{static_cast<double>(middle.x), static_cast<double>(middle.y)});
}
