// The whole numbers typed into the edits of the image adjustment pages.
#pragma once

#include "platform/base/CString.h"

// True, with the number in value, when text is an optional minus sign and decimal digits
// (blanks around them allowed) that fit an int; false for an empty or other text.
bool ReadWholeNumber(const CString& text, int& value);
