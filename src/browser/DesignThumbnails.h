// The start of a design file as the open browser reads it: the header and the face table are
// passed over, then the page thumbnails are taken, each as a packed bitmap in its own block.
// Counts and sizes are bounded by the bytes the file has left before anything is allocated.
#pragma once

#include "platform/base/GlobalMemory.h"

#include <memory>
#include <vector>

class CArchive;
class CFile;
class CNewAlbumObj;

// The non-empty page thumbnails in file order; raises the archive's exceptions on a damaged
// header. The blocks belong to the caller.
std::vector<HGLOBAL> ReadDesignThumbnails(CArchive& ar);

// An album item whose thumbnail is the first page picture it accepts, or null when the file is
// empty, damaged or has none.
std::unique_ptr<CNewAlbumObj> ReadDocumentThumbnail(CFile& file);
