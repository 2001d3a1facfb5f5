/*
 * Shows the parts of the owner's shown block as a list with check boxes, the background last, and
 * turns selection, checks, double clicks and drops into calls on the owner. Entry i of m_parts
 * belongs to list item i, so the two change together. The entries are plain pointers that can
 * outlive their parts, so handlers check them against the block through EntriesHeld, which refills
 * the list when they no longer match. While m_bFilling is set, item notices stem from the bar's
 * own updates and are ignored. A drag lives from OnBeginDrag to EndDrag, with mouse moves, the
 * wheel and a timer scrolling the list in between.
 */
#include "app/PartsDlgBar.h"

#include "app/ObjectListKinds.h"
#include "app/ObjectListResources.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowStyles.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

IMPLEMENT_DYNAMIC(CPartsDlgBar, CDialogBar)

BEGIN_MESSAGE_MAP(CPartsDlgBar, CDialogBar)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_CAPTURECHANGED()
ON_WM_DESTROY()
ON_NOTIFY(LVN_ITEMCHANGED, CPartsDlgBar::kListId, OnItemChanged)
ON_NOTIFY(NM_DBLCLK, CPartsDlgBar::kListId, OnDblClick)
ON_NOTIFY(LVN_BEGINDRAG, CPartsDlgBar::kListId, OnBeginDrag)
ON_NOTIFY(NM_RCLICK, CPartsDlgBar::kListId, OnRightClick)
END_MESSAGE_MAP()

namespace {

constexpr int kListMargin = 5;
// State image indexes of a list view check box, held in bits 12 to 15 of an item's state: 0x1000
// >> 12 is 1, unchecked, and 0x2000 >> 12 is 2, checked. An index of 0 means that no box has been
// set yet, and OnItemChanged acts on neither change then.
constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;
constexpr UINT kBackgroundCommand = 32919;
constexpr UINT kFrameCommand = 33236;

// Lines a wheel notch scrolls, as the desktop's default.
constexpr int kWheelLines = 3;

} // namespace

CPartsDlgBar::CPartsDlgBar() = default;

CPartsDlgBar::~CPartsDlgBar() = default;

BOOL CPartsDlgBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    RegisterObjectListResources();
    if (!CDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID)) {
        return FALSE;
    }
    if (!m_icons.Create(IDB_OBJECT_LIST_ICONS, 16, 0, CLR_NONE)) {
        return FALSE;
    }
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(kListMargin, kListMargin);
    // LVS_SHOWSELALWAYS keeps the selection visible while the focus is in another window, such as
    // the view.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS, area, this,
                       kListId)) {
        return FALSE;
    }
    m_list.SetImageList(&m_icons, LVSIL_SMALL);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    return TRUE;
}

CSize CPartsDlgBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    // Docked at a side, the list runs the side's whole height.
    CSize size = CalcFixedLayout(TRUE, FALSE);
    if (dwMode & LM_VERTDOCK) {
        size.cy = nLength;
    }
    return size;
}

void CPartsDlgBar::OnSize(UINT, int cx, int cy) {
    // A size message can arrive while the base class is still creating the bar, before the list
    // exists. The clamp to 0 covers a bar narrower than its margins: a width of 8 would otherwise
    // give 8 - 10 = -2.
    if (m_list.GetSafeHwnd()) {
        m_list.MoveWindow(kListMargin, kListMargin, std::max(0, cx - 2 * kListMargin),
                          std::max(0, cy - 2 * kListMargin));
    }
}

// The null test comes first so that an emptied entry does not match an m_pBackground that is null
// too. The class test also catches a background not yet recorded in m_pBackground.
bool CPartsDlgBar::IsBackground(const CVxParts* part) const {
    return part && (part == m_pBackground || IsPartOfClassNamed(part, "CVxBackGround"));
}

bool CPartsDlgBar::IsImageFrame(const CVxParts* part) const {
    return part && IsPartOfClassNamed(part, "CVxImageFrameParts");
}

// Compares addresses only, so it may be asked about a part that is already gone. Returns -1 when
// there is no such entry; a null argument finds the first emptied entry.
int CPartsDlgBar::IndexOf(const CVxParts* part) const {
    const auto it = std::find(m_parts.begin(), m_parts.end(), part);
    return it == m_parts.end() ? -1 : static_cast<int>(it - m_parts.begin());
}

