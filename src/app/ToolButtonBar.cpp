/*
 * Arranges a dialog bar's controls from a placement table, fits the bar around them and turns the
 * listed controls into picture buttons. This happens in CreateButtons, after the dialog's controls
 * exist; the other methods then find a button by its command number. Checked and enabled are read
 * from a button's look, and each command update brings the looks back in line with the windows'
 * enabled state.
 */
#include "app/ToolButtonBar.h"

#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

IMPLEMENT_DYNAMIC(CToolButtonBar, CDialogBar)

BEGIN_MESSAGE_MAP(CToolButtonBar, CDialogBar)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CToolButtonBar::~CToolButtonBar() = default;

LRESULT CToolButtonBar::HandleInitDialog(WPARAM wParam, LPARAM lParam) {
    // The base call comes first because SetupButtons needs the dialog's controls to exist.
    const LRESULT result = CDialogBar::HandleInitDialog(wParam, lParam);
    SetupButtons();
    return result;
}

void CToolButtonBar::SetupButtons() {}

void CToolButtonBar::CreateButtons(std::span<const ControlPlacement> placements,
                                   std::span<const ToolButtonImages> buttons, int imageWidth,
                                   int imageHeight) {
    CRect all;
    bool first = true;
    for (const ControlPlacement& p : placements) {
        CWnd* control = GetDlgItem(p.id);
        if (!control) {
            continue;
        }
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        // A value of -1 keeps what the dialog gave the control. Size is set before position, and
        // moving keeps the size: (10, 5, 30, 25) with width 24 and x 40 becomes (10, 5, 34, 25),
        // then (40, 5, 64, 25).
        if (p.width != -1) {
            r.right = r.left + p.width;
        }
        if (p.height != -1) {
            r.bottom = r.top + p.height;
        }
        if (p.x != -1) {
            r.OffsetRect(p.x - r.left, 0);
        }
        if (p.y != -1) {
            r.OffsetRect(0, p.y - r.top);
        }
        control->MoveWindow(&r);
        if (first) {
            all = r;
            first = false;
        } else {
            all.UnionRect(all, r);
        }
    }
    // The right and bottom margins match the left and top ones.
    all.InflateRect(all.left, all.top);
    // Controls covering (4, 3) to (200, 27) give (0, 0) to (204, 30), so a bar of 204 by 30.
    CRect window;
    GetWindowRect(&window);
    if (window.Width() != all.Width() || window.Height() != all.Height()) {
        if (CWnd* parent = GetParent()) {
            // MoveWindow expects the parent's client coordinates, while GetWindowRect gave screen
            // ones.
            parent->ScreenToClient(&window);
        }
        // The dialog bar reports this size when the frame lays out its bars; without it the next
        // layout would bring back the old size.
        m_sizeDefault = CSize(all.Width(), all.Height());
        MoveWindow(window.left, window.top, all.Width(), all.Height());
    }

    m_buttons.clear();
    for (const ToolButtonImages& record : buttons) {
        auto button = std::make_unique<CToolButton>();
        // If the dialog has no such control, the object stays in the list without a window, which
        // is why later loops test the handle.
        button->SubclassDlgItem(static_cast<UINT>(record.id), this);
        button->SetPictures(record, CSize(imageWidth, imageHeight));
        m_buttons.push_back(std::move(button));
    }
}

CToolButton* CToolButtonBar::FindButton(UINT nID) const {
    for (const auto& button : m_buttons) {
        if (button->GetSafeHwnd() && static_cast<UINT>(button->GetDlgCtrlID()) == nID) {
            return button.get();
        }
    }
    return nullptr;
}

BOOL CToolButtonBar::HasButton(UINT nID) const {
    return FindButton(nID) != nullptr;
}

BOOL CToolButtonBar::GetButtonRect(UINT nID, RECT* rect) const {
    *rect = CRect();
    if (const CToolButton* button = FindButton(nID)) {
        // Screen coordinates. An unknown button leaves the rectangle empty, and the result is
        // FALSE.
        button->GetWindowRect(rect);
    }
    return !CRect(*rect).IsRectEmpty();
}

BOOL CToolButtonBar::IsButtonChecked(UINT nID) const {
    const CToolButton* button = FindButton(nID);
    return button && button->m_nState == CToolButton::kChecked;
}

BOOL CToolButtonBar::IsButtonEnabled(UINT nID) const {
    const CToolButton* button = FindButton(nID);
    return button && button->m_nState != CToolButton::kDisabled;
}

void CToolButtonBar::SetButtonCheck(UINT nID, BOOL bCheck) {
    if (CToolButton* button = FindButton(nID)) {
        button->ShowCheck(bCheck);
    }
}

// Changes the look, not the window's enabled state. Enabling touches just a disabled look, so a
// checked or hot one stays.
void CToolButtonBar::EnableButton(UINT nID, BOOL bEnable) {
    CToolButton* button = FindButton(nID);
    if (!button) {
        return;
    }
    if (!bEnable) {
        button->SetLook(CToolButton::kDisabled);
    } else if (button->m_nState == CToolButton::kDisabled) {
        button->SetLook(CToolButton::kNormal);
    }
}

void CToolButtonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    // The base call runs the update handlers, which may enable or disable the windows; the looks
    // are compared afterwards.
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHandler);
    for (const auto& button : m_buttons) {
        if (!button->GetSafeHwnd()) {
            continue;
        }
        const bool enabled = button->IsWindowEnabled() != FALSE;
        if (enabled && button->m_nState == CToolButton::kDisabled) {
            // A button holds one look, so a check replaced by the disabled look does not return
            // here by itself.
            button->SetLook(CToolButton::kNormal);
        } else if (!enabled && button->m_nState != CToolButton::kDisabled) {
            // UpdateState does not leave the checked look, so a checked button that gets disabled
            // takes its disabled look here.
            button->SetLook(CToolButton::kDisabled);
        }
    }
}
