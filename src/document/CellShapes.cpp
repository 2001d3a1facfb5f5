#include "document/CellShapes.h"

#include "document/CellCoverage.h"
#include "document/CellPlacement.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "print/SheetForm.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

// A cell that may meet more labels than this is told from what the labels cover on the page.
constexpr std::size_t kFewNeighbours = 12;

// A margin of units as device pixels along both axes, whatever the axes' directions.
SIZE DeviceMargin(CDC* dc, int margin) {
    SIZE s{margin, margin};
    dc->LPtoDP(&s);
    return SIZE{std::abs(s.cx), std::abs(s.cy)};
}

RECT ToDevice(CDC* dc, int left, int top, int right, int bottom) {
    POINT p[2] = {{left, top}, {right, bottom}};
    dc->LPtoDP(p, 2);
    RECT r{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x),
           std::max(p[0].y, p[1].y)};
    return r;
}

void Inflate(RECT& r, int dx, int dy) {
    r.left -= dx;
    r.top -= dy;
    r.right += dx;
    r.bottom += dy;
}

bool Inside(const RECT& r, const RECT& within) {
    return r.left >= within.left && r.top >= within.top && r.right <= within.right &&
           r.bottom <= within.bottom;
}

// The ellipse over r (corners in any order); when it reaches past within, only its pixels
// inside: a label far larger than the band or page it is drawn on costs what they cost.
BOOL MakeEllipse(CRgn* out, int left, int top, int right, int bottom, const RECT* within) {
    const RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                   std::max(top, bottom)};
    if (within && !Inside(box, *within)) {
        return out->CreateEllipticRgnWithin(left, top, right, bottom, *within);
    }
    return out->CreateEllipticRgn(left, top, right, bottom);
}

// The region of a label shape over a device rectangle, round shapes only inside within when
// one is given; answers the creation result.
int MakeShapeRegion(CRgn* out, const RECT& r, int shapeKind, const RECT* within = nullptr) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    switch (shapeKind) {
    case 1:
    case 3:
        return MakeEllipse(out, r.left, r.top, r.right, r.bottom, within);
    case 4: {
        // The rectangle cut by the circle through its longer side.
        const int side = std::max(w, h);
        const int l = r.left + (w - side) / 2;
        const int t = r.top + (h - side) / 2;
        CRgn rect;
        CRgn circle;
        if (!rect.CreateRectRgn(r.left, r.top, r.right, r.bottom) ||
            !MakeEllipse(&circle, l, t, l + side, t + side, within) ||
            !out->CreateRectRgn(0, 0, 0, 0)) {
            return 0;
        }
        return out->CombineRgn(&rect, &circle, RGN_AND) != ERROR;
    }
    case 7:
        if (within && !Inside(r, *within)) {
            return out->CreateRoundRectRgnWithin(r.left, r.top, r.right, r.bottom, w / 5, h / 5,
                                                 *within);
        }
        return out->CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, w / 5, h / 5);
    default:
        return out->CreateRectRgn(r.left, r.top, r.right, r.bottom);
    }
}

// out := shape XOR an elliptic hole; answers 1 only when the result has more than one
// rectangle. A hole reaching past within is made only inside it; the ring it cuts has more
// than one rectangle, though the part of it inside within may be one or none.
int CutHole(CRgn* out, const CRgn& shape, const RECT& hole, const RECT* within = nullptr) {
    const bool cropped = within && !Inside(hole, *within);
    CRgn ellipse;
    if (!MakeEllipse(&ellipse, hole.left, hole.top, hole.right, hole.bottom, within) ||
        !out->CreateRectRgn(0, 0, 0, 0)) {
        return 0;
    }
    const int result = out->CombineRgn(&shape, &ellipse, RGN_XOR);
    return result == COMPLEXREGION || (cropped && result != ERROR) ? 1 : 0;
}

RECT DiameterHole(CDC* dc, int left, int top, int width, int height, double diameter) {
    const double cx = left + width / 2.0;
    const double cy = top + height / 2.0;
    return ToDevice(dc, Trunc(cx - diameter / 2), Trunc(cy - diameter / 2),
                    Trunc(cx + diameter / 2), Trunc(cy + diameter / 2));
}

