// The colour choice dialog: starts from a colour (CC_RGBINIT), may open with the custom colour
// part shown (CC_FULLOPEN), and keeps the sixteen custom colours the caller lends it. Tests
// answer it through an answerer instead of the modal Qt dialog.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/UiDefs.h"

#include <functional>

class CWnd;

enum : DWORD {
    CC_RGBINIT = 0x00000001,
    CC_FULLOPEN = 0x00000002,
    CC_PREVENTFULLOPEN = 0x00000004,
    CC_SOLIDCOLOR = 0x00000080,
    CC_ANYCOLOR = 0x00000100,
};

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr; // sixteen colours, or null
    DWORD Flags = 0;
};

class CColorDialog {
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CColorDialog() = default;

    virtual int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    CHOOSECOLOR m_cc;

    // What a test answers: IDOK with the colour chosen, or IDCANCEL.
    struct Answer {
        int result;
        COLORREF color;
    };
    using Answerer = std::function<Answer(const CColorDialog&)>;
    static Answerer SetAnswerer(Answerer answerer);

private:
    CWnd* m_pParentWnd;
};
