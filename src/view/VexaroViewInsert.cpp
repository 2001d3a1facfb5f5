// The block editor view's commands that bring new parts into the current block: texts,
// pictures, the background and the picture frame, stamps, figure parts, tables, barcodes,
// numbering, QR codes and scanned pictures, and picture files dropped on the main window. Each
// either adds its part centred in the cell or hands it to the point tool, which puts it down
// where the user clicks.
#include "document/VexaroDoc.h"
#include "engine/ObjectListBar.h"
#include "engine/PartKindServices.h"
#include "engine/PartParams.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "print/SheetFormItem.h"
#include "view/EditingPartKinds.h"
#include "view/InsertPartKinds.h"
#include "view/PartsClipboard.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

namespace {

int TransparentIllustration() {
    return static_cast<int>(GetUserProfile().GetProfileInt("Config", "TransparentIllust", 0));
}

} // namespace

// Hands the part to the point tool together with the pointer's present position, turned from
// screen to client to document units, so the tool has a place for it before the mouse next moves.
// The address of p, and of a caller's local passed as extra, is good only during the SelectTool
// call.
void CVexaroView::PlaceByClick(CVxParts* part, const void* extra, int centre) {
    POINT at{};
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    const DPoint p = ToDocument(CPoint(at));
    m_tools.SelectTool(toolPoint, m_block, part, &p, extra, centre);
}

void CVexaroView::OnInsertTable() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr) {
        return;
    }
    OnBlockEdit();
    // A null table means there is nothing to place, and the point tool is then not selected.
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
    // From here this method owns the global memory block: once it is known not to be null, each
    // path runs through the GlobalFree below, whether or not a photo was made.
    HGLOBAL dib = kinds->AcquireScannedPicture();
    // Done before the null check, so the main window comes back to the front after a scan that
    // gave no picture too.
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
        // The memory is freed right after this, so the new part must not go on using the handle.
        photo = kinds->NewPhotoFromDib(dib, transparent);
    }
    ::GlobalFree(dib);
    if (photo != nullptr) {
        CVexaroDoc* doc = GetDocument();
        // Without a document the size falls back to 254 by 254 units, one inch square.
        const DPoint cell = doc != nullptr ? doc->GetCellSize(m_block) : DPoint{254.0, 254.0};
        PlaceByClick(photo, &cell, 0);
    }
}

// Gives null unless there is a block, a document and the insert service. Callers that get a
// pointer back rely on this and use m_block and GetDocument() without checking them again.
InsertPartKinds* CVexaroView::InsertKindsForBlock() {
    return m_block != nullptr && GetDocument() != nullptr ? GetInsertPartKinds() : nullptr;
}

void CVexaroView::ResetForInsert() {
    OnBlockEdit();
    EndTextEditing();
    DeselectAll();
}

void CVexaroView::OnUpdateAlwaysOn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

// Adds a finished part to the block, which must not be null, and centres it. The part is selected
// first because OnCentre is told only the direction and not which part to move. Taking the undo
// snapshot is left to the caller, before this call.
void CVexaroView::AddCentred(CVxParts* part) {
    m_block->AddPart(part);
    m_block->Select(part, 0);
    ShowInObjectList(part, 1);
    if (m_pDocument != nullptr) {
        m_pDocument->UpdateAllViews(nullptr, 3, nullptr);
    }
    // The pair of calls around the centring keeps it from leaving an undo step of its own beside
    // the one the caller has taken.
    m_event.SaveState();
    OnCentre(ID_CENTRE_HORIZONTAL);
    OnCentre(ID_CENTRE_VERTICAL);
    m_event.RestoreState();
    part->Invalidate(&m_event, TRUE);
    SelectionChanged();
}

