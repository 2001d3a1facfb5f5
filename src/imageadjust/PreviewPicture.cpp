/*
 * Paints a preview in two layers, first the outlined white frame and then the picture inside it.
 * PreviewPictureRect settles the picture's place from sizes alone, without a DC.
 */
#include "imageadjust/PreviewPicture.h"

#include "images/DIB.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "print/FitRect.h"

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kPictureMargin = 10;

} // namespace

CRect PreviewPictureRect(const CRect& client, int width, int height) {
    CRect inner = client;
    // One pixel of outline and ten of margin go from every side, so a 200 x 100 client leaves 178
    // x 78.
    inner.DeflateRect(1 + kPictureMargin, 1 + kPictureMargin);
    return FitRectCentered(inner, FitSizeInside(inner.Width(), inner.Height(), width, height));
}

CRect PaintPreviewFrame(CDC& dc, const CRect& client) {
    CBrush black(kBlack);
    dc.FrameRect(&client, &black);
    CRect area = client;
    area.DeflateRect(1, 1);
    dc.FillSolidRect(&area, kWhite);
    return area;
}

void PaintPreviewPicture(CDC& dc, const CRect& client, CDIB& picture) {
    PaintPreviewFrame(dc, client);
    // An empty picture leaves just the frame.
    if (picture.IsEmpty()) {
        return;
    }
    const CRect r = PreviewPictureRect(client, picture.GetWidth(), picture.GetHeight());
    picture.DrawInRect(&dc, r, FALSE, FALSE);
}
