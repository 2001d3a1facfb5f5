// Cut, copy and paste of the block editor view. Parts travel in the private format as one
// archive of the class library; a picture copied by another program arrives as a DIB and
// becomes a photo part. A paste reads everything aside first: damaged, foreign or missing data
// leave the block, its selection, the undo lists and the modified flag as they were.
#include "document/VexaroDoc.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "view/EditingPartKinds.h"
#include "view/PartsClipboard.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

#include <algorithm>

namespace {

// CopySelection resets pastePoint to this step, and PasteParts adds the step again after each
// paste that has no chosen point. The first paste therefore moves the parts by (30, -30) and the
// second by (60, -60), so repeated pastes fan out instead of covering each other.
constexpr DPoint kPasteStep{30.0, -30.0};

// Opens the clipboard for the view and closes it however the command ends.
class ClipboardScope {
public:
    // Whether the opening worked is remembered, because the destructor may close the clipboard
    // only if this object opened it. Callers have to ask IsOpen() before they touch any data.
    explicit ClipboardScope(CWnd* owner) : m_open(OpenClipboard(owner->GetSafeHwnd()) != FALSE) {}
    ~ClipboardScope() {
        if (m_open) {
            CloseClipboard();
        }
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

} // namespace

// Shrinks size to the cell and keeps its proportions; it never enlarges. FALSE means that size was
// left alone, either because it fits already or because there is no document or block to measure
// against.
BOOL CVexaroView::FitSizeIntoCell(DPoint& size) {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr || m_block == nullptr) {
        return FALSE;
    }
    const DPoint cell = doc->GetCellSize(m_block);
    if (size.x <= cell.x && size.y <= cell.y) {
        return FALSE;
    }
    // The height is computed before the width is overwritten, since the ratio needs the old width.
    // The second test then sees the reduced height: with a 100 x 50 cell, 400 x 300 becomes 100 x
    // 75 here and about 66.7 x 50 below.
    if (size.x > cell.x) {
        size.y = cell.x * size.y / size.x;
        size.x = cell.x;
    }
    if (size.y > cell.y) {
        size.x = cell.y * size.x / size.y;
        size.y = cell.y;
    }
    return TRUE;
}

// Walks the selection from its tail, so the list holds the oldest selected part first.
void CVexaroView::CopySelection() {
    if (m_block == nullptr || m_block->GetSelection().IsEmpty()) {
        return;
    }
    std::vector<CVxParts*> parts = Selection();
    std::reverse(parts.begin(), parts.end());
    // A null block stands for a failed write, so an exception from the archive ends in the same
    // message as a clipboard that can't be opened.
    HGLOBAL block = nullptr;
    try {
        block = WriteClipboardParts(parts);
    } catch (const CException&) {
        block = nullptr;
    }
    bool placed = false;
    if (block != nullptr) {
        ClipboardScope clipboard(this);
        if (clipboard.IsOpen()) {
            // Once SetClipboardData succeeds the system owns the memory and it must not be freed
            // here. On failure, or when the clipboard didn't open, it is still ours and has to be
            // released.
            placed = SetClipboardData(clipboardFormat, block) != nullptr;
            if (!placed) {
                GlobalFree(block);
            }
        } else {
            GlobalFree(block);
        }
    }
    if (!placed) {
        AfxMessageBox("クリップボードを開くのに失敗しました!"_sj.c_str(), MB_OK);
    }
    pasteAtPoint = 0;
    pastePoint = kPasteStep;
}

// The format test works without opening the clipboard, so the update handler can call it as often
// as it likes.
bool CVexaroView::CanPaste() const {
    return IsClipboardFormatAvailable(clipboardFormat) || IsClipboardFormatAvailable(CF_DIB);
}

void CVexaroView::Paste() {
    if (m_block == nullptr) {
        return;
    }
    ClipboardScope clipboard(this);
    if (!clipboard.IsOpen()) {
        return;
    }
    bool pasted = false;
    // The private format wins over any picture offered beside it, and a failed read of it does not
    // fall back to one. The handles still belong to the clipboard: they are not freed, and they
    // are used only while the scope keeps it open.
    if (HGLOBAL block = GetClipboardData(clipboardFormat)) {
        pasted = PasteParts(block);
    } else if (HGLOBAL png = GetClipboardData(pngClipboardFormat)) {
        // A PNG keeps its transparency, which the bitmap of the same picture has lost.
        pasted = PastePicture(png, true);
        if (!pasted) {
            if (HGLOBAL dib = GetClipboardData(CF_DIB)) {
                pasted = PastePicture(dib, false);
            }
        }
    } else if (HGLOBAL dib = GetClipboardData(CF_DIB)) {
        pasted = PastePicture(dib, false);
    }
    if (pasted) {
        MarkModified();
        SelectionChanged();
        if (m_pDocument != nullptr) {
            m_pDocument->UpdateAllViews(this, 3, nullptr);
        }
    }
}

bool CVexaroView::PasteParts(HGLOBAL block) {
    std::vector<std::unique_ptr<CVxParts>> parts;
    try {
        parts = ReadClipboardParts(block, m_pDocument);
    } catch (const CException&) {
        return false;
    }
    if (parts.empty()) {
        return false;
    }
    // Nothing in the block has been touched up to here. The old selection has to go first, because
    // the bounds and the move below work on whatever is selected and must cover the pasted parts
    // alone.
    m_event.BeforeModify();
    ::DeselectAll(m_block, &m_event);
    // From the tail: each goes in front, so the pasted parts keep their order, all in front.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        CVxParts* part = it->release();
        m_block->AddPart(part);
        m_block->Select(part, 0);
        ShowInObjectList(part, 1);
    }
    // The offset is copied before pastePoint advances, so this paste uses the current step and the
    // next one a step more.
    DPoint offset = pastePoint;
    if (pasteAtPoint == 0) {
        pastePoint = {pastePoint.x + kPasteStep.x, pastePoint.y + kPasteStep.y};
    } else {
        DRect bounds;
        m_block->GetSelectionBounds(&bounds);
        // Puts the centre of all pasted parts together on the chosen point: with bounds from 10 to
        // 50 and a point at 100, the offset is 100 - 30 = 70. One offset for all keeps their
        // arrangement.
        offset = {pastePoint.x - (bounds.left + bounds.right) / 2.0,
                  pastePoint.y - (bounds.top + bounds.bottom) / 2.0};
    }
    for (CVxParts* part : Selection()) {
        part->MoveBy(offset.x, offset.y);
        part->Invalidate(&m_event, TRUE);
    }
    return true;
}