// Keeps the part's first point and moves the second so that the two span its natural size: from
// (10, 10) a size of 300 by 200 puts the second at (310, 210). Parts without exactly two points,
// or without a known size, stay as they are. Only the points change, so the caller has to run
// UpdateDrawPoints afterwards.
void CVexaroView::ApplyNaturalSize(CVxParts* part, bool limitToCell) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (part->GetPointCount() != 2 || kinds == nullptr) {
        return;
    }
    // A metafile has no size of its own to go by: it comes in 254 units (an inch) square.
    DPoint size{254.0, 254.0};
    if (kinds->KindOf(*part) != EditingKind::metafile && !kinds->GetNaturalSize(*part, size)) {
        return;
    }
    // A picture picked from the illustrations is held to the cell, while a dropped file keeps its
    // full natural size even where that is larger than the cell.
    if (limitToCell) {
        FitSizeIntoCell(size);
    }
    DPoint* pts = part->GetPoints();
    pts[1] = {pts[0].x + size.x, pts[0].y + size.y};
}

// Brings a newly made text or calendar label back to 0.8 of the cell's width when it came out
// wider. It works on the selection and does nothing unless exactly one part is selected.
void CVexaroView::NarrowNewText() {
    if (m_block == nullptr || m_block->GetSelection().GetCount() != 1) {
        return;
    }
    CVxParts* made = m_block->GetSelection().GetHead();
    EditingPartKinds* kinds = GetEditingPartKinds();
    const bool label = kinds != nullptr && kinds->LabelKindOf(*made) != CalendarLabel::none;
    if (!label && EditingKindOf(made) != EditingKind::decoratedText) {
        return;
    }
    const DRect cell = GetCellRect();
    // b is half the permitted width, measured from the cell's centre: a cell 1000 units wide gives
    // 400, so a box up to 800 wide is left alone.
    const double b = (cell.right - cell.left) / 2.0 * 0.8;
    const DRect box = FrameBounds(made);
    if (box.right - box.left <= 2.0 * b) {
        return;
    }
    // Invalidated before and after the resize, so that both the old area and the new one are
    // repainted.
    made->Invalidate(&m_event, TRUE);
    // The last two arguments are distances, not positions: with b at 400 and the box's right edge
    // at 500 the first is -100, which brings that edge to 400.
    made->ResizeByHandle(&m_event, 3, b - box.right, 100.0 - box.bottom);
    made->Invalidate(&m_event, TRUE);
}

// The text box is drawn for the user: a press and a release across 0.8 of the cell's width, and
// the release opens the text settings sheet as a drawn frame does.
void CVexaroView::OnInsertText() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    // The release below opens the settings sheet only while ContinueParts() is false, so the
    // repeated mode that OnInsertTextFrames turns on is switched off first.
    m_settings.continueParts = 0;
    handTool = 0;
    m_event.SaveState();
    CVxParts* text = insert->NewDecoratedText(*doc, 0);
    if (text == nullptr) {
        return;
    }
    EndTextEditing();
    DeselectAll();
    m_tools.SelectTool(toolRect, m_block, text);
    const DRect cell = GetCellRect();
    const double b = (cell.right - cell.left) / 2.0 * 0.8;
    // The mouse handlers take device points and convert them back themselves, so the corners are
    // worked out around the cell's centre in document units and then converted. A cell 1000 units
    // wide gives a drag from (-400, -100) to (400, 100).
    DPoint from{-b, -100.0};
    DPoint to{b, 100.0};
    m_event.LogicalToDevicePoint(from);
    m_event.LogicalToDevicePoint(to);
    OnLButtonDown(0, CPoint(static_cast<int>(from.x), static_cast<int>(from.y)));
    // No mouse move comes between this press and release, so the tool's last point is set by hand.
    m_tools.GetTool(toolRect)->lastPoint = {b, 100.0};
    // The number of parts tells whether the release made anything. A cancelled settings sheet
    // removes the empty text again, and a frame refused as too small never becomes a part, so in
    // both cases the count is unchanged.
    const int before = static_cast<int>(m_block->GetParts().GetCount());
    OnLButtonUp(0, CPoint(static_cast<int>(to.x), static_cast<int>(to.y)));
    if (static_cast<int>(m_block->GetParts().GetCount()) == before) {
        // Cancelled: nothing was made, and no undo step stays behind.
        m_event.RestoreState();
        return;
    }
    NarrowNewText();
    if (!m_block->GetSelection().IsEmpty()) {
        m_event.SaveState();
        OnCentre(ID_CENTRE_HORIZONTAL);
        OnCentre(ID_CENTRE_VERTICAL);
        m_event.RestoreState();
    }
    SelectionChanged();
}

