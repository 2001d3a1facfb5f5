// A push button drawn from pictures: one for the up state and, when loaded, one each for
// pressed, focused and disabled. A check set on it (by its program or a command's update
// handler) shows the pressed picture until it is cleared, unless the button is disabled. The
// pictures are bitmap resources found by name. The button must be owner-drawn (BS_OWNERDRAW); it
// draws itself unless its parent draws it.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/ResourcePicture.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)

public:
    // Loads the named pictures (all but the first may be null); FALSE when the up picture is
    // missing or cannot be drawn, or another named one is missing. The pictures found stay in
    // use either way. The other states' pictures are drawn when the state first shows; one that
    // cannot be drawn shows the up picture.
    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr,
                     LPCSTR lpszBitmapResourceDisabled = nullptr);

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

    CBitmap m_bitmap;
    ResourcePicture m_bitmapSel;
    ResourcePicture m_bitmapFocus;
    ResourcePicture m_bitmapDisabled;

protected:
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    bool m_checked = false;
};
