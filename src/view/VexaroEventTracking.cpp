// The parts of the editing environment the user sees and feels during a drag: handles,
// auto-scroll, hand scrolling, cursors and the select tool's double click.
#include "engine/Geometry.h"
#include "engine/VxGroupParts.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "engine/VxViewWindow.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Wnd.h"
#include "resources/EditingResources.h"
#include "view/EditingPartKinds.h"
#include "view/ScrollTool.h"
#include "view/ToolSet.h"
#include "view/ToolSupport.h"
#include "view/VexaroEvent.h"

#include <cmath>

namespace {

// The view's OnTimer compares against a constant of its own with this same number, so the two must
// change together or the repeated scroll steps stop coming.
constexpr UINT_PTR kAutoScrollTimer = 1000;
constexpr UINT kAutoScrollElapse = 50;
constexpr int kAutoScrollStep = 5;
constexpr UINT kPropertiesCommand = 32871;
constexpr UINT kTableFineSelect = 130;

void Show(LPCSTR standard) {
    SetCursor(LoadCursor(nullptr, standard));
}

void ShowOwn(UINT id) {
    SetCursor(AfxLoadCursor(id));
}

// Odd sizes keep the handle's centre on a pixel.
RECT HandlePixels(CVxEventDefine* env, CVxParts* part, int handle) {
    DRect r;
    env->GetHandleRect(&r, part, handle);
    // Fractions are cut off toward zero in logical units before the conversion, so -10.7 becomes
    // -10, not -11. The cast to LONG below cuts once more, this time in pixels.
    r = {std::trunc(r.left), std::trunc(r.top), std::trunc(r.right), std::trunc(r.bottom)};
    env->LogicalToDeviceRect(r);
    r.NormalizeRect();
    RECT px{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
            static_cast<LONG>(r.bottom)};
    // The box grows at its right and bottom edges only. Left 10 and right 16 cover six pixels
    // without a middle one; right 17 gives seven, with pixel 13 in the centre.
    if ((px.right - px.left) % 2 == 0) {
        ++px.right;
    }
    if ((px.bottom - px.top) % 2 == 0) {
        ++px.bottom;
    }
    return px;
}

} // namespace

bool CVexaroEvent::IsTableInInnerEdit(CVxParts* part) {
    // The null test comes first so that callers may pass the tool's or selection's part unchecked;
    // the inner edit question is put to tables alone.
    return part != nullptr && EditingKindOf(part) == EditingKind::table &&
           part->IsInnerEditMode(this);
}

