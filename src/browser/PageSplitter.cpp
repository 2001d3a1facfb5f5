/*
 * Moves the boundary between tree and thumbnail area, keeping the windows, their arrange records
 * and the saved position in step. Attach must come first, as it sets the controls and reference
 * sizes the rest uses. A drag runs from BeginDrag through Drag to EndDrag or LostMouse, and each
 * shift goes through Move.
 */
#include "browser/PageSplitter.h"

#include "browser/BrowserSheetLayout.h"
#include "platform/base/Profile.h"
#include "platform/ui/Wnd.h"

#include <algorithm>

namespace {

constexpr const char* kViewerSection = "Viewer";

} // namespace

void PageSplitter::Attach(CWnd* tree, CWnd* bar, CWnd* area, CWnd* scrollBar,
                          const CString& keyPrefix) {
    m_pTree = tree;
    m_pBar = bar;
    m_pArea = area;
    m_strPrefix = keyPrefix;
    CProfile& profile = GetUserProfile();
    m_nMinViewSize = profile.GetProfileInt(kViewerSection, keyPrefix + "MinViewSize", -1);
    // -1 means the profile has no value yet; the tree's present width then becomes the minimum for
    // both the tree and the area.
    if (m_nMinViewSize == -1) {
        m_nMinViewSize = ChildRect(tree).Width();
        profile.WriteProfileInt(kViewerSection, keyPrefix + "MinViewSize", m_nMinViewSize);
    }
    m_nSplitterInitPos = profile.GetProfileInt(kViewerSection, keyPrefix + "SplitterInitPos", -1);
    if (m_nSplitterInitPos == -1) {
        m_nSplitterInitPos = ChildRect(bar).left;
        profile.WriteProfileInt(kViewerSection, keyPrefix + "SplitterInitPos", m_nSplitterInitPos);
    }
    m_arrange.AddItem(tree, 13);
    m_arrange.AddItem(bar, 13);
    m_arrange.AddItem(area, 15);
    m_arrange.AddItem(scrollBar, 14);
}

bool PageSplitter::Over(CPoint point) const {
    return m_pBar && ChildRect(m_pBar).PtInRect(point);
}

void PageSplitter::BeginDrag(CWnd* page, CPoint point) {
    m_dragStart = point;
    m_nDragged = 0;
    // The limits are offsets from the press point: with a minimum of 150, a tree 200 wide and an
    // area 400 wide allow -50 to 250.
    m_nLeftLimit = m_nMinViewSize - ChildRect(m_pTree).Width();
    m_nRightLimit = ChildRect(m_pArea).Width() - m_nMinViewSize;
    m_mouse.Begin(*page);
}

void PageSplitter::Drag(CPoint point) {
    if (!m_mouse.Held()) {
        return;
    }
    // The split follows the pointer, within the limits, so the user sees where it lands.
    const int offset = std::clamp(point.x - m_dragStart.x, m_nLeftLimit, m_nRightLimit);
    Move(offset);
    // After a move of 30 those limits become -80 and 220 and the start shifts by 30, so the next
    // offset is measured from the bar's new place.
    m_nLeftLimit -= offset;
    m_nRightLimit -= offset;
    m_dragStart.x += offset;
    m_nDragged += offset;
}

bool PageSplitter::EndDrag() {
    if (!m_mouse.End()) {
        return false;
    }
    if (relayout) {
        relayout(true);
    }
    return true;
}

void PageSplitter::LostMouse() {
    // A page whose windows are gone has no bar to put back.
    if (m_mouse.Taken() && m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr) {
        Move(-m_nDragged);
    }
}

void PageSplitter::Move(int d) {
    if (d == 0 || !m_pTree) {
        return;
    }
    auto move = [this](CWnd* w, int dl, int dr) {
        CRect r = ChildRect(w);
        r.left += dl;
        r.right += dr;
        w->MoveWindow(&r);
        // The record moves with the window; otherwise the next Arrange would work from the old
        // boundary.
        if (ArrangeRecord* record = m_arrange.FindItem(w)) {
            record->rect.left += dl;
            record->rect.right += dr;
        }
    };
    move(m_pTree, 0, d);
    move(m_pBar, d, d);
    move(m_pArea, d, 0);
    if (relayout) {
        relayout(true);
    }
}

void PageSplitter::OnSize(CWnd* page) {
    if (!m_pTree) {
        return;
    }
    m_arrange.Arrange(page);
    CProfile& profile = GetUserProfile();
    const int saved = profile.GetProfileInt(kViewerSection, m_strPrefix + "SplitterPos", -1);
    // With an initial position of 200 and a saved one of 260, the boundary moves by 60 and 200 is
    // written back, so later size messages do not apply the shift again.
    if (m_nSplitterInitPos != -1 && saved != -1 && saved != m_nSplitterInitPos) {
        Move(saved - m_nSplitterInitPos);
        profile.WriteProfileInt(kViewerSection, m_strPrefix + "SplitterPos", m_nSplitterInitPos);
    }
    if (relayout) {
        relayout(false);
    }
    if (page->IsWindowVisible()) {
        const int width = ChildRect(m_pArea).Width();
        if (width < kMinAreaWidth) {
            // An area 130 wide gives -30, which moves the bar left and widens the area to 160.
            Move(width - kMinAreaWidth);
        }
    }
}

void PageSplitter::SavePosition() {
    if (m_pBar && m_pBar->GetSafeHwnd()) {
        GetUserProfile().WriteProfileInt(kViewerSection, m_strPrefix + "SplitterPos",
                                         ChildRect(m_pBar).left);
    }
}
