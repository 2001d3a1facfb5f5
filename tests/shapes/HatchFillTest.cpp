// A hatch fill of a closed part: lines in the pattern colour (the fill record's second colour)
// on a ground of the face colour (its first), for every hatch and every closed shape, so that
// stored parts keep both colours and show each where the fill page names it.
#include "ShapeTestSupport.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxPolyParts.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// A part of each closed kind around the canvas's centre (100, 100), 180 units across.
std::unique_ptr<CVxParts> ClosedPart(const std::string& kind, const FillAttr& fill) {
    if (kind == "polygon part") {
        auto poly = std::make_unique<CVxPolyParts>();
        const DPoint diamond[4] = {{100, 10}, {190, 100}, {100, 190}, {10, 100}};
        poly->SetPoints(diamond, 4);
        poly->m_closed = 1;
        poly->m_line.style = 0;
        poly->m_fill = fill;
        return poly;
    }
    auto figure = PartWithPoints<CVxFigParts>({10, 10}, {190, 190});
    figure->m_kind = kind == "ellipse"     ? CVxFigParts::kEllipse
                     : kind == "rectangle" ? CVxFigParts::kRectangle
                                           : CVxFigParts::kPolygon;
    figure->m_geometry.count = 8;
    figure->m_line.style = 0;
    figure->m_fill = fill;
    return figure;
}

TEST(HatchFill, LinesTakeThePatternColourOnAGroundOfTheFaceColour) {
    // The pixels of its 8 x 8 picture each hatch number sets.
    const int lineCounts[6] = {8, 8, 8, 8, 15, 16};
    const std::pair<COLORREF, COLORREF> colours[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0)},
        {RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    for (const char* kind : {"ellipse", "rectangle", "regular polygon", "polygon part"}) {
        for (const auto& [face, pattern] : colours) {
            for (int hatch = 0; hatch < 6; ++hatch) {
                SCOPED_TRACE(std::string(kind) + ", hatch " + std::to_string(hatch) +
                             ", pattern colour " + std::to_string(pattern));
                FillAttr fill;
                fill.type = 2;
                fill.pattern = hatch;
                fill.colour1 = face;
                fill.colour2 = pattern;
                MemoryCanvas canvas(200, 200);
                canvas.Clear(RGB(0, 255, 0));
                ClosedPart(kind, fill)->Draw(&canvas.dc, nullptr);
                // Nine by nine repeats of the picture, inside every shape.
                int lines = 0;
                int ground = 0;
                for (int y = 64; y < 136; ++y) {
                    for (int x = 64; x < 136; ++x) {
                        const COLORREF c = canvas.At(x, y);
                        lines += c == pattern;
                        ground += c == face;
                    }
                }
                EXPECT_EQ(lines, 81 * lineCounts[hatch]);
                EXPECT_EQ(ground, 81 * (64 - lineCounts[hatch]));
            }
        }
    }
}

} // namespace