RECT DecorationHole(CDC* dc, const FORMDATA_DECO& deco, int width, int height) {
    return ToDevice(dc, Trunc(deco.x1) - width / 2, Trunc(deco.y1) - height / 2,
                    Trunc(deco.x2) - width / 2, Trunc(deco.y2) - height / 2);
}

// The device box of a width × height cell centred on the origin, grown by margin pixels: its
// shape lies inside.
RECT ShapeBox(CDC* dc, int width, int height, SIZE margin) {
    const int left = -(width / 2);
    const int top = -(height / 2);
    RECT r = ToDevice(dc, left, top, width + left, height + top);
    Inflate(r, margin.cx, margin.cy);
    return r;
}

// The hole of a diameter in the middle of that cell, shrunk by the margin.
RECT ShapeHole(CDC* dc, int width, int height, SIZE margin, double diameter) {
    RECT h = DiameterHole(dc, -(width / 2), -(height / 2), width, height, diameter);
    Inflate(h, -margin.cx, -margin.cy);
    return h;
}

bool BoxesMeet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window a neighbour's region is cut out in: none for a neighbour within a device's size of
// the device, which is made whole as always; only the device for one that reaches farther, so
// that labels far larger than the page cost what the page costs.
const RECT* NeighbourWindow(const RECT& box, const RECT& device) {
    const long long w = static_cast<long long>(device.right) - device.left;
    const long long h = static_cast<long long>(device.bottom) - device.top;
    const bool near = box.left >= device.left - w && box.top >= device.top - h &&
                      box.right <= device.right + w && box.bottom <= device.bottom + h;
    return near ? nullptr : &device;
}

int CopyRegion(CRgn* out, const CRgn& from) {
    if (!out->CreateRectRgn(0, 0, 0, 0)) {
        return 0;
    }
    return out->CopyRgn(&from);
}

// What the labels' coverage tells of a cell of region own (its label cutting cut from the
// others, when it cuts) on a device of pixels within.
enum class Told {
    asItIs,  // nothing covers it: the cell keeps its region
    clipped, // clip holds what of the cell shows on the device
    unknown, // to be cut by each label that meets it
};

// clip, the cell's region so far, becomes what shows of it on the device: beyond the device
// nothing shows, and there it is cut no further.
Told TellFromCoverage(const CellCoverage& coverage, const CRgn& own, const CRgn* cut,
                      const RECT& ownBox, const RECT& within, CRgn* clip) {
    CRgn taken;
    switch (coverage.Covered(own, cut, &taken)) {
    case CellCoverage::Share::none:
        // Cut one by one, the cell would stay as it is.
        return Inside(ownBox, within) ? Told::asItIs : Told::unknown;
    case CellCoverage::Share::all:
        // Nothing of the cell shows: an empty clip, which draws nothing on any device.
        clip->SetRectRgn(0, 0, 0, 0);
        return Told::clipped;
    case CellCoverage::Share::some: {
        // What the others cover on the device, counted once for the page: the pixels a cut by
        // each of them would take there.
        CRgn device;
        if (!device.CreateRectRgn(within.left, within.top, within.right, within.bottom) ||
            clip->CombineRgn(clip, &device, RGN_AND) == ERROR ||
            clip->CombineRgn(clip, &taken, RGN_DIFF) == ERROR) {
            return Told::unknown;
        }
        return Told::clipped;
    }
    default:
        return Told::unknown;
    }
}

} // namespace

int CellShapes::MakeCellRegion(CDC* dc, CRgn* out, int width, int height, int shapeKind, int margin,
                               int mode, const FORMDATA_DECO* hole,
                               const double* holeDiameter) const {
    const SIZE m = DeviceMargin(dc, margin);
    const int hx = m_upright ? m.cx : -m.cx;
    const RECT r = ShapeBox(dc, width, height, m);
    if (m_form.IsPlain()) {
        return out->CreateRectRgn(r.left, r.top, r.right, r.bottom) ? 1 : 0;
    }
    CRgn shape;
    if (!MakeShapeRegion(&shape, r, mode == 0 ? 0 : shapeKind)) {
        return 0;
    }
    if (mode == 1) {
        return CopyRegion(out, shape) == COMPLEXREGION ? 1 : 0;
    }
    if (holeDiameter && *holeDiameter > 0) {
        return CutHole(out, shape, ShapeHole(dc, width, height, m, *holeDiameter));
    }
    if (shapeKind == 3 && hole && hole->shape == 1) {
        RECT h = DecorationHole(dc, *hole, width, height);
        Inflate(h, -hx, -m.cy);
        return CutHole(out, shape, h);
    }
    return CopyRegion(out, shape);
}

