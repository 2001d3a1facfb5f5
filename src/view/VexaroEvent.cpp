/*
 * Connects the editing tools to the view they work in: it pulls dragged points and rectangles onto
 * guide lines or the grid, lets guides themselves be dragged, and decides which tool follows a
 * click or a finished part. All settings come from m_site, the view's side of the exchange, and
 * the methods that use it have an answer for when it is null. Snapping starts in AdjustPoint and
 * AdjustOffset, which try guides first and the grid second, then pass the result to the base
 * class. A guide drag runs through BeginViewDrag, MoveViewDrag and EndViewDrag in that order,
 * sharing the site's GuideDrag record and the current tool's last point.
 */
#include "view/VexaroEvent.h"

#include "dataparts/NumberingText.h"
#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/base/CRuntimeClass.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Wnd.h"
#include "view/EditingPartKinds.h"
#include "view/ToolSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The class is looked up by its name at run time, so a name that is not registered answers false
// instead of failing. The part itself must not be null.
bool IsKind(CVxParts* part, const char* className) {
    const CRuntimeClass* kind = CRuntimeClass::FromName(className);
    return kind != nullptr && part->IsKindOf(kind);
}

// The grid lines of the current cell: an origin and a pitch, both in document units.
struct Grid {
    long long originX = 0;
    long long originY = 0;
    // Snap divides by the pitch, so a Grid is usable only after GetSnapGrid has returned true,
    // which guarantees a positive one.
    long long pitch = 0;

    // Nearest grid line; a point halfway between two goes to the one on its right (below). The
    // rounding is a floor, so points before the origin snap as near as those after it.
    double Snap(double value, long long origin) const {
        // With origin 10 and pitch 50, the value 85 is 1.5 pitches along; adding 0.5 and flooring
        // gives 2, so it lands on 110. The value -15 lies halfway between -40 and 10 and goes to
        // 10.
        return static_cast<double>(origin) +
               static_cast<double>(pitch) *
                   std::floor((value - static_cast<double>(origin)) / static_cast<double>(pitch) +
                              0.5);
    }
};

// The view's grid when snapping to it is on; a pitch that is not positive gives no grid.
bool GetSnapGrid(EditingViewSite* site, Grid& grid) {
    if (site == nullptr) {
        return false;
    }
    const GridSettings settings = site->GetGrid();
    if (!settings.use || !settings.fit || settings.pitch <= 0) {
        return false;
    }
    const DRect cell = site->GetCellRect();
    // The casts drop fractions, so the grid's origin is a whole document unit even when the cell's
    // edge is not.
    const auto l = static_cast<long long>(cell.left);
    const auto t = static_cast<long long>(cell.top);
    const auto r = static_cast<long long>(cell.right);
    const auto b = static_cast<long long>(cell.bottom);
    const long long p = settings.pitch;
    grid.pitch = p;
    if (site->RulerOriginAtCentre()) {
        const long long cx = (l + r) / 2;
        const long long cy = (t + b) / 2;
        // Steps back from the centre by as many whole pitches as fit in half the cell, which keeps
        // a grid line exactly on the centre. A cell from 0 to 1000 with pitch 300 has its centre
        // at 500 and gets origin 200, hence lines at 200, 500 and 800.
        grid.originX = cx - p * (static_cast<long long>(0.5 * static_cast<double>(r - l)) / p);
        grid.originY = cy - p * (static_cast<long long>(0.5 * static_cast<double>(b - t)) / p);
    } else {
        grid.originX = l;
        grid.originY = t;
    }
    return true;
}

} // namespace

// Both bounds are exclusive: for b = 100 a value of 111.9 is near and 112 is not. The callers pass
// device coordinates, so the reach does not vary with the zoom.
int CVexaroEvent::NearPixels12(double a, double b) {
    return (b - 12.0 < a && a < b + 12.0) ? 1 : 0;
}

// The reach for picking up a guide, a little tighter than the one for snapping to it.
int CVexaroEvent::NearPixels10(double a, double b) {
    return (b - 10.0 < a && a < b + 10.0) ? 1 : 0;
}

// Answers 0 when the part must not be edited by its points. The tool check comes before the null
// check, so even without a part the answer is 0 while another tool than select or rotate holds the
// mouse.
int CVexaroEvent::IsPointEditMode(CVxParts* part) {
    if (m_site != nullptr) {
        const ToolSet* tools = m_site->GetToolSet();
        if (tools != nullptr && tools->currentId != toolSelect && tools->currentId != toolRotate &&
            m_site->HasCapture()) {
            return 0;
        }
    }
    if (part == nullptr) {
        return 1;
    }
    if (IsKind(part, "CVxWmfParts") || IsKind(part, "CVxQRcodeParts")) {
        return 0;
    }
    // Without a site the block editor's stricter rule applies, and fine selection below counts as
    // off.
    const bool blockEditor = m_site == nullptr || m_site->IsBlockEditor();
    if (blockEditor && IsKind(part, "CVxCalendarParts")) {
        return 0;
    }
    const bool fineSelect = m_site != nullptr && m_site->FineSelect();
    if (!fineSelect && IsKind(part, "CVxHyouParts")) {
        return 0;
    }
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds != nullptr && kinds->RefusesPointEdit(*part)) {
        return 0;
    }
    return 1;
}

