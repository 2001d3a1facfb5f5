/*
 * Lets one set of property values stand for several shape parts at once. Gather reads the parts
 * into FigPropValues and clears a flag entry wherever two of them disagree; Apply writes the
 * values back, leaving alone what its flags mark as undecided. Both go through RecordsOf, which
 * reduces each class of part to pointers to its attributes, and both skip null, locked and
 * non-shape parts. The members flags and kinds carry the outcome of Gather over to Apply, so
 * Gather comes first. The parts are held as plain pointers and must outlive the merge.
 */
#include "shapes/FigPropMerge.h"

#include "engine/VxPartsList.h"
#include "images/VxImageItem.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"

#include <algorithm>
#include <cstring>
#include <utility>

using E = FigPropFlags;
using F = FigPropFlags;

// Everything starts as agreed and is only ever cleared by a difference, so an entry no part had a
// say in stays 1. The entries set to 0 here are not of that sort: the two kinds-met entries
// collect bits and start empty.
void FigPropFlags::Reset() {
    entry.fill(1);
    entry[kKindsMet] = 0;
    entry[kShadowKindsMet] = 0;
    entry[kShadowUnused] = 0;
}

namespace {

// The records of one shape part, pointing into it. A line has no fill and no shape, only a
// figure has a shape and a kind, only polygons and curves a closed flag; a curve keeps shadow
// fields the sheet shows but neither stores nor draws a shadow, so the merge leaves them.
struct ShapeRecords {
    // The kind as a single bit, so that Gather can combine the kinds it meets in one number; 0
    // means there is nothing to read and the pointers are null.
    int bit = 0;
    LineAttr* line = nullptr;
    ArrowAttr* arrow = nullptr;
    FillAttr* fill = nullptr;
    SectorGeometry* geometry = nullptr;
    int* kind = nullptr;
    int* closed = nullptr;
    int* shadowOn = nullptr;
    int* shadowX = nullptr;
    int* shadowY = nullptr;
    FillAttr* shadowFill = nullptr;
    int* shadowSoft = nullptr;
    int* shadowLink = nullptr;
    CVxFigParts* figure = nullptr;
    CVxPointShapeParts* pointShape = nullptr;