// Without a given context the method opens one on the view's client area for the length of the
// call. The box positions come from HandlePixels in device pixels, and the context is put back as
// it was at the end.
void CVexaroEvent::DrawHandles(CDC* given, CVxParts* part, int /*a*/, int /*b*/) {
    ClientDCScope scope(given == nullptr ? GetView() : nullptr, false);
    CDC* dc = given != nullptr ? given : scope.Get();
    if (dc == nullptr || part == nullptr) {
        return;
    }
    // Being locked wins over being a group: a locked group gets grey handles, not yellow ones.
    const bool locked = part->IsLocked() != 0;
    COLORREF colour = RGB(255, 255, 255);
    if (locked) {
        colour = RGB(128, 128, 128);
    } else if (dynamic_cast<CVxGroupParts*>(part) != nullptr) {
        colour = RGB(255, 255, 0);
    }
    // On a polygon or curve, handle 2 is drawn like its neighbours, so the cyan colour is withheld
    // from it here. The cursor methods make the same exception in fine selection.
    const bool rotates = EditingKindOf(part) != EditingKind::polygonOrCurve;
    const int count = part->GetHandleCount(this);
    std::vector<RECT> boxes;
    boxes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        boxes.push_back(HandlePixels(this, part, i));
    }
    // A given context is mapped for painting; the handles are in pixels.
    const int saved = dc->SaveDC();
    if (given != nullptr) {
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
    }
    CBrush plain;
    plain.CreateSolidBrush(colour);
    CBrush cyan;
    cyan.CreateSolidBrush(RGB(0, 255, 255));
    // A rounded rectangle in point editing shows its corner-radius handle as a magenta circle.
    const ShapePartInfo shape = ShapePartOf(part);
    // Three conditions meet here: the part is a figure, its variant is 1, and the part is in point
    // editing. Otherwise handle 8 is drawn as an ordinary box.
    const bool radiusHandle =
        shape.kind == ShapePartKind::figure && shape.variant == 1 && IsPointEditMode(part) != 0;
    CBrush magenta;
    magenta.CreateSolidBrush(RGB(255, 0, 255));
    for (int i = 0; i < count; ++i) {
        const RECT& r = boxes[static_cast<size_t>(i)];
        // The circle needs the XOR pen mode because Ellipse, unlike PatBlt, takes no raster
        // operation; a second call then erases it too. NULL_PEN leaves out the outline. A locked
        // part gets neither circle nor box at this index.
        if (i == 8 && radiusHandle) {
            if (!locked) {
                const int oldRop = dc->SetROP2(R2_XORPEN);
                dc->SelectStockObject(NULL_PEN);
                dc->SelectObject(&magenta);
                dc->Ellipse(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
                dc->SetROP2(oldRop);
            }
            continue;
        }
        dc->SelectObject(i == 2 && rotates && !locked ? &cyan : &plain);
        // PATINVERT combines the brush with what is on the screen, so the brush colour is not the
        // colour seen. Over white paper a white brush shows black, yellow (255,255,0) shows blue
        // (0,0,255) and cyan shows red.
        dc->PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    }
    // This takes the local brushes out of the context before their destructors run at the end of
    // the method, and brings back the mapping that a given context had.
    dc->RestoreDC(saved);
}

// Works as one step of a repeated action: a pointer outside scrolls the view once and leaves the
// timer running, and the view's OnTimer replays a mouse move for it. A pointer back inside ends
// the cycle.
void CVexaroEvent::AutoScroll(int /*tool*/, const DPoint& point) {
    if (m_site == nullptr) {
        return;
    }
    // The area is narrowed by a pixel on each side, so the outermost pixels already count as
    // outside. In a client 800 pixels wide, column 0 starts the scrolling, which matters when the
    // window touches the screen's edge and the pointer can go no further.
    RECT client = m_site->GetClientRect();
    ++client.left;
    ++client.top;
    --client.right;
    --client.bottom;
    DPoint px = point;
    LogicalToDevicePoint(px);
    if (px.x >= client.left && px.x < client.right && px.y >= client.top && px.y < client.bottom) {
        EnableAutoScrollTimer(FALSE);
        return;
    }
    const POINT before = m_site->GetScrollPosition();
    if (px.x <= client.left) {
        m_site->ScrollTo(WM_HSCROLL, before.x - kAutoScrollStep);
    } else if (px.x > client.right) {
        m_site->ScrollTo(WM_HSCROLL, before.x + kAutoScrollStep);
    }
    if (px.y < client.top) {
        m_site->ScrollTo(WM_VSCROLL, before.y - kAutoScrollStep);
    } else if (px.y > client.bottom) {
        m_site->ScrollTo(WM_VSCROLL, before.y + kAutoScrollStep);
    }
    m_site->PaintScrolled();
    // The distance is taken from the positions before and after, not from the step of 5, so a view
    // that did not move leaves the tool's last point alone.
    const POINT after = m_site->GetScrollPosition();
    ToolSet* tools = m_site->GetToolSet();
    if ((before.x != after.x || before.y != after.y) && tools != nullptr) {
        // A scroll is a distance: converted as a point it would take the view's origin along.
        DPoint shift{static_cast<double>(before.x - after.x),
                     static_cast<double>(before.y - after.y)};
        // The shift is still in pixels here: a scroll from 100 to 105 gives -5. It must become
        // logical before it is added, because lastPoint is kept in logical units.
        DeviceToLogicalSize(shift);
        tools->GetCurrent()->lastPoint.x += shift.x;
        tools->GetCurrent()->lastPoint.y += shift.y;
    }
    EnableAutoScrollTimer(TRUE);
}

