// The page thumbnail renderer of a saved design: the document's own page thumbnail, drawn at
// the screen's resolution, handed over as its packed DIB.
#pragma once

#include "document/PageThumbnailRenderer.h"

class ScreenThumbnailRenderer : public PageThumbnailRenderer {
public:
    bool Render(CVexaroDoc& document, CVxPartsList& page, PageThumbnail& out) override;
};
