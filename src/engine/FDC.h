// The drawing context every part draws through. It works on a device context whose mapping
// makes one logical unit one world unit (0.1 mm), takes coordinates as doubles and rounds them
// only when it hands them to GDI. It holds the current line, arrowhead and fill attributes and
// the state of the dash engine that draws wide patterned lines.
//
// Every drawing operation selects its own pens and brushes and puts back what was selected,
// together with the background mode and colour and the clip region it changed. Gradient and
// image fills leave the stretch mode at COLORONCOLOR.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "images/DIB.h"
#include "platform/gdi/CDC.h"

#include <cstdint>
#include <memory>

// One line style's dash sequence: the first, third and fifth elements are drawn, the others
// are gaps. Lengths are in line widths, or in logical units for lines of width 1 or less.
struct DashPattern {
    int count;
    double lengths[6];
};

// Rows for line styles 1 (solid) to 5 (dash-dot-dot); row = style - 1.
extern const DashPattern DashPatternTable[5];

class CFDC : public CDC {
public:
    // Raises CResourceException when the handle cannot be attached.
    explicit CFDC(HDC dc);
    // Detaches the handle (the caller owns the context) and frees the mask copy.
    ~CFDC() override;

    // --- Attributes (all public: the part drawing context copies them from the records, and
    //     special pens are made by writing them directly) ---
    // Output gamma of gradient colours; 1.0 leaves them alone.
    double m_gamma = 1.0;
    // 0 none, 1 solid, 2 dot, 3 dash, 4 dash-dot, 5 dash-dot-dot.
    int m_lineStyle = 1;
    // Logical units.
    double m_lineWidth = 0.0;
    // 0xFFFFFFFF: no line.
    COLORREF m_lineColour = 0;
    // 0 open, 1 filled triangle, 2 notched triangle, 3 dot; other values draw as 0.
    int m_arrowShape = 0;
    // Bit 0 a head at the first point, bit 1 at the last.
    int m_arrowEnds = 0;
    // Full opening angle in degrees; drawn clamped to 1..80.
    double m_arrowAngle = 30.0;
    // Length along the line, logical units.
    double m_arrowSize = 10.0;
    // 0 none, 1 solid, 2 hatch, 3 gradient, 4 image.
    int m_fillType = 0;
    // 0 horizontal, 1 vertical, 2 and 3 the diagonals, 4 cross, 5 diagonal cross.
    int m_hatchPattern = 0;
    // The fill record's first colour: the solid colour, and the ground a hatch's lines are
    // drawn on. 0xFFFFFFFF: no fill, whatever the fill type.
    COLORREF m_fillColour = 0;
    // The fill record's second colour: the colour of the hatch lines; 0xFFFFFFFF leaves the
    // ground without lines.
    COLORREF m_hatchColour = 0xFFFFFF;
    // Kind, resolution, angle, centre, stops, repeat and pattern parameters of a gradient
    // fill (only the first 8 stops exist).
    GradientAttr m_gradient;
    // Packed DIB borrowed from the part's image item; never freed here.
    HGLOBAL m_fillImage = nullptr;
    // The context's own copy of the fill image's mask.
    DibMaskBlock m_imageMask;
    // Percent.
    int m_imageScaleX = 100;
    int m_imageScaleY = 100;
    int m_imageOffsetX = 0;
    int m_imageOffsetY = 0;
    // Nonzero: gradient and image fills are drawn inverted, over a black shape, inverted again,
    // so that the bitmap itself needs only rectangular clipping.
    int m_xorMode = 0;

    // --- Dash engine state (reset by every StrokePolyline) ---
    // 1 while a dash is drawn, 0 in a gap.
    int m_dashPenOn = 1;
    const DashPattern* m_dashRow = &DashPatternTable[0];
    // Position in the row, 1-based once started.
    int m_dashIndex = 0;
    // Length still to go in the current element.
    double m_dashRemaining = 0.0;

    // --- Attributes ---
    int SetImageFillXorMode(int mode);
    // Forces the attributes into range; called after every attribute update.
    void ValidateAttributes();
    // Gives the mask copy back and empties the field.
    void ReleaseImageMask();

    // --- Lines ---
    // 0 without drawing when there is no line (style 0 or colour 0xFFFFFFFF), else 1.
    int StrokePolyline(const DPoint* points, int count, BOOL closed);
    // One segment with the current dash pattern, carrying the dash state on to the next one.
    void DashedLine(double x1, double y1, double x2, double y2);
    // Polygon k's points follow polygon k-1's. Returns 1.
    int StrokePolyPolygon(const DPoint* points, const int* counts, int polygons);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawPolyline(const DPoint* points, int count);

