/*
 * Turns a part's geometry into the millimetre and degree texts of a property page and writes typed
 * texts back as a handle drag, an angle and a move. The constructor measures the part once, and
 * ApplySize works from that measurement, while Apply measures again because an earlier Apply may
 * have changed the part. The first Apply keeps a copy of the block and the document's modified
 * flag, and RevertApplied puts both back. Since that refills the block, the edited part is found
 * again by its place in the list.
 */
#include "view/PartPropertyEdit.h"

#include "engine/Geometry.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CRuntime.h"
#include "platform/ui/Document.h"
#include "view/CopyPartsList.h"
#include "view/EditingPartKinds.h"
#include "view/VexaroView.h"

#include <numbers>

namespace {

// 3600 tenths make the full turn; trunc and % keep C's signs, so the map is its own inverse.
int ShownTenths(double degrees) {
    // A stored 30.0 gives 300 tenths and shows as 3300, and 330.0 typed gives 300 again. The
    // remainder makes an angle of 0 show as 0 and not as 360.0.
    const int tenths = TruncateToInt(degrees * 10.0);
    return (3600 - tenths) % 3600;
}

int IndexOf(CVxPartsList& block, CVxParts* part) {
    int index = 0;
    const CVxPartsPtrList& parts = block.GetParts();
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr; ++index) {
        if (parts.GetNext(pos) == part) {
            return index;
        }
    }
    return -1;
}

// Counts the index down while walking the list. The -1 that IndexOf returns for a part not in the
// block never reaches 0, so it gives null here, as does an index past the tail.
CVxParts* PartAt(CVxPartsList& block, int index) {
    const CVxPartsPtrList& parts = block.GetParts();
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr; --index) {
        CVxParts* part = parts.GetNext(pos);
        if (index == 0) {
            return part;
        }
    }
    return nullptr;
}

bool ResizePart(CVxParts& part, CVxEventDefine* env, const DRect& frame, double angle,
                const PositionValues& values) {
    // Sizes are compared through the page texts, so an untouched width or height gives exactly 0
    // and the part is not resized at all.
    const DPoint change = TypedSizeChange(frame, values);
    const double dW = change.x;
    const double dH = change.y;
    if (dW == 0.0 && dH == 0.0) {
        return false;
    }
    if (angle == 0.0) {
        part.ResizeByHandle(env, 4, dW, dH);
        return true;
    }
    // The turned bottom-right corner follows the new size; its offset drives handle 4.
    const double radians = angle * std::numbers::pi / 180.0;
    // Both rectangles are turned about the centre of the old frame, so the difference of their
    // corners is just (dW, dH) turned by the angle. A width 20 units larger at 90 degrees becomes
    // a drag of 20 units along the vertical axis.
    const double cx = (frame.left + frame.right) / 2.0;
    const double cy = (frame.top + frame.bottom) / 2.0;
    DPoint before[4];
    RectToCorners(frame.left, frame.top, frame.right, frame.bottom, before);
    RotatePoints(radians, cx, cy, before, 4);
    DPoint after[4];
    RectToCorners(frame.left, frame.top, frame.right + dW, frame.bottom + dH, after);
    RotatePoints(radians, cx, cy, after, 4);
    part.ResizeByHandle(env, 4, after[2].x - before[2].x, after[2].y - before[2].y);
    return true;
}

} // namespace

CString Millimetres(double units) {
    CString text;
    text.Format("%.1f", units / 10.0);
    return text;
}

double TypedChange(double units, const CString& text) {
    const double typed = PageNumber(text) * 10.0;
    // Both sides go through the same parsing and multiplication, so the exact comparison is sound.
    // For 1234.4 units the page shows 123.4: that text gives 0 and not -0.4, while 123.5 gives
    // 1235 - 1234.4 = 0.6.
    if (typed == PageNumber(Millimetres(units)) * 10.0) {
        return 0.0;
    }
    return typed - units;
}

DPoint TypedSizeChange(const DRect& frame, const PositionValues& values) {
    return {TypedChange(frame.right - frame.left, values.width),
            TypedChange(frame.bottom - frame.top, values.height)};
}

CString AngleText(double angle) {
    CString text;
    text.Format("%.1f", ShownTenths(angle) / 10.0);
    return text;
}

double AngleFromText(const CString& text) {
    return ShownTenths(PageNumber(text)) / 10.0;
}

double PageNumber(const CString& text) {
    return crt::atof(text);
}

DRect PartFrameBox(CVxParts& part) {
    DRect box;
    GetPointsBoundingBox(&box, part.GetPoints(), part.GetPointCount());
    return box;
}