bool CVexaroView::PastePicture(HGLOBAL block, bool png) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (kinds == nullptr) {
        return false;
    }
    const int transparent =
        static_cast<int>(GetUserProfile().GetProfileInt("Config", "TransparentIllust", 0));
    CVxParts* part = nullptr;
    if (png) {
        const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
        part = kinds->NewPhotoFromPng(bytes, GlobalSize(block), transparent);
        GlobalUnlock(block);
    } else {
        part = kinds->NewPhotoFromDib(block, transparent);
    }
    int width = 0;
    int height = 0;
    // The part isn't in the block yet, so it is still owned here and is deleted when the size
    // can't be read. Deleting a null part does nothing.
    if (part == nullptr ||
        !(png ? ReadPngPixelSize(block, width, height) : ReadDibPixelSize(block, width, height))) {
        delete part;
        return false;
    }
    m_event.BeforeModify();
    ::DeselectAll(m_block, &m_event);
    // The pixel size is used only for a part that reports two points; otherwise the square stays.
    // FitSizeIntoCell then shrinks either one if the cell is smaller.
    DPoint size{256.0, 256.0};
    if (part->GetPointCount() == 2) {
        size = {static_cast<double>(width), static_cast<double>(height)};
    }
    FitSizeIntoCell(size);
    const DPoint corners[2] = {{0.0, 0.0}, size};
    part->SetPoints(corners, 2);
    part->UpdateDrawPoints();
    part->RestoreStandardRatio();
    m_block->AddPart(part);
    m_block->Select(part, 0);
    ShowInObjectList(part, 1);
    // OnCentre works on the selection, so the part must be added and selected by now. Each of the
    // two calls runs BeforeModify again, which is why the event's state is saved before them and
    // restored after.
    m_event.SaveState();
    OnCentre(ID_CENTRE_HORIZONTAL);
    OnCentre(ID_CENTRE_VERTICAL);
    m_event.RestoreState();
    pasteAtPoint = 0;
    return true;
}

void CVexaroView::OnEditCopy() {
    CopySelection();
}

void CVexaroView::OnEditCut() {
    if (m_block == nullptr || m_block->GetSelection().IsEmpty()) {
        return;
    }
    // The copy must come first, while the parts are still in the block. Locked parts are copied
    // too, but DeleteSelection leaves them in place.
    CopySelection();
    OnEditDelete();
}

void CVexaroView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(0) && m_block->editingPart == nullptr && !SelectionHasLocked() &&
                   !SelectionHasImmovable());
}

void CVexaroView::OnEditPaste() {
    Paste();
}

void CVexaroView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    // Without a block nothing counts as blocked, so the command follows the clipboard alone; Paste
    // itself returns early in that case.
    const bool blocked =
        m_block != nullptr && (m_block->editingPart != nullptr || SelectionHasLocked());
    pCmdUI->Enable(CanPaste() && !blocked);
}
