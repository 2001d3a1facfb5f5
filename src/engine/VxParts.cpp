/*
 * Gives a part its default behaviour: where its memory comes from, how it owns, copies and stores
 * its points, and how edits change them. ScaleAbout, ResizeByHandle and MoveBy test the lock,
 * change the array GetDrawPoints hands out and end in CommitDrawPoints, while RotateBy turns the
 * stored points themselves. In the base both arrays are the same, so the commit has nothing to
 * write back. Flip and RestoreStandardRatio only work out factors and leave the change to
 * ScaleAbout. The point pointer and the count must change together, because every loop over the
 * points trusts the count.
 */
#include "engine/VxParts.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "engine/PartMemoryPool.h"
#include "engine/VxEventDefine.h"
#include "engine/VxGroupParts.h"
#include "platform/base/AddressSanitizer.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxParts, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// More points than any part holds; a larger count in a file is damage, not data.
constexpr int kMaxStoredPoints = 1 << 22;

} // namespace

// Built on the nothrow form below, so both forms take memory from the same source and the deletes
// need not know which was used.
void* CVxParts::operator new(std::size_t bytes, std::align_val_t alignment) {
    void* part = operator new(bytes, alignment, std::nothrow);
    if (part == nullptr) {
        throw std::bad_alloc();
    }
    return part;
}

void* CVxParts::operator new(std::size_t bytes, std::align_val_t alignment,
                             const std::nothrow_t&) noexcept {
    if constexpr (kAddressSanitizer) {
        // On the heap every part has red zones and a deleted part's memory waits before it is
        // given again, so the checker reports a read through a pointer to a deleted part.
        return ::operator new(bytes, alignment, std::nothrow);
    } else {
        // The pool's blocks start on a line, which no part kind goes beyond.
        if (static_cast<std::size_t>(alignment) > PartMemoryPool::kLine) {
            // A part kind with stricter alignment than a pool line is refused, since a pool block
            // could not promise it.
            return nullptr;
        }
        return PartMemoryPool::Allocate(bytes);
    }
}

void CVxParts::operator delete(void* part, std::align_val_t alignment) noexcept {
    // Must make the same build-time choice as operator new: a block goes back to the heap or the
    // pool it came from.
    if constexpr (kAddressSanitizer) {
        ::operator delete(part, alignment);
    } else {
        PartMemoryPool::Release(part);
    }
}

// The language calls this form when a constructor throws inside a nothrow new; without it that
// block would not be given back.
void CVxParts::operator delete(void* part, std::align_val_t alignment,
                               const std::nothrow_t&) noexcept {
    operator delete(part, alignment);
}

CVxParts::CVxParts() {
    // Counts constructions, not living parts: copies count too and the destructor takes nothing
    // off, so a moved count means a new part.
    ++s_constructed;
}

CVxParts::CVxParts(const CVxParts& other) : CObject() {
    ++s_constructed;
    CopyConstruct(other);
}

CVxParts::~CVxParts() {
    ClearPointArray();
}

void CVxParts::ClearPointArray() {
    m_points.reset();
    m_pointCount = 0;
}

// Climbs the parent links until a group has no parent. For a part in group A that lies in group B
// it returns B; for B itself it returns null.
CVxGroupParts* CVxParts::GetTopGroup() const {
    CVxGroupParts* top = parentGroup;
    while (top != nullptr && top->parentGroup != nullptr) {
        top = top->parentGroup;
    }
    return top;
}

void CVxParts::CopyConstruct(const CVxParts& other) {
    SetPoints(other.m_points.get(), other.m_pointCount);
    m_locked = other.m_locked;
    noPrint = other.noPrint;
    m_flags = other.m_flags;
    // The copy is in no group's child list yet, so it must not claim the source's group. The owner
    // list is only noted here; nothing is added to it.
    parentGroup = nullptr;
    ownerList = other.ownerList;
    transparency = other.transparency;
    edgeBlur = other.edgeBlur;
    extraValue = other.extraValue;
}

// With a count of 0 or less pts is not read, so a source without points may pass null.
// RemoveLastPoint passes the part's own array, so Assign has to cope with a source that is its own
// storage.
void CVxParts::SetPoints(const DPoint* pts, int count) {
    if (count <= 0) {
        ClearPointArray();
        return;
    }
    m_points.Assign(pts, count);
    m_pointCount = count;
}

