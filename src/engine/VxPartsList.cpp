/*
 * Keeps parts in stacking order beside a background part and a selection that borrows its pointers
 * from the parts list. Point tests over all parts and the rubber band run front to back through
 * WalkFromHead, while the handle, bounds and attribute methods follow the selection in its own
 * order. A part has to leave the selection before it is deleted, and a change of selection calls
 * StampSelection. Loading holds the parts and the background in local owners and touches the list
 * only when both have been read.
 */
#include "engine/VxPartsList.h"

#include "engine/Geometry.h"
#include "engine/ObjectListBar.h"
#include "engine/PartKindServices.h"
#include "engine/PartsArchive.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxViewWindow.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// The metafile part belongs to the pictures; its class is known here by name only.
bool IsKindOfNamed(const CObject* object, const char* className) {
    // Climbs the base classes, so a class derived from the named one counts as well.
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, className) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

CVxPartsList::CVxPartsList(CDocument* owner) : owner(owner) {
    // Even an empty new list takes a number of its own, so two fresh lists already differ.
    StampSelection();
}

void CVxPartsList::StampSelection() {
    // Counted across every list, so that a list made where a deleted one was is not taken for it.
    static std::atomic<std::uint64_t> lastStamp{0};
    // Relaxed order is enough because only the uniqueness of the number matters, and fetch_add
    // alone gives that. The first stamp handed out is 1, so 0 never marks a constructed list.
    m_selectionStamp = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The visitor must not add or remove parts: the hints are sized once from the count at the start
// and indexed step by step along the list. With 100 parts, step 0 asks for part 16 and step 83 for
// part 99; the last 16 steps ask for nothing.
template <class Visit>
CVxParts* CVxPartsList::WalkFromHead(Visit visit) {
    // Far enough ahead that the memory asked for arrives while the parts between are tested.
    constexpr size_t kAhead = 16;
    const size_t count = static_cast<size_t>(m_parts.GetCount());
    // Entries from the previous walk survive the resize and new ones start as nulls. A prefetch of
    // a null or stale address does not fault, so the entries need no check before use.
    m_walkHints.resize(count);
    size_t i = 0;
    for (POSITION pos = m_parts.GetHeadPosition(); pos != nullptr; ++i) {
        if (i + kAhead < count) {
            // Only asked for, never read: an entry out of date costs a wasted fetch, no more.
            const WalkHint& ahead = m_walkHints[i + kAhead];
            const auto* node = static_cast<const char*>(ahead.node);
            const auto* part = static_cast<const char*>(ahead.part);
            __builtin_prefetch(node);
            __builtin_prefetch(node + sizeof(void*) * 2);
            // The base's first line and the two the frame kinds' hit test reads after it.
            __builtin_prefetch(part);
            __builtin_prefetch(part + 128);
            __builtin_prefetch(part + 192);
            __builtin_prefetch(ahead.points);
        }
        const void* node = pos;
        CVxParts* part = m_parts.GetNext(pos);
        WalkHint& hint = m_walkHints[i];
        // The entry is written only when it differs, so repeated walks over an unchanged list
        // leave the hint memory unmodified.
        if (hint.node != node || hint.part != part || hint.points != part->GetPoints()) {
            hint = {node, part, part->GetPoints()};
        }
        if (visit(part)) {
            return part;
        }
    }
    return nullptr;
}

CVxPartsList::~CVxPartsList() {
    DeleteAll();
}

// The list owns the part from here on and deletes it in DeleteAll or the destructor. After a
// refusal the part stays with the caller.
bool CVxPartsList::AddPart(CVxParts* part) {
    // Every way into a list sets the part's owner, so only a part claiming this list can be in
    // it already: building a list stays linear.
    if (part == nullptr || (part->ownerList == this && m_parts.Find(part) != nullptr)) {
        return false;
    }
    part->ownerList = this;
    m_parts.AddHead(part);
    return true;
}

bool CVxPartsList::RemovePart(CVxParts* part, bool deletePart) {
    // Null must stop here, because Deselect below takes null as an order to empty the whole
    // selection.
    const POSITION pos = part != nullptr ? m_parts.Find(part) : nullptr;
    if (pos == nullptr) {
        return false;
    }
    // The selection holds bare pointers, so the part leaves it first; otherwise a deleted part
    // would still be hit-tested and measured. When deletePart is false, the part passes to the
    // caller.
    Deselect(part);
    m_parts.RemoveAt(pos);
    if (deletePart) {
        delete part;
    }
    return true;
}

bool CVxPartsList::DeleteAll() {
    const bool hadBackground = m_background != nullptr;
    SetBackground(nullptr);
    // The selection is emptied while its parts still exist. It is stamped only if it held
    // something, since an empty one does not change.
    if (!m_selection.IsEmpty()) {
        m_selection.RemoveAll();
        StampSelection();
    }
    while (!m_parts.IsEmpty()) {
        delete m_parts.RemoveHead();
    }
    return hadBackground;
}

CVxParts* CVxPartsList::SetBackground(CVxParts* background) {
    // Setting the background that is already there must not delete it, as the same pointer is
    // stored again below.
    if (background != m_background) {
        delete m_background;
    }
    m_background = background;
    // The flag and the pointer change together only here; Serialize relies on a non-zero flag
    // meaning a non-null background.
    m_hasBackground = background != nullptr ? 1 : 0;
    return background;
}

void CVxPartsList::SetBackgroundRect(const DRect& r) {
    PartKindServices* services = GetPartKindServices();
    if (m_background != nullptr && services != nullptr) {
        services->SetBackgroundRect(*m_background, r);
    }
}

bool CVxPartsList::IsSelected(CVxParts* part) const {
    return m_selection.Find(part) != nullptr;
}

bool CVxPartsList::Select(CVxParts* part, int toggle) {
    // The search comes before the visibility test, so a part hidden after it was selected can
    // still be toggled off. Without toggle, a selected part keeps its place in the selection.
    if (const POSITION pos = m_selection.Find(part); pos != nullptr) {
        if (toggle == 0) {
            return false;
        }
        m_selection.RemoveAt(pos);
        StampSelection();
        return true;
    }
    if (part == nullptr || !part->IsVisible()) {
        return false;
    }
    m_selection.AddHead(part);
    StampSelection();
    return true;
}

bool CVxPartsList::Deselect(CVxParts* part) {
    if (part == nullptr) {
        if (m_selection.IsEmpty()) {
            return false;
        }
        m_selection.RemoveAll();
        StampSelection();
        return true;
    }
    const POSITION pos = m_selection.Find(part);
    if (pos == nullptr) {
        return false;
    }
    m_selection.RemoveAt(pos);
    StampSelection();
    return true;
}

std::unique_ptr<CVxPartsPtrList> CVxPartsList::SelectRect(const DRect& r, int whole,
                                                          CVxEventDefine* env) {
    auto changed = std::make_unique<CVxPartsPtrList>();
    // The old selection counts as changed from the start, and every caught part is added behind
    // it. With A selected and a band that catches A and B, the list reads A, A, B.
    changed->AddTail(&m_selection);
    m_selection.RemoveAll();
    ObjectListBar* bar = GetObjectListBar();
    WalkFromHead([&](CVxParts* part) {
        // The selection was emptied above and a part is in the list once, so a caught part is
        // added without looking for it there: a band over thousands of parts stays linear.
        if (part->HitTestRect(r, env, whole) && part->IsVisible()) {
            // The walk runs front to back and adds at the head, so the rear-most caught part ends
            // up first in the selection: A, B, C from the front become C, B, A.
            m_selection.AddHead(part);
            if (bar != nullptr) {
                bar->AddToObjectList(part, 1, 1);
            }
            changed->AddTail(part);
        }
        // Never accepting a part keeps the walk going to the end of the list.
        return false;
    });
    // An immovable part (a layout frame, say) may be selected alone, but never joins a group
    // of parts caught together.
    if (m_selection.GetCount() > 1) {
        for (POSITION pos = m_selection.GetTailPosition(); pos != nullptr;) {
            // GetPrev has already moved pos on when the node at the saved position is removed, so
            // the loop does not step from a freed node.
            const POSITION at = pos;
            CVxParts* part = m_selection.GetPrev(pos);
            if (part->IsImmovable()) {
                m_selection.RemoveAt(at);
                // Only one entry is taken out. An immovable part that was selected before and
                // caught again stands there twice, and the entry left over still reports that it
                // lost its selection.
                if (const POSITION c = changed->Find(part); c != nullptr) {
                    changed->RemoveAt(c);
                }
            }
        }
    }
    // An old selection is enough to renew the stamp, even when the band catches the same parts
    // again.
    if (!changed->IsEmpty()) {
        StampSelection();
    }
    return changed;
}

CVxParts* CVxPartsList::HitTestParts(double x, double y, CVxEventDefine* env) {
    // Visibility is tested first, which spares hidden parts the hit test. The walk stops at the
    // first hit, so parts behind it are not asked.
    return WalkFromHead(
        [&](CVxParts* part) { return part->IsVisible() && part->HitTest(x, y, env); });
}

CVxParts* CVxPartsList::HitTestSelectionHandles(double x, double y, int* handle,
                                                CVxEventDefine* env, int spare) {
    // The order is that of selection, not of stacking: where handles overlap, the part selected
    // last wins even if it lies behind.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = m_selection.GetNext(pos);
        if (part->HitTestHandle(x, y, handle, env, spare)) {
            return part;
        }
    }
    return nullptr;
}

