// The files that hold album items, such as the favourites and the picture folders' thumbnail
// caches: the class library's archive of an array of items (a count, then each item as a
// class-tagged object).
#pragma once

#include "browser/AlbumObj.h"

#include <memory>
#include <vector>

using AlbumItems = std::vector<std::unique_ptr<CAlbumObj>>;

// The items of the file, each of the class kind or one derived from it; the first maxKept are
// kept and the rest passed over. A missing or empty file is an empty list, and so is a damaged
// one: nothing of it is kept.
AlbumItems ReadAlbumItems(const CString& path, CRuntimeClass* kind, size_t maxKept);
// Writes a new file and puts it in place of the old one only when it is complete; false (and
// the old file as it was, no partial file left) when it could not be written.
bool WriteAlbumItems(const CString& path, const AlbumItems& items);
