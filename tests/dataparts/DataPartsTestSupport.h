// Rendering a part into an image at a resolution, the way a printer or a zoomed view maps the
// document's 0.1 mm units, and reading its symbol back with an outside decoder.
#pragma once

#include "engine/DRect.h"

#include <string>

#include <QtGui/QImage>

class CVxParts;

// The part drawn on white: the image covers box (0.1 mm) grown by margin units on every side at
// dpi dots per inch. printing marks the context as a printer's.
QImage RenderPartAt(CVxParts& part, const DRect& box, int dpi, bool printing = false,
                    int margin = 60);

// The text of the first symbol of the format the decoder finds ("" when none), as bytes.
// format names a ZXing::BarcodeFormat value.
std::string DecodeSymbol(const QImage& image, int format);
