// The text of a numbering part for the label with running number n: start + n x step. Whole
// numbers too long for a double's precision are added exactly.
#pragma once

#include "platform/base/CString.h"

CString FormatNumberingValue(const char* start, const char* step, int n);