    // Decides between arrows and fill, and Gather reads only one of the two from a part. Lines and
    // arcs have ends; a polyline or curve has them while it is open. A polyline with closed 0 thus
    // counts for the arrows, and with closed 1 for the fill.
    bool ArrowCapable() const {
        return bit == kKindLine || bit == kKindArc || (closed != nullptr && *closed == 0);
    }
    bool FillCapable() const { return !ArrowCapable(); }
    bool HasShadow() const { return shadowOn != nullptr; }
    // Null for a line, which has neither pointer, as well as for a shape that holds no picture.
    CVxImageItem* Picture() const {
        return figure != nullptr       ? figure->GetFillImage()
               : pointShape != nullptr ? pointShape->GetFillImage()
                                       : nullptr;
    }
    void SetPicture(CVxImageItem* item) const {
        if (figure != nullptr) {
            figure->SetFillImage(item);
        } else if (pointShape != nullptr) {
            pointShape->SetFillImage(item);
        }
    }
};

// A template, because each class has these members itself and they are reached by name. Parts for
// which this is not called keep null shadow pointers, which HasShadow reports as no shadow.
template <class Part>
void TakeShadow(ShapeRecords& r, Part& p) {
    r.shadowOn = &p.m_shadow;
    r.shadowX = &p.m_shadowX;
    r.shadowY = &p.m_shadowY;
    r.shadowFill = &p.m_shadowFill;
    r.shadowSoft = &p.m_shadowSoft;
    r.shadowLink = &p.m_shadowLink;
}

// Nothing (bit 0) for a part that is not a shape part.
ShapeRecords RecordsOf(CVxParts& part) {
    ShapeRecords r;
    if (auto* line = dynamic_cast<CVxLineParts*>(&part)) {
        r.bit = kKindLine;
        r.line = &line->m_line;
        r.arrow = &line->m_arrow;
        TakeShadow(r, *line);
    } else if (auto* poly = dynamic_cast<CVxPolyParts*>(&part)) {
        // Freehand drawings and polylines share one class; the create mode alone tells them apart.
        r.bit = poly->GetCreateMode() != 0 ? kKindFreehand : kKindPolyline;
        r.line = &poly->m_line;
        r.arrow = &poly->m_arrow;
        r.fill = &poly->m_fill;
        r.closed = &poly->m_closed;
        r.pointShape = poly;
        TakeShadow(r, *poly);
    } else if (auto* figure = dynamic_cast<CVxFigParts*>(&part)) {
        // A figure of a kind outside the known range is returned with bit 0, so the callers pass
        // over it like a part that is no shape.
        if (figure->m_kind < CVxFigParts::kRectangle || figure->m_kind > CVxFigParts::kArc) {
            return r;
        }
        // Shifts by the kind: kind 0 gives kKindRectangle itself, kind 2 the bit two places
        // higher. The figure bits must therefore be consecutive and in the order of CVxFigParts'
        // kinds.
        r.bit = kKindRectangle << figure->m_kind;
        r.line = &figure->m_line;
        r.arrow = &figure->m_arrow;
        r.fill = &figure->m_fill;
        r.geometry = &figure->m_geometry;
        r.kind = &figure->m_kind;
        r.figure = figure;
        TakeShadow(r, *figure);
    } else if (auto* curve = dynamic_cast<CVxBezierParts*>(&part)) {
        r.bit = kKindCurve;
        r.line = &curve->m_line;
        r.arrow = &curve->m_arrow;
        r.fill = &curve->m_fill;
        r.closed = &curve->m_closed;
        r.pointShape = curve;
    }
    return r;
}

// Counts from kFan, which gives 0, up to kArc; -1 stands for every other shape. Apply adds kFan
// again to get back to a kind.
int SectorIndex(const ShapeRecords& r) {
    if (r.kind == nullptr || *r.kind < CVxFigParts::kFan || *r.kind > CVxFigParts::kArc) {
        return -1;
    }
    return *r.kind - CVxFigParts::kFan;
}

// The colour a fill shows first: a gradient's stop at 0, else its colour.
bool StopColour(const GradientAttr& g, int position, COLORREF& out) {
    // The clamp limits the search to eight stops whatever count the record carries.
    const int n = std::clamp(g.stopCount, 0, 8);
    for (int i = 0; i < n; ++i) {
        if (g.positions[i] == position) {
            out = g.colours[i];
            return true;
        }
    }
    // Without a stop at that position out keeps its value, so the callers fall back on the colour
    // they put in beforehand.
    return false;
}

// For a gradient with red at position 0 and blue in colour1 this gives red; without a stop at 0 it
// gives blue.
COLORREF FirstColour(const FillAttr& f) {
    COLORREF c = f.colour1;
    if (f.type == 3) {
        StopColour(f.gradient, 0, c);
    }
    return c;
}

// The counterpart for the other end: the stop at 100 of a gradient, else colour2.
COLORREF PatternColour(const FillAttr& f) {
    COLORREF c = f.colour2;
    if (f.type == 3) {
        StopColour(f.gradient, 100, c);
    }
    return c;
}

// Types other than 1 to 3, such as the picture fill 4, leave no mark.
int KindMetBit(int type) {
    switch (type) {
    case 1:
        return FigPropFlags::kMetColour;
    case 2:
        return FigPropFlags::kMetHatch;
    case 3:
        return FigPropFlags::kMetGradient;
    default:
        return 0;
    }
}

// Works in one direction only: once cleared, an entry stays undecided even if later parts agree
// again.
void ClearIf(FigPropFlags& flags, int index, bool differs) {
    if (differs) {
        flags.entry[index] = 0;
    }
}

} // namespace

