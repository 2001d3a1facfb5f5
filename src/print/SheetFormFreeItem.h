// One label of a free paper form, with its own size and top-left corner (paper coordinates).
#pragma once

#include "engine/DRect.h"
#include "print/FormDataDeco.h"

#include <vector>

class CArchive;

class CSheetFormFreeItem {
public:
    int shape = 0;
    double labelWidth = 0.0;
    double labelHeight = 0.0;
    double x = 0.0;
    double y = 0.0;
    std::vector<FORMDATA_DECO> decorations; // label-local
    int reserved = 0;                       // kept in copies, not stored
    UINT bleed = 0;                         // hundredths of the form's unit
    double holeDiameter = 0.0;
    double reservedBlock[7] = {};

    // The label's rectangle, bleed included.
    DRect LabelRect() const;

    void Scale(int factor);
    // Turns the label by 90 degrees on a paper of paperWidth by paperHeight (before the turn).
    void Rotate(BOOL anticlockwise, double paperWidth, double paperHeight);

    bool operator==(const CSheetFormFreeItem& other) const = default;

    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};
