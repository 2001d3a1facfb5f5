// The print sheet's offset page " 印刷位置微調整 ": the whole print moves by up to 20 mm in each
// direction in steps of 0.1 mm, with two scroll bars, by dragging in the preview or back to the
// centre with "リセット". The preview shows the paper with its labels where they will print and,
// once the printer has been measured, the printer's printable area as a red dotted frame.
#pragma once

#include "platform/base/CRect.h"
#include "platform/ui/MouseDrag.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/ScrollBar.h"
#include "print/FormPreviewWnd.h"

class CVexaroDoc;

class COptionOffset : public CPropertyPage, private IFormPreviewOwner {
    DECLARE_DYNAMIC(COptionOffset)

public:
    static constexpr int kMaxOffset = 200;

    COptionOffset();
    ~COptionOffset() override;

    void OnReset() override;
    // The text of an offset in 0.1 mm: the direction word, the distance in mm, three blanks.
    static CString OffsetText(int offset, bool horizontal);
    // The new value of a bar at value v for a scroll code; v itself for codes that move nothing.
    static int ScrolledValue(UINT code, int thumb, int v);
    // The offset a drag reaches: two 0.1 mm steps a pixel, halves away from zero, clamped.
    static int DraggedOffset(int startOffset, int pixels);

    CScrollBar verticalBar;
    CScrollBar horizontalBar;
    CString offsetXText;
    CString offsetYText;
    // 0.1 mm, -200..200; positive moves right and down.
    int offsetX = 0;
    int offsetY = 0;
    // The preview's client rectangle; the preview window takes the mouse for the page.
    CRect previewRect;
    CPoint dragStart;
    int dragStartOffsetX = 0;
    int dragStartOffsetY = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnResetClicked();

private:
    void PaintPreview(CDC* dc, const CRect& client) override;
    void PreviewMouse(UINT message, CPoint point) override;
    void PreviewLostMouse() override;
    BOOL PreviewSetCursor(CPoint point) override;

    CVexaroDoc* Document() const;
    CRect ActiveArea() const;
    bool Holding() const { return m_mouse.Held(); }
    // Both offsets at these values, on the bars, the texts and the preview.
    void ShowOffsets(int x, int y);
    void Scroll(UINT code, UINT pos, CScrollBar* bar, bool horizontal);
    void ShowTexts();
    void RepaintPreview();
    void DrawPrintableFrame(CDC* dc, CVexaroDoc* doc, const CRect& box);

    CFormPreviewWnd m_preview;
    CMouseDrag m_mouse;

    DECLARE_MESSAGE_MAP()
};
