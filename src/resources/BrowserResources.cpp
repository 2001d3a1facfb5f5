/*
 * Holds the resources of the material browser and the open browser: captions, page and dialog
 * templates, the trees' picture strip and two icons. The pages reuse the same ids for the tree
 * side, the splitter and the thumbnail area, so that they differ mainly in position and in the
 * controls left out. Everything is constant data until RegisterBrowserResources passes it to the
 * string, dialog, bitmap and cursor tables, once per run. Pictures are kept as SVG text with their
 * pixel size given beside it.
 */
#include "resources/BrowserResources.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WindowStyles.h"
#include "resources/BrowserIds.h"

namespace {

// Each entry pairs a caption's id with its text; a caption id without an entry here is not
// registered by this table.
const StringResource kStrings[] = {
    {IDS_VIEWER_PHOTO, "写真の選択"},        {IDS_VIEWER_ILLUST, " イメージの選択 "},
    {IDS_VIEWER_BACKGROUND, " 背景の選択 "}, {IDS_VIEWER_FRAME, "枠の選択"},
    {IDS_VIEWER_STAMP, "スタンプの選択"},
};

// The panes touch with no gaps: the tree ends at 7 + 110 = 117, the splitter fills 117 to 119, the
// thumbnails 119 to 319 and the scroll bar 319 to 329. The tree's bottom, 73 + 195 = 268, matches
// theirs, 7 + 261. A change to one pane has to be carried over to its neighbours. The splitter has
// no WS_VISIBLE, so it is created hidden.
const DialogItemTemplate kFileOpenItems[] = {
    {IDC_FOLDER_TREE, "SysTreeView32", "",
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 73,
     110, 195},
    {IDC_BOOKMARK_GROUP, "BUTTON", "ブックマーク", BS_GROUPBOX | WS_VISIBLE, 7, 7, 110, 47},
    {IDC_BOOKMARK_COMBO, "COMBOBOX", "",
     CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 12, 19, 100, 48},
    {IDC_BOOKMARK_ADD, "BUTTON", "追加(&A)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 12, 35, 50,
     14},
    {IDC_BOOKMARK_EDIT, "BUTTON", "編集(&E)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 62, 35, 50,
     14},
    {IDC_SPLITTER, "STATIC", "", SS_LEFT, 117, 7, 2, 261},
    {IDC_THUMB_AREA, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 119, 7, 200, 261},
    {IDC_THUMB_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_TABSTOP | WS_VISIBLE, 319, 7, 10, 261},
};
// DS_CONTROL makes the page work as part of the window that holds it, so the Tab key passes from
// the outer controls into the page's own.
const DialogTemplate kFileOpenPage = {
    IDD_VIEWER_FILE_OPEN, DS_CONTROL | WS_CHILD, "フォルダ", "ＭＳ Ｐゴシック", 9, 0, 0, 335, 275,
    kFileOpenItems};

// The document file page's controls with the bookmark block higher and the tree taller.
const DialogItemTemplate kFolderItems[] = {
    {IDC_FOLDER_TREE, "SysTreeView32", "",
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 55,
     110, 213},
    {IDC_BOOKMARK_GROUP, "BUTTON", "ブックマーク", BS_GROUPBOX | WS_VISIBLE, 7, 3, 110, 49},
    {IDC_BOOKMARK_COMBO, "COMBOBOX", "",
     CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 11, 15, 100, 48},
    {IDC_BOOKMARK_ADD, "BUTTON", "追加(&A)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 11, 31, 50,
     14},
    {IDC_BOOKMARK_EDIT, "BUTTON", "編集(&E)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 62, 31, 50,
     14},
    {IDC_SPLITTER, "STATIC", "", SS_LEFT, 117, 7, 2, 261},
    {IDC_THUMB_AREA, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 119, 7, 200, 261},
    {IDC_THUMB_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_TABSTOP | WS_VISIBLE, 319, 7, 10, 261},
};
// Same size and caption as the document file page; only the id and the item table differ.
const DialogTemplate kFolderPage = {
    IDD_VIEWER_FOLDER, DS_CONTROL | WS_CHILD, "フォルダ", "ＭＳ Ｐゴシック", 9, 0, 0, 335, 275,
    kFolderItems};

// Without the bookmark block the tree starts at the top and has the full height of 261.
// TVS_SHOWSELALWAYS keeps the chosen album marked while the focus is elsewhere, for instance in
// the thumbnails.
const DialogItemTemplate kAlbumItems[] = {
    {IDC_ALBUM_TREE, "SysTreeView32", "",
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP |
         WS_VISIBLE,
     7, 7, 110, 261},
    {IDC_SPLITTER, "STATIC", "", SS_LEFT, 117, 7, 2, 261},
    {IDC_THUMB_AREA, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 119, 7, 200, 261},
    {IDC_THUMB_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_TABSTOP | WS_VISIBLE, 319, 7, 10, 261},
};
const DialogTemplate kAlbumPage = {
    IDD_VIEWER_ALBUM, DS_CONTROL | WS_CHILD, "アルバム", "ＭＳ Ｐゴシック", 9, 0, 0, 335, 275,
    kAlbumItems};

// Shares kAlbumItems with the album page, so any change to that table moves the controls of both
// pages.
const DialogTemplate kTemplatePage = {
    IDD_VIEWER_TEMPLATE, DS_CONTROL | WS_CHILD, "サンプル", "ＭＳ Ｐゴシック", 9, 0, 0, 335, 275,
    kAlbumItems};

// With no tree the thumbnails begin at 7 and are 312 wide, which keeps the scroll bar at 319 as on
// the other pages. The height of 241 ends them at 248 and leaves room for the two buttons at 254.
const DialogItemTemplate kFavoritesItems[] = {
    {IDC_THUMB_AREA, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 7, 7, 312, 241},
    {IDC_THUMB_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_TABSTOP | WS_VISIBLE, 319, 7, 10, 241},
    {IDC_FAVORITES_CLEAR, "BUTTON", "お気に入りをクリア", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
     7, 254, 80, 14},
    {IDC_FAVORITES_REMOVE, "BUTTON", "お気に入りから削除", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
     249, 254, 80, 14},
};
const DialogTemplate kFavoritesPage = {
    IDD_VIEWER_FAVORITES, DS_CONTROL | WS_CHILD, "お気に入り", "ＭＳ Ｐゴシック", 9, 0, 0, 335, 275,
    kFavoritesItems};

// The buttons for jumping, deleting and moving start disabled, and only the closing one can be
// used at once. The delete button has the same number, 1055, as the pages' add button; they don't
// clash because they belong to different dialogs. LBS_NOINTEGRALHEIGHT keeps the list at its given
// height instead of shrinking it to whole lines.
const DialogItemTemplate kBookmarkItems[] = {
    {IDC_BOOKMARK_LIST, "LISTBOX", "",
     LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
         WS_VISIBLE,
     7, 7, 200, 112},
    {IDC_BOOKMARK_JUMP, "BUTTON", "ｼﾞｬﾝﾌﾟ(&J)",
     BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 214, 7, 50, 14},
    {IDC_BOOKMARK_DELETE, "BUTTON", "削除(&D)",
     BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 214, 25, 50, 14},
    {IDC_BOOKMARK_UP, "BUTTON", "↑", BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 214, 49,
     50, 14},
    {IDC_BOOKMARK_DOWN, "BUTTON", "↓", BS_PUSHBUTTON | WS_DISABLED | WS_TABSTOP | WS_VISIBLE, 214,
     67, 50, 14},
    {IDC_BOOKMARK_CLOSE, "BUTTON", "閉じる(&C)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 214, 105,
     50, 14},
};
const DialogTemplate kBookmarkDialog = {IDD_BOOKMARKS,
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        "ﾌﾞｯｸﾏｰｸ",
                                        "ＭＳ Ｐゴシック",
                                        9,
                                        0,
                                        0,
                                        271,
                                        126,
                                        kBookmarkItems};

// Eleven 16 × 16 pictures on the mask colour (teal): fixed drive, removable drive, CD-ROM,
// network drive, RAM disk, folder, open folder, then the album trees' group (closed, open) and
// album (as listed, chosen).
const char kTreeBitmap[] =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="176" height="16" shape-rendering="crispEdges">
<rect width="176" height="16" fill="#008080"/>
<g transform="translate(0,0)"><rect x="1" y="5" width="14" height="7" fill="#c0c0c0" stroke="#404040"/><rect x="11" y="8" width="2" height="2" fill="#00c000"/></g>
<g transform="translate(16,0)"><rect x="1" y="6" width="14" height="5" fill="#e0e0e0" stroke="#404040"/><rect x="3" y="8" width="8" height="1" fill="#404040"/></g>
<g transform="translate(32,0)"><circle cx="8" cy="8" r="6.5" fill="#e8e8f0" stroke="#404040"/><circle cx="8" cy="8" r="1.5" fill="#404040"/></g>
<g transform="translate(48,0)"><rect x="1" y="3" width="14" height="7" fill="#c0c0c0" stroke="#404040"/><rect x="7" y="10" width="2" height="3" fill="#404040"/><rect x="2" y="13" width="12" height="1" fill="#404040"/></g>
<g transform="translate(64,0)"><rect x="2" y="4" width="12" height="8" fill="#40a040" stroke="#204020"/><rect x="4" y="12" width="1" height="2" fill="#404040"/><rect x="7" y="12" width="1" height="2" fill="#404040"/><rect x="10" y="12" width="1" height="2" fill="#404040"/></g>
<g transform="translate(80,0)"><path d="M1 3h5l1 2h8v9H1z" fill="#f0d060" stroke="#806020"/></g>
<g transform="translate(96,0)"><path d="M1 3h5l1 2h6v2H4l-3 7z" fill="#f0d060" stroke="#806020"/><path d="M4 7h11l-3 7H1z" fill="#f8e890" stroke="#806020"/></g>
<g transform="translate(112,0)"><rect x="3" y="1" width="10" height="13" fill="#c05050" stroke="#602020"/><rect x="1" y="3" width="10" height="12" fill="#e07070" stroke="#602020"/><rect x="3" y="6" width="6" height="1" fill="#ffffff"/></g>
<g transform="translate(128,0)"><rect x="3" y="1" width="10" height="13" fill="#c05050" stroke="#602020"/><path d="M1 5h10l3 10H4z" fill="#f0a0a0" stroke="#602020"/><rect x="5" y="9" width="6" height="1" fill="#ffffff"/></g>
<g transform="translate(144,0)"><rect x="2" y="2" width="12" height="12" fill="#ffffff" stroke="#404080"/><rect x="4" y="4" width="8" height="6" fill="#60a0e0"/><path d="M4 10l3-3 2 2 3-3v4z" fill="#40a040"/></g>
<g transform="translate(160,0)"><rect x="1" y="1" width="14" height="14" fill="#ffe080" stroke="#404080"/><rect x="3" y="3" width="10" height="8" fill="#60a0e0"/><path d="M3 11l4-4 2 2 4-4v6z" fill="#40a040"/><rect x="3" y="12" width="10" height="2" fill="#404080"/></g>
</svg>)svg";

