// The slider rows of the gradient settings dialog: which rows a gradient kind has, each row's
// label, range and tick step, and how a slider position maps to the gradient's fields.
#pragma once

#include "engine/AttributeRecords.h"

#include <vector>

struct GradientSliderRow {
    int code;
    // UTF-8; the dialog converts it.
    const char* label;
    int minimum;
    int maximum;
    int ticks;
};

// The row of the code for the kind (the aspect row runs 0..10 for kind 12); null for an
// unknown code.
const GradientSliderRow* FindGradientSliderRow(int code, int kind);
// The codes of the kind's rows, top to bottom; an unknown kind has none.
std::vector<int> GradientSliderCodes(int kind);
// Whether the kind offers the sharp colour borders check box.
bool GradientHasSharpBorders(int kind);

// Stores the slider position into the field of the row's code.
void StoreGradientSlider(GradientAttr& gradient, int code, int position);
// The slider position that shows the field of the row's code.
int LoadGradientSlider(const GradientAttr& gradient, int code);
