// Renders the small picture of a page that the document file keeps for the file browser's
// preview. The document loads the page's sheet before asking.
#pragma once

#include "platform/base/WinTypes.h"

#include <vector>

class CVexaroDoc;
class CVxPartsList;

struct PageThumbnail {
    int width = 0;
    int height = 0;
    std::vector<BYTE> packedDib; // header, colour table and pixels
};

class PageThumbnailRenderer {
public:
    virtual ~PageThumbnailRenderer() = default;
    // False when no picture could be made; the entry is then stored empty.
    virtual bool Render(CVexaroDoc& document, CVxPartsList& page, PageThumbnail& out) = 0;
};
