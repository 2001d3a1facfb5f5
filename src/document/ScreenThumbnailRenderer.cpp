#include "document/ScreenThumbnailRenderer.h"

#include "document/VexaroDoc.h"
#include "platform/base/GlobalMemory.h"

bool ScreenThumbnailRenderer::Render(CVexaroDoc& document, CVxPartsList& page, PageThumbnail& out) {
    // A page that cannot be pictured gets no picture, not the one of the page before.
    if (!document.MakePageThumbnail(&page)) {
        return false;
    }
    const CDIB& image = document.GetThumbnailImage();
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(image.GetHandle()));
    if (!bytes) {
        return false;
    }
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    out.packedDib.assign(bytes, bytes + image.GetByteSize());
    GlobalUnlock(image.GetHandle());
    return true;
}
