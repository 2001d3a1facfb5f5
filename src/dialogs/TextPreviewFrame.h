// The preview frame of the text settings pages: the page's frame control, drawn by the page's
// preview, with a horizontal and a vertical scroll bar and a size box at its bottom right. The
// bars only move at actual size, over the extents the last preview found.
#pragma once

#include "platform/ui/ScrollBar.h"

#include <functional>

class TextPreviewFrame : public CWnd {
public:
    static constexpr int kLineStep = 50;
    static constexpr int kPageStep = 100;

    // Draws the preview into the area given (the frame's own coordinates).
    using Painter = std::function<void(CDC& dc, const RECT& area)>;

    // Takes over the frame control of the page and puts the bars over it.
    BOOL Attach(CWnd* page, Painter painter);
    bool IsAttached() const { return m_page != nullptr; }
    // The area the preview is drawn in, in the frame's coordinates.
    RECT PreviewRect() const;
    void InvalidatePreview();
    // Enables the bars at actual size, each over plus and minus half its extent at the given
    // offset, both rounded half away from zero.
    void UpdatePreviewScrollBars(int actualSize, const double extent[2], const double offset[2]);
    // A scroll message of bar: the new offset of its axis (a line, a page, the ends, the thumb,
    // held to the bar's range); false when the bar is not this frame's or the offset stayed.
    bool Scroll(CScrollBar* bar, UINT code, UINT pos, double offset[2], int lineStep = kLineStep,
                int pageStep = kPageStep);
    // Half of an extent, as the bars' limits take it.
    static int ScrollLimit(double extent);

protected:
    afx_msg void OnPaint();

private:
    CWnd* m_page = nullptr;
    Painter m_painter;
    CScrollBar m_horizontal;
    CScrollBar m_vertical;
    CScrollBar m_sizeBox;

    // The size box and the two bars inside the frame, along its bottom and right edges.
    void CreatePreviewScrollBars();
    CScrollBar& Bar(int axis) { return axis == 0 ? m_horizontal : m_vertical; }

    DECLARE_MESSAGE_MAP()
};
