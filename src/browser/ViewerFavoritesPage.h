// The "お気に入り" page of the material browser: up to 128 pictures the user added from the
// other pages, kept in the favourites file, shown as a grid of thumbnails; one can be enlarged,
// removed, or handed to the sheet.
#pragma once

#include "browser/FavoritesFile.h"
#include "browser/ViewerGridPage.h"
#include "browser/VolumeSource.h"
#include "controls/ArrangeItem.h"

#include <functional>

class CScrollBar;

class CViewerFavoritesPage : public CViewerGridPage {
    DECLARE_DYNAMIC(CViewerFavoritesPage)

public:
    // Reads the favourites from the file at the path (the settings folder's when empty).
    explicit CViewerFavoritesPage(const CString& path = CString());
    ~CViewerFavoritesPage() override;

    // Where the CDs are looked for; the system's own unless a test gives another.
    VolumeSource* m_pVolumes = nullptr;

    // Appends copies of the items, in order; a picture already there and the items past the
    // 128th are refused with a message. The number added.
    int AddItems(const std::vector<const CAlbumObj*>& items);
    // Writes the favourites when they changed since they were read or last written; false,
    // after the message, when that failed.
    bool SaveIfChanged();

    void TogglePreview() override;
    CDIB* GetSelectedDib(int& itemValue) override;
    int GetSelectedItemFlag() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    int GetCount() const { return m_grid.Count(); }
    const CAlbumObj& GetItem(int i) const { return m_grid.Item(i); }
    bool IsChanged() const { return m_bChanged; }

protected:
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRemove();
    afx_msg void OnClear();

private:
    VolumeSource& Volumes();
    void NotifySheet() override;
    void UpdateSelectedPath() override;
    void AfterRemoval();
    // The item's file: its path, else its folder on each CD; the message names the last one
    // tried when none will do.
    bool FindFile(const CAlbumObj& item, const std::function<bool(const CString&)>& accept,
                  CString& found);

    SystemVolumeSource m_systemVolumes;
    CString m_strPath;
    CArrangeItem m_arrange;
    CString m_strCurrentPath;
    bool m_bRelayout = false;
    bool m_bChanged = false;
    int m_nInitialized = 0;

    DECLARE_MESSAGE_MAP()
};
