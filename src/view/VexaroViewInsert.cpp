// The block editor view's commands that bring a new table or a scanned picture into the current
// block. Each hands the new part to the point tool, which puts it down where the user clicks.
#include "document/VexaroDoc.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/WinApp.h"
#include "view/EditingPartKinds.h"
#include "view/PartsClipboard.h"
#include "view/VexaroView.h"

void CVexaroView::PlaceByClick(CVxParts* part, const DPoint* size, int centre) {
    POINT at{};
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    const DPoint p = ToDocument(CPoint(at));
    m_tools.SelectTool(toolPoint, m_block, part, &p, size, centre);
}

void CVexaroView::OnInsertTable() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr) {
        return;
    }
    OnBlockEdit();
    if (CVxParts* table = kinds->NewTableFromSheet()) {
        PlaceByClick(table, nullptr, 1);
    }
}

// Without the table sheet the command could only reset the tools: it stays disabled instead.
void CVexaroView::OnUpdateInsertTable(CCmdUI* pCmdUI) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    pCmdUI->Enable(m_block != nullptr && kinds != nullptr && kinds->MakesTables());
}

void CVexaroView::OnInsertScan() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr) {
        return;
    }
    OnBlockEdit();
    HGLOBAL dib = kinds->AcquireScannedPicture();
    if (CWnd* main = AfxGetMainWnd()) {
        main->SetForegroundWindow();
    }
    if (dib == nullptr) {
        return;
    }
    // What a scanner driver hands over is outside data: the photo part is made only from a
    // picture whose header holds together.
    int width = 0;
    int height = 0;
    CVxParts* photo = nullptr;
    if (ReadDibPixelSize(dib, width, height)) {
        EndTextEditing();
        const int transparent =
            static_cast<int>(GetUserProfile().GetProfileInt("Config", "TransparentIllust", 0));
        photo = kinds->NewPhotoFromDib(dib, transparent);
    }
    ::GlobalFree(dib);
    if (photo != nullptr) {
        CVexaroDoc* doc = GetDocument();
        const DPoint cell = doc != nullptr ? doc->GetCellSize(m_block) : DPoint{254.0, 254.0};
        PlaceByClick(photo, &cell, 0);
    }
}
