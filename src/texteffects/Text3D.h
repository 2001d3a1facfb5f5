// Extruded 3-D text. The owner hands over the flattened outline of its text (closed polygons in
// drawing coordinates) and the 3-D settings of its style; the outline gets a back copy at 80 %
// of its size, side faces cut into six shaded strips join the two, everything is turned in
// space and projected with a fixed perspective, and the side faces are painted from back to
// front. The owner then paints the front face itself on the projected outline handed back.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"
#include "texteffects/ArtTextStyle.h"

#include <cstdint>
#include <vector>

class CDC;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One painted side strip: near end of the edge's start, near end of its end, far end of its
// end, far end of its start (output coordinates); the mean z before projection; and which of
// the six brushes paints it (1 the lightest .. 6 the darkest).
struct ExtrusionFace {
    DPoint corners[4];
    double depth = 0.0;
    std::uint8_t shade = 0;
};

class CText3D : public CObject {
    DECLARE_SERIAL(CText3D)

public:
    static constexpr int kMaxContours = 300;
    static constexpr double kViewingDistance = 1000.0;
    static constexpr double kBackScale = 0.8;
    static constexpr int kStrips = 6;

    CText3D() = default;

    // Degrees; the owner sets it to its part's angle before drawing.
    double m_rotationZ = 0.0;
    // Bit 0 mirrors left-right, bit 1 top-bottom, about the extent box's centre.
    std::uint16_t m_mirror = 0;

    // Keeps a copy of the style and the frame; the extent box is (x, y) and the extent size
    // when given, else the frame; the offset is added to every projected point.
    void Setup(const ArtTextStyle* style, double x, double y, double width, double height,
               const DPoint* extentSize, const DPoint* offset);
    // The extruded figure's size replaces *size (in: the frame's); returns the offset of the
    // figure's box from (x, y). points needs room for twice the point count: it receives the
    // projected front and back points. The counts are left as they are.
    DPoint MeasureExtent(const ArtTextStyle* style, double x, double y, DPoint* size,
                         DPoint* points, const int* pointCount, const int* contourSizes,
                         const int* contourCount);
    // Paints the side faces; then the points, their count and the contour sizes become the
    // projected front outline with repeated points taken out. 1 on success, 0 when memory ran
    // out (nothing painted).
    int DrawExtrusion(CDC* dc, DPoint* points, int* pointCount, int* contourSizes,
                      int* contourCount);

    // The pieces, open to tests.
    // Drops repeated points inside each contour, updating the sizes; returns the points kept.
    int TransformPoints(DPoint* points, int pointCount, int* contourSizes, int contourCount,
                        std::vector<Vec3>& front, std::vector<Vec3>& back);
    DPoint Project(const Vec3& p) const;
    DPoint ToOutput(DPoint projected) const;
    std::vector<ExtrusionFace> BuildFaces(const std::vector<Vec3>& front,
                                          const std::vector<Vec3>& back, const int* contourSizes,
                                          int contourCount) const;
    // Brush k of the six: each channel c of the side colour less (k + 1) x (c / 6).
    COLORREF ShadeColour(int k) const;
    void PaintFaces(CDC* dc, std::vector<ExtrusionFace>& faces) const;

private:
    void BuildMatrix();
    Vec3 Apply(double x, double y, double z) const;

    ArtTextStyle m_style{};
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    DPoint m_offset;
    double m_extentLeft = 0.0;
    double m_extentTop = 0.0;
    double m_extentRight = 0.0;
    double m_extentBottom = 0.0;
    double m_matrix[3][3] = {};
};