// A frame of 100 x 50 at 90 degrees gives a box of 50 x 100 about the same centre.
DRect PlacedBoxOf(const DRect& frame, double angle) {
    DPoint corners[4];
    RectToCorners(frame.left, frame.top, frame.right, frame.bottom, corners);
    RotatePoints(angle * std::numbers::pi / 180.0, (frame.left + frame.right) / 2.0,
                 (frame.top + frame.bottom) / 2.0, corners, 4);
    DRect placed;
    GetPointsBoundingBox(&placed, corners, 4);
    return placed;
}

PartPropertyEdit::PartPropertyEdit(CVexaroView& view, CVxParts& part)
    : m_view(view), m_part(&part) {
    m_frame = PartFrameBox(part);
    // A line counts as unturned, so its frame and its placed box are the same.
    m_angle = ShapePartOf(&part).kind == ShapePartKind::line ? 0.0 : part.GetAngle();
    m_placed = PlacedBoxOf(m_frame, m_angle);
    const DPoint origin = view.CellOrigin();
    // The place comes from the box the turned part covers, relative to the cell's origin, but the
    // size comes from the unturned frame. For a rotated part the four texts therefore do not
    // describe one rectangle.
    values.x = Millimetres(m_placed.left - origin.x);
    values.y = Millimetres(m_placed.top - origin.y);
    values.width = Millimetres(m_frame.right - m_frame.left);
    values.height = Millimetres(m_frame.bottom - m_frame.top);
    values.angle = AngleText(m_angle);
}

PartPropertyEdit::~PartPropertyEdit() = default;

void PartPropertyEdit::BeginChange() {
    m_view.GetEvent().BeforeModify();
    // The old area is invalidated before the editor writes and the new one in EndChange; with only
    // one of them, a moved part could leave its old picture on screen.
    m_part->Invalidate(&m_view.GetEvent(), TRUE);
}

void PartPropertyEdit::EndChange() {
    m_part->Invalidate(&m_view.GetEvent(), TRUE);
    if (CDocument* doc = m_view.GetEditedDocument()) {
        doc->SetModifiedFlag(TRUE);
    }
    // A typed place or size moves what the status bar shows.
    m_view.SelectionChanged();
}

void PartPropertyEdit::ApplyNoPrint() {
    m_part->noPrint = values.noPrint;
}

// The change is measured against the frame taken at construction, so a second call with the same
// texts would ask for the same change again.
bool PartPropertyEdit::ApplySize(bool unrotated) {
    return ResizePart(*m_part, &m_view.GetEvent(), m_frame, unrotated ? 0.0 : m_angle, values);
}

void PartPropertyEdit::ApplyAngle() {
    m_part->SetAngle(AngleFromText(values.angle));
}

void PartPropertyEdit::ApplyPosition() {
    m_view.ApplyPartPosition(m_part, values.x, values.y);
}

void PartPropertyEdit::Apply(bool withSize) {
    CVxPartsList* block = m_view.GetCurrentBlock();
    if (block == nullptr) {
        return;
    }
    // Only the first Apply keeps the block; a later one would keep a state that already has
    // applied changes in it.
    if (m_kept == nullptr) {
        m_kept = std::make_unique<CVxPartsList>(block->owner);
        CopyPartsList(*m_kept, *block);
        CDocument* doc = m_view.GetEditedDocument();
        m_keptModified = doc != nullptr ? doc->IsModified() : 0;
    }
    m_part->Invalidate(&m_view.GetEvent(), TRUE);
    if (withSize) {
        // Measured afresh: after a width of 100 was applied as 120, a second Apply with the same
        // text finds 120 and changes nothing.
        const DRect frame = PartFrameBox(*m_part);
        const double angle =
            ShapePartOf(m_part).kind == ShapePartKind::line ? 0.0 : m_part->GetAngle();
        ResizePart(*m_part, &m_view.GetEvent(), frame, angle, values);
    }
    // The position comes last, because a new size or angle changes the box that x and y refer to.
    ApplyAngle();
    ApplyPosition();
    EndChange();
}

void PartPropertyEdit::RevertApplied() {
    CVxPartsList* block = m_view.GetCurrentBlock();
    if (m_kept == nullptr || block == nullptr) {
        return;
    }
    // The index has to be taken while m_part is still in the block, before the copy below refills
    // it.
    const int index = IndexOf(*block, m_part);
    m_part->Invalidate(&m_view.GetEvent(), TRUE);
    CopyPartsList(*block, *m_kept);
    if (CVxParts* restored = PartAt(*block, index)) {
        m_part = restored;
        m_part->Invalidate(&m_view.GetEvent(), TRUE);
    }
    if (CDocument* doc = m_view.GetEditedDocument()) {
        // EndChange set the flag on each Apply; a document that was unmodified before the first
        // one becomes unmodified again.
        doc->SetModifiedFlag(m_keptModified);
    }
    m_kept.reset();
    m_view.RefreshFromBlock();
}
