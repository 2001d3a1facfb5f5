// The "フォルダ" page of the material browser: the open browser's folder page over the pictures
// of a folder (bitmaps, photos, metafiles) for the sheet's kind. Thumbnails are kept in the
// folder's cache, so that a folder shown again decodes only what is new or changed. Several
// pictures may be chosen and handed to the favourites; a right click enlarges one.
#pragma once

#include "browser/ViewerFileOpenPage.h"

class CViewerFolderPage : public CViewerFileOpenPage {
    DECLARE_DYNAMIC(CViewerFolderPage)

public:
    CViewerFolderPage();
    ~CViewerFolderPage() override;

    void ShowFolderList(const std::vector<CString>& folders) override;
    void ShowFolder(const CString& folder) override;
    // The pictures of the folders, their thumbnails from the first folder's cache where the
    // file is unchanged; the cache is written again when a thumbnail was made or one went.
    void ScanFolders(bool withTemplates) override;

    void TogglePreview() override;
    CDIB* GetSelectedDib(int& itemValue) override;

    void OnOK() override;
    BOOL OnSetActive() override;

    // Whether the cache may be written ("Config"/"SaveAlbum", read at construction).
    int m_nSaveAlbum = 1;

protected:
    void ReadSheetSettings() override;
    CString SplitterKey() const override;
    void NotifySheet() override;
    void UpdateSelectedPath() override;

    afx_msg void OnDestroy();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPreviewCommand();

private:
    void LeavePreview();
    void WriteAlbumCache();

    DECLARE_MESSAGE_MAP()
};