int CellShapes::MakeSheetCellRegion(CDC* dc, CRgn* out, int width, int height, int shapeKind,
                                    int margin, const FORMDATA_DECO* hole,
                                    const double* holeDiameter, const DRect* tile,
                                    const RECT* within) const {
    const SIZE m = DeviceMargin(dc, margin);
    const int hx = m_upright ? m.cx : -m.cx;
    int left = -(width / 2);
    int top = -(height / 2);
    if (m_form.IsPlain()) {
        RECT r = tile ? ToDevice(dc, Trunc(tile->left), Trunc(tile->top), Trunc(tile->right),
                                 Trunc(tile->bottom))
                      : ToDevice(dc, left, top, width + left, height + top);
        Inflate(r, m.cx, m.cy);
        return out->CreateRectRgn(r.left, r.top, r.right, r.bottom) ? 1 : 0;
    }
    const RECT r = ShapeBox(dc, width, height, m);
    int result = 0;
    CRgn shape;
    if (shapeKind == 3 && hole && hole->shape == 1) {
        RECT h = DecorationHole(dc, *hole, width, height);
        Inflate(h, -hx, -m.cy);
        CRgn outer;
        CRgn inner;
        if (MakeEllipse(&outer, r.left, r.top, r.right, r.bottom, within) &&
            MakeEllipse(&inner, h.left, h.top, h.right, h.bottom, within) &&
            shape.CreateRectRgn(0, 0, 0, 0)) {
            result = shape.CombineRgn(&outer, &inner, RGN_XOR);
        }
    } else {
        result = MakeShapeRegion(&shape, r, shapeKind, within);
    }
    if (!result) {
        return 0;
    }
    if (holeDiameter && *holeDiameter > 0) {
        return CutHole(out, shape, ShapeHole(dc, width, height, m, *holeDiameter), within);
    }
    return CopyRegion(out, shape) ? result : 0;
}

int CellShapes::ClipToLabelShape(CDC* dc, const LabelCell& label) const {
    return ClipToCellShape(dc, label, nullptr, 0, 2);
}

int CellShapes::ClipToCellShape(CDC* dc, const LabelCell& label, int* shapeKindOut,
                                int printMarginFlag, int mode) const {
    const int shape = label.plain ? 0 : label.shape;
    if (shapeKindOut) {
        *shapeKindOut = shape;
    }
    const int margin = dc->IsPrinting() && printMarginFlag ? kPrintMargin : label.Margin();
    CRgn region;
    if (!MakeCellRegion(dc, &region, Trunc(label.width), Trunc(label.height), shape, margin, mode,
                        shape == 3 ? label.FirstDecoration() : nullptr, &label.holeDiameter)) {
        return 0;
    }
    dc->SelectClipRgn(&region);
    return 1;
}

RECT CellShapes::ClipWindow(CDC* dc) {
    const int saved = dc->SaveDC();
    dc->SelectClipRgn(nullptr);
    dc->ModifyWorldTransform(nullptr, MWT_IDENTITY);
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    RECT pixels{};
    const int found = dc->GetClipBox(&pixels);
    dc->RestoreDC(saved);
    // A context without pixels of its own to ask bounds nothing.
    if (found == ERROR || found == NULLREGION) {
        return RECT{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};
    }
    return pixels;
}

POINT CellShapes::PlaceCell(CDC* dc, double x, double y, double width, double height) const {
    return OffsetOriginForCell(dc, dc->GetWindowOrg(),
                               DPoint{-m_form.width / 2, -m_form.height / 2}, DPoint{x, y},
                               DPoint{width, height});
}

