// The clipboard forms of the block editor: the private parts format (one class-library archive
// holding one object list of parts) and the size of a picture offered as a packed DIB. The
// readers take outside data: they bound what they read and create only registered part classes.
#pragma once

#include "platform/base/GlobalMemory.h"

#include <memory>
#include <vector>

class CDocument;
class CVxParts;

// A movable block holding the parts in the given order; null when it could not be made.
HGLOBAL WriteClipboardParts(const std::vector<CVxParts*>& parts);

// Every part of the block, read with the document set on the archive, or none: damaged or
// foreign data raises CArchiveException (or CMemoryException) and leaves nothing behind. The
// block stays the caller's.
std::vector<std::unique_ptr<CVxParts>> ReadClipboardParts(HGLOBAL block, CDocument* document);

// The pixel size of a packed DIB; false when the block is too short for its header or the size
// is empty or beyond the pictures the program takes.
bool ReadDibPixelSize(HGLOBAL dib, int& width, int& height);
// The same for a block holding a PNG file, from its header chunk.
bool ReadPngPixelSize(HGLOBAL png, int& width, int& height);
