// The tracker the picture pages draw over a frame the user drags: the frame as a one-pixel white
// exclusive-or rectangle and, while it can be grabbed, its eight handle boxes inverted. Drawn
// twice it is gone, so a drag erases the old tracker by drawing it again.
#pragma once

#include "platform/base/CRect.h"

class CDC;

constexpr int kFrameHandles = 8;

// The box of handle 0..7, clockwise from the top-left corner: 0 top-left, 1 top middle,
// 2 top-right, 3 right middle, 4 bottom-right, 5 bottom middle, 6 bottom-left, 7 left middle
// (middles by integer halving).
CRect FrameHandleRect(const CRect& frame, int handle);
// The first handle whose box holds the point, or -1.
int HitTestFrameHandles(const CRect& frame, CPoint point);
// The tracker of frame, clipped to clip; the handles only when asked.
void DrawFrameTracker(CDC& dc, const CRect& frame, const CRect& clip, bool withHandles);
// The start frame with handle dragged to p, keeping the start's proportions: a corner keeps the
// smaller of its two scale factors, an edge scales the other side from the left or top edge. A
// start without area stays as it is.
CRect ResizeFrameKeepAspect(const CRect& start, int handle, CPoint p);
// The moved frame pushed back, axis by axis, until it overlaps the image by overlap pixels.
CRect KeepFrameOverlapping(const CRect& moved, const CRect& image, int overlap);