void CellShapes::SnapToDevice(CDC* dc, DPoint& position, DPoint& size) const {
    const double left = -m_form.width / 2;
    const double top = -m_form.height / 2;
    POINT p[2] = {{Trunc(left + position.x), Trunc(top + position.y)},
                  {Trunc(left + position.x + size.x), Trunc(top + position.y + size.y)}};
    dc->LPtoDP(p, 2);
    dc->DPtoLP(p, 2);
    position = DPoint{p[0].x - left, p[0].y - top};
    int w = p[1].x - p[0].x;
    int h = p[1].y - p[0].y;
    size = DPoint{static_cast<double>(w + (w & 1)), static_cast<double>(h + (h & 1))};
}

RECT CellShapes::PlacedSheetBox(CDC* dc, DPoint position, DPoint size, int margin,
                                const double* holeDiameter) const {
    const POINT old = PlaceCell(dc, position.x, position.y, size.x, size.y);
    const int width = Trunc(size.x);
    const int height = Trunc(size.y);
    const SIZE m = DeviceMargin(dc, margin);
    RECT box = ShapeBox(dc, width, height, m);
    if (holeDiameter && *holeDiameter > 0) {
        // A hole wider than the label adds the ring around it.
        const RECT h = ShapeHole(dc, width, height, m, *holeDiameter);
        box = RECT{std::min(box.left, h.left), std::min(box.top, h.top),
                   std::max(box.right, h.right), std::max(box.bottom, h.bottom)};
    }
    dc->SetWindowOrg(old);
    return box;
}

int CellShapes::PlacedSheetRegion(CDC* dc, CRgn* out, DPoint position, DPoint size, int shapeKind,
                                  int margin, const FORMDATA_DECO* hole, const double* holeDiameter,
                                  const DRect* tile, const RECT* within) const {
    const POINT old = PlaceCell(dc, position.x, position.y, size.x, size.y);
    const int result = MakeSheetCellRegion(dc, out, Trunc(size.x), Trunc(size.y), shapeKind, margin,
                                           hole, holeDiameter, tile, within);
    dc->SetWindowOrg(old);
    return result;
}

void CellShapes::ClipSheetCell(CDC* dc, const LabelCell& label, int index, double x, double y,
                               double width, double height, int shapeKind, int printMarginFlag,
                               const DRect* tile) const {
    CRgn clip;
    if (SheetCellClip(dc, &clip, label, index, x, y, width, height, shapeKind, printMarginFlag,
                      tile)) {
        dc->SelectClipRgn(&clip);
    }
}

CellShapes::CutPlace CellShapes::CutPlaceOf(CDC* dc, const CellShapesIndex::Label& label) const {
    CutPlace place{label.position, DPoint{label.cell.width, label.cell.height}, 0};
    SnapToDevice(dc, place.at, place.size);
    // Shrunk by a unit on every side, so that a neighbour that touches exactly leaves the cell's
    // own edge alone.
    place.at.x += 1;
    place.at.y += 1;
    place.size.x -= 2;
    place.size.y -= 2;
    place.margin = m_form.IsFixedGrid() ? 0 : label.cell.Margin();
    return place;
}

int CellShapes::CutRegion(CDC* dc, const CellShapesIndex::Label& label, const RECT& within,
                          CRgn* out) const {
    const CutPlace place = CutPlaceOf(dc, label);
    return PlacedSheetRegion(dc, out, place.at, place.size, label.cell.shape, place.margin, nullptr,
                             &label.cell.holeDiameter, nullptr, &within);
}

