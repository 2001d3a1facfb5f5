// The drop shadow the line, figure and polygon parts keep behind their own fields, and its
// archive form: files up to version 0x310 have none and get the defaults of that time.
#pragma once

#include "engine/AttributeRecords.h"

class CArchive;

struct ShapeShadowFields {
    int& on;
    int& x;
    int& y;
    FillAttr& fill;
    int& soft;
    int& link;
};

// The newest file version without shadow fields.
constexpr int kLastVersionWithoutShadow = 0x310;

// The shadow fill of a new part: solid in the line colour.
FillAttr DefaultShadowFill();
// Writes always; reads only from newer files, else puts in the defaults of older files.
void SerializeShadow(CArchive& ar, ShapeShadowFields shadow);
