// The common properties of several selected lines, figures, polygons and curves, so that one
// figure sheet edits them all at once. Gather reads every unlocked shape part and tells, per
// property, whether all of them agree; Apply writes back only the properties whose flag is set,
// so a property the parts disagreed on and the user left alone keeps each part's own value.
#pragma once

#include "engine/AttributeRecords.h"

#include <array>
#include <cstdint>
#include <vector>

class CVxEventDefine;
class CVxImageItem;
class CVxParts;
class CVxPartsList;

// One flag per property, copied as one block between the merge, the figure sheet and the view.
// 1: the parts agree (gathering) or the value is to be written (applying); 0: they differ, or
// each part keeps its own. Entries 27 and 40 are not flags but the fill kinds met.
struct FigPropFlags {
    static constexpr int kLineStyle = 0;
    static constexpr int kLineWidth = 1;
    static constexpr int kLineColour = 2;
    static constexpr int kArrowEnds = 3;
    static constexpr int kArrowShape = 4;
    static constexpr int kArrowAngleKind = 5;
    static constexpr int kArrowAngle = 6;
    static constexpr int kArrowSizeKind = 7;
    static constexpr int kArrowSize = 8;
    // The eleven entries of a fill, from its kind on; the shadow fill has the same block at
    // kShadowFill.
    static constexpr int kFill = 9;
    static constexpr int kRadiusX = 20;
    static constexpr int kRadiusY = 21;
    static constexpr int kStar = 22;
    static constexpr int kCorners = 23;
    static constexpr int kStarRatio = 24;
    static constexpr int kClosed = 25;
    static constexpr int kSectorKind = 26;
    // Low word: fill kinds met (1 colour, 2 hatch, 4 gradient); high word: custom arrow
    // values met (1 angle, 2 size).
    static constexpr int kKindsMet = 27;
    static constexpr int kShadowFill = 28;
    static constexpr int kShadowOn = 39;
    // The shadow fill kinds met, as the low word of entry 27.
    static constexpr int kShadowKindsMet = 40;
    // Both offsets; entry 42 is kept for the record's layout and never read.
    static constexpr int kShadowOffsets = 41;
    static constexpr int kShadowUnused = 42;
    static constexpr int kShadowBlur = 43;
    static constexpr int kShadowLink = 44;
    static constexpr int kCount = 45;
    // Offsets inside a fill's block of eleven entries.
    static constexpr int kFillKind = 0;
    static constexpr int kFillHatch = 1;
    static constexpr int kFillColour = 2;
    static constexpr int kFillPattern = 3;
    static constexpr int kFillGradientKind = 4;
    static constexpr int kFillRotation = 5;
    static constexpr int kFillOffsetX = 6;
    static constexpr int kFillOffsetY = 7;
    static constexpr int kFillStops = 10;
    static constexpr int kFillEntries = 11;
    // The bits of the fill kinds met.
    static constexpr int kMetColour = 1;
    static constexpr int kMetHatch = 2;
    static constexpr int kMetGradient = 4;

    std::array<std::int32_t, kCount> entry{};

    // Every flag set, both kinds-met entries and entry 42 zero.
    void Reset();
    bool Has(int index) const { return entry[index] != 0; }
    std::int32_t FillKindsMet() const { return entry[kKindsMet] & 0xFFFF; }
};
static_assert(sizeof(FigPropFlags) == 45 * 4);

// Every value the figure sheet edits, in the records of the parts. Undecided shadow values are
// carried as 2 (shadow on) and -1 (blur, link); their flags stay clear.
struct FigPropValues {
    LineAttr line;
    ArrowAttr arrow;
    FillAttr fill;
    // The corner radii as percentages in point1, the corner count, the star flag and ratio.
    SectorGeometry shape;
    FillAttr shadowFill;
    int closed = 0;
    // 0 fan, 1 bow, 2 arc, -1 undecided.
    int sectorKind = -1;
    int shadowOn = 0;
    // Percent of the part, -50..50.
    int shadowX = 10;
    int shadowY = 10;
    // 0..40 in steps of 4.
    int blur = 0;
    int link = 0;
};

// The kind bits of the shape parts.
enum FigureKindBit : int {
    kKindLine = 1,
    kKindRectangle = 2,
    kKindRoundRect = 4,
    kKindPolygonFigure = 8,
    kKindEllipse = 16,
    kKindFan = 32,
    kKindBow = 64,
    kKindArc = 128,
    kKindFreehand = 256,
    kKindPolyline = 512,
    kKindCurve = 1024,
    kKindsWithShape = kKindRoundRect | kKindPolygonFigure | kKindFan | kKindBow | kKindArc |
                      kKindFreehand | kKindPolyline | kKindCurve,
    kKindsSector = kKindFan | kKindBow | kKindArc,
    kKindsClosable = kKindFreehand | kKindPolyline | kKindCurve,
};

// The kind bit of a shape part; 0 for every other part and for a figure of an unknown kind.
int FigureKindBitOf(CVxParts& part);

class CFigPropMerge {
public:
    // Over the given parts, or the list's selection; env (may be null) invalidates them.
    CFigPropMerge(CVxEventDefine* env, std::vector<CVxParts*> parts);
    CFigPropMerge(CVxEventDefine* env, const CVxPartsList& list);

    // The first values of the unlocked shape parts into values (which the caller fills with
    // defaults first), the flags by whether the parts agree; returns the kinds mask, 0 when
    // no part was considered.
    int Gather(FigPropValues& values);
    // Writes the values whose flags are set into every unlocked shape part. A picture fill
    // gives each part taking it its own reference to picture: the item itself to the first
    // taker while no part holds it, a clone to every other. Null picture: each part keeps its
    // own. True when a part was written.
    bool Apply(const FigPropValues& values, CVxImageItem* picture = nullptr);

    FigPropFlags flags;
    int kinds = 0;

private:
    std::vector<CVxParts*> m_parts;
    CVxEventDefine* m_env;
};

// --- The rules the merge and the figure sheet share ---

// Gathers fills block by block: the first fill met supplies the output, later ones clear the
// entries of the block (starting at base) they differ in, and every fill adds its kind to the
// kinds met.
class FillMerge {
public:
    FillMerge(FigPropFlags& flags, int base, int kindsMetEntry)
        : m_flags(flags), m_base(base), m_kindsMet(kindsMetEntry) {}
    void Add(const FillAttr& fill, FillAttr& out);

private:
    FigPropFlags& m_flags;
    int m_base;
    int m_kindsMet;
    bool m_kindSeen = false;
    int m_kind = 0;
    bool m_hatchSeen = false;
    int m_hatch = 0;
    bool m_gradientSeen = false;
    GradientAttr m_gradient;
    bool m_colourSeen = false;
    COLORREF m_colour = 0;
    bool m_patternSeen = false;
    COLORREF m_pattern = 0;
};

// The new fill n into the part's fill p under the eleven entries from base.
void ApplyFillRule(FillAttr& p, const FillAttr& n, const FigPropFlags& flags, int base);
// The same stops, in any order: equal counts and every stop of a in b.
bool SameStops(const GradientAttr& a, const GradientAttr& b);