// The entries follow the block's order, so they are met in step with a walk of the block; only
// a list out of step (a part drawn before its entry joins) is checked against a set of the
// block's parts. Only addresses are compared: an entry's part may be gone.
bool CPartsDlgBar::BlockHoldsEntries(const CVxPartsList& block) const {
    std::vector<const CVxParts*> held;
    held.reserve(static_cast<size_t>(block.GetParts().GetCount()) + 1);
    const CVxPartsPtrList& parts = block.GetParts();
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        held.push_back(parts.GetNext(pos));
    }
    if (block.HasBackground()) {
        held.push_back(block.GetBackground());
    }
    auto next = held.begin();
    bool inStep = true;
    for (const CVxParts* entry : m_parts) {
        if (!entry) {
            continue; // an emptied entry waits for the purge that follows it
        }
        // The search resumes behind the last match, so block parts without an entry are skipped: a
        // block A B C with entries A C is still in step. The answer is thus that every entry is
        // held, not that every part of the block has an entry.
        next = std::find(next, held.end(), entry);
        if (next == held.end()) {
            inStep = false;
            break;
        }
        ++next;
    }
    if (inStep) {
        return true;
    }
    const std::unordered_set<const CVxParts*> lookup(held.begin(), held.end());
    return std::all_of(m_parts.begin(), m_parts.end(), [&lookup](const CVxParts* entry) {
        return !entry || lookup.contains(entry);
    });
}

// Returns false after a refill, even though the entries are valid again: an index or pointer the
// caller took before the call may no longer fit, so the caller must give up its action. Without an
// owner or a block the list is emptied.
bool CPartsDlgBar::EntriesHeld() {
    CVxPartsList* block = m_pOwnerSide ? m_pOwnerSide->ShownBlock() : nullptr;
    if (block && BlockHoldsEntries(*block)) {
        return true;
    }
    FillFromPartsList(block);
    return false;
}

CVxParts* CPartsDlgBar::HeldPart(int index) {
    if (index < 0 || index >= static_cast<int>(m_parts.size())) {
        return nullptr;
    }
    CVxParts* part = m_parts[static_cast<size_t>(index)];
    // The pointer is only tested for null before EntriesHeld has confirmed it; reading the part
    // earlier could touch a deleted one.
    return part && EntriesHeld() ? part : nullptr;
}

void CPartsDlgBar::InsertEntryItem(int index) {
    CVxParts* part = m_parts[static_cast<size_t>(index)];
    const ObjectListKind kind = GetPartKind(part);
    m_list.InsertItem(index, kind.name, kind.icon);
    m_list.SetCheck(index, part && part->IsVisible());
}

void CPartsDlgBar::RebuildItems() {
    // Inserting items and setting their checks sends change notices, which would otherwise reach
    // the owner as if the user had clicked.
    m_bFilling = true;
    m_list.DeleteAllItems();
    for (int i = 0; i < static_cast<int>(m_parts.size()); ++i) {
        InsertEntryItem(i);
    }
    m_bFilling = false;
}

