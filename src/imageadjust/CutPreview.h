// What the pages that cut a picture to a shape share: where the picture lies in a preview, and
// the settings that show the cut alone, the part outside the shape lifted half way to white.
#pragma once

#include "images/ImageAdjustSettings.h"
#include "platform/base/CRect.h"

class CDC;
class CDIB;

inline constexpr int kCutPreviewMode = 2;

// The picture in area shrunk by 10 pixels: scaled down by the smaller ratio when larger, and
// centred. Empty without a picture.
CRect PictureRectIn(const CRect& area, const CDIB* picture);
// The settings with every colour adjustment, key colour and border off, so only the cut shows.
ImageAdjustSettings CutOnlySettings(const ImageAdjustSettings& settings);
// The picture drawn into rect through the cut preview.
void DrawCutPreview(CDC& dc, CDIB& picture, const CRect& rect, const ImageAdjustSettings& settings);
