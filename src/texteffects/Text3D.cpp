/*
 * Extrudes flat outlines into a tilted solid seen in perspective. Setup stores the style and box,
 * TransformPoints turns the points into a front and a back layer, BuildFaces spans strips between
 * the two, and PaintFaces draws these from far to near. DrawExtrusion runs these steps and hands
 * back the front outline in output coordinates; MeasureExtent uses the same transform to find the
 * size, without faces. Setup has to come before DrawExtrusion, while MeasureExtent calls it itself
 * and so replaces the stored style and box.
 */
#include "texteffects/Text3D.h"

#include "engine/Geometry.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

IMPLEMENT_SERIAL(CText3D, CObject, 0)

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The contours' sizes bounded by what the point array holds.
int UsableContours(const int* sizes, int count, int points) {
    // Stops at the first contour that does not fit: sizes 4, 5, 6 with 10 points give 2.
    // Subtracting from points instead of adding to used keeps a huge size from overflowing.
    count = std::clamp(count, 0, CText3D::kMaxContours);
    int used = 0;
    for (int c = 0; c < count; ++c) {
        if (sizes[c] < 0 || sizes[c] > points - used) {
            return c;
        }
        used += sizes[c];
    }
    return count;
}

} // namespace

void CText3D::Setup(const ArtTextStyle* style, double x, double y, double width, double height,
                    const DPoint* extentSize, const DPoint* offset) {
    m_style = *style;
    m_left = x;
    m_top = y;
    m_right = x + width;
    m_bottom = y + height;
    m_offset = offset ? *offset : DPoint{};
    m_extentLeft = x;
    m_extentTop = y;
    m_extentRight = extentSize ? x + extentSize->x : m_right;
    m_extentBottom = extentSize ? y + extentSize->y : m_bottom;
}

void CText3D::BuildMatrix() {
    const double ax = Radians(m_style.tiltX);
    const double ay = Radians(m_style.tiltY);
    const double az = Radians(m_rotationZ);
    const double cx = std::cos(ax), sx = std::sin(ax);
    const double cy = std::cos(ay), sy = std::sin(ay);
    const double cz = std::cos(az), sz = std::sin(az);
    // Turns about x, then y, then z. With only a z angle of 90, (1, 0, 0) goes to (0, -1, 0),
    // which is upward when y runs down.
    const double m[3][3] = {
        {cy * cz, cx * sz + sx * sy * cz, sx * sz - cx * sy * cz},
        {-cy * sz, cx * cz - sx * sy * sz, sx * cz + cx * sy * sz},
        {sy, -sx * cy, cx * cy},
    };
    std::copy(&m[0][0], &m[0][0] + 9, &m_matrix[0][0]);
}

Vec3 CText3D::Apply(double x, double y, double z) const {
    const auto& m = m_matrix;
    const double depth = m_style.depth;
    // The added half depth puts an untilted front layer, entered at -depth / 2, at z = 0, where
    // Project leaves its size unchanged; the back then lies at z = depth.
    return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
            m[2][0] * x + m[2][1] * y + m[2][2] * z + depth / 2.0};
}

int CText3D::TransformPoints(DPoint* points, int pointCount, int* contourSizes, int contourCount,
                             std::vector<Vec3>& front, std::vector<Vec3>& back) {
    BuildMatrix();
    const int contours = UsableContours(contourSizes, contourCount, pointCount);
    const double mx = (m_left + m_right) / 2.0;
    const double my = (m_top + m_bottom) / 2.0;
    const double depth = m_style.depth;
    int read = 0;
    int kept = 0;
    front.clear();
    back.clear();
    for (int c = 0; c < contours; ++c) {
        const int size = contourSizes[c];
        int keptHere = 0;
        for (int i = 0; i < size; ++i) {
            const DPoint p = points[read + i];
            const bool last = i == size - 1;
            // A point equal to its successor is dropped, so A, A, B, A becomes A, B, A; the
            // contour's last point is kept in any case. Compacting in place works because kept
            // never passes read + i.
            if (!last && p.IsEqual(points[read + i + 1].x, points[read + i + 1].y)) {
                continue;
            }
            points[kept++] = p;
            ++keptHere;
            const double x = p.x - mx;
            const double y = p.y - my;
            front.push_back(Apply(x, y, -depth / 2.0));
            back.push_back(Apply(kBackScale * x, kBackScale * y, depth / 2.0));
        }
        read += size;
        // BuildFaces needs these reduced sizes to stay in step with front and back.
        contourSizes[c] = keptHere;
    }
    return kept;
}

DPoint CText3D::Project(const Vec3& p) const {
    const double d = kViewingDistance;
    // A point at z = d shrinks to half; the special case avoids dividing by zero.
    const double f = p.z == -d ? 1.0 : d / (d + p.z);
    return {p.x * f, p.y * f};
}

DPoint CText3D::ToOutput(DPoint p) const {
    // Back from centre-based coordinates, then the offset, and the mirror last: between extent
    // edges 0 and 100, x = 30 becomes 70.
    p.x += (m_left + m_right) / 2.0 + m_offset.x;
    p.y += (m_top + m_bottom) / 2.0 + m_offset.y;
    if (m_mirror & 1) {
        p.x = m_extentLeft + m_extentRight - p.x;
    }
    if (m_mirror & 2) {
        p.y = m_extentTop + m_extentBottom - p.y;
    }
    return p;
}

