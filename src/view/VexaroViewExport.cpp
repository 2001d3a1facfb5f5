// The block editor's export of the current label block as a picture file: the cell on its
// frame and background with the block's parts, as the screen shows them but without handles.
#include "document/VexaroDoc.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ClientDC.h"
#include "view/ImageExport.h"
#include "view/VexaroView.h"

#include <cmath>

void CVexaroView::OnSaveImage() {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    CClientDC screen(this);
    ImageExportChoice choice;
    if (!AskImageExport(this, &screen, doc->Host().AppData().documentsFolder, choice)) {
        return;
    }
    const DPoint size = doc->GetCellSize(m_block);
    const int w = static_cast<int>(std::trunc(size.x));
    const int h = static_cast<int>(std::trunc(size.y));
    const DRect cell = doc->GetCellRect(m_block);
    const RECT cellRect{static_cast<int>(cell.left), static_cast<int>(cell.top),
                        static_cast<int>(cell.right), static_cast<int>(cell.bottom)};
    // The document counts 254 units to the inch, so units times dots per inch over 254 gives
    // pixels: a cell 508 units wide at 300 dots per inch comes out 600 pixels wide.
    const int cx = MulDiv(w, choice.resolutionX, 254);
    const int cy = MulDiv(h, choice.resolutionY, 254);
    // Both sizes go along, cx and cy in pixels, w and h in document units. A result of 0 means
    // failure.
    if (SaveBlockImage(choice.path, &screen, cx, cy, w, h, cellRect) == 0) {
        ShowImageExportFailure();
    }
}

int CVexaroView::SaveBlockImage(const CString& path, CDC* screenDC, int cx, int cy, int windowWidth,
                                int windowHeight, RECT cellRect) {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return 0;
    }
    return SaveRenderedImage(path, screenDC, cx, cy, windowWidth, windowHeight, [&](CDC& memory) {
        // The guard lives until the drawing function ends, so it covers the frame, the background
        // and the parts alike. Drawing runs back to front: the margin fill comes first, because
        // filling it later would paint over what is already there.
        HandlesSuppressed noHandles(m_event);
        CBrush margin;
        margin.CreateSolidBrush(m_marginColor);
        memory.FillRect(&cellRect, &margin);
        DrawCellFrame(&memory, doc, TRUE);
        DrawCellBackground(&memory, doc);
        doc->DrawLayout(&memory, this);
    });
}