void CVexaroView::OnInsertTextFrames() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    handTool = 0;
    CVxParts* frame = insert->NewDecoratedText(*doc, 1);
    if (frame == nullptr) {
        return;
    }
    EndTextEditing();
    DeselectAll();
    // Only the tool is made ready here and the user draws the frame. With continueParts set, the
    // release in OnLButtonUp does not open the settings sheet.
    m_tools.SelectTool(toolRect, m_block, frame);
    m_settings.continueParts = 1;
}

void CVexaroView::OnInsertPicture() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (m_block == nullptr || kinds == nullptr) {
        return;
    }
    OnBlockEdit();
    // The snapshot comes before the selection is thinned out and before the picker opens. When
    // nothing is picked, RestoreState takes it back.
    m_event.SaveState();
    m_event.BeforeModify();
    EndTextEditing();
    // Only unlocked photos and metafiles stay selected: those a picked picture may replace.
    bool candidate = false;
    for (CVxParts* part : Selection()) {
        const EditingKind kind = EditingKindOf(part);
        if (part->IsLocked() || (kind != EditingKind::photo && kind != EditingKind::metafile)) {
            m_block->Deselect(part);
            part->Invalidate(&m_event, TRUE);
        } else {
            candidate = true;
        }
    }
    CVxParts* picked = kinds->PickIllustration();
    if (picked == nullptr) {
        m_event.RestoreState();
        return;
    }
    InsertPartKinds* insert = GetInsertPartKinds();
    int fit = 2;
    // The question comes last, so it is asked only when a selected picture could take the new one.
    // Declining it is not a cancel: the code goes on and inserts the picture as a new part.
    if (candidate && SelectionHasSameMedia(picked) && insert != nullptr &&
        insert->AskReplaceFit(fit)) {
        ReplaceSelectedMedia(picked, fit);
        // In a replacement the selected parts stay in the block and the picked one serves only as
        // the source, so it is deleted here and never added.
        delete picked;
        MarkModified();
        return;
    }
    // The snapshot taken above is this insert's one undo step.
    DeselectAll();
    ApplyNaturalSize(picked, true);
    picked->UpdateDrawPoints();
    picked->RestoreStandardRatio();
    AddCentred(picked);
}

void CVexaroView::OnUpdateInsertPicture(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    const EditingKind kind = EditingKindOf(m_tools.GetTool(toolRect)->part);
    // The current tool is checked as well as the kind, because the rectangle tool is looked up by
    // its id and need not be the one in use.
    pCmdUI->SetCheck(m_tools.currentId == toolRect &&
                     (kind == EditingKind::imagePlaceholder || kind == EditingKind::photo));
}

