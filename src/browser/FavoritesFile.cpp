/*
 * Binds the general album item reader and writer to the favourites, whose limit is passed on
 * reading only.
 */
#include "browser/FavoritesFile.h"

#include "engine/ProgramFolders.h"

CString FavoritesPath() {
    return PathInFolder(GetSettingsFolder(), "Zelnar5V.FAV");
}

AlbumItems ReadFavorites(const CString& path) {
    return ReadAlbumItems(path, RUNTIME_CLASS(CAlbumObj), kMaxFavorites);
}

bool WriteFavorites(const CString& path, const AlbumItems& items) {
    return WriteAlbumItems(path, items);
}
