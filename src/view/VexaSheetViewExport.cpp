// The sheet view's export of the whole sheet as a picture file, as the screen shows it: the
// paper, every label with its outline and the current label's mark, but no part handles.
#include "document/VexaroDoc.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ClientDC.h"
#include "view/ImageExport.h"
#include "view/VexaSheetView.h"

#include <cmath>

void CVexaSheetView::OnSaveImage() {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    CClientDC screen(this);
    ImageExportChoice choice;
    if (!AskImageExport(this, &screen, doc->Host().AppData().documentsFolder, choice)) {
        return;
    }
    const DPoint size = doc->GetPaperSize(FALSE);
    const int w = static_cast<int>(std::trunc(size.x));
    const int h = static_cast<int>(std::trunc(size.y));
    const DRect paper = doc->GetPaperRect();
    const RECT paperRect{static_cast<int>(paper.left), static_cast<int>(paper.top),
                         static_cast<int>(paper.right), static_cast<int>(paper.bottom)};
    const int cx = MulDiv(w, choice.resolutionX, 254);
    const int cy = MulDiv(h, choice.resolutionY, 254);
    if (SaveSheetImage(choice.path, &screen, cx, cy, w, h, paperRect) == 0) {
        ShowImageExportFailure();
    }
}

int CVexaSheetView::SaveSheetImage(const CString& path, CDC* screenDC, int cx, int cy,
                                   int windowWidth, int windowHeight, RECT paperRect) {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return 0;
    }
    return SaveRenderedImage(path, screenDC, cx, cy, windowWidth, windowHeight, [&](CDC& memory) {
        HandlesSuppressed noHandles(m_event);
        // The picture is a drawing of its own: the screen's last paint has counted its labels
        // already, and the picture numbers as the print does.
        OwnTally ownTally(m_screenTally);
        CBrush background;
        background.CreateSolidBrush(kBackgroundColour);
        memory.FillRect(&paperRect, &background);
        DrawPaper(&memory, doc);
        doc->DrawSheet(&memory, this);
    });
}
