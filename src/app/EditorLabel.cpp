/*
 * Takes a snapshot of a label's place and the design's change count, and compares two such
 * snapshots.
 */
#include "app/EditorLabel.h"

#include "document/VexaroDoc.h"

EditorLabel EditorLabel::Of(const CVexaroDoc& doc, const CVxPartsList* page) {
    EditorLabel label;
    label.page = page != nullptr ? doc.GetPageIndex(page) : -1;
    // An unknown page leaves the other fields at their defaults.
    if (label.page >= 0) {
        label.sheet = doc.Host().AppData().currentSheet;
        label.cell = doc.GetCellRect(page);
        label.changes = doc.GetChangeCount();
    }
    return label;
}

bool EditorLabel::IsSameUnchanged(const EditorLabel& other) const {
    // Two empty labels both have page -1, yet they do not match, because the page must be at least
    // 0.
    return page >= 0 && sheet == other.sheet && page == other.page &&
           cell.left == other.cell.left && cell.top == other.cell.top &&
           cell.right == other.cell.right && cell.bottom == other.cell.bottom &&
           changes == other.changes;
}
