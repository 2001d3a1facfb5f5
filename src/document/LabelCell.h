// What the label of one page tells the drawing of its cell: shape, size, the margin beyond the
// label and the hole of a CD label. A page without a label record (plain paper) is the paper.
#pragma once

#include "platform/base/WinTypes.h"
#include "print/FormDataDeco.h"

#include <vector>

class CSheetFormItem;
class CSheetFormFreeItem;

struct LabelCell {
    bool plain = true;
    int shape = 0;
    double width = 0.0;
    double height = 0.0;
    UINT radius = 0; // hundredths of a unit reached beyond the label on every side
    double holeDiameter = 0.0;
    const std::vector<FORMDATA_DECO>* decorations = nullptr;

    static LabelCell Paper(double width, double height);
    static LabelCell Of(const CSheetFormItem& group);
    static LabelCell Of(const CSheetFormFreeItem& label);

    int Margin() const { return static_cast<int>(radius / 100); }
    const FORMDATA_DECO* FirstDecoration() const {
        return decorations && !decorations->empty() ? &decorations->front() : nullptr;
    }
};
