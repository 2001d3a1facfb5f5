#include "document/LabelCell.h"

#include "print/SheetFormFreeItem.h"
#include "print/SheetFormItem.h"

LabelCell LabelCell::Paper(double width, double height) {
    LabelCell cell;
    cell.width = width;
    cell.height = height;
    return cell;
}

LabelCell LabelCell::Of(const CSheetFormItem& group) {
    LabelCell cell;
    cell.plain = false;
    cell.shape = group.shape;
    cell.width = group.labelWidth;
    cell.height = group.labelHeight;
    cell.radius = group.bleed;
    cell.holeDiameter = group.holeDiameter;
    cell.decorations = &group.decorations;
    return cell;
}

LabelCell LabelCell::Of(const CSheetFormFreeItem& label) {
    LabelCell cell;
    cell.plain = false;
    cell.shape = label.shape;
    cell.width = label.labelWidth;
    cell.height = label.labelHeight;
    cell.radius = label.bleed;
    cell.holeDiameter = label.holeDiameter;
    cell.decorations = &label.decorations;
    return cell;
}
