// Copying of movable global memory blocks (picture payloads handed between parts, the clipboard
// and the browser).
#pragma once

#include "platform/base/GlobalMemory.h"

// A new movable, zero-initialised block with the same size and bytes as src; null when the
// block cannot be made or either block cannot be locked (a block of no bytes cannot), with
// nothing left allocated.
HGLOBAL DuplicateGlobalBlock(HGLOBAL src);