CVxParts* CVxPartsList::HitTestSelectionDetail(double x, double y, int* out, CVxEventDefine* env) {
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = m_selection.GetNext(pos);
        if (part->HitTestInner(x, y, out, env)) {
            return part;
        }
    }
    return nullptr;
}

DRect* CVxPartsList::GetSelectionBounds(DRect* out) {
    *out = DRect{};
    // The first box is taken as it is, so the zero rectangle set above does not enter the union.
    bool first = true;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        DPoint corners[4];
        // Corners rather than stored points are measured, so a turned part contributes the box
        // around its turned frame.
        m_selection.GetNext(pos)->GetFrameCorners(corners, 0.0);
        DRect box;
        GetPointsBoundingBox(&box, corners, 4);
        if (first) {
            *out = box;
            first = false;
        } else {
            // The box so far is copied because out is the target of the union as well as one of
            // its operands.
            const DRect sofar = *out;
            out->UnionRect(sofar, box);
        }
    }
    return out;
}

// Answers are combined bit by bit. A walk that ends at a refusal undoes nothing: the parts before
// it keep the new value.
int CVxPartsList::ApplyParamToSelection(int continueOnRefusal, int id, const void* value, int extra,
                                        CVxEventDefine* env, CDC* dc) {
    PartKindServices* services = GetPartKindServices();
    int result = 0;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = m_selection.GetNext(pos);
        // This marks the area the part covers before the change; the second call, after an
        // accepted change, marks the area it covers then.
        part->Invalidate(env, TRUE);
        // Without services each part falls to SetParam, so the two text cases below are reached
        // only with a services pointer.
        const auto setter = services != nullptr ? services->GetTextSetter(*part)
                                                : PartKindServices::TextSetter::none;
        int answer = 0;
        switch (setter) {
        case PartKindServices::TextSetter::plain:
            answer = services->SetTextParam(*part, dc, id, value, extra);
            break;
        case PartKindServices::TextSetter::art:
            if (dc == nullptr) {
                // The art text measures itself again: lend it a context of the view.
                ClientDCScope viewDC(env != nullptr ? env->GetView() : nullptr, false);
                answer = services->SetTextParam(*part, viewDC.Get(), id, value, extra);
            } else {
                answer = services->SetTextParam(*part, dc, id, value, extra);
            }
            break;
        case PartKindServices::TextSetter::none:
            answer = part->SetParam(id, value, extra);
            break;
        }
        result |= answer;
        if (answer != 0) {
            part->Invalidate(env, TRUE);
        } else if (continueOnRefusal == 0) {
            break;
        }
    }
    return result;
}

