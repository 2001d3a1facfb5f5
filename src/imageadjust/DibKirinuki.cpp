/*
 * Reduces a label's paper form to a list of shapes around the cell's centre and lays that outline
 * over a picture in a preview box. LoadLabelShapes fills m_shapes from a label record, or from the
 * paper where there is none, and the bounds, the layout and the region are worked out from that
 * list. LayoutPreview sets pictureRect, which ApplyFrameOffset and so MakeShapeRegion read, so it
 * has to run before a region is made. Without frameSettings the percentages count as 100 and the
 * offsets as 0.
 */
#include "imageadjust/DibKirinuki.h"

#include "document/VexaroDoc.h"
#include "engine/Geometry.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <variant>

namespace {

constexpr int kNoPictureMargin = 10;
constexpr int kPictureMargin = 20;

// A label record of either layout, as the outline needs it.
struct LabelOutline {
    int shape = 0;
    double width = 0.0;
    double height = 0.0;
    UINT bleed = 0;
    double holeDiameter = 0.0;
    // Borrowed from the record, which has to outlive this copy.
    const std::vector<FORMDATA_DECO>* decorations = nullptr;
};

template <typename Record>
LabelOutline OutlineOf(const Record& r) {
    return {r.shape, r.labelWidth, r.labelHeight, r.bleed, r.holeDiameter, &r.decorations};
}

CRect Normalised(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// The cell's rectangle centred on the origin, its sides truncated.
CRect CentredRect(double width, double height) {
    const int left = TruncateToInt(width * -0.5);
    const int top = TruncateToInt(height * -0.5);
    // The right side is left plus the truncated width, so a width of 855 stays 855 although left
    // comes from -427.5; truncating both halves separately could lose a unit.
    return {left, top, left + TruncateToInt(width), top + TruncateToInt(height)};
}

} // namespace

CRect FitRectKeepAspect(const RECT& source, const RECT& target) {
    const double sw = source.right - source.left;
    const double sh = source.bottom - source.top;
    const int tw = target.right - target.left;
    const int th = target.bottom - target.top;
    // Bounds made of lines alone have no area; scaling them would divide by zero.
    if (sw <= 0.0 || sh <= 0.0 || tw <= 0 || th <= 0) {
        return {};
    }
    const double aspect = sw / sh;
    // The side that must shrink more sets the scale: 1200 x 800 into 300 x 300 gives ratios of 4
    // and 2.67, so the width fills and the result is 300 x 200.
    if (sw / tw >= sh / th) {
        return {0, 0, tw, static_cast<int>(tw / aspect + 0.5)};
    }
    return {0, 0, static_cast<int>(th * aspect + 0.5), th};
}

void CDibKirinuki::AddShape(int formKind, int left, int top, int right, int bottom) {
    switch (formKind) {
    case 1:
    case 3:
        m_shapes.push_back({kEllipse, Normalised(left, top, right, bottom)});
        return;
    case 4:
        m_shapes.push_back({kCircleCut, Normalised(left, top, right, bottom)});
        return;
    case 5:
        m_shapes.push_back({kRectWithHole, Normalised(left, top, right, bottom)});
        return;
    case 2:
        // A line runs from its first corner to its second, so it is not normalised: (0, 10) to
        // (20, 0) would turn into the other diagonal.
        m_shapes.push_back({kLine, CRect(left, top, right, bottom)});
        return;
    case 7:
        m_shapes.push_back({kRoundRect, CRect(left, top, right, bottom)});
        return;
    default:
        m_shapes.push_back({kRectangle, CRect(left, top, right, bottom)});
        return;
    }
}

void CDibKirinuki::LoadLabelShapes(const CVexaroDoc& doc, const CVxPartsList* page) {
    m_shapes.clear();
    LabelOutline label;
    const CSheetFormItem* group = doc.form.IsFixedGrid() ? doc.GetLabelRecord(page) : nullptr;
    const CSheetFormFreeItem* free = doc.form.IsFree() ? doc.GetGridCellRecord(page) : nullptr;
    if (group != nullptr) {
        label = OutlineOf(*group);
    } else if (free != nullptr) {
        label = OutlineOf(*free);
    } else {
        const DPoint paper = doc.GetPaperSize(FALSE);
        const CRect r = CentredRect(paper.x, paper.y);
        AddShape(0, r.left, r.top, r.right, r.bottom);
        // Plain paper: the form's own decorations, as they stand.
        for (const SheetFormEntry& entry : doc.form.GetItemList()) {
            if (const auto* deco = std::get_if<FORMDATA_DECO>(&entry)) {
                // Moves the origin from the paper's corner to its centre: on paper 2100 wide, x1 =
                // 1000 becomes -50.
                AddShape(deco->shape, TruncateToInt(deco->x1 - paper.x / 2),
                         TruncateToInt(deco->y1 - paper.y / 2),
                         TruncateToInt(deco->x2 - paper.x / 2),
                         TruncateToInt(deco->y2 - paper.y / 2));
            }
        }
        return;
    }
    const double w = label.width;
    const double h = label.height;
    // Whole units only: a bleed of 250 grows the outline by 2 on each side, one below 100 by
    // nothing.
    const int grow = static_cast<int>(label.bleed / 100U);
    CRect outline = CentredRect(w, h);
    outline.InflateRect(grow, grow);
    AddShape(label.shape, outline.left, outline.top, outline.right, outline.bottom);
    if (label.holeDiameter > 0.0) {
        const double d = label.holeDiameter;
        const int cx = (outline.left + outline.right) / 2;
        const int cy = (outline.top + outline.bottom) / 2;
        CRect hole(TruncateToInt(cx - d / 2), TruncateToInt(cy - d / 2), TruncateToInt(cx + d / 2),
                   TruncateToInt(cy + d / 2));
        // The bleed narrows the hole as it widens the outline: around 0, a diameter of 150 with
        // grow = 20 runs from -55 to 55. The hole is added straight after the outline, where
        // MakeShapeRegion looks for it.
        hole.DeflateRect(grow, grow);
        AddShape(1, hole.left, hole.top, hole.right, hole.bottom);
    }
    // The decorations keep to the label as cut: the bleed is taken back off them, sideways in
    // the direction the document's orientation gives.
    const int dx = doc.upright ? grow : -grow;
    for (const FORMDATA_DECO& deco : *label.decorations) {
        double left = deco.x1 - w / 2;
        double right = deco.x2 - w / 2;
        double top = deco.y1 - h / 2;
        double bottom = deco.y2 - h / 2;
        // On a label 800 wide with a bleed of 2000, a decoration from 100 to 700 is centred to
        // -300 and 300; upright it becomes -280 to 280, otherwise -320 to 320.
        if (label.bleed != 0) {
            left += dx;
            right -= dx;
            top += grow;
            bottom -= grow;
        }
        AddShape(deco.shape, TruncateToInt(left), TruncateToInt(top), TruncateToInt(right),
                 TruncateToInt(bottom));
    }
}

CRect CDibKirinuki::GetShapesBounds() const {
    CRect bounds;
    bool first = true;
    for (const Shape& shape : m_shapes) {
        // Lines do not count, so one that sticks out of the outline cannot change the scale of the
        // preview.
        if (shape.kind == kLine) {
            continue;
        }
        if (first) {
            bounds = shape.rect;
            first = false;
        } else {
            bounds.UnionRect(bounds, shape.rect);
        }
    }
    bounds.NormalizeRect();
    return bounds;
}

CRect CDibKirinuki::GetPictureRect(const RECT& box) const {
    CRect r(box);
    if (picture == nullptr) {
        r.DeflateRect(kNoPictureMargin, kNoPictureMargin);
        return r;
    }
    r.DeflateRect(kPictureMargin, kPictureMargin);
    int w = picture->GetWidth();
    int h = picture->GetHeight();
    if (w > 0 && h > 0) {
        // The smaller ratio keeps both sides inside, and it may also enlarge. A box of 240 x 240
        // at the origin leaves 200 x 200, so a picture of 400 x 300 becomes 200 x 150 with its top
        // at 45.
        const double scale =
            std::min(r.Width() / static_cast<double>(w), r.Height() / static_cast<double>(h));
        w = static_cast<int>(w * scale + 0.5);
        h = static_cast<int>(h * scale + 0.5);
    }
    const int left = r.left + (r.Width() - w) / 2;
    const int top = r.top + (r.Height() - h) / 2;
    return {left, top, left + w, top + h};
}

CRect CDibKirinuki::ScaleByFramePercent(const RECT& rect) const {
    const int fw = frameSettings != nullptr ? frameSettings->frameWidth : 100;
    const int fh = frameSettings != nullptr ? frameSettings->frameHeight : 100;
    return {0, 0, MulDiv(rect.right - rect.left, fw, 100), MulDiv(rect.bottom - rect.top, fh, 100)};
}

CRect CDibKirinuki::ApplyFrameOffset(const RECT& rect) const {
    const int ox = frameSettings != nullptr ? frameSettings->frameOffsetX : 0;
    const int oy = frameSettings != nullptr ? frameSettings->frameOffsetY : 0;
    // Only the size of rect affects the result, since its centre is put at an absolute place: a
    // picture 200 wide centred at 120 with an offset of 25 gives x = 170.
    const CPoint centre = pictureRect.CenterPoint();
    const int x = centre.x + MulDiv(pictureRect.Width(), ox, 100);
    const int y = centre.y + MulDiv(pictureRect.Height(), oy, 100);
    CRect moved(rect);
    moved.OffsetRect(x - (rect.left + rect.right) / 2, y - (rect.top + rect.bottom) / 2);
    return moved;
}

void CDibKirinuki::LayoutPreview(const RECT& box) {
    // Must come first: the fit and both ApplyFrameOffset calls read pictureRect.
    pictureRect = GetPictureRect(box);
    const CRect fit = FitRectKeepAspect(GetShapesBounds(), pictureRect);
    referenceRect = ApplyFrameOffset(fit);
    cutFrame = ApplyFrameOffset(ScaleByFramePercent(fit));
    startFrame = cutFrame;
}

CRect CDibKirinuki::MapShapeToPreview(int i, const RECT& target, const RECT& source) const {
    const Shape& shape = m_shapes[static_cast<std::size_t>(i)];
    const int sw = source.right - source.left;
    if (shape.kind == kLine || sw == 0) {
        return {};
    }
    // The width alone sets the scale for both axes, which keeps the proportions. With source 1200
    // wide from -600 and target 300 wide, a shape from -150 to 150 gets x0 = 113 and w = 75.
    const double s = static_cast<double>(target.right - target.left) / sw;
    const CRect& r = shape.rect;
    const int x0 = static_cast<int>((r.left - source.left) * s + 0.5);
    const int y0 = static_cast<int>((r.top - source.top) * s + 0.5);
    const int w = static_cast<int>((r.right - r.left) * s + 0.5);
    const int h = static_cast<int>((r.bottom - r.top) * s + 0.5);
    return {x0, y0, x0 + w, y0 + h};
}

BOOL CDibKirinuki::MakeShapeRegion(CRgn& region, const RECT& target, const RECT& source,
                                   CRect& out) const {
    bool made = false;
    for (int i = 0; i < static_cast<int>(m_shapes.size()); ++i) {
        const int kind = m_shapes[static_cast<std::size_t>(i)].kind;
        if (kind == kLine) {
            continue;
        }
        out = ApplyFrameOffset(MapShapeToPreview(i, target, source));
        out.NormalizeRect();
        if (!made) {
            // The region is the plain rectangle of the first shape that is not a line. The loop
            // goes past it just for the kinds that can have a hole, and a hole is reported through
            // out, not cut from the region.
            made = region.CreateRectRgnIndirect(&out) != 0;
            if (!made || (kind != kEllipse && kind != kCircleCut && kind != kRectWithHole)) {
                break;
            }
        } else if (kind != kEllipse) {
            break;
        }
    }
    return made ? TRUE : FALSE;
}