void CVexaroEvent::EnableAutoScrollTimer(BOOL enable) {
    if (m_site == nullptr) {
        return;
    }
    // m_timerId doubles as the running flag. AutoScroll calls this on each step, and without the
    // test a running timer would be started anew each time.
    if (enable != 0 && m_timerId == 0) {
        m_site->StartTimer(kAutoScrollTimer, kAutoScrollElapse);
        m_timerId = kAutoScrollTimer;
    } else if (enable == 0 && m_timerId != 0) {
        m_site->StopTimer(m_timerId);
        m_timerId = 0;
    }
}

// The anchor is in device pixels while the point is logical, so only the point is converted.
// Pointer at 190 with the anchor at 200 gives dx 10: the scroll position grows by 10 and the page
// moves left with the hand.
void CVexaroEvent::ScrollToPoint(DPoint& anchor, const DPoint& point) {
    if (m_site == nullptr) {
        return;
    }
    DPoint v = point;
    LogicalToDevicePoint(v);
    const int dx = RoundHalfAway(anchor.x - v.x);
    const int dy = RoundHalfAway(anchor.y - v.y);
    // The anchor moves on only when a whole pixel was scrolled, so small remainders add up instead
    // of being lost. From anchor 200, a pointer at 199.6 does nothing, and at 199.2 the difference
    // of 0.8 scrolls one pixel.
    if (dx != 0) {
        m_site->ScrollTo(WM_HSCROLL, m_site->GetScrollPosition().x + dx);
        anchor.x = v.x;
    }
    if (dy != 0) {
        m_site->ScrollTo(WM_VSCROLL, m_site->GetScrollPosition().y + dy);
        anchor.y = v.y;
    }
    m_site->PaintScrolled();
}

// Parts with two handles and indexes outside the known ranges get the cross. With four handles the
// two diagonals alternate.
HCURSOR CVexaroEvent::HandleCursor(CVxParts* part, int handle) {
    const int count = part->GetHandleCount(this);
    LPCSTR shape = IDC_CROSS;
    if (count == 4) {
        if (handle == 0 || handle == 2) {
            shape = IDC_SIZENWSE;
        } else if (handle == 1 || handle == 3) {
            shape = IDC_SIZENESW;
        }
    } else if (count != 2 && handle >= 0 && handle < 8) {
        // Opposite handles share a cursor, so four shapes serve eight handles by the remainder:
        // handle 5 gives 5 % 4 = 1, the up and down arrow, as handle 1 does.
        static const LPCSTR kShapes[4] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
        shape = kShapes[handle % 4];
    }
    return LoadCursor(nullptr, shape);
}

int CVexaroEvent::TableLineCursor(CVxParts* table, CVxEventDefine* env, const DPoint* point) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds == nullptr || table == nullptr) {
        return 0;
    }
    // With both an environment and a point, the answer depends on the point alone; a miss returns
    // 0 and does not fall back to the selected line. Side lines are tested first, so they win
    // where both tests would hit.
    if (env != nullptr && point != nullptr) {
        if (kinds->TableHitSideLine(*table, env, *point)) {
            Show(IDC_SIZEWE);
            return 1;
        }
        if (kinds->TableHitUpDownLine(*table, env, *point)) {
            Show(IDC_SIZENS);
            return 1;
        }
        return 0;
    }
    const int line = kinds->TableSelectedLine(*table);
    if (line == 0) {
        return 0;
    }
    Show(line == 1 ? IDC_SIZEWE : IDC_SIZENS);
    return 1;
}