std::vector<ExtrusionFace> CText3D::BuildFaces(const std::vector<Vec3>& front,
                                               const std::vector<Vec3>& back,
                                               const int* contourSizes, int contourCount) const {
    std::vector<ExtrusionFace> faces;
    faces.reserve(kStrips * front.size());
    // Level 0 is the back edge and level kStrips the front edge, interpolated in space before
    // projection.
    const auto level = [&](size_t j, int s) {
        const Vec3& f = front[j];
        const Vec3& b = back[j];
        return Vec3{b.x + s * (f.x - b.x) / kStrips, b.y + s * (f.y - b.y) / kStrips,
                    b.z + s * (f.z - b.z) / kStrips};
    };
    size_t start = 0;
    for (int c = 0; c < contourCount; ++c) {
        const size_t size = static_cast<size_t>(contourSizes[c]);
        if (size > front.size() - start) {
            break;
        }
        // Faces join neighbouring points only, so the wall closes just when the contour's last
        // point repeats its first; a single point gives none.
        for (size_t i = start; i + 1 < start + size; ++i) {
            for (int s = 0; s < kStrips; ++s) {
                const Vec3 corners[4] = {level(i, s), level(i + 1, s), level(i + 1, s + 1),
                                         level(i, s + 1)};
                ExtrusionFace face;
                for (int k = 0; k < 4; ++k) {
                    face.depth += corners[k].z / 4.0;
                    face.corners[k] = ToOutput(Project(corners[k]));
                }
                // The strip next to the front gets 1, the rearmost kStrips; PaintFaces subtracts 1
                // to index its brushes.
                face.shade = static_cast<std::uint8_t>(kStrips - s);
                faces.push_back(face);
            }
        }
        start += size;
    }
    return faces;
}

COLORREF CText3D::ShadeColour(int k) const {
    // c / 6 is a whole-number division: 200 gives steps of 33, so k = 0 yields 167 and k = 1
    // yields 134.
    const auto channel = [k](int c) { return c - (k + 1) * (c / 6); };
    return RGB(channel(GetRValue(m_style.sideColour)), channel(GetGValue(m_style.sideColour)),
               channel(GetBValue(m_style.sideColour)));
}

void CText3D::PaintFaces(CDC* dc, std::vector<ExtrusionFace>& faces) const {
    // Larger depth is further away, so nearer faces are painted over farther ones. The caller's
    // vector is reordered.
    std::sort(faces.begin(), faces.end(),
              [](const ExtrusionFace& a, const ExtrusionFace& b) { return a.depth > b.depth; });
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    CBrush brushes[kStrips];
    for (int k = 0; k < kStrips; ++k) {
        brushes[k].CreateSolidBrush(ShadeColour(k));
    }
    CBrush* oldBrush = dc->GetCurrentBrush();
    for (const ExtrusionFace& face : faces) {
        POINT corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = {RoundHalfAway(face.corners[k].x), RoundHalfAway(face.corners[k].y)};
        }
        dc->SelectObject(&brushes[face.shade - 1]);
        dc->Polygon(corners, 4);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// points must have room for twice the points kept, as the back layer is stored behind the front
// one. *size goes in as the layout size and comes out as the projected size; with no points left
// it stays unchanged. The result is the shift that brings the box's corner to (x, y): x = 10 and a
// left edge of 4 give 6.
DPoint CText3D::MeasureExtent(const ArtTextStyle* style, double x, double y, DPoint* size,
                              DPoint* points, const int* pointCount, const int* contourSizes,
                              const int* contourCount) {
    Setup(style, x, y, size->x, size->y, nullptr, nullptr);
    try {
        const int contours = std::clamp(*contourCount, 0, kMaxContours);
        std::vector<int> sizes(contourSizes, contourSizes + contours);
        std::vector<Vec3> front;
        std::vector<Vec3> back;
        const int n = TransformPoints(points, *pointCount, sizes.data(), contours, front, back);
        if (n == 0) {
            return {};
        }
        const double mx = (m_left + m_right) / 2.0;
        const double my = (m_top + m_bottom) / 2.0;
        for (int i = 0; i < n; ++i) {
            points[i] = Project(front[static_cast<size_t>(i)]);
            points[n + i] = Project(back[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < 2 * n; ++i) {
            points[i].x += mx;
            points[i].y += my;
        }
        DRect box;
        GetPointsBoundingBox(&box, points, 2 * n);
        *size = {box.right - box.left, box.bottom - box.top};
        return {x - box.left, y - box.top};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// Returns 1 when drawn and 0 when memory ran out, in which case points and sizes may already be
// partly reduced.
int CText3D::DrawExtrusion(CDC* dc, DPoint* points, int* pointCount, int* contourSizes,
                           int* contourCount) {
    try {
        std::vector<Vec3> front;
        std::vector<Vec3> back;
        const int contours = UsableContours(contourSizes, *contourCount, *pointCount);
        const int n = TransformPoints(points, *pointCount, contourSizes, contours, front, back);
        std::vector<ExtrusionFace> faces = BuildFaces(front, back, contourSizes, contours);
        PaintFaces(dc, faces);
        for (int i = 0; i < n; ++i) {
            points[i] = ToOutput(Project(front[static_cast<size_t>(i)]));
        }
        *pointCount = n;
        *contourCount = contours;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}
