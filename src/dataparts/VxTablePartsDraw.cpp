// The table's drawing: cell fills and ruled lines, the marks of inner-edit mode (the hatched
// band, the inverted cell range, the line being dragged) and its handles.
#include "dataparts/VxTableParts.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxFDC.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "images/ShapeRender.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"

#include <algorithm>

namespace {

// Edges without a line show in inner-edit mode as these guides.
constexpr LineAttr kGuideLine{2, 0, 0.0, 0xA0A0A0, 0};

// Each edge is rounded on its own, rather than the width and height, so two boxes that share an
// edge still meet at the same pixel.
RECT RoundedRect(const DRect& r) {
    return RECT{RoundHalfAway(r.left), RoundHalfAway(r.top), RoundHalfAway(r.right),
                RoundHalfAway(r.bottom)};
}

// Gives a mapped context device pixels for the scope, as a plain client context has them.
class DevicePixelsScope {
public:
    // SaveDC runs before any mapping is changed, and its level is kept so that the destructor
    // returns to exactly this state even if further levels were saved meanwhile. Copying is
    // deleted because a copy would restore the same level twice.
    explicit DevicePixelsScope(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()) {
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
    }
    ~DevicePixelsScope() { m_dc->RestoreDC(m_saved); }
    DevicePixelsScope(const DevicePixelsScope&) = delete;
    DevicePixelsScope& operator=(const DevicePixelsScope&) = delete;

private:
    CDC* m_dc;
    int m_saved;
};

} // namespace

// The lines on either side of the cell bound it: column c lies between vertical lines c and c + 1,
// so each line array needs one entry more than there are columns or rows. The rectangle comes from
// the layout positions, before the part's angle is applied, and is filled in even when the answer
// is false.
BOOL CVxHyouParts::GetCellRect(int row, int col, DRect& out) {
    const int type = GetCell(row, col).fill.type;
    out = DRect{m_vLines[static_cast<size_t>(col)].layout[0].x,
                m_hLines[static_cast<size_t>(row)].layout[0].y,
                m_vLines[static_cast<size_t>(col) + 1].layout[0].x,
                m_hLines[static_cast<size_t>(row) + 1].layout[0].y};
    out.NormalizeRect();
    // The table holds no picture, so a picture fill has nothing to show.
    return type != 0 && type != 4;
}

void CVxHyouParts::Draw(CDC* dc, const PartDrawOptions* options) {
    // GetCell and the line arrays are indexed without bounds checks, so a table whose cells have
    // not been allocated must stop here.
    if (!IsDrawnOn(*this, dc) || m_cells.size() != static_cast<size_t>(m_header.cellCount)) {
        return;
    }
    // Guides are an editing aid: they need inner-edit mode, never go to a printer, and can be
    // switched off by the options, which may be null.
    const bool guides = m_ruleLineMode && dc->IsPrinting() == 0 &&
                        (options == nullptr || options->suppressGuides == 0);
    DrawContents(dc, guides);
}