// The size is fixed at 4 by 4 in device units and converted to logical ones, so the result must be
// asked for again after the view's scale changes.
DPoint* CVexaroEvent::GetHandleSize(DPoint* out, CVxParts* /*part*/) {
    *out = {4.0, 4.0};
    DeviceToLogicalSize(*out);
    return out;
}

void CVexaroEvent::AdjustPoint(DPoint& p) {
    // A guide hit on one axis is enough to skip the grid for both, so the other coordinate then
    // stays unsnapped. The base class gets the point after snapping.
    if (m_site != nullptr && SnapPointToGuides(p) == 0) {
        SnapPointToGrid(p);
    }
    CVxEventDefine::AdjustPoint(p);
}

void CVexaroEvent::AdjustOffset(DPoint& offset, const DRect& moved) {
    if (m_site != nullptr) {
        // The moved rectangle comes in at its place before the offset. Snapping tests where it
        // would land, and corrects the offset rather than the rectangle.
        const DRect shifted{moved.left + offset.x, moved.top + offset.y, moved.right + offset.x,
                            moved.bottom + offset.y};
        if (SnapRectToGuides(offset, shifted) == 0) {
            SnapRectToGrid(offset, shifted);
        }
    }
    CVxEventDefine::AdjustOffset(offset, moved);
}

double CVexaroEvent::GuidePixel(double position, bool horizontal) {
    // The position goes into both coordinates because only the one on the asked axis is read back.
    DPoint p{position, position};
    LogicalToDevicePoint(p);
    return horizontal ? p.y : p.x;
}

// The list order decides, not the distance: the first guide within reach wins.
int CVexaroEvent::SnapPointToGuides(DPoint& point) {
    if (m_site == nullptr) {
        return 0;
    }
    const GuideLines& guides = m_site->GetGuideLines();
    if (!guides.use || (guides.horizontal.empty() && guides.vertical.empty())) {
        return 0;
    }
    // Nearness is judged in device pixels, but the guide's own document position is what gets
    // stored, so no rounding from the conversion enters the point.
    DPoint pixel = point;
    LogicalToDevicePoint(pixel);
    int snapped = 0;
    for (const double y : guides.horizontal) {
        if (NearPixels12(pixel.y, GuidePixel(y, true)) != 0) {
            point.y = y;
            snapped = 1;
            break;
        }
    }
    for (const double x : guides.vertical) {
        if (NearPixels12(pixel.x, GuidePixel(x, false)) != 0) {
            point.x = x;
            snapped = 1;
            break;
        }
    }
    return snapped;
}

int CVexaroEvent::SnapRectToGuides(DPoint& offset, const DRect& moved) {
    if (m_site == nullptr) {
        return 0;
    }
    const GuideLines& guides = m_site->GetGuideLines();
    if (!guides.use || (guides.horizontal.empty() && guides.vertical.empty())) {
        return 0;
    }
    DRect pixels = moved;
    LogicalToDeviceRect(pixels);
    int snapped = 0;
    for (const double y : guides.horizontal) {
        const double g = GuidePixel(y, true);
        if (NearPixels12(pixels.top, g) != 0) {
            // Takes the remaining gap out of the offset: with the top at 103, a guide at 100 and
            // an offset of 20, the offset becomes 17. For one guide the top is tried before the
            // bottom, and after a hit the loop stops, or a second guide would correct the offset
            // again.
            offset.y -= moved.top - y;
        } else if (NearPixels12(pixels.bottom, g) != 0) {
            offset.y -= moved.bottom - y;
        } else {
            continue;
        }
        snapped = 1;
        break;
    }
    for (const double x : guides.vertical) {
        const double g = GuidePixel(x, false);
        if (NearPixels12(pixels.left, g) != 0) {
            offset.x -= moved.left - x;
        } else if (NearPixels12(pixels.right, g) != 0) {
            offset.x -= moved.right - x;
        } else {
            continue;
        }
        snapped = 1;
        break;
    }
    return snapped;
}

int CVexaroEvent::SnapPointToGrid(DPoint& point) {
    Grid grid;
    if (!GetSnapGrid(m_site, grid)) {
        return 0;
    }
    point.x = grid.Snap(point.x, grid.originX);
    point.y = grid.Snap(point.y, grid.originY);
    return 1;
}