int CellShapes::SheetCellClip(CDC* dc, CRgn* clip, const LabelCell& label, int index, double x,
                              double y, double width, double height, int shapeKind,
                              int printMarginFlag, const DRect* tile,
                              const std::function<const CellCoverage&()>& coverage) const {
    DPoint position{x, y};
    DPoint size{width, height};
    SnapToDevice(dc, position, size);
    int margin = label.Margin();
    if (label.radius == 0) {
        margin = dc->IsPrinting() && printMarginFlag ? kPrintMargin : 0;
    }
    const RECT within = ClipWindow(dc);
    if (!PlacedSheetRegion(dc, clip, position, size, shapeKind, margin,
                           shapeKind == 3 ? label.FirstDecoration() : nullptr, &label.holeDiameter,
                           tile, &within)) {
        return 0;
    }
    RECT own{};
    // A cell wholly off the device has no pixels for a neighbour to take: its empty box, all
    // zeros, would stand for a box at the device's corner.
    if (index < 0 || clip->GetRgnBox(&own) == NULLREGION) {
        return 1;
    }
    const DRect area = MeetingArea(dc, own);
    if (coverage && Labels().CountMeeting(area, kFewNeighbours + 1) > kFewNeighbours) {
        const CellShapesIndex::Label* self = Labels().Find(index);
        CRgn cut;
        const bool cuts = self && CutRegion(dc, *self, within, &cut);
        if (TellFromCoverage(coverage(), *clip, cuts ? &cut : nullptr, own, within, clip) !=
            Told::unknown) {
            return 1;
        }
    }
    // The neighbours cut in turn: the clip's outline, which a device that keeps vectors clips
    // by, is the chain of those cuts.
    Labels().ForEachMeeting(area, [&](const CellShapesIndex::Label& other) {
        if (other.index == index) {
            return;
        }
        const CutPlace place = CutPlaceOf(dc, other);
        const double* hole = &other.cell.holeDiameter;
        // Most neighbours lie clear of the cell: their regions, round ones above all, are not
        // worth making.
        const RECT box = PlacedSheetBox(dc, place.at, place.size, place.margin, hole);
        if (!BoxesMeet(own, box)) {
            return;
        }
        CRgn cut;
        if (PlacedSheetRegion(dc, &cut, place.at, place.size, other.cell.shape, place.margin,
                              nullptr, hole, nullptr, NeighbourWindow(box, within))) {
            clip->CombineRgn(clip, &cut, RGN_DIFF);
        }
    });
    return 1;
}

CellShapes::CutPlace CellShapes::TargetCutPlaceOf(const CellShapesIndex::Label& label,
                                                  bool margin) {
    CutPlace place{label.position, DPoint{label.cell.width, label.cell.height},
                   label.cell.Margin()};
    if (!margin) {
        // Even sizes, a unit inside on every side: exactly touching labels keep their edges.
        place.size.x = std::floor(place.size.x / 2) * 2 - 2;
        place.size.y = std::floor(place.size.y / 2) * 2 - 2;
        place.at.x += 1;
        place.at.y += 1;
    }
    return place;
}

int CellShapes::TargetCutRegion(CDC* dc, const CellShapesIndex::Label& label, int printMarginFlag,
                                const RECT& within, CRgn* out) const {
    const CutPlace place = TargetCutPlaceOf(label, dc->IsPrinting() && printMarginFlag);
    return PlacedSheetRegion(dc, out, place.at, place.size, label.cell.shape, place.margin, nullptr,
                             nullptr, nullptr, &within);
}

