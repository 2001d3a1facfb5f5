// The gradient of a letter or shadow fill record as the gradient chooser and the gradient dialog
// exchange it, and the stops the pages' two colour buttons stand for. A record may come from a
// file: its stop count and pattern are bounded before anything is read by them.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/TextAttributeBlocks.h"

inline constexpr int kMaxHatch = 5;

// The record's gradient: kind, angle, centre, the parameter words, the stops and the repeat
// count. A stored stop count outside 2..8 gives no stop list (-1).
GradientAttr FillRecordGradient(const TextFillRecord& fill);
// The gradient into the record: kind, angle, centre and parameter words, the stops when the
// gradient has a list of 2..8 (else the record keeps its own), the repeat count when asked.
void SetFillRecordGradient(TextFillRecord& fill, const GradientAttr& gradient, bool takeRepeat);
// A record about to be drawn as a gradient: a stop list outside 2..8 becomes the two stops 0 and
// 100 in the given colours, and the repeat count is brought into 1..10.
void EnsureStopList(TextFillRecord& fill, COLORREF start, COLORREF end);
// The colour of the first stop at the position; fallback when there is none.
COLORREF StopColourAt(const TextFillRecord& fill, int position, COLORREF fallback);
// Every stop at the position takes the colour.
void SetStopColourAt(TextFillRecord& fill, int position, COLORREF colour);
// The record's pattern index within 0..5.
int BoundedHatch(const TextFillRecord& fill);
// The pages' two colour buttons into the record as the fill type (1 solid, 2 pattern, 3
// gradient) takes them: solid colour 1 and 2; pattern the second button as the pattern colour
// (colour 1) and the first as the surface; gradient the stops at 0 and 100 (a record without a
// stop list gets one). Other types take no colour.
void StoreButtonColours(TextFillRecord& fill, int type, COLORREF first, COLORREF second);
// The reverse; false for a type that shows no colours.
bool LoadButtonColours(const TextFillRecord& fill, int type, COLORREF& first, COLORREF& second);
