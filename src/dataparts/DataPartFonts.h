// The fonts of the data parts' texts: a face at a height in logical units, in proof quality.
// The face name alone finds the font; the character set is the face's own.
#pragma once

#include "platform/base/WinTypes.h"

class CFont;

BOOL CreateDataPartFont(CFont& font, const char* face, int height, int width, int escapement,
                        int weight, BYTE italic);
