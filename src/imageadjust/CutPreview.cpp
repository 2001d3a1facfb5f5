/*
 * Places a picture inside a preview area and draws it there with just its cut showing.
 */
#include "imageadjust/CutPreview.h"

#include "images/DIB.h"
#include "print/FitRect.h"

namespace {

constexpr int kPictureMargin = 10;

} // namespace

CRect PictureRectIn(const CRect& area, const CDIB* picture) {
    if (picture == nullptr || picture->IsEmpty()) {
        return {};
    }
    CRect inner = area;
    inner.DeflateRect(kPictureMargin, kPictureMargin);
    // An area of 220 by 170 leaves 200 by 150; a 400 by 200 picture is halved to 200 by 100 and
    // starts 10 from the left and 35 from the top.
    return FitRectCentered(inner, FitSizeInside(inner.Width(), inner.Height(), picture->GetWidth(),
                                                picture->GetHeight()));
}

ImageAdjustSettings CutOnlySettings(const ImageAdjustSettings& settings) {
    // The copy leaves the caller's settings alone; a field not reset here goes through to the
    // preview.
    ImageAdjustSettings s = settings;
    s.lineFrameOn = 0;
    s.keyColoursOn = 0;
    s.brightness = 0;
    s.contrast = 0;
    s.fadeOn = 0;
    s.softness = 0;
    s.toningKind = 0;
    s.toningColour = 0;
    s.mosaicBlock = 0;
    s.gamma = 1.0;
    s.fadeStrength = 50;
    return s;
}

void DrawCutPreview(CDC& dc, CDIB& picture, const CRect& rect,
                    const ImageAdjustSettings& settings) {
    const ImageAdjustSettings cut = CutOnlySettings(settings);
    picture.Draw(&dc, rect, &cut, 0, 0, FALSE, FALSE, FALSE, kCutPreviewMode, FALSE, FALSE);
}