// The desktop and documents icons of the tree's first two items.
const char kDesktopIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
<rect x="2" y="4" width="28" height="19" rx="1" fill="#3070c0" stroke="#202040" stroke-width="2"/>
<rect x="12" y="24" width="8" height="3" fill="#404040"/><rect x="8" y="27" width="16" height="2" fill="#404040"/>
</svg>)svg";
const char kDocumentsIcon[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
<path d="M2 7h10l2 3h16v18H2z" fill="#f0d060" stroke="#806020" stroke-width="2"/>
<rect x="9" y="13" width="14" height="12" fill="#ffffff" stroke="#606060"/>
<path d="M12 17h8M12 20h8M12 23h5" stroke="#606060"/>
</svg>)svg";

// The width is eleven pictures of 16 pixels, 176, and has to match the size in the SVG. Picture n
// starts at 16 * n, so the folder, number 5, is at 80. New pictures belong at the end, or the
// numbers of the later ones shift.
const BitmapResource kTreeBitmapResource = {IDB_FOLDER_TREE, kTreeBitmap, 176, 16};
// The two icons use the cursor resource type and are registered through RegisterCursorResource, as
// there is no separate icon entry here.
const CursorResource kDesktopIconResource = {IDI_TREE_DESKTOP, kDesktopIcon, 0, 0};
const CursorResource kDocumentsIconResource = {IDI_TREE_DOCUMENTS, kDocumentsIcon, 0, 0};

// Comes after all the tables above, so they are initialised before this object is built.
const DialogTemplateFile kTemplateFile({&RegisterBrowserResources});

} // namespace

// The local static is initialised on the first call only, so the lambda runs once and later calls
// do nothing. A new resource has to be registered inside the lambda to share that guarantee.
void RegisterBrowserResources() {
    static const bool registered = [] {
        // Passes the whole caption array in one call, whereas the templates and pictures below are
        // registered singly.
        RegisterStringTable(kStrings);
        RegisterDialogTemplate(kFileOpenPage);
        RegisterDialogTemplate(kFolderPage);
        RegisterDialogTemplate(kBookmarkDialog);
        RegisterDialogTemplate(kAlbumPage);
        RegisterDialogTemplate(kTemplatePage);
        RegisterDialogTemplate(kFavoritesPage);
        RegisterBitmapResource(kTreeBitmapResource);
        RegisterCursorResource(kDesktopIconResource);
        RegisterCursorResource(kDocumentsIconResource);
        return true;
    }();
    (void)registered;
}