// Reading must follow the exact order of writing: count, points, then locked, noPrint,
// transparency, edgeBlur, flags and extra value. Nothing in the data names the fields.
void CVxParts::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_pointCount;
        for (int i = 0; i < m_pointCount; ++i) {
            ArchiveWriteDPoint(ar, m_points[i].x, m_points[i].y);
        }
        ar << m_locked << noPrint << transparency << edgeBlur << m_flags << extraValue;
        return;
    }
    ClearGeometry();
    int count = 0;
    ar >> count;
    if (count < 0 || count > kMaxStoredPoints) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    // Grows with what is really there, so a damaged count ends at the end of the data instead
    // of allocating for it.
    std::vector<DPoint> pts;
    pts.reserve(static_cast<size_t>(std::min(count, 1024)));
    for (int i = 0; i < count; ++i) {
        DPoint p;
        ArchiveReadDPoint(ar, p);
        // Checked before the point is kept, so one bad coordinate rejects the whole part.
        if (!IsStorableCoordinate(p.x) || !IsStorableCoordinate(p.y)) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        pts.push_back(p);
    }
    // Read into locals first: if the data ends here and the archive throws, the part has lost its
    // old points but its other fields are unchanged.
    int locked = 0;
    int noPrintRead = 0;
    int transparencyRead = 0;
    int blur = 0;
    short flags = 0;
    int extra = 0;
    ar >> locked >> noPrintRead >> transparencyRead >> blur >> flags >> extra;
    SetPoints(pts.data(), count);
    m_locked = locked;
    noPrint = noPrintRead;
    transparency = transparencyRead;
    edgeBlur = blur;
    m_flags = flags;
    extraValue = extra;
}

void CVxParts::ClearGeometry() {
    ClearPointArray();
}

void CVxParts::ScaleAbout(CVxEventDefine* /*env*/, double sx, double sy, double ax, double ay) {
    if (IsLocked()) {
        return;
    }
    ScalePoints(ax, ay, GetDrawPoints(), sx, sy);
    CommitDrawPoints(1);
}

void CVxParts::ResizeByHandle(CVxEventDefine* /*env*/, int handle, double dx, double dy) {
    if (IsLocked()) {
        return;
    }
    // In the base a handle number is a point index. A number out of range moves nothing, yet the
    // commit below still runs.
    if (handle >= 0 && handle < m_pointCount) {
        DPoint& p = GetDrawPoints()[handle];
        p.x += dx;
        p.y += dy;
    }
    CommitDrawPoints(1);
}

int CVxParts::MoveBy(double dx, double dy) {
    if (IsLocked()) {
        return 0;
    }
    DPoint* pts = GetDrawPoints();
    for (int i = 0; i < m_pointCount; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // The result tells the caller whether the part took the move: 0 when locked, otherwise what
    // the commit returns, which is 1 in the base.
    return CommitDrawPoints(1);
}

int CVxParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    // A lone point is left where it is, even when a centre is given.
    if (m_pointCount > 1) {
        DPoint c;
        if (centre != nullptr) {
            c = *centre;
        } else {
            DRect box;
            GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
            c = CenterOfDRect(box);
        }
        // RotatePoints takes radians: 90 degrees become about 1.571.
        RotatePoints(degrees * std::numbers::pi / 180.0, c.x, c.y, m_points.get(), m_pointCount);
    }
    return CommitDrawPoints(1);
}

int CVxParts::SetAngle(double /*degrees*/) {
    return 0;
}

