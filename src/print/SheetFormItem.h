// One label group of a fixed-grid paper form: equal labels at every crossing of the listed
// column and row positions (paper coordinates, the form's unit).
#pragma once

#include "engine/DRect.h"
#include "print/FormDataDeco.h"

#include <vector>

class CArchive;

class CSheetFormItem {
public:
    int shape = 0;
    double labelWidth = 0.0;
    double labelHeight = 0.0;
    std::vector<double> columnPositions;    // left edge of each column
    std::vector<double> rowPositions;       // top edge of each row
    std::vector<FORMDATA_DECO> decorations; // label-local, repeated on every label
    int reserved = 0;
    UINT bleed = 0; // hundredths of the form's unit
    double holeDiameter = 0.0;
    double reservedBlock[7] = {};

    int LabelCount() const {
        return static_cast<int>(columnPositions.size() * rowPositions.size());
    }
    // Label index (row by row, column by column) of this group, bleed included.
    DRect LabelRect(int index) const;

    void Scale(int factor);
    // Turns the group by 90 degrees on a paper of paperWidth by paperHeight (before the turn).
    void Rotate(BOOL anticlockwise, double paperWidth, double paperHeight);

    bool operator==(const CSheetFormItem& other) const = default;

    void Store(CArchive& ar) const;
    // A bleed below 10 hundredths reads as none.
    void Load(CArchive& ar);
};
