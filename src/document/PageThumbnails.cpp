// The small picture of a page that the document file keeps for the file browser's preview: the
// page as the screen shows it, drawn at a fixed width.
#include "document/PageThumbnails.h"

#include "document/PackedDibRender.h"
#include "document/VexaroDoc.h"
#include "engine/ArchiveHelpers.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"

#include <algorithm>
#include <cmath>

SIZE ThumbnailSize(int width, int height) {
    const double d = std::max(height / kThumbnailMaxHeight, width / kThumbnailWidth);
    return SIZE{std::max(1, static_cast<int>(width / d)),
                std::max(1, static_cast<int>(height / d))};
}

bool CVexaroDoc::MakePageThumbnail(CVxPartsList* page) {
    CDC screen;
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {
        return false;
    }
    const DPoint cell = GetCellSize(page);
    // A size no design holds (damage that passed the reader, not a number) makes no picture.
    if (!IsStorableCoordinate(cell.x) || !IsStorableCoordinate(cell.y)) {
        return false;
    }
    const int w = static_cast<int>(std::trunc(cell.x));
    const int h = static_cast<int>(std::trunc(cell.y));
    const int cx = MulDiv(w, screen.GetDeviceCaps(LOGPIXELSX), 254);
    const int cy = MulDiv(h, screen.GetDeviceCaps(LOGPIXELSY), 254);
    if (cx < 1 || cy < 1) {
        return false; // nothing to picture
    }
    // Drawn straight at the size kept, as the screen would show it reduced; the cell centre
    // is the bitmap's centre.
    const SIZE size = ThumbnailSize(cx, cy);
    HGLOBAL block = RenderPackedDib(&screen, size.cx, size.cy, w, h, [&](CDC& memory) {
        const RECT cellRect{-(w / 2), -(h / 2), -(w / 2) + w, -(h / 2) + h};
        CBrush canvas(m_host->GetCanvasColour());
        memory.FillRect(&cellRect, &canvas);
        DrawCellBase(&memory, page, 1);
        DrawPageBackground(&memory, page);
        DrawBlock(&memory, page, 3, m_host->GetEditorEnvironment(), nullptr, nullptr, 0);
    });
    if (!block) {
        return false;
    }
    // Taken over by the image, which frees its previous picture whatever the answer.
    if (m_thumbnailImage.Attach(block) != 0) {
        GlobalFree(block);
        return false;
    }
    return true;
}