// The site and its tool set are used unchecked here: SetCursorForTrack, which calls this, has
// already returned if either is null.
void CVexaroEvent::SetSelectTrackCursor(CVxPartsList* /*list*/, UINT flags) {
    const CVxTool* tool = m_site->GetToolSet()->GetCurrent();
    CVxParts* part = tool->part;
    const int h = tool->handle;
    if (part == nullptr) {
        // In the other states without a part, the cursor is left as it was.
        if (tool->state == 0 || tool->state == 4) {
            Show(IDC_ARROW);
        }
        return;
    }
    const bool fine = m_site->FineSelect();
    const EditingKind kind = EditingKindOf(part);
    switch (tool->state) {
    case 1:
        if (fine) {
            if (IsTableInInnerEdit(part)) {
                // The result is ignored on purpose of keeping the present cursor: with no line
                // selected in the table, nothing is set.
                TableLineCursor(part, nullptr, nullptr);
            } else if (h == 2 && kind != EditingKind::polygonOrCurve) {
                ShowOwn(IDC_VX_ROTATE);
            } else {
                Show(IDC_CROSS);
            }
        } else if (IsRotationHandleOfCount(part->GetHandleCount(this), h)) {
            // Shift makes the rotation handle show its sizing cursor instead; SetCursorForPoint
            // follows the same rule, so the cursor does not change when the press begins.
            if ((flags & MK_SHIFT) != 0) {
                SetCursor(HandleCursor(part, h));
            } else {
                ShowOwn(IDC_VX_ROTATE);
            }
        } else if (dynamic_cast<CVxRectParts*>(part) == nullptr) {
            Show(IDC_CROSS);
        } else {
            SetCursor(HandleCursor(part, h));
        }
        break;
    case 2:
        if (IsTableInInnerEdit(part)) {
            TableLineCursor(part, nullptr, nullptr);
        } else if ((flags & MK_CONTROL) != 0 && CanEditInner()) {
            ShowOwn(IDC_VX_COPY_DRAG);
        } else {
            ShowOwn(IDC_VX_MOVE);
        }
        break;
    case 4:
        Show(IDC_ARROW);
        break;
    default:
        break;
    }
}

void CVexaroEvent::SetCursorForTrack(CVxPartsList* list, UINT flags, const DPoint& /*point*/) {
    ToolSet* tools = m_site != nullptr ? m_site->GetToolSet() : nullptr;
    if (tools == nullptr) {
        return;
    }
    const CVxTool* tool = tools->GetCurrent();
    switch (tools->currentId) {
    case toolSelect:
        SetSelectTrackCursor(list, flags);
        break;
    case toolRect:
        if (tool->part != nullptr) {
            ShowOwn(IDC_VX_CREATE);
        }
        break;
    case toolPoint:
        if (tool->part != nullptr) {
            if (tools->placing != 0) {
                Show(IDC_SIZEALL);
            } else {
                ShowOwn(IDC_VX_CREATE);
            }
        } else if (m_site->GetClickMode() == clickZoomIn) {
            ShowOwn(IDC_VX_ZOOM_IN);
        } else if (m_site->GetClickMode() == clickZoomOut) {
            ShowOwn(IDC_VX_ZOOM_OUT);
        } else if (m_site->GetClickMode() == clickAlignToPoint ||
                   m_site->GetClickMode() == clickAlignToPart) {
            Show(IDC_CROSS);
        }
        break;
    case toolRotate:
        if (tool->part != nullptr) {
            ShowOwn(IDC_VX_ROTATE);
        }
        break;
    case toolScroll:
        // The cast is unchecked and relies on the tool set keeping a CVxScrollTool under the id
        // toolScroll.
        ShowOwn(static_cast<const CVxScrollTool*>(tool)->dragging != 0 ? IDC_VX_HAND_DRAG
                                                                       : IDC_VX_HAND);
        break;
    default:
        break;
    }
}

