// The common part of the two ruler bars: millimetre scales along the top and the left of the
// editing area over the block editor view's current label cell, zero at its edge or, with the
// frame's ruler origin at the centre, its middle; in the sheet view over the whole paper, zero
// at its edge. The idle update follows the shown view's cell or paper, zoom, scrolling and
// place beside the ruler; the view has a dotted XOR mark drawn at the pointer; a click in the
// block editor adds a guide line.
#pragma once

#include "app/RulerScale.h"
#include "platform/ui/ControlBar.h"

class CMainFrame;
class CScrollView;
class CVexaroView;
class CVxEventDefine;
struct DRect;

class CRulerBar : public CControlBar {
    DECLARE_DYNAMIC(CRulerBar)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;
    // Takes the view's cell, zoom and scrolling; repaints when any changed.
    void UpdateScale();
    // Draws (or, drawn again at the same place, erases) the pointer mark; position in the
    // view's client coordinates along the ruler, nothing when negative.
    virtual void DrawCursorMark(int position) = 0;

    bool IsHorizontal() const { return m_bHorizontal; }
    int GetZeroPoint() const { return m_nZero; }
    int GetPixelLength() const { return m_nPixels; }
    int GetMillimetresAlong() const { return m_nMmAlong; }
    int GetScrollPosition() const { return m_nScroll; }
    // Where the shown view's client area starts along the ruler, in the ruler's pixels: the
    // scale and the pointer mark are placed from there.
    int GetViewOffset() const { return m_nViewOffset; }
    // The steps the scale is drawn with.
    RulerSteps GetSteps() const { return ChooseRulerSteps(m_nMmAlong, m_nMmAcross, m_nPixels); }

protected:
    explicit CRulerBar(bool horizontal);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();

    // The block editor view while it is shown, null in the sheet view or without one.
    CVexaroView* ShownView() const;
    CMainFrame* Frame() const;
    // The ruler's ground: the colour scheme's, or the button face without the application.
    static COLORREF Background();
    virtual void DrawFrame(CDC& dc, const CRect& client) = 0;
    // Ticks and labels of the scale; the context's origin is moved by the scroll already.
    void DrawScale(CDC& dc);
    virtual void DrawTick(CDC& dc, int at, int length) = 0;
    virtual void DrawLabel(CDC& dc, int at, const CString& text) = 0;
    // The font of the labels: horizontal text, or turned a quarter for the vertical ruler.
    virtual int LabelEscapement() const = 0;

    int m_nLeftBorder = 0;
    int m_nRightBorder = 0;

private:
    // What the scale follows: the shown view, its editing environment and whether the zero is
    // at the centre, with the cell or paper in world units beside it. False without a view.
    struct Source {
        CScrollView* view = nullptr;
        CVxEventDefine* event = nullptr;
        bool centre = false;
    };
    bool FindSource(Source& source, DRect& world) const;
    // The shown view has its pointer mark on this ruler no more.
    void ForgetViewMark();

    const bool m_bHorizontal;
    int m_nWorldWidth = 0;
    int m_nWorldHeight = 0;
    int m_nScroll = 0;
    int m_nNearLimit = 1;
    int m_nFarLimit = 0;
    int m_nZero = 0;
    int m_nPixels = 0;
    int m_nPixelsAcross = 0;
    int m_nMmAlong = 0;
    int m_nMmAcross = 0;
    int m_nViewOffset = 0;
    bool m_bCentre = false;

    DECLARE_MESSAGE_MAP()
};
