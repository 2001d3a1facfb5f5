// One line of art text set along a path: an arc, a whole ellipse, a straight line or a cubic
// Bezier. The path is one of ten presets built from the measured size of the text and then
// follows the user's resizing; the characters are spread over the whole path, each turned to
// the path's direction, and drawn from their outlines flat, over a gradient or extruded.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"
#include "texteffects/ArtShared.h"
#include "texteffects/ArtTextStyle.h"
#include "texteffects/Text3D.h"

#include <cstdint>

class CDC;

// What one drawing hands its passes: the placement of every character and the part's turn and
// mirror. The em sizes become the heights of the turned fonts as the passes go.
struct TypeAlignDrawParams {
    int count = 0;
    double advances[ArtTextStyle::kMaxChars] = {};
    double emSizes[ArtTextStyle::kMaxChars] = {};
    DPoint positions[ArtTextStyle::kMaxChars];
    DPoint directions[ArtTextStyle::kMaxChars];
    DPoint centre;
    double angle = 0.0; // degrees
    WORD flips = 0;     // bit 0 left-right, bit 1 top-bottom
};

class CTypeAlign : public CObject {
    DECLARE_SERIAL(CTypeAlign)

public:
    enum PathKind : std::uint16_t { PathArc = 0, PathEllipse = 1, PathLine = 2, PathBezier = 3 };

    static constexpr int kPresetCount = 10;
    static constexpr int kMaxOutlinePoints = 100000;
    static constexpr int kMaxContourPoints = 5000;
    // A resize that has not settled after this many passes puts back what it started from.
    static constexpr int kMaxResizePasses = 50;

    CTypeAlign();

    // Lays the effect out afresh: the scale, the style, the preset path at the text's size.
    void Reset(CDC* dc, const ArtTextStyle* style, double scale);
    // Takes the style, keeping the (possibly resized) path unless the preset changed.
    void SetStyle(CDC* dc, const ArtTextStyle* style);
    // Everything but the style, which the owner copies itself.
    void CopyGeometry(const CTypeAlign& other);
    // The path of the style's preset; a preset outside 0..9 leaves the path as it is.
    void BuildPresetPath();
    // Reading builds the effect aside and takes it only when the whole record was read and
    // every number in it is a finite coordinate.
    void Serialize(CArchive& ar) override;

    // --- Layout ---
    // The size, layout offset and display size (and with 3-D the extruded extent) of the text
    // on the current path.
    void Layout(CDC* dc);
    // False when nothing can be placed: a preset above 9, or a path of another kind than the
    // preset's (a damaged file).
    bool HasUsablePath() const;
    // The number of characters placed: the style's, at most 64, and none without a usable path.
    int CharCount() const;
    double GetPathLength() const;
    void SpaceCharacters(double length, const double* steps, double* distances) const;
    void PlaceCharacters(const double* distances, DPoint* positions, DPoint* directions) const;
    // Radians; 0 for upright characters.
    double GetCharAngle(DPoint direction) const;
    DPoint GetCharCentre(double height, DPoint position, double angle, double e, double f) const;
    // corners, when given, receives four turned corners per character.
    void ComputeCharBoxes(const double* advances, const double* emSizes, const DPoint* positions,
                          const DPoint* directions, DPoint* corners);

    // --- Drawing and resizing ---
    // 1, or 0 when the drawing could not be made (memory, or more than 300 contours or 100,000
    // points in 3-D). centre may be null when the part is neither turned nor mirrored.
    int Draw(CDC* dc, double x, double y, double angle, WORD flips, const DPoint* centre);
    // Scales the path by (fx, fy), and the font with it when scaleFont is set, until the shown
    // size is near (width, height).
    void Resize(CDC* dc, double fx, double fy, double width, double height, BOOL scaleFont);

    ArtTextStyle m_style;
    double m_scale = 0.0;
    DPoint m_origin;
    DPoint m_size;
    DPoint m_layoutOffset;
    DPoint m_displaySize;
    std::uint16_t m_pathKind = PathArc;
    std::uint8_t m_reverse = 0;
    DRect m_ellipseBox;
    DPoint m_arcStart;
    DPoint m_arcEnd;
    DPoint m_line[2];
    DPoint m_curve[4];
    DPoint m_extent3D;
    DPoint m_offset3D;
    std::uint16_t m_mirror = 0;
    double m_angle = 0.0;
    // The flattened outline of the last 3-D drawing.
    int m_outlineTotal = 0;
    int m_contourCount = 0;
    int m_contourSizes[CText3D::kMaxContours] = {};

private:
    struct EllipseWalk;
    struct PathGeometry;

    bool IsHorizontal() const { return m_style.horizontal == 1; }
    int Preset() const { return m_style.shapeIndex; }
    bool IsClosedPath() const { return Preset() == 2 || Preset() == 3; }
    void Measure3D(DPoint* corners, int count);
    void Place(const CArtShared& shared, TypeAlignDrawParams& params) const;
    EllipseWalk MakeWalk() const;
    void PlaceOnCircle(const EllipseWalk& walk, double s, DPoint& position,
                       DPoint& direction) const;
    void PlaceOnEllipse(const EllipseWalk& walk, double s, DPoint& position,
                        DPoint& direction) const;

    // The passes.
    struct GlyphCell;
    bool PrepareGlyph(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params, int i,
                      DPoint drawOrigin, bool flat, GlyphCell& cell) const;
    int DrawGlyphs(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                   DPoint drawOrigin) const;
    bool DrawGlyphsGradient(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                            DPoint drawOrigin) const;
    // Emits the character's contours into the open path; false when memory ran out.
    bool EmitGlyphPath(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params, int i,
                       UINT ch, DPoint drawOrigin) const;
    int BuildGlyphPolygons(CDC* dc, const CArtShared& shared, TypeAlignDrawParams& params,
                           DPoint drawOrigin, DPoint* buffer);
    int Draw3D(CDC* dc, DPoint* buffer);

    PathGeometry SaveGeometry() const;
    void RestoreGeometry(const PathGeometry& g);
    void ScaleGeometry(double fx, double fy);
};