void CVxHyouParts::DrawContents(CDC* dc, bool inner) {
    const int rows = m_header.rows;
    const int cols = m_header.cols;
    const DPoint centre = FrameCentre();
    CVxFDC fdc(dc->GetSafeHdc());

    // Fills come first so that they cannot cover the ruled lines drawn afterwards.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            DRect run;
            if (!GetCellRect(r, c, run)) {
                continue;
            }
            const FillAttr& fill = GetCell(r, c).fill;
            while (c + 1 < cols && SameBytes(GetCell(r, c + 1).fill, fill)) {
                ++c;
                run.right = m_vLines[static_cast<size_t>(c) + 1].layout[0].x;
            }
            fdc.SetAttributes(nullptr, nullptr, &fill, nullptr, nullptr);
            fdc.DrawRotatedRect(run.left, run.top, run.right, run.bottom, m_angle, centre);
        }
    }

    const auto stroke = [&](int kind, const HyouLineAttr& edge, DPoint seg[2]) {
        if (edge.style == 0 && !inner) {
            return;
        }
        // The segment is turned in place about the same centre as the fills, so lines and fills
        // stay aligned. The callers therefore build a new segment for each run.
        RotateLineSegment(kind, centre, seg);
        LineAttr line = edge.style == 0 ? kGuideLine : edge;
        line.width = edge.style == 0 ? 0.0 : HyouPointsToUnits(edge.width);
        fdc.SetAttributes(&line, nullptr, nullptr, nullptr, nullptr);
        fdc.DrawLine(seg[0].x, seg[0].y, seg[1].x, seg[1].y);
    };
    // Neighbouring edges of the same look are drawn as one line, so that dashes run on.
    const auto topEdge = [&](int j, int c) -> const HyouLineAttr& {
        return j < rows ? GetCell(j, c).top : GetCell(rows - 1, c).bottom;
    };
    for (int j = 0; j <= rows; ++j) {
        const double y = m_hLines[static_cast<size_t>(j)].layout[0].y;
        for (int c = 0; c < cols;) {
            const HyouLineAttr& edge = topEdge(j, c);
            int end = c + 1;
            while (end < cols && SameBytes(topEdge(j, end), edge)) {
                ++end;
            }
            DPoint seg[2] = {{m_vLines[static_cast<size_t>(c)].layout[0].x, y},
                             {m_vLines[static_cast<size_t>(end)].layout[0].x, y}};
            stroke(kHorizontal, edge, seg);
            c = end;
        }
    }
    const auto leftEdge = [&](int j, int r) -> const HyouLineAttr& {
        return j < cols ? GetCell(r, j).left : GetCell(r, cols - 1).right;
    };
    for (int j = 0; j <= cols; ++j) {
        const double x = m_vLines[static_cast<size_t>(j)].layout[0].x;
        for (int r = 0; r < rows;) {
            const HyouLineAttr& edge = leftEdge(j, r);
            int end = r + 1;
            while (end < rows && SameBytes(leftEdge(j, end), edge)) {
                ++end;
            }
            DPoint seg[2] = {{x, m_hLines[static_cast<size_t>(r)].layout[0].y},
                             {x, m_hLines[static_cast<size_t>(end)].layout[0].y}};
            stroke(kVertical, edge, seg);
            r = end;
        }
    }
}

void CVxHyouParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    InvalidateShape(*this, env);
}

// In inner-edit mode the handles are the two ends of the selected line, and a cell range has none;
// otherwise the frame's own handles count.
int CVxHyouParts::GetHandleCount(CVxEventDefine* env) {
    if (IsInnerEditMode(env)) {
        return m_selectedKind != kNoLine ? 2 : 0;
    }
    return CVxRectParts::GetHandleCount(env);
}

// Without a selected line in inner-edit mode, out is returned as the caller left it.
DPoint* CVxHyouParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    if (IsInnerEditMode(env)) {
        if (m_selectedKind != kNoLine) {
            const HyouLineRecord& line =
                Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)];
            *out = line.drawn[handle == 0 ? 0 : 1];
        }
        return out;
    }
    return CVxRectParts::GetHandlePoint(out, env, handle);
}

bool CVxHyouParts::HitTestHandle(double x, double y, int* handle, CVxEventDefine* env, int spare) {
    if (!IsInnerEditMode(env)) {
        return CVxParts::HitTestHandle(x, y, handle, env, spare);
    }
    // The whole selected line acts as the handle, not just its two ends, and a hit is reported as
    // handle 0 wherever it falls. On a miss the caller's handle is not written.
    if (IsLocked() || m_selectedKind == kNoLine ||
        !HitLine(env, Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)], {x, y})) {
        return false;
    }
    *handle = 0;
    return true;
}

RECT CVxHyouParts::RangeDeviceRect(CVxEventDefine* env, const Range& r) {
    const DPoint corners[2] = {{m_vLines[static_cast<size_t>(r.left)].drawn[0].x,
                                m_hLines[static_cast<size_t>(r.top)].drawn[0].y},
                               {m_vLines[static_cast<size_t>(r.right) + 1].drawn[0].x,
                                m_hLines[static_cast<size_t>(r.bottom) + 1].drawn[0].y}};
    DRect box;
    GetPointsBoundingBox(&box, corners, 2);
    env->LogicalToDeviceRect(box);
    box.NormalizeRect();
    return RoundedRect(box);
}