// Gives 0 for a part that is not a shape.
int FigureKindBitOf(CVxParts& part) {
    return RecordsOf(part).bit;
}

// Compares regardless of order, so red at 0 and blue at 100 equals the same two stops stored the
// other way round. A stop count outside 0 to 8 never matches, not even itself.
bool SameStops(const GradientAttr& a, const GradientAttr& b) {
    if (a.stopCount != b.stopCount || a.stopCount < 0 || a.stopCount > 8) {
        return false;
    }
    for (int i = 0; i < a.stopCount; ++i) {
        bool found = false;
        for (int j = 0; j < b.stopCount && !found; ++j) {
            found = a.positions[i] == b.positions[j] && a.colours[i] == b.colours[j];
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Takes in the fill of one more part. Each property takes its value from the first fill that uses
// it and compares it with later ones that do. Take a solid red fill, then a hatch with pattern 5
// in red and blue: the kind becomes undecided, while pattern 5, first colour red and second colour
// blue all stay decided. m_base selects the block of entries, so the same code serves the fill and
// the shadow's fill.
void FillMerge::Add(const FillAttr& fill, FillAttr& out) {
    auto& e = m_flags.entry;
    e[m_kindsMet] |= KindMetBit(fill.type);
    if (!m_kindSeen) {
        m_kindSeen = true;
        m_kind = fill.type;
        out.type = fill.type;
    }
    ClearIf(m_flags, m_base + F::kFillKind, fill.type != m_kind);
    if (fill.type == 2) {
        if (!m_hatchSeen) {
            m_hatchSeen = true;
            m_hatch = fill.pattern;
            out.pattern = fill.pattern;
        }
        ClearIf(m_flags, m_base + F::kFillHatch, fill.pattern != m_hatch);
    }
    if (fill.type == 3) {
        const GradientAttr& g = fill.gradient;
        if (!m_gradientSeen) {
            m_gradientSeen = true;
            m_gradient = g;
            out.gradient = g;
        }
        // Each aspect of a gradient has its own entry, so gradients that differ only in angle
        // still share their stops and centre.
        ClearIf(m_flags, m_base + F::kFillGradientKind, g.kind != m_gradient.kind);
        ClearIf(m_flags, m_base + F::kFillRotation, g.angle != m_gradient.angle);
        ClearIf(m_flags, m_base + F::kFillOffsetX, g.centre.x != m_gradient.centre.x);
        ClearIf(m_flags, m_base + F::kFillOffsetY, g.centre.y != m_gradient.centre.y);
        ClearIf(m_flags, m_base + F::kFillStops, !SameStops(m_gradient, g));
    }
    // Goes through FirstColour, so a solid red fill and a gradient starting in red agree on the
    // colour.
    if (fill.type >= 1 && fill.type <= 4) {
        const COLORREF c = FirstColour(fill);
        if (!m_colourSeen) {
            m_colourSeen = true;
            m_colour = c;
            out.colour1 = c;
        }
        ClearIf(m_flags, m_base + F::kFillColour, c != m_colour);
    }
    // Only hatches and gradients have a second colour; solid and picture fills leave this entry
    // alone.
    if (fill.type == 2 || fill.type == 3) {
        const COLORREF c = PatternColour(fill);
        if (!m_patternSeen) {
            m_patternSeen = true;
            m_pattern = c;
            out.colour2 = c;
        }
        ClearIf(m_flags, m_base + F::kFillPattern, c != m_pattern);
    }
}

// Writes the decided properties of n into p, the fill of one part. The type goes first because all
// later steps test the type p has by then: a solid fill turned into a gradient takes the
// gradient's values in the same call, while one whose kind is undecided stays solid and skips
// them.
void ApplyFillRule(FillAttr& p, const FillAttr& n, const FigPropFlags& flags, int base) {
    auto has = [&](int offset) { return flags.Has(base + offset); };
    if (has(F::kFillKind)) {
        p.type = n.type;
    }
    if (has(F::kFillHatch) && p.type == 2) {
        p.pattern = n.pattern;
    }
    GradientAttr& g = p.gradient;
    if (p.type == 3) {
        if (has(F::kFillGradientKind)) {
            g.kind = n.gradient.kind;
        }
        if (has(F::kFillRotation)) {
            g.angle = n.gradient.angle;
        }
        if (has(F::kFillOffsetX)) {
            g.centre.x = n.gradient.centre.x;
        }
        if (has(F::kFillOffsetY)) {
            g.centre.y = n.gradient.centre.y;
        }
        if (has(F::kFillStops)) {
            g.stopCount = std::clamp(n.gradient.stopCount, 0, 8);
            for (int i = 0; i < g.stopCount; ++i) {
                // The ends follow the colour entries: a stop at 0 or 100 whose colour was left
                // undecided keeps the part's own.
                if ((g.positions[i] == 0 && !has(F::kFillColour)) ||
                    (g.positions[i] == 100 && !has(F::kFillPattern))) {
                    continue;
                }
                g.positions[i] = n.gradient.positions[i];
                g.colours[i] = n.gradient.colours[i];
            }
            // The repeat has no entry of its own and travels with the stops.
            g.repeat = n.gradient.repeat;
        }
    }
    // Read only now, after the stops may have been replaced, so that setStop searches the stops
    // the part ends up with.
    const int count = std::clamp(g.stopCount, 0, 8);
    // Recolours the first stop at exactly this position; if there is none, the gradient stays as
    // it is.
    auto setStop = [&](int position, COLORREF colour) {
        for (int i = 0; i < count; ++i) {
            if (g.positions[i] == position) {
                g.colours[i] = colour;
                return;
            }
        }
    };
    // For a gradient both places are written, the stop at 0 and colour1, so FirstColour finds the
    // new colour whichever it reads. Type 0 keeps its stored colour.
    if (has(F::kFillColour) && p.type != 0) {
        if (p.type == 3) {
            setStop(0, n.colour1);
        }
        p.colour1 = n.colour1;
    }
    if (has(F::kFillPattern) && (p.type == 2 || p.type == 3)) {
        if (p.type == 3) {
            setStop(100, n.colour2);
        }
        p.colour2 = n.colour2;
    }
    // These fields have no flag entry: a part that ends up as a gradient takes them from n
    // whatever the entries say.
    if (p.type == 3) {
        g.waveFlags = n.gradient.waveFlags;
        g.parameterA = n.gradient.parameterA;
        g.parameterB = n.gradient.parameterB;
        std::memcpy(g.carried, n.gradient.carried, sizeof g.carried);
    }
}

// Takes the parts in the given order, which matters because the first usable one supplies the
// initial values.
CFigPropMerge::CFigPropMerge(CVxEventDefine* env, std::vector<CVxParts*> parts)
    : m_parts(std::move(parts)), m_env(env) {
    flags.Reset();
}

// Copies the pointers out of the selection, so later changes to the selection do not alter which
// parts are merged.
CFigPropMerge::CFigPropMerge(CVxEventDefine* env, const CVxPartsList& list) : m_env(env) {
    flags.Reset();
    const CVxPartsPtrList& selection = list.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        m_parts.push_back(selection.GetNext(pos));
    }
}

// Returns the combined kind bits, 0 if no part was usable. It may be called again, as it resets
// the flags and kinds first. Values for which no part had a say keep what the caller passed in,
// apart from closed and sectorKind.
int CFigPropMerge::Gather(FigPropValues& values) {
    kinds = 0;
    flags.Reset();
    values.closed = 0;
    values.sectorKind = -1;
    FillMerge fill(flags, E::kFill, E::kKindsMet);
    FillMerge shadowFill(flags, E::kShadowFill, E::kShadowKindsMet);
    bool first = true;
    bool arrowSeen = false;
    bool fillSeen = false;
    bool roundSeen = false;
    bool polygonSeen = false;
    bool starSeen = false;
    bool closableSeen = false;
    bool lineColourSeen = false;
    bool angleSeen = false;
    bool sizeSeen = false;
    bool shadowSeen = false;
    double starRatio = 0.0;
    auto& e = flags.entry;
    for (CVxParts* part : m_parts) {
        if (part == nullptr || part->IsLocked()) {
            continue;
        }
        const ShapeRecords r = RecordsOf(*part);
        if (r.bit == 0) {
            continue;
        }
        // Line.
        if (first) {
            values.line = *r.line;
        }
        ClearIf(flags, E::kLineStyle, r.line->style != values.line.style);
        ClearIf(flags, E::kLineWidth, r.line->width != values.line.width);
        // A part with line style 0 has no say in the colour. If the first part has style 0 and the
        // second a red line, the colour becomes red and stays decided.
        if (r.line->style != 0) {
            if (!lineColourSeen) {
                lineColourSeen = true;
                values.line.colour = r.line->colour;
            }
            ClearIf(flags, E::kLineColour, r.line->colour != values.line.colour);
        }
        // Shadow: the first part with a shadow gives the values, every other one is compared.
        if (r.HasShadow()) {
            if (!shadowSeen) {
                shadowSeen = true;
                values.shadowOn = *r.shadowOn;
                values.shadowX = *r.shadowX;
                values.shadowY = *r.shadowY;
                values.blur = *r.shadowSoft;
                values.link = *r.shadowLink;
            }
            ClearIf(flags, E::kShadowOn, *r.shadowOn != values.shadowOn);
            ClearIf(flags, E::kShadowOffsets,
                    *r.shadowX != values.shadowX || *r.shadowY != values.shadowY);
            ClearIf(flags, E::kShadowBlur, *r.shadowSoft != values.blur);
            ClearIf(flags, E::kShadowLink, *r.shadowLink != values.link);
            shadowFill.Add(*r.shadowFill, values.shadowFill);
        }
        // Arrows.
        if (r.ArrowCapable()) {
            const ArrowAttr& a = *r.arrow;
            if (!arrowSeen) {
                arrowSeen = true;
                values.arrow = a;
            }
            ClearIf(flags, E::kArrowEnds, a.ends != values.arrow.ends);
            if (a.ends != 0) {
                ClearIf(flags, E::kArrowShape, a.shape != values.arrow.shape);
                ClearIf(flags, E::kArrowAngleKind, a.angleKind != values.arrow.angleKind);
                // The angle itself counts only for angle kinds above 3. The first such part
                // supplies it and sets bit 16 of the kinds-met entry, which is shared with the
                // bits for the fill kinds.
                if (a.angleKind > 3) {
                    if (!angleSeen) {
                        angleSeen = true;
                        values.arrow.angle = a.angle;
                        e[E::kKindsMet] |= 1 << 16;
                    }
                    ClearIf(flags, E::kArrowAngle, a.angle != values.arrow.angle);
                }
                ClearIf(flags, E::kArrowSizeKind, a.sizeKind != values.arrow.sizeKind);
                // The same for sizes, with size kinds above 2 and bit 17.
                if (a.sizeKind > 2) {
                    if (!sizeSeen) {
                        sizeSeen = true;
                        values.arrow.size = a.size;
                        e[E::kKindsMet] |= 2 << 16;
                    }
                    ClearIf(flags, E::kArrowSize, a.size != values.arrow.size);
                }
            }
        } else {
            // The whole record is copied first, so fields that FillMerge does not track come
            // along; Add then replaces the tracked ones with those of the first part that uses
            // them.
            if (!fillSeen) {
                fillSeen = true;
                values.fill = *r.fill;
            }
            fill.Add(*r.fill, values.fill);
        }
        // Shape.
        if (r.bit == kKindRoundRect) {
            // For a rounded rectangle point1 holds the two corner radii, which are compared
            // separately.
            if (!roundSeen) {
                roundSeen = true;
                values.shape.point1 = r.geometry->point1;
            }
            ClearIf(flags, E::kRadiusX, r.geometry->point1.x != values.shape.point1.x);
            ClearIf(flags, E::kRadiusY, r.geometry->point1.y != values.shape.point1.y);
        }
        if (r.bit == kKindPolygonFigure) {
            const SectorGeometry& g = *r.geometry;
            if (!polygonSeen) {
                polygonSeen = true;
                values.shape.count = g.count;
                values.shape.value = g.value;
                values.shape.ratio = g.ratio;
            }
            ClearIf(flags, E::kStar, g.value != values.shape.value);
            ClearIf(flags, E::kCorners, g.count != values.shape.count);
            // The value 1 marks a star, and ratios are compared among stars only.
            if (g.value == 1) {
                if (!starSeen) {
                    starSeen = true;
                    starRatio = g.ratio;
                }
                ClearIf(flags, E::kStarRatio, g.ratio != starRatio);
            }
        }
        // Only the first shape sets the sector kind. Later parts that are no sectors leave it
        // alone; a sector of another kind turns it to -1, where it stays, so Apply changes no kind
        // in a mixed selection.
        const int sector = SectorIndex(r);
        if (first) {
            values.sectorKind = sector;
        } else if (values.sectorKind != -1 && sector != -1 && sector != values.sectorKind) {
            values.sectorKind = -1;
        }
        if (r.closed != nullptr) {
            if (!closableSeen) {
                closableSeen = true;
                values.closed = *r.closed;
            }
            ClearIf(flags, E::kClosed, *r.closed != values.closed);
        }
        kinds |= r.bit;
        // Cleared only here, after the checks, so a skipped part does not use up the role of the
        // first one.
        first = false;
    }
    return kinds;
}

// Writes the decided values into all usable parts. The result is true as soon as one part was
// processed, even if no entry allowed a change. The picture may be null; it matters only for parts
// whose fill ends up as type 4.
bool CFigPropMerge::Apply(const FigPropValues& values, CVxImageItem* picture) {
    bool written = false;
    for (CVxParts* part : m_parts) {
        if (part == nullptr || part->IsLocked()) {
            continue;
        }
        const ShapeRecords r = RecordsOf(*part);
        if (r.bit == 0) {
            continue;
        }
        if (m_env != nullptr) {
            // Invalidated here and again after the writing, because a new line width or shadow
            // offset can change the area a part covers and both the old and the new one need
            // painting.
            part->Invalidate(m_env, TRUE);
        }
        // Line and arrows.
        if (flags.Has(E::kLineStyle)) {
            r.line->style = values.line.style;
        }
        if (flags.Has(E::kLineWidth)) {
            r.line->width = values.line.width;
        }
        if (flags.Has(E::kLineColour)) {
            r.line->colour = values.line.colour;
        }
        ArrowAttr& a = *r.arrow;
        if (flags.Has(E::kArrowEnds)) {
            a.ends = values.arrow.ends;
        }
        if (flags.Has(E::kArrowShape)) {
            a.shape = values.arrow.shape;
        }
        if (flags.Has(E::kArrowAngleKind)) {
            a.angleKind = values.arrow.angleKind;
        }
        if (flags.Has(E::kArrowSizeKind)) {
            a.sizeKind = values.arrow.sizeKind;
        }
        if (flags.Has(E::kArrowAngle)) {
            a.angle = values.arrow.angle;
        }
        // Tests the size kind just written above, so this must come after it: a part that keeps a
        // size kind of 2 or less also keeps its size.
        if (flags.Has(E::kArrowSize) && a.sizeKind > 2) {
            a.size = values.arrow.size;
        }
        // If no closable shape was gathered, values.closed is merely its default of 0 while the
        // entry still reads as agreed; the test of kinds keeps that default out.
        if (r.closed != nullptr && (kinds & kKindsClosable) != 0 && flags.Has(E::kClosed)) {
            *r.closed = values.closed;
        }
        // Fill, with a picture of its own for every part that shows one.
        if (r.fill != nullptr) {
            // A copy of the whole fill, as ApplyFillRule may change type, colours and gradient
            // before it turns out that there is no picture.
            const FillAttr before = *r.fill;
            ApplyFillRule(*r.fill, values.fill, flags, E::kFill);
            CVxImageItem* held = r.Picture();
            if (r.fill->type == 4) {
                // A part that already holds this very picture is left alone. A picture with use
                // count 0 is given away itself, one in use is cloned; for each part to get its
                // own, the count must have risen by the time the next part is reached. If cloning
                // fails, the part keeps the picture it held.
                if (picture != nullptr && held != picture) {
                    CVxImageItem* own = picture->m_nUseCount == 0 ? picture : picture->Clone();
                    if (own != nullptr) {
                        r.SetPicture(own);
                    }
                }
                if (r.Picture() == nullptr) {
                    // No picture to show: the part keeps the fill it had.
                    *r.fill = before;
                }
            } else if (held != nullptr) {
                // The fill no longer shows a picture, so the part lets go of the one it held.
                r.SetPicture(nullptr);
            }
        }
        // Shape, figures only.
        if (r.geometry != nullptr) {
            SectorGeometry& g = *r.geometry;
            // Without a rounded rectangle Gather never filled in the radii, yet their entries
            // still read as agreed; kinds tells the two cases apart. When kinds is 0 the entries
            // alone decide. The corner count and star value below follow the same rule.
            if ((kinds & kKindRoundRect) != 0 || kinds == 0) {
                if (flags.Has(E::kRadiusX)) {
                    g.point1.x = values.shape.point1.x;
                }
                if (flags.Has(E::kRadiusY)) {
                    g.point1.y = values.shape.point1.y;
                }
            }
            if ((kinds & kKindPolygonFigure) != 0 || kinds == 0) {
                if (flags.Has(E::kStar)) {
                    g.value = values.shape.value;
                }
                if (flags.Has(E::kCorners)) {
                    g.count = values.shape.count;
                }
            }
            // Looks at the value after the step above, so a polygon just turned into a star gets
            // its ratio in the same call.
            if (flags.Has(E::kStarRatio) && g.value == 1) {
                g.ratio = values.shape.ratio;
            }
        }
        // Shadow, each value under its own flag; an undecided one is never written.
        if (r.HasShadow()) {
            ApplyFillRule(*r.shadowFill, values.shadowFill, flags, E::kShadowFill);
            if (flags.Has(E::kShadowOn) && (values.shadowOn == 0 || values.shadowOn == 1)) {
                *r.shadowOn = values.shadowOn;
            }
            // Offsets are limited to 50 either way: 75 is stored as 50 and -60 as -50.
            if (flags.Has(E::kShadowOffsets)) {
                *r.shadowX = std::clamp(values.shadowX, -50, 50);
                *r.shadowY = std::clamp(values.shadowY, -50, 50);
            }
            // A negative blur is ignored rather than raised to 0; anything above 40 is stored as
            // 40.
            if (flags.Has(E::kShadowBlur) && values.blur >= 0) {
                *r.shadowSoft = std::min(values.blur, 40);
            }
            if (flags.Has(E::kShadowLink) && values.link >= 0) {
                *r.shadowLink = values.link != 0 ? 1 : 0;
            }
        }
        // Changes one sector kind into another but never turns a different figure into a sector. A
        // sectorKind of -1, left by a mixed selection, lets each part keep its own.
        if (SectorIndex(r) != -1 && values.sectorKind >= 0 && values.sectorKind <= 2) {
            *r.kind = CVxFigParts::kFan + values.sectorKind;
        }
        if (m_env != nullptr) {
            part->Invalidate(m_env, TRUE);
        }
        written = true;
    }
    return written;
}
