// The favourites file "Zelnar5V.FAV" of the settings folder: the class library's archive of an
// array of album items (a count, then each item as a class-tagged object).
#pragma once

#include "browser/AlbumItemsFile.h"

inline constexpr int kMaxFavorites = 128;

// The settings folder's favourites file.
CString FavoritesPath();
// The favourites in the file, at most kMaxFavorites of them. A missing file is an empty list,
// and so is a damaged one: nothing of it is kept.
AlbumItems ReadFavorites(const CString& path);
// Writes a new file and puts it in place of the old one only when it is complete; false (and
// the old file as it was) when it could not be written.
bool WriteFavorites(const CString& path, const AlbumItems& items);
