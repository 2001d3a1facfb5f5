// Undo and redo of the editing environment: whole copies of the current label
// page.
#include "engine/VxPartsList.h"
#include "platform/ui/Document.h"
#include "view/CopyPartsList.h"
#include "view/VexaroEvent.h"

#include <algorithm>

int CVexaroEvent::UndoDepth() const {
    return m_site != nullptr ? std::clamp(m_site->GetUndoDepth(), 0, kMaxUndoDepth) : 0;
}

void CVexaroEvent::SetDocumentModified(BOOL modified) {
    CDocument* doc = m_site != nullptr ? m_site->GetEditedDocument() : nullptr;
    if (doc != nullptr) {
        doc->SetModifiedFlag(modified);
    }
}

std::unique_ptr<CVxPartsList> CVexaroEvent::CopyOf(const CVxPartsList& page) {
    auto copy = std::make_unique<CVxPartsList>(page.owner);
    CopyPartsList(*copy, page);
    return copy;
}

void CVexaroEvent::PushSnapshot(Snapshots& list) {
    CVxPartsList* page = m_site != nullptr ? m_site->GetCurrentPage() : nullptr;
    if (page == nullptr) {
        return;
    }
    list.push_back(CopyOf(*page));
    while (static_cast<int>(list.size()) > UndoDepth()) {
        list.pop_front();
    }
}

void CVexaroEvent::RestoreNewest(Snapshots& list) {
    CVxPartsList* page = m_site != nullptr ? m_site->GetCurrentPage() : nullptr;
    if (list.empty()) {
        return;
    }
    if (page != nullptr) {
        CopyPartsList(*page, *list.back());
    }
    list.pop_back();
}

// A new change leaves the redo list as it is: redo after undo and a change
// still brings back the page from before the undo.
void CVexaroEvent::SaveUndo(int /*unused*/) {
    SetDocumentModified(TRUE);
    PushSnapshot(m_undo);
}

// The page goes back to a state the file may not hold: the design is marked changed, so that
// closing it asks, as it does after a redo.
void CVexaroEvent::Undo() {
    if (m_undo.empty()) {
        return;
    }
    PushSnapshot(m_redo);
    RestoreNewest(m_undo);
    SetDocumentModified(TRUE);
}

void CVexaroEvent::Redo() {
    if (m_redo.empty()) {
        return;
    }
    SaveUndo(1);
    RestoreNewest(m_redo);
}

void CVexaroEvent::ClearUndoRedo() {
    m_undo.clear();
    m_redo.clear();
}

void CVexaroEvent::SaveState() {
    m_keptUndo.clear();
    m_keptRedo.clear();
    m_keptModified = 0;
    for (const auto& snapshot : m_undo) {
        m_keptUndo.push_back(CopyOf(*snapshot));
    }
    for (const auto& snapshot : m_redo) {
        m_keptRedo.push_back(CopyOf(*snapshot));
    }
    CDocument* doc = m_site != nullptr ? m_site->GetEditedDocument() : nullptr;
    m_keptModified = doc != nullptr ? doc->IsModified() : 0;
}

void CVexaroEvent::RestoreState() {
    ClearUndoRedo();
    for (const auto& snapshot : m_keptUndo) {
        m_undo.push_back(CopyOf(*snapshot));
    }
    for (const auto& snapshot : m_keptRedo) {
        m_redo.push_back(CopyOf(*snapshot));
    }
    SetDocumentModified(m_keptModified);
}