// The photo insert is the material browser's; the view only keeps its item on.
void CVexaroView::OnUpdateInsertPhoto(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CVexaroView::DropPictureFile(const CString& path) {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    EndTextEditing();
    DeselectAll();
    CVxParts* part = insert->CreatePartFromFile(path, TransparentIllustration());
    if (part == nullptr) {
        return;
    }
    // Taken only once the file has given a part, so a file that cannot be read leaves no undo
    // step.
    m_event.BeforeModify();
    ApplyNaturalSize(part, false);
    part->UpdateDrawPoints();
    part->RestoreStandardRatio();
    AddCentred(part);
}

void CVexaroView::DropBackgroundImage(const CString& path) {
    InsertPartKinds* insert = GetInsertPartKinds();
    PartKindServices* services = GetPartKindServices();
    if (m_block == nullptr || insert == nullptr || services == nullptr) {
        return;
    }
    EndTextEditing();
    DeselectAll();
    CVxParts* background = m_block->GetBackground();
    // Owns the new background until release() hands it to the block, so the early return on a
    // failed load frees it.
    std::unique_ptr<CVxParts> fresh;
    if (background == nullptr) {
        fresh = services->CreateBackground();
        // A file that cannot be read leaves the block as it was.
        if (fresh == nullptr || !insert->LoadBackgroundFile(*fresh, path, true)) {
            return;
        }
        m_event.BeforeModify();
        background = m_block->SetBackground(fresh.release());
        ShowInObjectList(background, 0);
    } else {
        // An existing background is loaded into directly, so the snapshot has to be taken before
        // the load and withdrawn if that fails. The branch above can wait, as its load touches
        // only a part not yet in the block.
        m_event.SaveState();
        m_event.BeforeModify();
        if (!insert->LoadBackgroundFile(*background, path, false)) {
            m_event.RestoreState();
            return;
        }
    }
    m_block->SetBackgroundRect(GetCellRect());
    Invalidate(TRUE);
    MarkModified();
}

void CVexaroView::OnInsertBackground() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    EndTextEditing();
    DeselectAll();
    CVxParts* old = m_block->GetBackground();
    // Stays -1 when the block has neither a label record nor a grid cell record; the label record
    // is asked first.
    int labelValue = -1;
    if (const CSheetFormItem* group = doc->GetLabelRecord(m_block)) {
        labelValue = group->shape;
    } else if (const CSheetFormFreeItem* label = doc->GetGridCellRecord(m_block)) {
        labelValue = label->shape;
    }
    CVxParts* result = nullptr;
    // On true, result carries the outcome: the old pointer means it was edited in place, another
    // pointer replaces it, and null takes the background away.
    if (insert->EditBackgroundDetails(old, labelValue, result)) {
        m_event.BeforeModify();
        if (result != old) {
            // Purged at once: the list would otherwise keep an empty row for the old part.
            DropFromObjectList(old, 1);
            m_block->SetBackground(result);
        }
        if (result != nullptr) {
            m_block->SetBackgroundRect(GetCellRect());
            ShowInObjectList(result, 0);
        }
        Invalidate(TRUE);
        MarkModified();
    }
    m_tools.SelectTool(toolSelect, m_block, nullptr);
}

void CVexaroView::OnInsertFrame() {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    CVexaroDoc* doc = GetDocument();
    OnBlockEdit();
    EndTextEditing();
    CVxPartsPtrList& parts = m_block->GetParts();
    CVxParts* existing = nullptr;
    // Stops at the first picture frame in the list, which is then the one edited, replaced or
    // removed.
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr && existing == nullptr;) {
        CVxParts* part = parts.GetNext(pos);
        if (EditingKindOf(part) == EditingKind::imageFrame) {
            existing = part;
        }
    }
    CVxParts* result = nullptr;
    if (!insert->EditFrameDetails(existing, result)) {
        m_tools.SelectTool(toolSelect, m_block, nullptr);
        return;
    }
    if (result != nullptr) {
        m_event.BeforeModify();
        const DPoint cell = doc->GetCellSize(m_block);
        // The frame spans the whole cell around the origin: a cell of 1000 by 600 gives (-500,
        // -300) to (500, 300).
        const DPoint corners[2] = {{-cell.x / 2.0, -cell.y / 2.0}, {cell.x / 2.0, cell.y / 2.0}};
        result->SetPoints(corners, 2);
        result->UpdateDrawPoints();
        if (existing != nullptr && result != existing) {
            // The new frame takes the old one's place in the list, which keeps its position among
            // the other parts. The old one is deselected before it is deleted, or the selection
            // would hold a dangling pointer. SetAt writes to the list directly and not through
            // AddPart, so the owner is set by hand.
            m_block->Deselect(existing);
            parts.SetAt(parts.Find(existing), result);
            result->SetOwnerList(m_block);
            delete existing;
            if (ObjectListBar* bar = GetObjectListBar()) {
                bar->RefreshObjectList();
            }
        } else if (existing == nullptr) {
            m_block->AddPart(result);
            ShowInObjectList(result, 0);
        }
        Invalidate(TRUE);
        // The dialog was accepted without a resulting frame, which means the existing one is to be
        // removed.
        MarkModified();
    } else if (existing != nullptr) {
        m_event.BeforeModify();
        DropFromObjectList(existing, 1);
        m_block->RemovePart(existing, true);
        Invalidate(TRUE);
        MarkModified();
    }
    m_tools.SelectTool(toolSelect, m_block, nullptr);
}

