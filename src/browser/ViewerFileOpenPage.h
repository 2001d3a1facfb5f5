// The first page of the open browser: the folder tree and the bookmarks on the left, on the
// right a scrolling grid of thumbnails, one per design in the chosen folder (the first page
// picture its file carries). A click selects a design; OK or a double click hands its path to
// the sheet. The material browser's picture folder page is this page over pictures.
#pragma once

#include "browser/FolderTree.h"
#include "browser/PageSplitter.h"
#include "browser/ViewerGridPage.h"
#include "browser/VolumeSource.h"

#include <functional>
#include <memory>
#include <vector>

class CComboBox;
class CNewAlbumObj;
class CTreeCtrl;

class CViewerFileOpenPage : public CViewerGridPage {
    DECLARE_DYNAMIC(CViewerFileOpenPage)

public:
    CViewerFileOpenPage();
    ~CViewerFileOpenPage() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnSetActive() override;

    // The folders whose designs are shown. The caller puts the user's documents folder first
    // before the sheet runs; it is the current folder when none was kept.
    std::vector<CString> m_folders;
    // Where the tree learns of the volumes; the system's own unless a test gives another.
    VolumeSource* m_pVolumes = nullptr;

    // A folder chosen in the tree: its designs and templates.
    virtual void ShowFolderList(const std::vector<CString>& folders);
    // A bookmark or the current folder shown directly: its designs without templates.
    virtual void ShowFolder(const CString& folder);
    void GoToCurrentFolder();
    void ClearItems();
    virtual void ScanFolders(bool withTemplates);

    // What the sheet and tests read.
    int GetItemCount() const { return m_grid.Count(); }
    const CNewAlbumObj& GetItem(int i) const;
    const CString& GetSelectedPath() const { return m_strSelectedPath; }
    const CString& GetCurrentFolder() const { return m_strCurrentFolder; }
    int GetSelectedCount() const { return m_grid.selection.Count(); }
    int GetScrollPosition() const { return m_grid.scrollPos; }
    FolderTree* GetFolderTree() const { return m_pTree.get(); }
    CTreeCtrl* Tree() const;
    void RecalcLayout(bool force) { m_grid.RecalcLayout(force); }

protected:
    // For the page of the same design over other files, in another dialog.
    explicit CViewerFileOpenPage(UINT nIDTemplate);

    // A regular file of a folder, with its size and last-write time (seconds since 1970).
    struct FolderFile {
        CString path;
        // The name without the folder.
        CString name;
        DWORD size = 0;
        LONGLONG modified = 0;
    };
    // The regular files of the folder whose names (without the folder) pass the filter, in
    // the order the file system lists them.
    static std::vector<FolderFile>
    ListFolderFiles(const CString& folder, const std::function<bool(const CString&)>& accept);

    // Where the page's own settings come from: the sheet's thumbnail size, the name of the
    // profile value that keeps the current folder, and the prefix of the splitter's values.
    virtual void ReadSheetSettings();
    virtual CString SplitterKey() const;
    void NotifySheet() override;
    void UpdateSelectedPath() override;
    VolumeSource& Volumes() { return m_pVolumes ? *m_pVolumes : m_systemVolumes; }

    CString m_strFolderValue;
    CString m_strCurrentFolder;
    CString m_strSelectedPath;
    std::unique_ptr<FolderTree> m_pTree;
    int m_nInitialized = 0;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT OnVolumeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTreeSelChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSelChanged(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeItemExpanding(NMHDR* nm, LRESULT* result);
    afx_msg void OnTreeSetFocus(NMHDR* nm, LRESULT* result);
    afx_msg void OnAddBookmark();
    afx_msg void OnEditBookmarks();
    afx_msg void OnBookmarkChosen();

private:
    CComboBox* Bookmarks() const;
    void LoadBookmarks();
    void SaveBookmarks();
    void JumpTo(const CString& folder);

    SystemVolumeSource m_systemVolumes;
    PageSplitter m_splitter;

    DECLARE_MESSAGE_MAP()
};