// The edge nearer to its grid line lands on it; the bottom (right) edge wins a tie.
int CVexaroEvent::SnapRectToGrid(DPoint& offset, const DRect& moved) {
    Grid grid;
    if (!GetSnapGrid(m_site, grid)) {
        return 0;
    }
    const auto settle = [&](double& shift, double low, double high, long long origin) {
        // With origin 0 and pitch 50, edges at 12 and 58 are 12 and 8 away from their lines, so
        // the high edge wins and the shift shrinks by 8. The rectangle keeps its size, so the
        // other edge may end up off the grid.
        const double gLow = grid.Snap(low, origin);
        const double gHigh = grid.Snap(high, origin);
        if (std::fabs(gLow - low) < std::fabs(gHigh - high)) {
            shift -= low - gLow;
        } else {
            shift -= high - gHigh;
        }
    };
    settle(offset.y, moved.top, moved.bottom, grid.originY);
    settle(offset.x, moved.left, moved.right, grid.originX);
    return 1;
}

// Horizontal guides win where a horizontal and a vertical one cross.
HCURSOR CVexaroEvent::FindGuideAt(const DPoint& point, GuideDrag* record) {
    if (m_site == nullptr) {
        return nullptr;
    }
    const GuideLines& guides = m_site->GetGuideLines();
    DPoint pixel = point;
    LogicalToDevicePoint(pixel);
    for (const double y : guides.horizontal) {
        if (NearPixels10(pixel.y, GuidePixel(y, true)) != 0) {
            // The record may be null when only the cursor is wanted. It is written on a hit alone,
            // and its cursor field is left to BeginViewDrag.
            if (record != nullptr) {
                record->horizontal = 1;
                record->position = y;
            }
            return LoadCursor(nullptr, IDC_SIZENS);
        }
    }
    for (const double x : guides.vertical) {
        if (NearPixels10(pixel.x, GuidePixel(x, false)) != 0) {
            if (record != nullptr) {
                record->horizontal = 0;
                record->position = x;
            }
            return LoadCursor(nullptr, IDC_SIZEWE);
        }
    }
    return nullptr;
}

int CVexaroEvent::MoveGuide(const DPoint& point, const GuideDrag& record) {
    if (m_site == nullptr) {
        return 0;
    }
    GuideLines& guides = m_site->GetGuideLines();
    std::vector<double>& list = record.horizontal != 0 ? guides.horizontal : guides.vertical;
    // Exact comparison of doubles works here because FindGuideAt copied the position unchanged
    // from this list. Of two guides at the same position the first is taken.
    auto found = std::find(list.begin(), list.end(), record.position);
    if (found == list.end()) {
        return 0;
    }
    DPoint pixel = point;
    LogicalToDevicePoint(pixel);
    const bool horizontal = record.horizontal != 0;
    // A guide dropped at device coordinate zero or below, past the top or left edge, is removed
    // from the list instead of moved. Both outcomes return 1.
    if ((horizontal ? pixel.y : pixel.x) > 0.0) {
        *found = horizontal ? point.y : point.x;
    } else {
        list.erase(found);
    }
    return 1;
}

// Drawing the same line a second time takes it off the screen again, so each call needs a matching
// one at the same position while the drag lasts.
void CVexaroEvent::DrawGuideXor(const GuideDrag& record, double position) {
    if (m_site == nullptr) {
        return;
    }
    const RECT client = m_site->GetClientRect();
    DRect area{static_cast<double>(client.left), static_cast<double>(client.top),
               static_cast<double>(client.right), static_cast<double>(client.bottom)};
    DeviceToLogicalRect(area);
    const int at = static_cast<int>(position);
    DrawXorFeedback(this, [&](CDC* dc) {
        if (record.horizontal != 0) {
            dc->MoveTo(static_cast<int>(area.left), at);
            dc->LineTo(static_cast<int>(area.right), at);
        } else {
            dc->MoveTo(at, static_cast<int>(area.top));
            dc->LineTo(at, static_cast<int>(area.bottom));
        }
    });
}

DPoint CVexaroEvent::ToolLastPoint() const {
    const ToolSet* tools = m_site != nullptr ? m_site->GetToolSet() : nullptr;
    return tools != nullptr ? tools->GetCurrent()->lastPoint : DPoint{};
}

void* CVexaroEvent::BeginViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& point) {
    if (m_site == nullptr) {
        return nullptr;
    }
    GuideDrag& record = m_site->GetGuideDrag();
    HCURSOR cursor = FindGuideAt(point, &record);
    if (cursor == nullptr) {
        return nullptr;
    }
    record.cursor = cursor;
    // The first line goes at the tool's last point, not at the click point, because MoveViewDrag
    // begins by erasing the line there.
    const DPoint last = ToolLastPoint();
    DrawGuideXor(record, record.horizontal != 0 ? last.y : last.x);
    return &record;
}