void CPartsDlgBar::FillFromPartsList(CVxPartsList* list) {
    // The entries a drag was given go: it drops nothing.
    EndDrag();
    m_parts.clear();
    m_pBackground = nullptr;
    if (list) {
        const CVxPartsPtrList& parts = list->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos;) {
            m_parts.push_back(parts.GetNext(pos));
        }
        if (list->HasBackground() && list->GetBackground()) {
            m_pBackground = list->GetBackground();
            m_parts.push_back(m_pBackground);
        }
    }
    RebuildItems();
    // RebuildItems has cleared the flag on its way out, so it is set again for the selection,
    // which comes from the block and must not be reported back to it.
    m_bFilling = true;
    for (int i = 0; list && i < static_cast<int>(m_parts.size()); ++i) {
        CVxParts* part = m_parts[static_cast<size_t>(i)];
        if (part != m_pBackground && list->IsSelected(part)) {
            m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    m_bFilling = false;
}

void CPartsDlgBar::AddPart(CVxParts* part, int, int) {
    // A refill lists the part already when the block holds it.
    if (!part || IndexOf(part) >= 0 || !EntriesHeld()) {
        return;
    }
    if (IsBackground(part)) {
        m_pBackground = part;
        m_parts.push_back(part);
    } else {
        // A new part goes in front of the others, while a background joins at the end, which is
        // where the reordering methods expect it.
        m_parts.insert(m_parts.begin(), part);
    }
    RebuildItems();
}

// Works in two steps: the part's entry is emptied, and a call with purge then drops the emptied
// entries together with their items. Between the steps the indexes of the other entries hold
// still. A null part with purge only cleans up. The result is the number of entries left, emptied
// ones included when nothing was purged.
int CPartsDlgBar::RemovePart(CVxParts* part, int purge) {
    if (part) {
        const int index = IndexOf(part);
        if (index >= 0) {
            m_parts[static_cast<size_t>(index)] = nullptr;
            if (part == m_pBackground) {
                m_pBackground = nullptr;
            }
        }
    }
    if (purge && !m_parts.empty()) {
        m_bFilling = true;
        // Runs from the end so that an erased entry does not shift those still to be visited.
        for (int i = static_cast<int>(m_parts.size()) - 1; i >= 0; --i) {
            if (!m_parts[static_cast<size_t>(i)]) {
                m_parts.erase(m_parts.begin() + i);
                m_list.DeleteItem(i);
            }
        }
        m_bFilling = false;
    }
    return static_cast<int>(m_parts.size());
}

// Puts the replacement in the old part's place and returns its index, or the number of entries,
// which is no valid index, when the old part is not listed. The item's name, icon and check stay
// as they are until the next rebuild.
int CPartsDlgBar::ReplacePart(CVxParts* replacement, CVxParts* old) {
    const int index = IndexOf(old);
    if (index < 0) {
        return static_cast<int>(m_parts.size());
    }
    m_parts[static_cast<size_t>(index)] = replacement;
    return index;
}

// Sets the list's selection without telling the owner, since m_bFilling silences the notices.
void CPartsDlgBar::SelectOnly(int index) {
    m_bFilling = true;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        m_list.SetItemState(i, i == index ? UINT{LVIS_SELECTED} : 0U, LVIS_SELECTED);
    }
    m_bFilling = false;
}

// Like the three methods after it, this changes the order of the list alone; only MoveEntry passes
// a new order to the owner. An index of 0 is already in front and -1 is not listed.
void CPartsDlgBar::BringToFront(CVxParts* part) {
    const int index = IndexOf(part);
    if (index <= 0 || !EntriesHeld()) {
        return;
    }
    // Moves one entry and keeps the order of the rest: with A B C D and index 2 the result is C A
    // B D.
    std::rotate(m_parts.begin(), m_parts.begin() + index, m_parts.begin() + index + 1);
    RebuildItems();
    SelectOnly(0);
}

void CPartsDlgBar::BringForward(CVxParts* part) {
    const int index = IndexOf(part);
    if (index <= 0 || !EntriesHeld()) {
        return;
    }
    std::swap(m_parts[static_cast<size_t>(index)], m_parts[static_cast<size_t>(index - 1)]);
    RebuildItems();
    SelectOnly(index - 1);
}

void CPartsDlgBar::SendBackward(CVxParts* part) {
    const int index = IndexOf(part);
    if (index < 0 || !EntriesHeld()) {
        return;
    }
    const int count = static_cast<int>(m_parts.size());
    const bool backgroundLast = count > 0 && IsBackground(m_parts.back());
    // The lowest place open to a part is the one above the background: with A B C and the
    // background, C at index 2 = 4 - 2 stays where it is.
    if (index >= count - 1 || (index == count - 2 && backgroundLast)) {
        return;
    }
    std::swap(m_parts[static_cast<size_t>(index)], m_parts[static_cast<size_t>(index + 1)]);
    RebuildItems();
    SelectOnly(index + 1);
}

void CPartsDlgBar::SendToBack(CVxParts* part) {
    const int index = IndexOf(part);
    if (index < 0 || !EntriesHeld()) {
        return;
    }
    const int count = static_cast<int>(m_parts.size());
    const bool backgroundLast = count > 0 && IsBackground(m_parts.back());
    const int last = backgroundLast ? count - 2 : count - 1;
    if (index >= last) {
        return;
    }
    // With A B C and the background, last is 2, and sending A back gives B C A with the background
    // still at the end.
    std::rotate(m_parts.begin() + index, m_parts.begin() + index + 1, m_parts.begin() + last + 1);
    RebuildItems();
    SelectOnly(last);
}

