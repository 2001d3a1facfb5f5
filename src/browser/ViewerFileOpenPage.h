// The first page of the open browser: the folder tree and the bookmarks on the left, on the
// right a scrolling grid of thumbnails, one per design in the chosen folder (the first page
// picture its file carries). A click selects a design; OK or a double click hands its path to
// the sheet.
#pragma once

#include "browser/AlbumObj.h"
#include "browser/FolderTree.h"
#include "browser/PageSplitter.h"
#include "browser/ThumbnailArea.h"
#include "browser/ThumbnailGrid.h"
#include "browser/VolumeSource.h"
#include "controls/ArrangeItem.h"
#include "platform/ui/PropertyPage.h"

#include <memory>
#include <vector>

class CComboBox;
class CScrollBar;
class CTreeCtrl;

class CViewerFileOpenPage : public CPropertyPage, public ThumbnailAreaOwner {
public:
    CViewerFileOpenPage();
    ~CViewerFileOpenPage() override;

    virtual void SetThumbnailSize(int width, int height);
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;

    // The folders whose designs are shown. The caller puts the user's documents folder first
    // before the sheet runs; it is the current folder when none was kept.
    std::vector<CString> m_folders;
    // Where the tree learns of the volumes; the system's own unless a test gives another.
    VolumeSource* m_pVolumes = nullptr;

    // A folder chosen in the tree: its designs and templates.
    void ShowFolderList(const std::vector<CString>& folders);
    // A bookmark or the current folder shown directly: its designs without templates.
    void ShowFolder(const CString& folder);
    void GoToCurrentFolder();
    void ClearItems();
    void ScanFolders(bool withTemplates);

    // The thumbnail area's requests.
    void PaintThumbnails(CDC& dc) override;
    void OnThumbnailClick(CPoint point, bool open) override;
    void ScrollRows(int rows) override;

    // What the sheet and tests read.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const CNewAlbumObj& GetItem(int i) const { return *m_items[static_cast<size_t>(i)]; }
    const CString& GetSelectedPath() const { return m_strSelectedPath; }
    const CString& GetCurrentFolder() const { return m_strCurrentFolder; }
    int GetSelectedCount() const { return m_selection.Count(); }
    const ThumbnailGrid& GetGrid() const { return m_grid; }
    int GetScrollPosition() const { return m_nScrollPos; }
    FolderTree* GetFolderTree() const { return m_pTree.get(); }
    void RecalcLayout(bool force);

protected:
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnVolumeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTreeSelChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSelChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeItemExpanding(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSetFocus(NMHDR* nm, LRESULT* result);
    afx_msg void OnAddBookmark();
    afx_msg void OnEditBookmarks();
    afx_msg void OnBookmarkChosen();

private:
    CTreeCtrl* Tree() const;
    CScrollBar* ScrollBar() const;
    CComboBox* Bookmarks() const;
    void SetSelection(int index);
    void TellSheet();
    void LoadBookmarks();
    void SaveBookmarks();
    void JumpTo(const CString& folder);

    SystemVolumeSource m_systemVolumes;
    std::unique_ptr<FolderTree> m_pTree;
    CThumbnailArea m_area;
    PageSplitter m_splitter;
    CString m_strCurrentFolder;
    std::vector<std::unique_ptr<CNewAlbumObj>> m_items;
    ThumbnailSelection m_selection;
    CString m_strSelectedPath;
    ThumbnailGrid m_grid;
    int m_nScrollPos = 0;
    int m_nFirstVisible = 0;
    int m_nInitialized = 0;

    DECLARE_MESSAGE_MAP()
};
