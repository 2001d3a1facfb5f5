// Resource ids of the material browser and the open browser: their captions, the controls the
// sheets make at run time, the document file page and the bookmark dialog.
#pragma once

#include "platform/ui/UiDefs.h"

// Captions of the material browser by kind, and of the open browser.
inline constexpr UINT IDS_VIEWER_PHOTO = 32818;
inline constexpr UINT IDS_VIEWER_ILLUST = 33222;
inline constexpr UINT IDS_VIEWER_BACKGROUND = 33220;
inline constexpr UINT IDS_VIEWER_FRAME = 129;
inline constexpr UINT IDS_VIEWER_STAMP = 131;

// Controls the sheets add beside and below their pages.
inline constexpr UINT IDC_VIEWER_NONE = 1428;
inline constexpr UINT IDC_VIEWER_DETAILS = 1796;
inline constexpr UINT IDC_VIEWER_CLIPBOARD = 1432;
inline constexpr UINT IDC_VIEWER_TWAIN = 1431;
inline constexpr UINT IDC_VIEWER_PREVIEW = 1797;
inline constexpr UINT IDC_VIEWER_SIZE_GROUP = 1798;
inline constexpr UINT IDC_VIEWER_SMALL = 1769;
inline constexpr UINT IDC_VIEWER_LARGE = 1770;
inline constexpr UINT IDC_VIEWER_SLIDER = 1799;
inline constexpr UINT IDC_VIEWER_MULTI = 1800;
inline constexpr UINT IDC_VIEWER_SELECT_ALL = 1201;
inline constexpr UINT IDC_VIEWER_CLEAR = 1801;
inline constexpr UINT IDC_VIEWER_ADD_FAVORITE = 1803;
inline constexpr UINT IDC_VIEWER_STAMP_NOTE = 1005;

// The document file page.
inline constexpr UINT IDD_VIEWER_FILE_OPEN = 7814;
inline constexpr UINT IDC_FOLDER_TREE = 1000;
inline constexpr UINT IDC_BOOKMARK_GROUP = 1006;
inline constexpr UINT IDC_BOOKMARK_COMBO = 1709;
inline constexpr UINT IDC_BOOKMARK_ADD = 1055;
inline constexpr UINT IDC_BOOKMARK_EDIT = 1711;
inline constexpr UINT IDC_SPLITTER = 1012;
inline constexpr UINT IDC_THUMB_AREA = 1005;
inline constexpr UINT IDC_THUMB_SCROLL = 1003;

// The album page and the favourites page of the material browser.
inline constexpr UINT IDD_VIEWER_ALBUM = 623;
inline constexpr UINT IDC_ALBUM_TREE = 1001;
inline constexpr UINT IDC_ALBUM_PREVIEW = 1009;
inline constexpr UINT IDD_VIEWER_FAVORITES = 622;
inline constexpr UINT IDC_FAVORITES_REMOVE = 1205;
inline constexpr UINT IDC_FAVORITES_CLEAR = 1206;
// The picture folder page: the document file page's controls.
inline constexpr UINT IDD_VIEWER_FOLDER = 621;
// The open browser's sample page: the album page's controls.
inline constexpr UINT IDD_VIEWER_TEMPLATE = 7819;

// The trees' pictures: drives, folders, album groups and albums, then the desktop and documents
// icons.
inline constexpr UINT IDB_FOLDER_TREE = 101;
inline constexpr UINT IDI_TREE_DESKTOP = 7820;
inline constexpr UINT IDI_TREE_DOCUMENTS = 7821;

// The bookmark dialog.
inline constexpr UINT IDD_BOOKMARKS = 595;
inline constexpr UINT IDC_BOOKMARK_LIST = 1737;
inline constexpr UINT IDC_BOOKMARK_JUMP = 1746;
inline constexpr UINT IDC_BOOKMARK_DELETE = 1055;
inline constexpr UINT IDC_BOOKMARK_UP = 1129;
inline constexpr UINT IDC_BOOKMARK_DOWN = 1130;
inline constexpr UINT IDC_BOOKMARK_CLOSE = 1750;

// The private message of the folder pages: a watched volume changed (wParam its root's index).
inline constexpr UINT WM_VOLUME_CHANGED = WM_USER + 1;
