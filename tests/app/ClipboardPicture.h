// Puts a picture on the layer's clipboard as another program would, apart from the fixtures
// whose printing headers name the handle type otherwise than the clipboard's header does.
#pragma once

#include "platform/base/GlobalMemory.h"

// Empties the clipboard and, when dib is given, puts it there as CF_DIB (the clipboard takes
// the block).
void PutPictureOnClipboard(HGLOBAL dib);