void CVxHyouParts::DrawInnerBand(CDC* dc, CVxEventDefine* env) {
    DRect box;
    GetPointsBoundingBox(&box, GetDrawPoints(), m_pointCount);
    env->LogicalToDeviceRect(box);
    box.NormalizeRect();
    RECT inner = RoundedRect(box);
    // This leaves one pixel free around the frame. A box from 100 to 200 becomes 99 to 202, and as
    // the right side is exclusive, the last pixel inside is 201.
    inner.left -= 1;
    inner.top -= 1;
    inner.right += 2;
    inner.bottom += 2;
    DPoint half;
    env->GetHandleSize(&half, this);
    env->LogicalToDeviceSize(half);
    // The band is twice the converted handle size wide, and at least one pixel, so it cannot
    // vanish at small scales.
    const int band = std::max(1, RoundHalfAway(2.0 * half.x));
    // Diagonal stripes, rows padded to 16 bits as monochrome bitmaps are.
    static constexpr BYTE kStripes[16] = {0x11, 0, 0x22, 0, 0x44, 0, 0x88, 0,
                                          0x11, 0, 0x22, 0, 0x44, 0, 0x88, 0};
    CBitmap pattern;
    CBrush brush;
    if (!pattern.CreateBitmap(8, 8, 1, 1, kStripes) || !brush.CreatePatternBrush(&pattern)) {
        return;
    }
    CBrush* old = dc->SelectObject(&brush);
    const int oldMode = dc->SetBkMode(OPAQUE);
    const int w = inner.right - inner.left;
    const int h = inner.bottom - inner.top;
    // Inverting, so that drawing the band twice takes it away again.
    dc->PatBlt(inner.left - band, inner.top - band, w + 2 * band, band, PATINVERT);
    // The top and bottom strips include the corners while the side strips span only the inner
    // height. No pixel is covered twice, which would invert it back and leave a hole in the band.
    dc->PatBlt(inner.left - band, inner.bottom, w + 2 * band, band, PATINVERT);
    dc->PatBlt(inner.left - band, inner.top, band, h, PATINVERT);
    dc->PatBlt(inner.right, inner.top, band, h, PATINVERT);
    dc->SetBkMode(oldMode);
    // The old brush must be selected again before the local brush is destroyed, since a GDI object
    // may not be deleted while a context holds it.
    dc->SelectObject(old);
}

void CVxHyouParts::DrawHandles(CDC* dc, CVxEventDefine* env, int a, int b) {
    if (env == nullptr || env->hideHandles != 0) {
        return;
    }
    if (IsInnerEditMode(env) && m_cells.size() == static_cast<size_t>(m_header.cellCount)) {
        // A client context is opened only when the caller passes none. It is declared before the
        // pixel scope, so the mapping is restored before the context is released, and both end
        // before the base class draws the handles in the caller's own mapping.
        ClientDCScope scope(dc == nullptr ? env->GetView() : nullptr, false);
        CDC* target = dc != nullptr ? dc : scope.Get();
        if (target != nullptr) {
            DevicePixelsScope pixels(target);
            DrawInnerBand(target, env);
            // The range is shown by inversion, so a second call with the same selection on the
            // same pixels removes it.
            if (m_cellSelectionActive != 0) {
                const RECT r = RangeDeviceRect(env, GetSelectionRange());
                target->InvertRect(&r);
            }
        }
    }
    CVxParts::DrawHandles(dc, env, a, b);
}

// A selected line takes precedence over a cell range. The line is dragged as a copy of its end
// points, so the stored line stays where it is during feedback, whereas dragging a range updates
// the anchor cell itself.
void CVxHyouParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    if (!IsInnerEditMode(env)) {
        CVxRectParts::DrawHandleDragFeedback(env, handle, dx, dy);
        return;
    }
    if (m_selectedKind != kNoLine) {
        DPoint seg[2] = {Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)].drawn[0],
                         Lines(m_selectedKind)[static_cast<size_t>(m_selectedIndex)].drawn[1]};
        DragLine(dx, dy, seg);
        DrawXorFeedback(env, [&](CDC* dc) {
            dc->MoveTo(static_cast<int>(seg[0].x), static_cast<int>(seg[0].y));
            dc->LineTo(static_cast<int>(seg[1].x), static_cast<int>(seg[1].y));
        });
        return;
    }
    if (m_cellSelectionActive == 0) {
        return;
    }
    CellPos anchor;
    // The offset is added to the original hit point, so it is the total movement and not the step
    // since the last call. A point outside the cells leaves the anchor as it was.
    if (!HitCell({m_hitPoint.x + dx, m_hitPoint.y + dy}, anchor)) {
        return;
    }
    // The anchor must be set before the range is computed, so that the inverted rectangle follows
    // the cell now under the pointer.
    m_anchorCell = anchor;
    ClientDCScope scope(env->GetView(), false);
    if (scope.Get() != nullptr) {
        const RECT r = RangeDeviceRect(env, GetSelectionRange());
        scope.Get()->InvertRect(&r);
    }
}