// The tests run from the most specific target to the least: guide line, selection handle, table
// rule line, then the plain cursor. Tools other than the select tool are settled at the start, and
// a part being edited in place gets the arrow.
void CVexaroEvent::SetCursorForPoint(CVxPartsList* list, UINT flags, const DPoint& point) {
    ToolSet* tools = m_site != nullptr ? m_site->GetToolSet() : nullptr;
    if (tools == nullptr) {
        return;
    }
    const int shift = (flags & MK_SHIFT) != 0 ? 1 : 0;
    int h = 0;
    if (tools->currentId != toolSelect) {
        const bool overHandle =
            tools->currentId == toolRotate && list != nullptr && list->editingPart == nullptr &&
            list->HitTestSelectionHandles(point.x, point.y, &h, this, 0) != nullptr;
        if (overHandle) {
            ShowOwn(IDC_VX_ROTATE);
        } else {
            Show(IDC_ARROW);
        }
        return;
    }
    if (list == nullptr || list->editingPart != nullptr) {
        Show(IDC_ARROW);
        return;
    }
    // Guides come before handles, so a handle lying on a guide line shows the guide's cursor.
    if (HCURSOR guide = FindGuideAt(point, nullptr)) {
        SetCursor(guide);
        return;
    }
    const bool fine = m_site->FineSelect();
    if (CVxParts* part = list->HitTestSelectionHandles(point.x, point.y, &h, this, shift)) {
        const int count = part->GetHandleCount(this);
        if (fine) {
            if (h == 2 && EditingKindOf(part) != EditingKind::polygonOrCurve) {
                if (shift != 0) {
                    Show(IDC_CROSS);
                } else {
                    ShowOwn(IDC_VX_ROTATE);
                }
            } else if (h == 8 && dynamic_cast<CVxRectParts*>(part) != nullptr) {
                ShowOwn(IDC_VX_EXTRA_HANDLE);
            } else if (!(IsTableInInnerEdit(part) && TableLineCursor(part, nullptr, nullptr))) {
                Show(IDC_CROSS);
            }
        } else if (IsRotationHandleOfCount(count, h)) {
            if (shift != 0) {
                SetCursor(HandleCursor(part, h));
            } else {
                ShowOwn(IDC_VX_ROTATE);
            }
        } else if ((count == 5 && h == 4) || (count == 9 && h == 8)) {
            ShowOwn(IDC_VX_EXTRA_HANDLE);
        } else {
            SetCursor(HandleCursor(part, h));
        }
        return;
    }
    const CVxPartsPtrList& selection = list->GetSelection();
    CVxParts* only = selection.GetCount() == 1 ? selection.GetHead() : nullptr;
    if (fine) {
        // There is no return after this: in fine selection the table test below may still replace
        // the cursor with that of a rule line.
        if (!(only != nullptr && IsTableInInnerEdit(only) && TableLineCursor(only, this, &point))) {
            ShowOwn(IDC_VX_FINE_SELECT);
        }
    }
    int detail = 0;
    CVxParts* inner = list->HitTestSelectionDetail(point.x, point.y, &detail, this);
    // Rule lines are offered only on a table that is the sole selected part, unlocked and not
    // rotated.
    if (inner != nullptr && inner == only && EditingKindOf(inner) == EditingKind::table &&
        inner->IsLocked() == 0 && !inner->IsRotated() && TableLineCursor(inner, this, &point)) {
        return;
    }
    if (!fine) {
        Show(IDC_ARROW);
    }
}

void CVexaroEvent::OnDoubleClick(CVxPartsList* list, UINT flags) {
    if (m_site == nullptr) {
        return;
    }
    const int type = static_cast<int>(GetUserProfile().GetProfileInt("Config", "DClickType", 0));
    const bool ctrl = (flags & MK_CONTROL) != 0;
    // With type 0 a plain double click edits and Ctrl opens the properties; with another value it
    // is the other way round. The profile is read on each double click, so a changed setting takes
    // effect at once.
    if ((type == 0 && ctrl) || (type != 0 && !ctrl)) {
        m_site->SendCommand(kPropertiesCommand);
        return;
    }
    if (list == nullptr || list->GetSelection().GetCount() != 1) {
        return;
    }
    CVxParts* part = list->GetSelection().GetHead();
    // A nonzero result means the part has taken up the editing. Otherwise an unrotated table is
    // switched to fine selection by a command, and other parts show their properties.
    if (part->BeginInPlaceEdit(list, this) != 0) {
        return;
    }
    if (EditingKindOf(part) == EditingKind::table && part->GetAngle() == 0.0) {
        m_site->SendCommand(kTableFineSelect);
    } else {
        m_site->SendCommand(kPropertiesCommand);
    }
}
