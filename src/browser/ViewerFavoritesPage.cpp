/*
 * Keeps the user's favourite pictures as a grid of thumbnails that can be added to, enlarged,
 * removed, or handed to the sheet as the dialog's result. The constructor reads the list from its
 * file, AddItems and the two removal handlers change it in memory and set m_bChanged, and
 * SaveIfChanged writes it back. A picture is obtained in one of two ways: an item flagged as
 * having no file is rebuilt from its own thumbnail, while FindFile looks for the others at their
 * stored path and then on the CDs. Preview, picture and OK requests share that split and differ in
 * the test they give FindFile.
 */
#include "browser/ViewerFavoritesPage.h"

#include "browser/AlbumIndex.h"
#include "browser/BrowserSheetLayout.h"
#include "browser/MaterialPicture.h"
#include "browser/ViewerSheet.h"
#include "images/DIB.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

IMPLEMENT_DYNAMIC(CViewerFavoritesPage, CViewerGridPage)

BEGIN_MESSAGE_MAP(CViewerFavoritesPage, CViewerGridPage)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_BN_CLICKED(IDC_FAVORITES_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_FAVORITES_CLEAR, OnClear)
END_MESSAGE_MAP()

namespace {

// An item without a file: its thumbnail is the picture itself.
bool HasNoFile(const CAlbumObj& item) {
    return (item.m_nFlags & 1) != 0;
}

// The error_code overload makes an unreadable or missing path come back as false instead of
// throwing. OnOK passes this to FindFile as its test.
bool FileExists(const CString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(PathToNative(path), error);
}

// A picture made from a copy of the item's thumbnail, or null.
std::unique_ptr<CDIB> ThumbnailPicture(const CAlbumObj& item) {
    const HGLOBAL block = item.GetThumbnail();
    const DWORD size = item.GetThumbnailSize();
    // GlobalSize may report more than was asked for because allocations can be rounded up, so only
    // a block smaller than the recorded size is refused.
    if (!block || size == 0 || GlobalSize(block) < size) {
        return nullptr;
    }
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) {
        return nullptr;
    }
    std::memcpy(GlobalLock(copy), GlobalLock(block), size);
    GlobalUnlock(block);
    GlobalUnlock(copy);
    auto dib = std::make_unique<CDIB>();
    // After a successful Attach the block is left to the CDIB; on failure it still belongs to this
    // function and has to be freed here.
    if (dib->Attach(copy) != kDibOk) {
        GlobalFree(copy);
        return nullptr;
    }
    return dib;
}

} // namespace

// The list is loaded here and not in OnInitDialog, so items can be added and saved before the page
// has a window. The 120 by 120 size holds until OnInitDialog finds a positive width from the
// sheet.
CViewerFavoritesPage::CViewerFavoritesPage(const CString& path)
    : CViewerGridPage(IDD_VIEWER_FAVORITES), m_strPath(path.IsEmpty() ? FavoritesPath() : path) {
    RegisterBrowserResources();
    m_grid.items = ReadFavorites(m_strPath);
    m_grid.SetThumbnailSize(120, 120);
}

CViewerFavoritesPage::~CViewerFavoritesPage() = default;

VolumeSource& CViewerFavoritesPage::Volumes() {
    return m_pVolumes ? *m_pVolumes : m_systemVolumes;
}

int CViewerFavoritesPage::AddItems(const std::vector<const CAlbumObj*>& items) {
    int added = 0;
    for (const CAlbumObj* item : items) {
        // Paths are compared without regard to case. An item without a file skips the comparison,
        // so the same one can be added more than once.
        if (!HasNoFile(*item)) {
            const auto same = std::find_if(
                m_grid.items.begin(), m_grid.items.end(), [item](const auto& favourite) {
                    return favourite->m_strPath.CompareNoCase(item->m_strPath) == 0;
                });
            if (same != m_grid.items.end()) {
                AfxMessageBox(item->m_strPath + SJ("は、既にお気に入りに登録済みです。"), MB_OK);
                continue;
            }
        }
        // The limit is tested after the duplicate check, so a duplicate only skips itself, while a
        // full list ends the loop. With 127 favourites and three new pictures, the first is
        // appended, the second brings up the message, the third is not looked at, and 1 is
        // returned.
        if (m_grid.Count() >= kMaxFavorites) {
            AfxMessageBox(
                SJ("お気に入りがいっぱいになりました。不要なものを削除してから追加して下さい。"),
                MB_OK);
            break;
        }
        m_grid.items.push_back(std::make_unique<CAlbumObj>(*item));
        ++added;
    }
    // The layout is only marked as stale here; OnInitDialog or the next OnSetActive rebuilds it.
    if (!items.empty()) {
        m_bRelayout = true;
    }
    if (added > 0) {
        m_bChanged = true;
    }
    return added;
}

