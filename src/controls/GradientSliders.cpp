/*
 * Ties slider codes to their table rows, to the gradient kinds that use them and to the record
 * fields they set. A code listed for a kind finds its row, and the same code then stores or loads
 * the position. The record's kind must be set before code 50 is stored or loaded, because it
 * decides the scale.
 */
#include "controls/GradientSliders.h"

namespace {

constexpr GradientSliderRow kRows[] = {
    {10, "横移動", 0, 100, 10},   {11, "縦移動", 0, 100, 10}, {20, "回転", 0, 360, 45},
    {30, "拡大", 0, 100, 10},     {40, "色の量", 0, 100, 10}, {41, "割合", 0, 100, 10},
    {50, "縦横比", 0, 100, 10},   {60, "反転間隔", 0, 10, 1}, {70, "放射数", 0, 20, 2},
    {80, "変化間隔", 0, 100, 10},
};
// The aspect row of kind 12 stores ten times its position.
constexpr GradientSliderRow kAspectOfKind12 = {50, "縦横比", 0, 10, 1};
constexpr int kAspectTenfoldKind = 12;

} // namespace

const GradientSliderRow* FindGradientSliderRow(int code, int kind) {
    // Tested ahead of the table, which also holds a row for code 50 and would return the 0 to 100
    // range.
    if (code == 50 && kind == kAspectTenfoldKind) {
        return &kAspectOfKind12;
    }
    for (const GradientSliderRow& row : kRows) {
        if (row.code == code) {
            return &row;
        }
    }
    // An unknown code gives null, so callers must check before using the row.
    return nullptr;
}

// Codes 30 and 41 share parameter A, and 40, 50, 60, 70 and 80 share parameter B. No kind lists
// two codes of one parameter, which keeps its sliders from overwriting each other.
std::vector<int> GradientSliderCodes(int kind) {
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        return {10, 11, 20};
    case 4:
        return {40, 41};
    case 5:
    case 7:
    case 10:
        return {10, 11, 20, 30};
    case 6:
    case 8:
    case 12:
        return {10, 11, 20, 30, 50};
    case 9:
        return {10, 11, 20, 30, 60};
    case 11:
        return {10, 11, 20, 30, 70};
    case 13:
        return {10, 11, 20, 30, 80};
    default:
        return {};
    }
}

bool GradientHasSharpBorders(int kind) {
    switch (kind) {
    case 5:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
        return true;
    default:
        return false;
    }
}

void StoreGradientSlider(GradientAttr& g, int code, int position) {
    switch (code) {
    case 10:
        g.centre.x = position;
        break;
    case 11:
        g.centre.y = position;
        break;
    case 20:
        g.angle = position;
        break;
    case 30:
        // Stored reversed: position 30 becomes 70 and loads as 30 again. A position above 100
        // would go negative and wrap in the unsigned word.
        g.parameterA = static_cast<std::uint16_t>(100 - position);
        break;
    case 40:
    case 80:
        g.parameterB = static_cast<std::uint16_t>(position);
        break;
    case 41:
        g.parameterA = static_cast<std::uint16_t>(position);
        break;
    case 50:
        g.parameterB =
            static_cast<std::uint16_t>(g.kind == kAspectTenfoldKind ? position * 10 : position);
        break;
    case 60:
        g.parameterB = static_cast<std::uint16_t>(position * 10);
        break;
    case 70:
        g.parameterB = static_cast<std::uint16_t>(position * 5);
        break;
    default:
        break;
    }
}

int LoadGradientSlider(const GradientAttr& g, int code) {
    switch (code) {
    case 10:
        return static_cast<int>(g.centre.x);
    case 11:
        return static_cast<int>(g.centre.y);
    case 20:
        return static_cast<int>(g.angle);
    case 30:
        return 100 - g.parameterA;
    case 40:
    case 80:
        return g.parameterB;
    case 41:
        return g.parameterA;
    case 50:
        return g.kind == kAspectTenfoldKind ? g.parameterB / 10 : g.parameterB;
    case 60:
        return g.parameterB / 10;
    case 70:
        // Whole division drops any remainder: a stored 37 loads as 7, and storing that again
        // writes 35.
        return g.parameterB / 5;
    default:
        return 0;
    }
}