void CPartsDlgBar::SyncSelection(CVxPartsList* list) {
    // A refill takes the selection from the block.
    if (!list || !EntriesHeld()) {
        return;
    }
    m_bFilling = true;
    int first = -1;
    for (int i = 0; i < static_cast<int>(m_parts.size()); ++i) {
        CVxParts* part = m_parts[static_cast<size_t>(i)];
        // Backgrounds and image frames can be selected in the list without being selected in the
        // block, so the block's state must not clear them here.
        if (!part || IsBackground(part) || IsImageFrame(part)) {
            continue;
        }
        const bool selected = list->IsSelected(part);
        // Only items whose state differs are touched, which spares the list needless repainting.
        if (selected != ((m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0)) {
            m_list.SetItemState(i, selected ? UINT{LVIS_SELECTED} : 0U, LVIS_SELECTED);
        }
        if (selected && first < 0) {
            first = i;
        }
    }
    m_bFilling = false;
    // Scrolls to the selected entry nearest the front; with nothing selected the list stays where
    // it is.
    if (first >= 0) {
        m_list.EnsureVisible(first, FALSE);
    }
}

void CPartsDlgBar::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (m_bFilling || change->iItem < 0 || change->iItem >= static_cast<int>(m_parts.size())) {
        return;
    }
    const int item = change->iItem;
    // May refill the list; the notice's item index then no longer fits, and the null result ends
    // the handling.
    CVxParts* part = HeldPart(item);
    if (!part) {
        return;
    }
    const UINT oldCheck = (change->uOldState & LVIS_STATEIMAGEMASK) >> 12;
    const UINT newCheck = (change->uNewState & LVIS_STATEIMAGEMASK) >> 12;
    const bool becameSelected =
        (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED);
    const bool lostSelection =
        !(change->uNewState & LVIS_SELECTED) && (change->uOldState & LVIS_SELECTED);
    // Such a part keeps its selection in the list, so that a double click can find it, but the
    // owner is not asked to select it.
    const bool passive = IsBackground(part) || IsImageFrame(part);

    if (becameSelected) {
        if (!part->IsVisible()) {
            // A hidden part cannot be chosen.
            m_bFilling = true;
            m_list.SetItemState(item, 0, LVIS_SELECTED);
            m_bFilling = false;
        } else if (!passive && m_pOwnerSide) {
            m_pOwnerSide->SelectPart(part, true);
        }
    } else if (lostSelection && !passive && m_pOwnerSide) {
        m_pOwnerSide->SelectPart(part, false);
    }
    if (oldCheck == kUnchecked && newCheck == kChecked && m_pOwnerSide) {
        m_pOwnerSide->ShowPart(part, true);
    } else if (oldCheck == kChecked && newCheck == kUnchecked) {
        // Hiding a part also ends its selection. The owner is told directly, because the item is
        // deselected below under m_bFilling and its notice is therefore ignored.
        if (m_pOwnerSide) {
            m_pOwnerSide->ShowPart(part, false);
            if (!passive) {
                m_pOwnerSide->SelectPart(part, false);
            }
        }
        m_bFilling = true;
        m_list.SetItemState(item, 0, LVIS_SELECTED);
        m_bFilling = false;
    }
}

void CPartsDlgBar::OnDblClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (m_list.GetSelectedCount() != 1 || !m_pOwnerSide) {
        return;
    }
    CVxParts* part = HeldPart(m_list.GetNextItem(-1, LVNI_SELECTED));
    if (!part) {
        return;
    }
    if (IsBackground(part)) {
        m_pOwnerSide->PostViewCommand(kBackgroundCommand);
    } else if (IsImageFrame(part)) {
        m_pOwnerSide->PostViewCommand(kFrameCommand);
    } else {
        m_pOwnerSide->OpenPartProperties(part);
    }
}

// Returns the gap a dropped entry falls into, from 0 above the first item to count below the last.
// With tops 0, 18, 36, 54 the middles are 9, 27 and 45: a reference of 9 gives 0, 30 gives 2 and
// 50 gives 3.
int CPartsDlgBar::DropPlace(const std::vector<int>& tops, int reference) {
    // tops holds every item's top and, last, the last item's bottom; mid(j) is item j's middle.
    const int count = static_cast<int>(tops.size()) - 1;
    if (count <= 0) {
        return 0;
    }
    const auto mid = [&tops](int j) {
        return (tops[static_cast<size_t>(j)] + tops[static_cast<size_t>(j + 1)]) / 2;
    };
    if (reference <= mid(0)) {
        return 0;
    }
    for (int j = 0; j + 1 < count; ++j) {
        if (mid(j) <= reference && reference < mid(j + 1)) {
            return j + 1;
        }
    }
    return count;
}

