/*
 * Draws a button from one look at a time, held in m_nState. The first mouse move makes the button
 * hot and asks for a leave message; both changes trigger a repaint, and DrawItem then lets
 * UpdateState choose the look before fetching its image list. The check is stored as a look too,
 * so the check messages read and write m_nState. Image lists are built on demand and kept until
 * new pictures are set.
 */
#include "app/ToolButton.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CToolButton, CButton)

BEGIN_MESSAGE_MAP(CToolButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

void CToolButton::UpdateState(const DRAWITEMSTRUCT* lpDrawItemStruct) {
    // Checked outranks the other looks, even a disabled item state; it takes SetLook or ShowCheck
    // to leave it.
    if (m_nState == kChecked) {
        return;
    }
    m_nState = kNormal;
    if (lpDrawItemStruct->itemState & ODS_DISABLED) {
        m_nState = kDisabled;
        return;
    }
    if (!m_bHot) {
        return;
    }
    if (!HoldsMouse()) {
        m_nState = kHot;
    } else if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        m_nState = kPressed;
    }
}

// GetKeyState returns a signed value whose top bit means the key is down, hence the test for a
// negative number.
bool CToolButton::HoldsMouse() const {
    // A press that began elsewhere sends this button no moves, so it is never hot then: a held
    // left button over a hot button is this button's own press.
    return GetCapture() == this || GetKeyState(VK_LBUTTON) < 0;
}

void CToolButton::SetPictures(const ToolButtonImages& record, CSize size) {
    m_pictures = record;
    m_pictureSize = size;
    m_mask.Set(FindBitmapResource(static_cast<UINT>(record.mask)));
    for (CImageList& look : m_looks) {
        // Lists built from the previous pictures would otherwise be reused by Look.
        look.DeleteImageList();
    }
}

CImageList& CToolButton::Look(int state) {
    if (state < 0 || state >= kLooks) {
        state = kNormal;
    }
    CImageList& look = m_looks[static_cast<size_t>(state)];
    // If Create fails, the list has no handle, and DrawItem draws nothing.
    if (look.GetSafeHandle() || m_pictureSize.cx <= 0 ||
        !look.Create(m_pictureSize.cx, m_pictureSize.cy, ILC_COLOR24 | ILC_MASK, 1, 1)) {
        return look;
    }
    // A look without a picture of its own shows the normal one.
    CBitmap picture;
    if (!AfxLoadBitmapResource(picture,
                               FindBitmapResource(static_cast<UINT>(m_pictures.states[state])))) {
        AfxLoadBitmapResource(picture, FindBitmapResource(static_cast<UINT>(m_pictures.states[0])));
    }
    CBitmap* mask = m_mask.Get();
    // Without picture or mask the list stays without an image, and having a handle it is not built
    // again until SetPictures.
    if (picture.GetSafeHandle() && mask) {
        look.Add(&picture, mask);
    }
    return look;
}

void CToolButton::SetLook(int state) {
    if (m_nState != state) {
        m_nState = state;
        Invalidate(FALSE);
    }
}

void CToolButton::ShowCheck(BOOL bCheck) {
    if (bCheck) {
        SetLook(kChecked);
    } else if (m_nState == kChecked) {
        SetLook(kNormal);
    }
}

LRESULT CToolButton::OnSetCheck(WPARAM wParam, LPARAM) {
    // The indeterminate state counts as checked as well.
    ShowCheck(static_cast<int>(wParam) != BST_UNCHECKED);
    return 0;
}

LRESULT CToolButton::OnGetCheck(WPARAM, LPARAM) {
    return m_nState == kChecked ? BST_CHECKED : BST_UNCHECKED;
}

void CToolButton::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    UpdateState(lpDrawItemStruct);
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CImageList& look = Look(m_nState);
    if (!dc || !look.GetSafeHandle()) {
        return;
    }
    // Paints the masked-out pixels in the face colour, covering the previous look; the repaints
    // requested here do not erase the background.
    look.SetBkColor(GetSysColor(COLOR_BTNFACE));
    look.Draw(dc, 0, CPoint(lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top),
              ILD_NORMAL);
}

void CToolButton::OnMouseMove(UINT nFlags, CPoint point) {
    // Leave tracking ends once its message is sent, so it is requested anew on each entry, not on
    // each move.
    if (!m_bHot) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
        m_bHot = TRUE;
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CToolButton::OnMouseLeave() {
    m_bHot = FALSE;
    Invalidate(FALSE);
    CButton::OnMouseLeave();
}
