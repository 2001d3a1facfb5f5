// Splitting one line of a text data file (code page 932) into fields: text up to a separator, or
// a double-quoted field in which the separator is plain text and "" stands for one quote. A field
// holds at most 254 bytes and never a split double-byte character; leading blanks stay.
#pragma once

#include "platform/base/WinTypes.h"

class CStringList;

// Copies the field that starts at pos into field (at least 255 bytes) and returns the position
// after it, or null when no field starts at pos (null, the end of the line, CR or LF).
// The position returned is after the character that ended the field (the separator, CR, LF, or
// the first character that did not fit, which is dropped), or at the NUL that ended the line.
LPCSTR ReadLineField(LPSTR field, LPCSTR pos, char separator);

// Replaces the list's strings by the fields of the line, split at the first character of
// separators; returns their number. A separator at the end of the line adds no empty field.
int SplitFieldsLine(CStringList& fields, LPCSTR line, LPCSTR separators);