// The flag is cleared only after a successful write, so a failed save is tried again on the next
// call.
bool CViewerFavoritesPage::SaveIfChanged() {
    if (!m_bChanged) {
        return true;
    }
    if (!WriteFavorites(m_strPath, m_grid.items)) {
        AfxMessageBox(SJ("お気に入りの保存に失敗しました。"), MB_OK);
        return false;
    }
    m_bChanged = false;
    return true;
}

BOOL CViewerFavoritesPage::OnInitDialog() {
    CViewerGridPage::OnInitDialog();
    int width = 0;
    int height = 0;
    GetSheetThumbnailSize(width, height);
    if (width > 0) {
        m_grid.SetThumbnailSize(width, height);
    }
    m_grid.Create(this, IDC_THUMB_AREA, ScrollBar());
    m_arrange.AddItem(GetDlgItem(IDC_FAVORITES_CLEAR), 9);
    m_arrange.AddItem(GetDlgItem(IDC_FAVORITES_REMOVE), 10);
    m_arrange.AddItem(&m_grid.Area(), 15);
    m_arrange.AddItem(ScrollBar(), 14);
    m_grid.RecalcLayout(true);
    m_bRelayout = false;
    NotifySheet();
    // Set last, because OnSize can run while the dialog is still being built and must not arrange
    // controls before the grid and the anchors exist.
    m_nInitialized = 1;
    return TRUE;
}

void CViewerFavoritesPage::OnDestroy() {
    // The controls go with the window; the enlarged picture is let go without showing them.
    m_grid.ReleasePreview();
    CViewerGridPage::OnDestroy();
}

void CViewerFavoritesPage::NotifySheet() {
    CViewerGridPage::NotifySheet();
    if (CWnd* clear = GetDlgItem(IDC_FAVORITES_CLEAR)) {
        clear->EnableWindow(m_grid.Count() > 0);
    }
    if (CWnd* remove = GetDlgItem(IDC_FAVORITES_REMOVE)) {
        remove->EnableWindow(m_grid.selection.Count() > 0);
    }
}

BOOL CViewerFavoritesPage::OnSetActive() {
    const bool changed = TakeSheetSettings();
    // Items added while another page was active are laid out here, before NotifySheet and the
    // size-dependent layout below.
    if (m_bRelayout) {
        m_grid.RecalcLayout(true);
        m_bRelayout = false;
    }
    NotifySheet();
    m_grid.RecalcLayout(changed);
    return CViewerGridPage::OnSetActive();
}

void CViewerFavoritesPage::OnSize(UINT nType, int cx, int cy) {
    CViewerGridPage::OnSize(nType, cx, cy);
    if (m_nInitialized) {
        m_arrange.Arrange(this);
        m_grid.RecalcLayout(false);
    }
}

void CViewerFavoritesPage::UpdateSelectedPath() {
    m_strCurrentPath =
        m_grid.selection.current >= 0 ? m_grid.Item(m_grid.selection.current).m_strPath : CString();
}

// The accept callback both tests a path and may do the caller's work, such as loading the picture,
// and the search stops at the first path it accepts. If the stored path and two CD candidates are
// all refused, accept has run three times and the message names the second candidate.
bool CViewerFavoritesPage::FindFile(const CAlbumObj& item,
                                    const std::function<bool(const CString&)>& accept,
                                    CString& found) {
    CString last = item.m_strPath;
    if (accept(last)) {
        found = last;
        return true;
    }
    if (!item.m_strFolder.IsEmpty()) {
        // The folder the picture has on the program's CD, relative to the CD's root.
        const CString relative = JoinMaterialPath(item.m_strFolder, item.m_strFileName, false);
        for (const CString& candidate : CdCandidates(Volumes(), relative)) {
            last = candidate;
            if (accept(candidate)) {
                found = candidate;
                return true;
            }
        }
    }
    AfxMessageBox(last + SJ(" が見つかりません。"), MB_OK);
    return false;
}

