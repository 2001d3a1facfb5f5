/*
 * Computes, hit-tests, paints and resizes a frame with eight handles. Hit testing and drawing both
 * take their boxes from FrameHandleRect, so the box on screen is the box that can be grabbed, and
 * the number found is the one ResizeFrameKeepAspect switches on. Nothing is kept between calls: a
 * resize depends only on the start frame and the point passed in.
 */
#include "imageadjust/FrameTracker.h"

#include "controls/PageFunctions.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <cmath>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Adds a half and cuts toward zero, so 2.5 gives 3 and 2.4 gives 2.
int Rounded(double v) {
    return static_cast<int>(std::trunc(v + 0.5));
}

} // namespace

// The handle indexes the point table directly and must lie in 0..7.
CRect FrameHandleRect(const CRect& frame, int handle) {
    const int midX = (frame.right - frame.left) / 2 + frame.left;
    const int midY = (frame.bottom - frame.top) / 2 + frame.top;
    const CPoint points[kFrameHandles] = {{frame.left, frame.top},     {midX, frame.top},
                                          {frame.right, frame.top},    {frame.right, midY},
                                          {frame.right, frame.bottom}, {midX, frame.bottom},
                                          {frame.left, frame.bottom},  {frame.left, midY}};
    CRect box;
    MakeHandleRect(box, points[handle]);
    return box;
}

int HitTestFrameHandles(const CRect& frame, CPoint point) {
    for (int handle = 0; handle < kFrameHandles; ++handle) {
        // Where the boxes of a small frame overlap, the lower number wins, so the top-left corner
        // comes before all others.
        if (FrameHandleRect(frame, handle).PtInRect(point)) {
            return handle;
        }
    }
    return -1;
}

void DrawFrameTracker(CDC& dc, const CRect& frame, const CRect& clip, bool withHandles) {
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&clip);
    // Exclusive-or with white flips the colour bits under the line, and a second pass flips them
    // back.
    dc.SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 1, kWhite);
    dc.SelectObject(&pen);
    // Without the null brush, Rectangle would fill the inside and change the picture there too.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&frame);
    if (withHandles) {
        for (int handle = 0; handle < kFrameHandles; ++handle) {
            const CRect box = FrameHandleRect(frame, handle);
            // DSTINVERT inverts whatever is there, including the outline just drawn, so the line
            // disappears where a box covers it.
            dc.PatBlt(box.left, box.top, box.Width(), box.Height(), DSTINVERT);
        }
    }
    // Must run before pen is destroyed: it takes the pen out of the DC and also lifts the clip.
    dc.RestoreDC(saved);
}

CRect ResizeFrameKeepAspect(const CRect& start, int handle, CPoint p) {
    const double w = start.Width();
    const double h = start.Height();
    if (w == 0.0 || h == 0.0) {
        // No proportions to keep.
        return start;
    }
    CRect r = start;
    const int x = p.x;
    const int y = p.y;
    switch (handle) {
    // The bottom-right corner stays put. A 100 x 50 frame at 0,0 dragged to 20,20 gives u = 0.8
    // and v = 0.6; the smaller wins, so left becomes 100 - 60 = 40 and the frame is 60 x 30.
    case 0: {
        r.left = x;
        r.top = y;
        const double u = (r.right - x) / w;
        const double v = (r.bottom - y) / h;
        if (u < v) {
            r.top = r.bottom - Rounded(u * h);
        } else if (u > v) {
            r.left = r.right - Rounded(v * w);
        }
        break;
    }
    // Bottom and left stay put and the width follows the height: 100 x 50 pulled up to a height of
    // 100 becomes 200 wide.
    case 1:
        r.top = y;
        r.right = r.left + Rounded(w * (r.bottom - y) / h);
        break;
    case 2: {
        r.right = x;
        r.top = y;
        const double u = (r.bottom - y) / h;
        const double v = (x - r.left) / w;
        if (u > v) {
            r.top = r.bottom - Rounded(v * h);
        } else if (u < v) {
            r.right = r.left + Rounded(u * w);
        }
        break;
    }
    case 3:
        r.right = x;
        r.bottom = r.top + Rounded(h * (x - r.left) / w);
        break;
    case 4: {
        r.right = x;
        r.bottom = y;
        const double u = (x - r.left) / w;
        const double v = (y - r.top) / h;
        if (u < v) {
            r.bottom = r.top + Rounded(h * u);
        } else if (u > v) {
            r.right = r.left + Rounded(v * w);
        }
        break;
    }
    case 5:
        r.bottom = y;
        r.right = r.left + Rounded(w * (y - r.top) / h);
        break;
    // Here the top-right corner is the fixed one, so the correction moves either bottom or left.
    case 6: {
        r.left = x;
        r.bottom = y;
        const double down = (y - r.top) / h;
        const double across = (r.right - x) / w;
        if (down > across) {
            r.bottom = r.top + Rounded(h * across);
        } else if (down < across) {
            r.left = r.right - Rounded(w * down);
        }
        break;
    }
    case 7:
        r.left = x;
        r.bottom = r.top + Rounded(h * (r.right - x) / w);
        break;
    // An unknown handle returns the start frame unchanged.
    default:
        break;
    }
    return r;
}

CRect KeepFrameOverlapping(const CRect& moved, const CRect& image, int overlap) {
    CRect r = moved;
    // Each axis on its own, so a crop pushed into a corner still slides along the other edge.
    if (r.right < image.left + overlap) {
        // The frame is shifted, never resized: with the image's left at 0, an overlap of 10 and a
        // right edge at -5, it moves by 15 and the right edge lands on 10.
        r.OffsetRect(image.left + overlap - r.right, 0);
    } else if (r.left > image.right - overlap) {
        r.OffsetRect(image.right - overlap - r.left, 0);
    }
    if (r.bottom < image.top + overlap) {
        r.OffsetRect(0, image.top + overlap - r.bottom);
    } else if (r.top > image.bottom - overlap) {
        r.OffsetRect(0, image.bottom - overlap - r.top);
    }
    return r;
}
