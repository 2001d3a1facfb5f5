/*
 * Records where each control sat when it was registered and later places it from that record and
 * the owner's change of client size. Arrange measures from the registered state each time, not
 * from the last move, so repeated resizing builds up no drift. The controls are only pointed to
 * and must still exist when Arrange runs.
 */
#include "controls/ArrangeItem.h"

#include "platform/ui/Wnd.h"

namespace {

// The control's rectangle in its parent's client coordinates.
CRect RectInParent(CWnd* control) {
    CRect r;
    control->GetWindowRect(&r);
    if (CWnd* parent = control->GetParent()) {
        parent->ScreenToClient(&r);
    }
    return r;
}

} // namespace

void CArrangeItem::AddItem(CWnd* control, DWORD flags) {
    if (flags == 0 || !control) {
        return;
    }
    m_records.push_back(
        std::make_unique<ArrangeRecord>(ArrangeRecord{control, flags, RectInParent(control)}));
    // The base size is kept once taken, so later controls have to be registered while the parent
    // still has that size. If either side was zero, the next registration measures again.
    if (m_nWidth == 0 || m_nHeight == 0) {
        if (CWnd* parent = control->GetParent()) {
            CRect client;
            parent->GetClientRect(&client);
            m_nWidth = client.Width();
            m_nHeight = client.Height();
        }
    }
}

void CArrangeItem::Arrange(CWnd* owner) {
    if (m_nWidth == 0 || m_nHeight == 0 || !owner || owner->IsIconic()) {
        return;
    }
    CRect client;
    owner->GetClientRect(&client);
    const int dx = client.right - m_nWidth;
    const int dy = client.bottom - m_nHeight;
    for (const auto& record : m_records) {
        const CRect now = RectInParent(record->control);
        // The old place is invalidated before the move so that the owner repaints what the control
        // uncovers.
        owner->InvalidateRect(&now, TRUE);
        CRect r = now;
        const CRect& R = record->rect;
        // With a base width of 400 and the owner now 500, dx is 100: a control registered at
        // 300..380 goes to 400..480 with kRight alone and to 300..480 with both flags.
        switch (record->flags & (kLeft | kRight)) {
        case kLeft | kRight:
            r.left = R.left;
            r.right = R.right + dx;
            break;
        case kRight:
            r.right = R.right + dx;
            r.left = r.right - now.Width();
            break;
        case kLeft:
            r.left = R.left;
            r.right = r.left + now.Width();
            break;
        default:
            break;
        }
        switch (record->flags & (kTop | kBottom)) {
        case kTop | kBottom:
            r.top = R.top;
            r.bottom = R.bottom + dy;
            break;
        case kTop:
            r.top = R.top;
            r.bottom = r.top + now.Height();
            break;
        case kBottom:
            r.bottom = R.bottom + dy;
            r.top = r.bottom - now.Height();
            break;
        default:
            break;
        }
        record->control->MoveWindow(&r, TRUE);
    }
}

ArrangeRecord* CArrangeItem::FindItem(CWnd* control) {
    for (const auto& record : m_records) {
        if (record->control == control) {
            return record.get();
        }
    }
    return nullptr;
}