// place is a gap counted with the moved entry still in the list, as DropPlace returns it. Gap from
// + 1 lies right below the entry itself, so a drop there changes nothing. The index tests also
// turn away the -1 of a dragged part whose entry has gone meanwhile.
bool CPartsDlgBar::MoveEntry(int from, int place) {
    const int count = static_cast<int>(m_parts.size());
    if (from < 0 || from >= count || (place == 0 && from == 0) || place == from + 1 ||
        (place >= count && from == count - 1) || !EntriesHeld()) {
        return false;
    }
    CVxParts* part = m_parts[static_cast<size_t>(from)];
    if (IsBackground(part)) {
        return false;
    }
    m_parts.erase(m_parts.begin() + from);
    // Taking the entry out moves the gaps below it up by one. In A B C D, moving A (0) to gap 2
    // inserts it at 1 and gives B A C D.
    int target =
        place >= count ? static_cast<int>(m_parts.size()) : (from < place ? place - 1 : place);
    m_parts.insert(m_parts.begin() + target, part);
    // The background stays last, whatever was dropped below it.
    const auto background = std::find_if(m_parts.begin(), m_parts.end(),
                                         [this](CVxParts* p) { return IsBackground(p); });
    if (background != m_parts.end()) {
        CVxParts* b = *background;
        m_parts.erase(background);
        m_parts.push_back(b);
    }
    // Moving the background to the end can shift the part, so its index is looked up again. With
    // A, B and the background, A dropped at gap 3 is first inserted at 2, behind the background,
    // and ends at 1.
    target = IndexOf(part);
    RebuildItems();
    if (m_pOwnerSide) {
        std::vector<CVxParts*> order;
        for (CVxParts* p : m_parts) {
            if (p && !IsBackground(p)) {
                order.push_back(p);
            }
        }
        // The owner gets the parts in list order without the background, which has no place among
        // them.
        m_pOwnerSide->ReorderParts(order);
        if (!IsImageFrame(part)) {
            m_pOwnerSide->SelectPart(part, true);
        }
    }
    SelectOnly(target);
    return true;
}

// Splits the scrolling for a pointer at y outside a list of height h into a distance to scroll at
// once and a remainder for the timer, negative values leading back to the start. With h 200,
// lastBottom 290, y 230 and items of 18, distance is 30, remaining 60 and step 18. A pointer
// farther out than the list can scroll uses up the whole reach at once and leaves no remainder.
ListAutoScroll CPartsDlgBar::PlanAutoScroll(int y, int h, int firstTop, int lastBottom,
                                            int itemHeight) {
    ListAutoScroll plan;
    // How far the list can go back (a negative distance) and on; a list resting a pixel off
    // its edge cannot scroll that pixel.
    const int backReach = std::min(firstTop, 0);
    const int onReach = std::max(lastBottom - h, 0);
    if ((backReach == 0 && onReach == 0) || (y >= 0 && y <= h)) {
        return plan;
    }
    if (y < 0) {
        plan.distance = y;
        if (plan.distance < backReach) {
            plan.distance = backReach;
        } else {
            plan.remaining = backReach - plan.distance;
        }
    } else {
        plan.distance = y - h;
        if (plan.distance > onReach) {
            plan.distance = onReach;
        } else {
            plan.remaining = onReach - plan.distance;
        }
    }
    plan.step = plan.remaining > 0 ? itemHeight : -itemHeight;
    return plan;
}

// Returns 0 for an empty list, which makes a wheel turn scroll by 0.
int CPartsDlgBar::ItemHeight() const {
    CRect r;
    return m_list.GetItemCount() > 0 && m_list.GetItemRect(0, &r, 0) ? r.Height() : 0;
}