void CellShapes::ClipCellAgainstNeighbours(
    CDC* dc, int index, int printMarginFlag,
    const std::function<const CellCoverage&()>& coverage) const {
    if (m_form.IsPlain() || index < 0) {
        return;
    }
    const bool margin = dc->IsPrinting() && printMarginFlag;
    const CellShapesIndex::Label* label = Labels().Find(index);
    CRgn own;
    if (!label ||
        !PlacedSheetRegion(dc, &own, label->position, DPoint{label->cell.width, label->cell.height},
                           0, margin ? kPrintMargin : 0, nullptr, nullptr, nullptr, nullptr)) {
        return;
    }
    CRgn clip;
    if (!CopyRegion(&clip, own)) {
        return;
    }
    RECT ownBox{};
    own.GetRgnBox(&ownBox);
    const RECT within = ClipWindow(dc);
    // A cell off the device draws nothing there: no neighbour of it is worth making.
    if (!BoxesMeet(ownBox, within)) {
        return;
    }
    const DRect area = MeetingArea(dc, ownBox);
    if (coverage && Labels().CountMeeting(area, kFewNeighbours + 1) > kFewNeighbours) {
        CRgn cut;
        const bool cuts = TargetCutRegion(dc, *label, printMarginFlag, within, &cut);
        switch (TellFromCoverage(coverage(), own, cuts ? &cut : nullptr, ownBox, within, &clip)) {
        case Told::asItIs:
            return;
        case Told::clipped:
            dc->SelectClipRgn(&clip);
            return;
        case Told::unknown:
            break;
        }
    }
    // Whether a neighbour made only on the device may cut the cell beyond it: the clip is then
    // set as for a cut.
    bool cutBeyondDevice = false;
    Labels().ForEachMeeting(area, [&](const CellShapesIndex::Label& other) {
        if (other.index == index) {
            return;
        }
        const CutPlace place = TargetCutPlaceOf(other, margin);
        const RECT box = PlacedSheetBox(dc, place.at, place.size, place.margin, nullptr);
        if (!BoxesMeet(ownBox, box)) {
            return;
        }
        const RECT* window = NeighbourWindow(box, within);
        const RECT overlap{std::max(ownBox.left, box.left), std::max(ownBox.top, box.top),
                           std::min(ownBox.right, box.right), std::min(ownBox.bottom, box.bottom)};
        cutBeyondDevice |= window && !Inside(overlap, *window);
        CRgn cut;
        if (PlacedSheetRegion(dc, &cut, place.at, place.size, other.cell.shape, place.margin,
                              nullptr, nullptr, nullptr, window)) {
            clip.CombineRgn(&clip, &cut, RGN_DIFF);
        }
    });
    if (cutBeyondDevice || !clip.EqualRgn(&own)) {
        dc->SelectClipRgn(&clip);
    }
}

const CellShapesIndex& CellShapes::Labels() const {
    if (m_labels) {
        return *m_labels;
    }
    if (!m_ownLabels) {
        m_ownLabels = std::make_unique<CellShapesIndex>(m_form);
    }
    return *m_ownLabels;
}

DRect CellShapes::MeetingArea(CDC* dc, const RECT& box) const {
    constexpr double kAll = std::numeric_limits<double>::max();
    const DRect everywhere{-kAll, -kAll, kAll, kAll};
    // A world transform scales margins apart from boxes, or turns the boxes: every label is
    // taken then.
    XFORM world{1, 0, 0, 1, 0, 0};
    if (dc->GetGraphicsMode() == GM_ADVANCED && dc->GetWorldTransform(&world) &&
        (world.eM11 != 1 || world.eM12 != 0 || world.eM21 != 0 || world.eM22 != 1 ||
         world.eDx != 0 || world.eDy != 0)) {
        return everywhere;
    }
    const CPoint windowOrg = dc->GetWindowOrg();
    const CSize windowExt = dc->GetWindowExt();
    const CPoint viewportOrg = dc->GetViewportOrg();
    const CSize viewportExt = dc->GetViewportExt();
    if (windowExt.cx == 0 || windowExt.cy == 0 || viewportExt.cx == 0 || viewportExt.cy == 0) {
        return everywhere;
    }
    // Units a device pixel spans; the paper's top-left corner lies at the logical point
    // (-width / 2, -height / 2).
    const double sx = static_cast<double>(windowExt.cx) / viewportExt.cx;
    const double sy = static_cast<double>(windowExt.cy) / viewportExt.cy;
    const double x1 = (box.left - viewportOrg.x) * sx + windowOrg.x + m_form.width / 2;
    const double x2 = (box.right - viewportOrg.x) * sx + windowOrg.x + m_form.width / 2;
    const double y1 = (box.top - viewportOrg.y) * sy + windowOrg.y + m_form.height / 2;
    const double y2 = (box.bottom - viewportOrg.y) * sy + windowOrg.y + m_form.height / 2;
    // Placing a cell moves its corners to whole pixels, makes its size even, centres it by whole
    // units and scales its margin alone: each moves its box by a pixel or a unit or two.
    constexpr double kSlackPixels = 4;
    constexpr double kSlackUnits = 8;
    const double slackX = std::abs(sx) * kSlackPixels + kSlackUnits;
    const double slackY = std::abs(sy) * kSlackPixels + kSlackUnits;
    return DRect{std::min(x1, x2) - slackX, std::min(y1, y2) - slackY, std::max(x1, x2) + slackX,
                 std::max(y1, y2) + slackY};
}
