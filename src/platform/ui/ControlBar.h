// A bar docked at an edge of a frame (tool bars, dialog bars, the status bar). The frame puts
// its widget into the main window's bar areas and asks it to update its items when idle.
#pragma once

#include "platform/ui/Wnd.h"

inline constexpr DWORD CBRS_FLOATING = 0x0001;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_NOALIGN = 0;

// What CalcDynamicLayout is asked for.
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    // Updates the bar's items through the frame's command routing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size of a CBRS_SIZE_DYNAMIC bar docked along an edge nLength pixels long; the frame
    // asks whenever that length changes. By default the fixed layout.
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    BOOL IsVisible() const;
    // The bar's title shows on its handle and in the frame's list of bars.
    void SetWindowText(LPCSTR lpszString) override;
    CFrameWnd* m_pDockSite = nullptr;

protected:
    // Puts the bar into its frame's bar area and registers it for idle updates.
    void AttachToFrame(CWnd* pParentWnd);
    // Gives an item of the bar the tip part of its id's "prompt\ntip" string as tooltip
    // (CBRS_TOOLTIPS) and shows the prompt part in the status bar while it is pointed at
    // (CBRS_FLYBY).
    void InstallItemTip(CWnd* pItem);
    afx_msg void OnDestroy();
    // Bars are painted in the button face colour.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // The bars' window class erases in the button face colour too, so a bar that leaves its
    // background to the default handling is not white.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()
};