bool CVxPartsList::HasWmfPart() const {
    for (POSITION pos = m_parts.GetHeadPosition(); pos != nullptr;) {
        if (IsKindOfNamed(m_parts.GetNext(pos), "CVxWmfParts")) {
            return true;
        }
    }
    return false;
}

// The background is not in m_parts, so its image is not touched here.
void CVxPartsList::ClearRenderCaches() {
    for (POSITION pos = m_parts.GetHeadPosition(); pos != nullptr;) {
        m_parts.GetNext(pos)->drawImage.ClearRenderCache();
    }
}

void CVxPartsList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WritePartsArchive(ar, m_parts);
        // Loading reads in this same order: parts, flag, then the background only if the flag is
        // set.
        ar << static_cast<UINT>(m_hasBackground);
        if (m_hasBackground != 0) {
            m_background->Serialize(ar);
        }
        return;
    }

    // Everything is read aside first, so that damaged data leaves the list as it was.
    std::vector<std::unique_ptr<CVxParts>> read = ReadPartsArchive(ar);
    std::unique_ptr<CVxParts> background;
    try {
        UINT hasBackground = 0;
        ar >> hasBackground;
        if (hasBackground != 0) {
            PartKindServices* services = GetPartKindServices();
            if (services != nullptr) {
                background = services->CreateBackground();
            }
            if (background == nullptr) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            background->Serialize(ar);
        }
    } catch (...) {
        // Rethrowing destroys the vector and its parts, so the archive has to let go of them while
        // they still exist.
        ForgetReadParts(ar, read);
        throw;
    }

    // With no background in the data this passes null, which deletes the one held so far.
    SetBackground(background.release());
    owner = ar.m_pDocument;
    PartKindServices* services = GetPartKindServices();
    for (auto& part : read) {
        // Empty parts (a text part without text) are not kept, and older files' plain
        // pictures open as photo parts.
        if (part->IsEmpty()) {
            // The part stays in the vector and is deleted with it at the end of the function, so
            // the archive must forget it before then.
            ar.ForgetObject(part.get());
            continue;
        }
        if (services != nullptr) {
            if (std::unique_ptr<CVxParts> replacement = services->ReplaceReadPart(*part)) {
                // Forgetting comes before the assignment, because the assignment deletes the part
                // that was read.
                ar.ForgetObject(part.get());
                part = std::move(replacement);
            }
        }
        part->ownerList = this;
        // Read order is kept, since the parts go in at the tail, behind any already in the list.
        m_parts.AddTail(part.release());
    }
}