    // --- Curves and arrowheads ---
    // Points of the ellipse from start to end degrees appended at out[index]; returns the new
    // count. A sweep beyond a full turn is cut to one turn, so out needs room for 361 more.
    int EllipseArcPoints(DPoint* out, int index, double cx, double cy, double rx, double ry,
                         double start, double end, double turn, double pivotX, double pivotY);
    // The arc of the ellipse in the box from the ray through start to the ray through end,
    // the centre first when withCentre is set; at most 364 points are added.
    int ArcPoints(DPoint* out, int index, const DRect& box, DPoint start, DPoint end, double turn,
                  DPoint pivot, BOOL withCentre);
    // The bounds of that arc before turning.
    DRect ArcBounds(const DRect& box, DPoint start, DPoint end, BOOL withCentre);
    void DrawArc(const DRect& box, DPoint start, DPoint end, double turn, DPoint pivot);
    void DrawArcArrowHeads(const DRect& box, DPoint start, DPoint end, double turn, DPoint pivot);
    // A cubic Bezier polyline (anchor, control, control, anchor ...) with arrowheads.
    void DrawBezier(const DPoint* points, int count);
    // The direction points from the tip back along the line.
    void DrawArrowHead(double tipX, double tipY, double dirX, double dirY);

    // --- Fills and closed shapes ---
    // The frame (the part's unturned rectangle), its turn angle and the pivot orient
    // gradients.
    void FillPolygon(const DPoint* points, int count, const DRect& frame, double angle,
                     DPoint pivot);
    void FillPolyPolygon(const DPoint* points, const int* counts, int polygons, const DRect& frame,
                         double angle, DPoint pivot);
    void DrawGradientRect(const DRect& box, const DRect& frame, double angle, DPoint pivot);
    void DrawImageFill(const DRect& box);
    void FillRotatedImageRect(double left, double top, double right, double bottom, double angle,
                              DPoint pivot);
    // Returns the stroke's result.
    int DrawRotatedRect(double left, double top, double right, double bottom, double angle,
                        DPoint pivot);
    void DrawRoundRect(double left, double top, double right, double bottom, double cornerWidth,
                       double cornerHeight, double angle, DPoint pivot);
    void DrawEllipse(double left, double top, double right, double bottom, double angle,
                     DPoint pivot);
    void DrawPie(const DRect& box, DPoint start, DPoint end, double angle, DPoint pivot);
    void DrawChord(const DRect& box, DPoint start, DPoint end, double angle, DPoint pivot);
    void DrawPolygon(const DPoint* points, int count, double angle);
    void DrawBezierPolygon(const DPoint* points, int count, double angle);
    // 0 for no polygons; the index of a polygon with fewer than 2 points (nothing drawn);
    // else 1.
    int DrawPolyPolygon(const DPoint* points, const int* counts, int polygons, double angle);

    // --- Gradient bitmap ---
    // A 24-bit packed DIB of the current gradient for the box, owned by the caller; null when
    // memory runs out. Needs a validated gradient fill.
    HGLOBAL MakeGradientBitmap(const DRect& box, const DRect& frame, double frameAngle,
                               DPoint pivot);

private:
    // The logical size of one device length along x, and the reverse.
    int LogicalToDeviceX(int logical) const;
    int DeviceToLogicalX(int device) const;
    // Takes the next dash element when the current one is used up.
    void RefillDash();
    // A Bezier polyline flattened at about six device pixels a step into buffer, or the
    // control points themselves when it does not fit; count becomes the points returned.
    const DPoint* FlattenOnDevice(const DPoint* points, int& count,
                                  std::unique_ptr<DPoint[]>& buffer);
    // The path clip of the rounded polygons, drawn by body when it can be selected.
    template <class Body>
    void WithPathClip(const POINT* points, const int* counts, int polygons, Body&& body);
    // Stretches a packed DIB over a destination: directly, or inverted around a black shape.
    void StretchFill(const BITMAPINFOHEADER* dib, int x, int y, int w, int h, const RECT& shape);
};

POINT DPointToPoint(DPoint p);

// Flattens a cubic Bezier polyline into out; the number of points, 0 when it does not fit even
// with the coarsest step.
int FlattenBezier(const DPoint* points, int count, DPoint* out, int capacity, int step);
// One try at a given step: the count, or 0 or -(segment) when out was full.
int FlattenBezierSegments(const DPoint* points, int segments, int step, DPoint* out, int capacity);
// 1 and the rounded intersection of the line through 1 and 2 with the line through 3 and 4;
// 0 when they are parallel.
int LineIntersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, POINT* out);
