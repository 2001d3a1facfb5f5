// What the glyph renderer needs of the decorated text part: its attribute blocks, its frame,
// angle and flip bits, its layout and its font. The decorated text part implements it and hands
// itself to a DecoratedTextRenderer for each draw; until that part exists, tests use a fake
// that lays lines out from glyph advances.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "engine/TextAttributeBlocks.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <vector>

class CDC;
class CFont;
class CVxImageItem;

// The ring of an arched text: the squares round its outer and inner circles and its two ends
// on each.
struct TextArchGeometry {
    DRect outer;
    DRect inner;
    DPoint outerEnds[2];
    DPoint innerEnds[2];
};

// One laid-out line: start along the writing direction, cross position, height and length
// (part units, frame coordinates), and its bytes in the text.
struct TextLayoutLine {
    double start = 0.0;
    double cross = 0.0;
    double height = 0.0;
    double length = 0.0;
    std::uint16_t firstByte = 0;
    std::uint16_t byteCount = 0;
};

// The layout area the text part's layout fills: the Shift-JIS text, its lines and, per byte
// index, the character's advance and its position within its line.
struct TextLayoutArea {
    std::vector<BYTE> text;
    std::vector<TextLayoutLine> lines;
    std::vector<double> advances;
    std::vector<double> positions;
};

class DecoratedTextPart {
public:
    virtual ~DecoratedTextPart() = default;

    // The blocks are the part's own: the renderer changes the outline fields during a pass and
    // puts them back before it returns.
    virtual TextDecorationBlock& Decoration() = 0;
    virtual const TextDeformationBlock& Deformation() const = 0;
    // The character block's writing direction.
    virtual bool IsHorizontal() const = 0;

    // The frame points (the frame is their bounding box), the angle in degrees and the flip
    // bits (bit 0 left-right, bit 1 top-bottom).
    virtual const DPoint* FramePoints(int* count) const = 0;
    virtual double Angle() const = 0;
    virtual WORD FlipBits() const = 0;
    // Part units per inch.
    virtual double Reference() const = 0;

    // Lays the text out with the part's font selected into dc (the arch and envelope flags as
    // the deformation mode asks) and gives the result.
    virtual void LayoutText(CDC* dc, int arch, int envelope) = 0;
    virtual const TextLayoutArea& Layout() const = 0;
    // The laid-out width and height, exchanged for vertical writing.
    virtual void GetLayoutExtent(double* width, double* height) const = 0;
    // The part's font turned by angle degrees ("@" face and escapement -900 in vertical
    // writing).
    virtual BOOL CreateTextFont(CDC* dc, CFont& font, double angle) = 0;

    // The cell-offset request the editing environment leaves on the part, cleared when taken.
    virtual bool TakeCellOffsetPending() = 0;
    // Moves every frame point and rebuilds the draw points.
    virtual void OffsetFramePoints(double dx, double dy) = 0;

    // --- What the arch, envelope and textured fill passes need besides ---
    // The blocks as the passes change them for a moment (the shape loaded for the frame, the
    // arch flipped for a mirrored part, the spacing of a justified arch layout).
    virtual TextDeformationBlock& DeformationBlock() = 0;
    virtual TextCharacterBlock& CharacterBlock() = 0;
    // False, leaving out unchanged, when the text makes no arch.
    virtual bool ComputeArchGeometry(CDC* dc, int rotate, TextArchGeometry& out) = 0;
    // Widens the ring by the decoration margins.
    virtual void InflateArcFrame(CDC* dc, TextArchGeometry& g) = 0;
    // Mirrors the arch centre inside the frame and turns the arch side over.
    virtual void FlipArch(int horizontal) = 0;
    virtual DPoint* GetLayoutCentre(DPoint* out, int rotate) const = 0;
    // Characters of the line up to a line feed, a double-byte character counting once.
    virtual int GetLineCharCount(int line) const = 0;
    // Lays line out again to width by the line alignment.
    virtual void AlignLine(int line, double width) = 0;
    // The picture of the letter or shadow fill; null for none.
    virtual CVxImageItem* GetFillImage(BOOL shadow) const = 0;
    // The exclusive-or word picture fills are drawn with in the current draw.
    virtual int ImageFillXor() const = 0;
    // The gradient gamma of a textured fill on a printing or a screen DC.
    virtual double DrawGamma(BOOL printing) const = 0;
};
