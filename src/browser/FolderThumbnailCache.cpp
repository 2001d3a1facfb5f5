/*
 * Stores a folder's thumbnails beside its pictures and hands them back one at a time.
 * ReadFolderCache loads the list and TakeCachedItem moves matching items out of it.
 * WriteFolderCache does not consult MayWriteFolderCache, so the caller asks first.
 */
#include "browser/FolderThumbnailCache.h"

#include "browser/AlbumIndex.h"

#include <algorithm>
#include <limits>

CString FolderCachePath(const CString& folder) {
    return JoinMaterialPath(folder, kFolderCacheName, false);
}

AlbumItems ReadFolderCache(const CString& folder) {
    return ReadAlbumItems(FolderCachePath(folder), RUNTIME_CLASS(CNewAlbumObj),
                          std::numeric_limits<size_t>::max());
}

bool MayWriteFolderCache(const CString& folder, VolumeSource& volumes, int saveAlbum) {
    if (saveAlbum == 0) {
        return false;
    }
    // The volume the folder lies on is the one with the longest mount point above it.
    const MountedVolume* best = nullptr;
    // The list is kept in a local because best points into it.
    const std::vector<MountedVolume> list = volumes.List();
    for (const MountedVolume& volume : list) {
        const CString root = JoinMaterialPath(volume.root, CString(), true);
        const CString path = JoinMaterialPath(folder, CString(), true);
        // With "/" and "/media/usb" mounted, a folder "/media/usb/pics" matches both, and the
        // longer root decides.
        if (path.Left(root.GetLength()) == root &&
            (!best || volume.root.GetLength() > best->root.GetLength())) {
            best = &volume;
        }
    }
    return best && best->kind == VolumeKind::fixed;
}

bool WriteFolderCache(const CString& folder, const AlbumItems& items) {
    return WriteAlbumItems(FolderCachePath(folder), items);
}

std::unique_ptr<CAlbumObj> TakeCachedItem(AlbumItems& cached, const CString& name, DWORD size,
                                          LONGLONG modified) {
    const auto match = std::find_if(cached.begin(), cached.end(), [&](const auto& item) {
        // An item of another class carries no size or time to compare, so it never matches.
        const auto* stored = dynamic_cast<const CNewAlbumObj*>(item.get());
        return stored && MaterialFileName(stored->m_strPath).CompareNoCase(name) == 0 &&
               stored->m_dwFileSize == size && stored->m_nModified == modified;
    });
    if (match == cached.end()) {
        return nullptr;
    }
    std::unique_ptr<CAlbumObj> item = std::move(*match);
    // The moved-from slot is removed too, so the list holds just the items not yet taken.
    cached.erase(match);
    return item;
}
