// The preview frame of the text settings pages: the area inside the page's frame control, with
// a horizontal and a vertical scroll bar and a size box at its bottom right. The bars only move
// at actual size, over the extents the last preview found.
#pragma once

#include "platform/ui/ScrollBar.h"

class TextPreviewFrame {
public:
    static constexpr int kLineStep = 50;
    static constexpr int kPageStep = 100;

    // Makes the bars over the frame control of the page.
    void Create(CWnd* page);
    bool IsCreated() const { return m_page != nullptr; }
    // The area the preview is drawn in, in the page's coordinates.
    RECT PreviewRect() const;
    void Invalidate();
    // Enables the bars at actual size, each over plus and minus half its extent (rounded half
    // away from zero) at the given offset.
    void Update(int actualSize, const double extent[2], const double offset[2]);
    // A scroll message of bar: the new offset of its axis; false when the bar is not this
    // frame's or the offset stayed.
    bool Scroll(CScrollBar* bar, UINT code, UINT pos, double offset[2], int lineStep = kLineStep,
                int pageStep = kPageStep);
    // Half of an extent, as the bars' limits take it.
    static int ScrollLimit(double extent);

private:
    CWnd* m_page = nullptr;
    RECT m_frame{};
    CScrollBar m_horizontal;
    CScrollBar m_vertical;
    CScrollBar m_sizeBox;
};