// Measures the frame rather than the points, so kinds with their own frame corners are squared by
// what they show. The top-left of the box stays in place; a 200 x 100 box gets sx = 0.5 and ends
// as 100 x 100. The lock is left to ScaleAbout, which here gets a null env.
void CVxParts::RestoreStandardRatio() {
    DPoint corners[4];
    GetFrameCorners(corners, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    double sx = 1.0;
    double sy = 1.0;
    SquaringFactors(w, h, sx, sy);
    ScaleAbout(nullptr, sx, sy, box.left, box.top);
}

void CVxParts::SquaringFactors(double w, double h, double& sx, double& sy) {
    sx = 1.0;
    sy = 1.0;
    // A box of no size at all has no ratio to restore: 0 / 0 would wipe it out.
    if (w == 0.0 && h == 0.0) {
        return;
    }
    // The divisor is the longer side, which is above zero once the empty box is ruled out. A 50 x
    // 200 box gives sy = 0.25.
    if (h > w) {
        sy = w / h;
    } else {
        sx = h / w;
    }
}

void CVxParts::SetNaturalSize(const void* /*data*/) {}

void CVxParts::FitContentAspect(const void* /*data*/) {}

void CVxParts::Flip(CVxEventDefine* env, int horizontal) {
    if (IsLocked()) {
        return;
    }
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    const DPoint c = CenterOfDRect(box);
    // A factor of -1 about the centre mirrors: with the centre at x = 50, a point at 20 goes to 50
    // - (20 - 50) = 80. A second flip brings it back.
    if (horizontal != 0) {
        ScaleAbout(env, -1.0, 1.0, c.x, c.y);
    } else {
        ScaleAbout(env, 1.0, -1.0, c.x, c.y);
    }
}

void CVxParts::BeginHandleDrag(CVxEventDefine* /*env*/, UINT /*keyFlags*/, int& /*handle*/,
                               DPoint& /*offset*/, const DPoint& /*start*/) {}

void CVxParts::AddPoint(double x, double y) {
    // The points are gathered in a separate vector, so SetPoints does not read from the array it
    // is replacing.
    std::vector<DPoint> grown(m_points.get(), m_points.get() + m_pointCount);
    grown.push_back({x, y});
    SetPoints(grown.data(), static_cast<int>(grown.size()));
}

void CVxParts::RemoveLastPoint(int all) {
    if (all == 0 && m_pointCount > 1) {
        SetPoints(m_points.get(), m_pointCount - 1);
        return;
    }
    // Reached for all != 0 and also when at most one point is left. Going through the virtual
    // ClearGeometry lets a part kind drop its own geometry too.
    ClearGeometry();
}

void CVxParts::ToggleVariant() {}

int CVxParts::BeginInPlaceEdit(CVxPartsList* /*list*/, CVxEventDefine* /*env*/) {
    return 0;
}

void CVxParts::FocusInPlaceEdit(int /*state*/) {}

InPlaceEditRecord* CVxParts::EndInPlaceEdit(InPlaceEditRecord* record) {
    if (record != nullptr && record->active != 0) {
        record->active = 0;
    }
    return record;
}

void CVxParts::CancelInPlaceEdit(int /*state*/) {}

void CVxParts::MoveInPlaceEditor(const void* /*data*/) {}

void CVxParts::SetVisible(int visible) {
    // Bit 0 means hidden, so flags of zero are a visible part. The other bits must survive, as the
    // whole word is stored in the file.
    if (visible != 0) {
        m_flags = static_cast<short>(m_flags & ~1);
    } else {
        m_flags = static_cast<short>(m_flags | 1);
    }
}

void CVxParts::DrawPreviewAt(CDC* /*dc*/, const void* /*data*/) {}

bool CVxParts::CanEditFreely(CVxEventDefine* env) {
    return env != nullptr && env->IsPointEditMode(this) == 1;
}

// pts must hold at least m_pointCount points but need not be the part's own: drag feedback passes
// a copy. The anchor stays fixed; with ax = 10 and sx = 2, x = 15 becomes 20.
void CVxParts::ScalePoints(double ax, double ay, DPoint* pts, double sx, double sy) {
    for (int i = 0; i < m_pointCount; ++i) {
        pts[i].x = ax + sx * (pts[i].x - ax);
        pts[i].y = ay + sy * (pts[i].y - ay);
    }
}

// The hook for kinds whose draw points differ from the stored ones. The base edits its stored
// points directly and only reports success.
int CVxParts::CommitDrawPoints(int /*rebuild*/) {
    return 1;
}

// Also the default for the paint and layout corners, so a kind that overrides this changes those
// as well unless it overrides them too.
void CVxParts::GetFrameCorners(DPoint out[4], double margin) {
    DRect box;
    GetPointsBoundingBox(&box, m_points.get(), m_pointCount);
    if (margin != 0.0) {
        box.InflateRect(margin, margin);
    }
    RectToCorners(box.left, box.top, box.right, box.bottom, out);
}

CVxParts* CVxParts::Clone() const {
    // A derived kind has to override this, or its clone would be a plain CVxParts without the
    // derived members. The caller owns the new part.
    return new CVxParts(*this);
}

int CVxParts::GetParam(int /*id*/, void* /*value*/, int /*extra*/) {
    return 0;
}

int CVxParts::SetParam(int /*id*/, const void* /*value*/, int /*extra*/) {
    return 0;
}

bool CVxParts::HitTestInner(double /*x*/, double /*y*/, int* /*out*/, CVxEventDefine* /*env*/) {
    return false;
}
