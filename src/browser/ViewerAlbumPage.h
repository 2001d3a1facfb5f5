// The "アルバム" page of the material browser: the albums an index file lists, as a tree, and the
// thumbnails of the chosen album from its package, as a grid. A picture is chosen by a double
// click or OK; the page finds its file on the hard disk or on one of the program's CDs and
// hands the path to the sheet. A right click or the sheet's preview button enlarges it.
#pragma once

#include "browser/AlbumIndex.h"
#include "browser/PageSplitter.h"
#include "browser/ViewerGridPage.h"
#include "browser/VolumeSource.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"

#include <functional>

class CFile;
class CScrollBar;

class CViewerAlbumPage : public CViewerGridPage {
    DECLARE_DYNAMIC(CViewerAlbumPage)

public:
    static constexpr const char* kPackageName = "Thumbs.hv3";

    CViewerAlbumPage();
    ~CViewerAlbumPage() override;

    // Set before the sheet runs: the installed material folder, the material folder on the
    // program's CD (relative to the CD's root) and the index file's name.
    CString m_strLocalFolder;
    CString m_strCDFolder;
    CString m_strIndexName;
    // Where the CDs are looked for; the system's own unless a test gives another.
    VolumeSource* m_pVolumes = nullptr;

    // The browser sheet's operations.
    void TogglePreview() override;
    CDIB* GetSelectedDib(int& itemValue) override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    // The index: the local folder, then every CD-ROM's material folder. TRUE when one was read.
    BOOL LoadIndex();
    // Empties and refills the tree and selects the last album shown.
    void ResetTree();
    // Shows the album the key "group,subgroup,title" names.
    void SelectAlbum(const CString& key);
    // The album's thumbnails from its package, on the hard disk or a CD.
    virtual void LoadAlbum(CAlbumInfo* album);
    // Appends the package's thumbnails as items found in folder.
    BOOL ReadThumbnailPackage(CFile& file, const CString& folder);
    void RecalcLayout(bool force) { m_grid.RecalcLayout(force); }

    // What the sheet and tests read.
    const AlbumTree& GetAlbumTree() const { return m_tree; }
    CAlbumInfo* GetCurrentAlbum() const { return m_pCurrentAlbum; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }
    const CString& GetLastAlbumKey() const { return m_strLastAlbumKey; }
    CTreeCtrl* Tree() const;

protected:
    // For a page that shows its albums in another dialog.
    explicit CViewerAlbumPage(UINT nIDTemplate);

    // What differs in a page whose albums hold other things than pictures.
    void UpdateSelectedPath() override;
    virtual void LoadAlbumKey(bool write);
    VolumeSource& Volumes();

    PageSplitter m_splitter;
    CImageList m_images;
    CString m_strCurrentPath;
    AlbumTree m_tree;
    CString m_strLastAlbumKey;
    int m_nInitialized = 0;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnPreviewCommand();
    afx_msg void OnTreeSelChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSelChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeItemExpanding(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSetFocus(NMHDR* nm, LRESULT* result);

private:
    void LeavePreview();
    void FillTree();
    void InsertNode(const CAlbumInfo& node, HTREEITEM parent);
    CString GetItemKey(HTREEITEM item) const;
    void RestoreLastAlbum();
    BOOL LoadDiscAlbum(CAlbumInfo* album);
    // The album's folder on a CD, relative to the CD's root.
    CString CdAlbumFolder() const;
    // The item's file: first, else on every CD, asking for the disc until the user gives up.
    // accept says whether a candidate will do (exists, or loads).
    bool FindPicture(const CAlbumObj& item, const CString& first,
                     const std::function<bool(const CString&)>& accept, CString& found);

    SystemVolumeSource m_systemVolumes;
    CString m_strTitle;
    int m_nKind = 0;
    int m_nRebuilding = 0;
    int m_nSelectionGuard = 0;
    int m_nTopCount = 0;
    CAlbumInfo* m_pCurrentAlbum = nullptr;

    DECLARE_MESSAGE_MAP()
};