void CViewerFavoritesPage::TogglePreview() {
    // The item already enlarged takes precedence over the current selection. An open preview or an
    // index outside the list leads to LeavePreview.
    const int index = m_grid.previewIndex >= 0 ? m_grid.previewIndex : m_grid.selection.current;
    if (m_grid.InPreview() || index < 0 || index >= m_grid.Count()) {
        m_grid.LeavePreview();
    } else {
        const CAlbumObj& item = m_grid.Item(index);
        bool shown = false;
        if (HasNoFile(item) && item.GetThumbnail()) {
            if (auto dib = ThumbnailPicture(item)) {
                m_grid.ShowPreview(std::move(dib), nullptr);
                shown = true;
            }
        } else {
            CString found;
            shown = FindFile(
                item, [this](const CString& path) { return LoadPreview(path); }, found);
        }
        if (!shown) {
            m_grid.LeavePreview();
        }
    }
    NotifySheet();
    m_grid.Area().Invalidate(TRUE);
}

// The caller owns the returned picture. The callback given to FindFile stores each load result in
// picture, so a file that exists but cannot be loaded leaves it null and the next candidate is
// tried.
CDIB* CViewerFavoritesPage::GetSelectedDib(int& itemValue) {
    itemValue = 0;
    const int current = m_grid.selection.current;
    if (current < 0 || current >= m_grid.Count()) {
        return nullptr;
    }
    const CAlbumObj& item = m_grid.Item(current);
    if (HasNoFile(item) && item.GetThumbnail()) {
        return ThumbnailPicture(item).release();
    }
    std::unique_ptr<CDIB> picture;
    CString found;
    FindFile(
        item, [&picture](const CString& path) { return (picture = LoadPicture(path)) != nullptr; },
        found);
    return picture.release();
}

int CViewerFavoritesPage::GetSelectedItemFlag() {
    const int current = m_grid.selection.current;
    if (current < 0 || current >= m_grid.Count()) {
        return 0;
    }
    // Bits 16 to 23 hold the value: flags of 0x00050001 give 5, and their lowest bit separately
    // marks an item without a file.
    return (m_grid.Item(current).m_nFlags >> 16) & 0xFF;
}

void CViewerFavoritesPage::OnOK() {
    const int current = m_grid.selection.current;
    if (m_nMultiSelect || current < 0 || current >= m_grid.Count()) {
        return;
    }
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    if (!sheet) {
        return;
    }
    const CAlbumObj& item = m_grid.Item(current);
    if (HasNoFile(item) && item.GetThumbnail()) {
        auto dib = ThumbnailPicture(item);
        if (!dib) {
            return;
        }
        // Ownership of the picture passes to the sheet. The result fields are filled in before
        // EndDialog closes it.
        sheet->m_pChosenDib = dib.release();
        sheet->m_nResult = CViewerSheet::kResultImage;
        sheet->EndDialog(IDOK);
        return;
    }
    CString found;
    // Only the file's existence is checked, not whether it loads, since the sheet receives a path
    // here and not a picture.
    if (!FindFile(item, FileExists, found)) {
        return;
    }
    sheet->m_nResult = CViewerSheet::kResultFile;
    sheet->m_strResultPath = found;
    sheet->m_nItemFlag = (item.m_nFlags >> 16) & 0xFF;
    sheet->EndDialog(IDOK);
}

void CViewerFavoritesPage::AfterRemoval() {
    // The selection holds indexes into the list, which no longer match after a removal, so it is
    // cleared before anything is laid out from it.
    m_grid.selection.Clear();
    m_grid.RecalcLayout(true);
    NotifySheet();
    m_grid.Invalidate();
    m_bChanged = true;
}

void CViewerFavoritesPage::OnRemove() {
    if (AfxMessageBox(SJ("選択されている画像が削除されます。よろしいですか？"), MB_YESNO) !=
        IDYES) {
        return;
    }
    std::vector<int> doomed = m_grid.selection.selected;
    // Erasing from the highest index down keeps the remaining indexes valid. With 1 and 3 selected
    // out of five items, 3 goes first and then 1; the other way round, the second erase would hit
    // the item that was at 4.
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    for (int index : doomed) {
        if (index >= 0 && index < m_grid.Count()) {
            m_grid.items.erase(m_grid.items.begin() + index);
        }
    }
    AfterRemoval();
}

void CViewerFavoritesPage::OnClear() {
    if (AfxMessageBox(SJ("お気に入りの画像がすべて消去されます。よろしいですか？"), MB_YESNO) !=
        IDYES) {
        return;
    }
    m_grid.items.clear();
    AfterRemoval();
}