void CVexaroView::OnUpdateInsertFrame(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_tools.currentId == toolRect &&
                     EditingKindOf(m_tools.GetTool(toolRect)->part) == EditingKind::imageFrame);
}

void CVexaroView::OnInsertStamp() {
    InsertPartKinds* insert = GetInsertPartKinds();
    OnBlockEdit();
    if (m_block == nullptr || insert == nullptr) {
        return;
    }
    CVxParts* stamp = insert->PickStamp();
    if (stamp == nullptr) {
        return;
    }
    EndTextEditing();
    DeselectAll();
    // Unlike PlaceByClick, this passes no starting position to the point tool.
    m_tools.SelectTool(toolPoint, m_block, stamp);
    m_clickMode = clickNone;
}

void CVexaroView::OnInsertFigurePart() {
    InsertPartKinds* insert = GetInsertPartKinds();
    CVexaroDoc* doc = GetDocument();
    OnBlockEdit();
    if (m_block == nullptr || insert == nullptr || doc == nullptr) {
        return;
    }
    FigurePaletteShape shape;
    // Only a picked answer goes on to use shape. A palette that cannot be loaded is reported,
    // while a cancel ends silently.
    switch (insert->PickFigurePart(shape)) {
    case FigurePaletteAnswer::unavailable:
        AfxMessageBox("図形部品を読み込めません"_sj.c_str(), MB_OK);
        return;
    case FigurePaletteAnswer::cancelled:
        return;
    case FigurePaletteAnswer::picked:
        break;
    }
    CVxParts* part = insert->NewFigurePart(shape);
    if (part == nullptr) {
        return;
    }
    // The document's current line, arrow and fill defaults are set before the part goes to the
    // point tool, so it already has them when it is put down.
    part->SetParam(kParamLine, &doc->figureDefaults.line, 0);
    part->SetParam(kParamArrow, &doc->figureDefaults.arrow, 0);
    part->SetParam(kParamFill, &doc->figureDefaults.fill, 0);
    PlaceByClick(part, nullptr, 1);
}

// The data-part sheets: the part made on OK follows the pointer until the next click. It takes
// its natural size measured against this view, which it is handed as its environment.
void CVexaroView::PlaceDataPart(const std::function<CVxParts*(InsertPartKinds&, CDC*)>& make) {
    InsertPartKinds* insert = InsertKindsForBlock();
    if (insert == nullptr) {
        return;
    }
    OnBlockEdit();
    // The scope outlives both the making and the placing of the part, so the device context stays
    // valid for measuring throughout.
    ClientDCScope dc(&m_window, false);
    if (CVxParts* part = make(*insert, dc.Get())) {
        PlaceByClick(part, GetEnvironment(), 0);
    }
}

void CVexaroView::OnInsertBarcode() {
    // A pointer to a member function fits here because std::function calls it on its first
    // argument, the InsertPartKinds reference, and passes the device context on.
    PlaceDataPart(&InsertPartKinds::NewBarcodeFromSheet);
}

void CVexaroView::OnInsertNumbering() {
    CVexaroDoc* doc = GetDocument();
    // The fallback of 1 never reaches the sheet: without a document PlaceDataPart returns before
    // it calls the function.
    const int labels = doc != nullptr ? doc->NumberedLabelsPerSheet() : 1;
    PlaceDataPart([labels](InsertPartKinds& kinds, CDC* dc) {
        return kinds.NewNumberingFromSheet(dc, labels);
    });
}

void CVexaroView::OnInsertQRCode() {
    PlaceDataPart(&InsertPartKinds::NewQRCodeFromSheet);
}
