// The thumbnail cache of a picture folder, "ViewerX.alb" in the folder itself: the folder's
// album items with their compressed thumbnails, so that a folder shown again decodes only the
// pictures that are new or changed since. It is written only on the fixed volumes and only
// while the user lets it ("Config"/"SaveAlbum").
#pragma once

#include "browser/AlbumItemsFile.h"
#include "browser/VolumeSource.h"

inline constexpr const char* kFolderCacheName = "ViewerX.alb";

CString FolderCachePath(const CString& folder);
// The cached items of the folder; empty when there is no cache or it is damaged.
AlbumItems ReadFolderCache(const CString& folder);
// Whether the cache of folder is written: saveAlbum not 0 and the folder on a fixed volume.
bool MayWriteFolderCache(const CString& folder, VolumeSource& volumes, int saveAlbum);
// Replaces the cache with the items through a complete new file; false (the old cache as it
// was, no partial file) when it could not be written. The items stay the caller's either way.
bool WriteFolderCache(const CString& folder, const AlbumItems& items);
// Takes out of cached the item of the picture named name (case ignored, in any folder) with
// this size and modification time; null when there is none.
std::unique_ptr<CAlbumObj> TakeCachedItem(AlbumItems& cached, const CString& name, DWORD size,
                                          LONGLONG modified);