void CVexaroEvent::MoveViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& point) {
    if (m_site == nullptr) {
        return;
    }
    const GuideDrag& record = m_site->GetGuideDrag();
    SetCursor(record.cursor);
    // The last point must still be that of the previous step when this runs; otherwise the first
    // call below would draw a stray line instead of erasing the old one.
    const DPoint last = ToolLastPoint();
    const bool horizontal = record.horizontal != 0;
    DrawGuideXor(record, horizontal ? last.y : last.x);
    DrawGuideXor(record, horizontal ? point.y : point.x);
}

void CVexaroEvent::EndViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& point) {
    if (m_site == nullptr) {
        return;
    }
    const GuideDrag record = m_site->GetGuideDrag();
    MoveGuide(point, record);
    VxViewWindow* window = GetView();
    if (window == nullptr) {
        return;
    }
    const RECT client = m_site->GetClientRect();
    const bool horizontal = record.horizontal != 0;
    const double moved = horizontal ? point.y : point.x;
    // Both the old and the new place need repainting, each as a thin band across the client area:
    // a guide at pixel 200 invalidates 199 to 201. This also serves a removed guide, whose old
    // band is cleared.
    for (const double position : {record.position, moved}) {
        const int at = static_cast<int>(GuidePixel(RoundHalfAway(position), horizontal));
        const RECT band = horizontal ? RECT{client.left, at - 1, client.right, at + 1}
                                     : RECT{at - 1, client.top, at + 1, client.bottom};
        window->InvalidateRect(band, TRUE);
    }
}

// Carries out the pending click mode while the point tool is current. The result is false in every
// case, even when the click was used.
bool CVexaroEvent::HandleViewClick(int /*tool*/, CVxPartsList* list, const DPoint& point) {
    ToolSet* tools = m_site != nullptr ? m_site->GetToolSet() : nullptr;
    if (tools == nullptr || tools->currentId != toolPoint) {
        return false;
    }
    const int mode = m_site->GetClickMode();
    if (mode == clickNone) {
        return false;
    }
    bool again = false;
    switch (mode) {
    case clickZoomIn:
        // A failed zoom ends the mode even if tools are set to continue, since both conditions
        // must hold.
        again = m_site->ZoomInAt(point) && m_site->ContinueParts();
        break;
    case clickZoomOut:
        again = m_site->ZoomOutAt(point) && m_site->ContinueParts();
        break;
    case clickAlignToPoint:
        m_site->AlignSelectionToPoint(point);
        break;
    case clickAlignToPart:
        // The reverse of the zoom cases: a click that aligned nothing keeps the mode, so the user
        // can try another part.
        again = !m_site->AlignSelectionToPart(point);
        break;
    default:
        break;
    }
    if (again) {
        tools->SelectTool(toolPoint, list, nullptr);
    } else {
        // The mode is cleared before the select tool takes over, so a later click with the point
        // tool does not repeat the action.
        m_site->SetClickMode(clickNone);
        tools->SelectTool(toolSelect, list, nullptr);
    }
    return false;
}

int CVexaroEvent::OnToolEnd(int* /*tool*/) {
    return toolSelect;
}

// Returns the tool to use next. Select, rotate and scroll, and a point tool that was placing, go
// back to select before any of the work on a new part is done.
int CVexaroEvent::EndTracking(int* tool, CVxPartsList* list, CVxParts* part) {
    const int current = *tool;
    if (current == toolSelect || current == toolRotate || current == toolScroll) {
        return toolSelect;
    }
    const ToolSet* tools = m_site != nullptr ? m_site->GetToolSet() : nullptr;
    if (current == toolPoint && tools != nullptr && tools->placing != 0) {
        return toolSelect;
    }
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (part != nullptr && kinds != nullptr) {
        // The layout comes before in-place editing, so that a text part has been laid out when its
        // editing begins.
        kinds->LayoutAfterCreation(*part, this);
    }
    if (current != toolPoint && part != nullptr && part->IsTextPart()) {
        part->BeginInPlaceEdit(list, this);
    }
    const bool again = m_site != nullptr && m_site->ContinueParts();
    return again ? current : toolSelect;
}

int CVexaroEvent::FormatNumbering(BOOL printing, CString start, CString step, CString& out) {
    if (m_site == nullptr) {
        return 0;
    }
    int n = m_site->GetNumberedCells(printing != 0);
    const int labels = m_site->WholeSheetLabelCount();
    if (labels > 0) {
        // Numbering starts again after each full sheet: with 24 labels, a count of 50 becomes 2.
        // The test above also keeps the remainder from dividing by zero, and without a label count
        // the number is used as it is.
        n %= labels;
    }
    out = FormatNumberingValue(start, step, n);
    return 1;
}
