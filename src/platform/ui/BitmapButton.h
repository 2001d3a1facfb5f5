// A push button drawn from pictures: one for the up state and, when loaded, one each for
// pressed, focused and disabled. The pictures are bitmap resources found by name. The button
// must be owner-drawn (BS_OWNERDRAW); it draws itself unless its parent draws it.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/ui/Button.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)

public:
    // Loads the named pictures (all but the first may be null); FALSE when the up picture or
    // any other named one is missing. The pictures loaded stay in use either way.
    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr,
                     LPCSTR lpszBitmapResourceDisabled = nullptr);

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
