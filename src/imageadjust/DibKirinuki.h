// The outline of one label cell as a small list of shapes, and the layout of a cut-out frame over
// a preview box. Backgrounds and pictures placed in a label are previewed cut to that outline: a
// circle, a CD label with its hole, a rounded rectangle, as the paper form describes it. The
// shapes are in whole 0.1 mm with the cell's centre at the origin, y downward.
#pragma once

#include "platform/base/CRect.h"

#include <vector>

class CDIB;
class CRgn;
class CVexaroDoc;
class CVxPartsList;
struct ImageAdjustSettings;

// The source scaled to fit the target keeping its aspect, as (0, 0, w, h). A source or target
// without area gives the empty rectangle: there is nothing to fit.
CRect FitRectKeepAspect(const RECT& source, const RECT& target);

class CDibKirinuki {
public:
    // The shapes as stored, from the paper form's label kinds.
    enum ShapeKind : int {
        kEllipse = 0,      // form kinds 1, 3 and every hole
        kRoundRect = 1,    // form kind 7
        kLine = 2,         // form kind 2, from (left, top) to (right, bottom)
        kRectangle = 3,    // form kinds 0, 6 and any other
        kCircleCut = 4,    // form kind 4: short sides cut by the circle on the longer side
        kRectWithHole = 5, // form kind 5
    };
    struct Shape {
        int kind;
        CRect rect;
    };

    // The shape of a form kind with its four values, normalised where the kind asks.
    void AddShape(int formKind, int left, int top, int right, int bottom);
    // The outline of the page's label cell, its hole and its decorations.
    void LoadLabelShapes(const CVexaroDoc& doc, const CVxPartsList* page);
    const std::vector<Shape>& Shapes() const { return m_shapes; }

    // The union of every shape but the lines, normalised; empty without such a shape.
    CRect GetShapesBounds() const;
    // Where the picture lies in a preview box: without a picture the box less 10 pixels a side;
    // with one, its size scaled to the box less 20 a side and centred.
    CRect GetPictureRect(const RECT& box) const;
    // The picture rectangle, the label outline at 100 % placed by the frame offsets, and the
    // cut-out frame, for the box.
    void LayoutPreview(const RECT& box);
    // (0, 0) and the size scaled by the frame percentages.
    CRect ScaleByFramePercent(const RECT& rect) const;
    // The rectangle moved so that its centre lies at the picture's centre plus the offsets.
    CRect ApplyFrameOffset(const RECT& rect) const;
    // Shape i at the scale that maps source's width onto target's; a line, or a source without
    // width, gives the empty rectangle.
    CRect MapShapeToPreview(int i, const RECT& target, const RECT& source) const;
    // The label's clip (the rectangle of the first shape, placed by the offsets) and, in out,
    // the hole's rectangle when the outline has one, else the outline's. FALSE without a shape
    // that shapes the region.
    BOOL MakeShapeRegion(CRgn& region, const RECT& target, const RECT& source, CRect& out) const;

    // The block whose frame percentages, offsets and angle define the frame; not owned.
    const ImageAdjustSettings* frameSettings = nullptr;
    // The picture the box shows, when there is one; not owned.
    const CDIB* picture = nullptr;
    CRect pictureRect;
    CRect referenceRect;
    CRect cutFrame;
    // The frame when a drag started.
    CRect startFrame;

private:
    std::vector<Shape> m_shapes;
};