void CPartsDlgBar::ScrollListBy(int dy) {
    const int count = m_list.GetItemCount();
    if (dy == 0 || count == 0) {
        return;
    }
    // The list scrolls by whole items: the item that lies dy beyond the edge is brought into
    // view, which moves the list by dy rounded up to the item's edge.
    CRect client;
    m_list.GetClientRect(&client);
    // The point is measured from the top edge going back and from the bottom edge going on. With a
    // client height of 200 and dy 30, y is 229; if the first item's top is at 0 and items are 18
    // high, item 12 (216 to 234) is the target. A point beyond the items falls back to the first
    // or last one.
    const int y = dy < 0 ? dy : client.bottom - 1 + dy;
    int target = dy < 0 ? 0 : count - 1;
    CRect r;
    for (int i = 0; i < count; ++i) {
        if (m_list.GetItemRect(i, &r, 0) && r.top <= y && y < r.bottom) {
            target = i;
            break;
        }
    }
    m_list.EnsureVisible(target, FALSE);
}

void CPartsDlgBar::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* drag = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (m_list.GetSelectedCount() >= 2) {
        return;
    }
    CVxParts* part = HeldPart(drag->iItem);
    if (!part || IsBackground(part)) {
        return;
    }
    // The item may have been found by a press outside its own rectangle; such a press starts no
    // drag.
    CRect item;
    m_list.GetItemRect(drag->iItem, &item, 0);
    if (!item.PtInRect(drag->ptAction)) {
        return;
    }
    m_bDragging = 1;
    m_pDragPart = part;
    CPoint corner;
    // The caller of CreateDragImage owns the image list, hence the owning pointer. The grab offset
    // is the pointer's distance from the image's corner, and OnLButtonUp needs it again to work
    // out where the image lies.
    m_pDragImage.reset(m_list.CreateDragImage(drag->iItem, &corner));
    m_grabOffset = CPoint(drag->ptAction.x - corner.x, drag->ptAction.y - corner.y);
    if (m_pDragImage) {
        CPoint at = drag->ptAction;
        m_list.ClientToScreen(&at);
        m_pDragImage->BeginDrag(0, m_grabOffset);
        // Without a window to lock, the drag image uses screen coordinates, so the points given to
        // DragMove are screen points too.
        CImageList::DragEnter(nullptr, at);
    }
    // With the capture, moves and the button's release reach the bar even when the pointer is
    // outside it.
    SetCapture();
}

void CPartsDlgBar::StopAutoScroll() {
    if (m_nTimer != 0) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
}

// Safe to call with no drag under way, as refills and OnDestroy do. The flag must be cleared
// before the capture is released: ReleaseCapture sends the capture change at once, and
// OnCaptureChanged would otherwise call this method again.
void CPartsDlgBar::EndDrag() {
    m_bDragging = 0;
    m_pDragPart = nullptr;
    m_bWheel = 0;
    StopAutoScroll();
    if (m_pDragImage) {
        CImageList::DragLeave(nullptr);
        CImageList::EndDrag();
        m_pDragImage.reset();
    }
    if (GetCapture() == this) {
        ReleaseCapture();
    }
}

// Puts the image hidden by OnMouseWheel back at the last wheel position. The next move of the
// mouse calls it, before the image follows the pointer.
void CPartsDlgBar::EndWheelPause() {
    if (m_bWheel && m_pDragImage) {
        CImageList::DragMove(m_wheelPoint);
        CImageList::DragShowNolock(TRUE);
    }
    m_bWheel = 0;
}

void CPartsDlgBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        CDialogBar::OnMouseMove(nFlags, point);
        return;
    }
    EndWheelPause();
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_pDragImage) {
        CImageList::DragMove(screen);
    }
    CPoint inList = screen;
    m_list.ScreenToClient(&inList);
    // Over an item the image is taken off and put back, so the list repaints under it.
    if (m_pDragImage && m_list.HitTest(inList) >= 0) {
        CImageList::DragShowNolock(FALSE);
        CImageList::DragShowNolock(TRUE);
    }
    // Each move plans the scrolling afresh. The timer of the previous plan must not run on, while
    // a pointer resting outside the list keeps the current one going.
    StopAutoScroll();

    const int count = m_list.GetItemCount();
    if (count == 0) {
        return;
    }
    CRect client;
    m_list.GetClientRect(&client);
    CRect first;
    CRect last;
    m_list.GetItemRect(0, &first, 0);
    m_list.GetItemRect(count - 1, &last, 0);
    const ListAutoScroll plan =
        PlanAutoScroll(inList.y, client.Height(), first.top, last.bottom, first.Height());
    if (plan.distance == 0 && plan.remaining == 0) {
        return;
    }
    m_nScrollLeft = plan.remaining;
    m_nScrollStep = plan.step;
    if (m_nScrollLeft != 0) {
        m_nTimer = SetTimer(kAutoScrollTimer, kAutoScrollPeriod);
    }
    // The image is hidden while the list scrolls, as the scrolled pixels would otherwise carry
    // traces of it along.
    if (m_pDragImage) {
        CImageList::DragShowNolock(FALSE);
    }
    ScrollListBy(plan.distance);
    if (m_pDragImage) {
        CImageList::DragShowNolock(TRUE);
    }
}

void CPartsDlgBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoScrollTimer || m_nTimer == 0) {
        CDialogBar::OnTimer(nIDEvent);
        return;
    }
    int dy = 0;
    // Takes full steps while more than one is left, then the exact rest. With 60 left and a step
    // of 18 the ticks scroll 18, 18, 18 and 6, and the timer stops on the last. Absolute values
    // make the test serve both directions.
    if (std::abs(m_nScrollStep) < std::abs(m_nScrollLeft)) {
        dy = m_nScrollStep;
        m_nScrollLeft -= m_nScrollStep;
    } else {
        StopAutoScroll();
        dy = m_nScrollLeft;
        m_nScrollLeft = 0;
    }
    if (m_pDragImage) {
        CImageList::DragShowNolock(FALSE);
    }
    ScrollListBy(dy);
    if (m_pDragImage) {
        CImageList::DragShowNolock(TRUE);
    }
}

BOOL CPartsDlgBar::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (!m_bDragging) {
        return CDialogBar::OnMouseWheel(nFlags, zDelta, pt);
    }
    // m_bWheel makes sure that the image is hidden once for a run of wheel turns, since
    // EndWheelPause shows it only once.
    if (m_pDragImage && !m_bWheel) {
        CImageList::DragShowNolock(FALSE);
    }
    m_bWheel = 1;
    m_wheelPoint = pt;
    const int notches = zDelta / WHEEL_DELTA;
    // A turn away from the user has a positive delta and scrolls back: 120 is one notch, which at
    // an item height of 18 gives -1 * 3 * 18 = -54.
    ScrollListBy(-notches * kWheelLines * ItemHeight());
    return TRUE;
}

void CPartsDlgBar::OnRightClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(kMenuId)) {
        return;
    }
    CPoint at;
    GetCursorPos(&at);
    // The commands go to the frame, and from there to the active view.
    CWnd* owner = this;
    // Climbs until it meets a window that is not a child, which then receives the chosen command.
    while (owner->GetParent() != nullptr && (owner->GetStyle() & WS_CHILD) != 0) {
        owner = owner->GetParent();
    }
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, owner);
}

void CPartsDlgBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        CDialogBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Saved first because EndDrag clears it. The drag is over before MoveEntry runs, so the image
    // and the capture are gone when the list is rebuilt.
    CVxParts* dragged = m_pDragPart;
    EndDrag();
    ClientToScreen(&point);
    m_list.ScreenToClient(&point);
    std::vector<int> tops;
    CRect r;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        m_list.GetItemRect(i, &r, 0);
        tops.push_back(r.top);
    }
    if (tops.empty()) {
        return;
    }
    // After the loop r still holds the last item's rectangle; its bottom closes the list of tops
    // that DropPlace expects.
    tops.push_back(r.bottom);
    // This is the middle of the dragged image, not the pointer: with the pointer at 50, a grab
    // offset of 5 and a height of 18, the image's top is at 45 and the reference is 50 + 9 - 5 =
    // 54.
    const int reference = point.y + r.Height() / 2 - m_grabOffset.y;
    MoveEntry(IndexOf(dragged), DropPlace(tops, reference));
}

void CPartsDlgBar::OnRButtonDown(UINT nFlags, CPoint point) {
    // The right button cancels a drag and leaves the order unchanged.
    if (m_bDragging) {
        EndDrag();
        return;
    }
    CDialogBar::OnRButtonDown(nFlags, point);
}

// The mouse taken from the list (the bar hidden, a command given) ends the drag, dropping
// nothing.
void CPartsDlgBar::OnCaptureChanged(CWnd* pWnd) {
    if (m_bDragging) {
        EndDrag();
    }
    CDialogBar::OnCaptureChanged(pWnd);
}

void CPartsDlgBar::OnDestroy() {
    // Runs while the window still exists, as the timer and the capture belong to it.
    EndDrag();
    m_parts.clear();
    CDialogBar::OnDestroy();
}
