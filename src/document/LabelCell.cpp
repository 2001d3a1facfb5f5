/*
 * Builds a cell from a grid group or a free label through one template, while a bare paper gets
 * only its size and keeps the plain defaults.
 */
#include "document/LabelCell.h"

#include "print/SheetFormFreeItem.h"
#include "print/SheetFormItem.h"

namespace {

// Grid groups and free labels keep the same label fields.
template <typename Record>
LabelCell FromRecord(const Record& record) {
    LabelCell cell;
    cell.plain = false;
    cell.shape = record.shape;
    cell.width = record.labelWidth;
    cell.height = record.labelHeight;
    cell.radius = record.bleed;
    cell.holeDiameter = record.holeDiameter;
    // Borrowed, not copied: the cell must not outlive the record, nor be used after the record's
    // decorations are replaced.
    cell.decorations = &record.decorations;
    return cell;
}

} // namespace

LabelCell LabelCell::Paper(double width, double height) {
    LabelCell cell;
    cell.width = width;
    cell.height = height;
    return cell;
}

LabelCell LabelCell::Of(const CSheetFormItem& group) {
    return FromRecord(group);
}

LabelCell LabelCell::Of(const CSheetFormFreeItem& label) {
    return FromRecord(label);
}
