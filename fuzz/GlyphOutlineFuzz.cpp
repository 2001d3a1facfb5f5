// Feeds arbitrary bytes as a native glyph outline to the converters: the closed cubic contours
// and both point-list forms, each walked to its end.
#include "texteffects/LayFont.h"
#include "texteffects/TTBezier.h"

#include <cstdint>
#include <vector>

namespace {

template <class Point>
void Walk(HGLOBAL block) {
    if (!block) {
        return;
    }
    LayFontContours<Point> contours(GlobalLock(block), GlobalSize(block));
    std::vector<Point> points;
    while (contours.Next(points)) {
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    CTTBezier converter;
    std::uint16_t count = 0;
    BezierContour* contour = nullptr;
    if (HGLOBAL block = converter.Convert(bytes.data(), bytes.size(), &count, &contour)) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i, contour = const_cast<BezierContour*>(contour->Next())) {
            sum += contour->points[contour->count - 1].x;
        }
        volatile double sink = sum;
        (void)sink;
        GlobalUnlock(block);
        GlobalFree(block);
    }
    Walk<LayFontPoint>(CLayFont::PointsFromNative(bytes.data(), bytes.size(), 0.5, -0.5));
    Walk<LayFontPointF>(CLayFont::PointsFFromNative(bytes.data(), bytes.size(), 1e9, -1e9));
    return 0;
}
