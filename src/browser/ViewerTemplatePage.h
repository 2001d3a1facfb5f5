// The "サンプル" page of the open browser: the sample designs shipped with the program (or on
// its CD), listed by an index as an album tree. The thumbnails are read from the designs
// themselves; choosing one hands the design's path to the browser, which opens it.
#pragma once

#include "browser/ViewerAlbumPage.h"

class CViewerTemplatePage : public CViewerAlbumPage {
    DECLARE_DYNAMIC(CViewerTemplatePage)

public:
    static constexpr const char* kIndexName = "Template.idx";
    static constexpr const char* kFolderName = "Template";

    CViewerTemplatePage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void LoadAlbum(CAlbumInfo* album) override;
    void OnThumbnailRightClick(CPoint) override {}
    // There is no picture to enlarge.
    void TogglePreview() override {}

    // The index from the installed folder or a CD; asks for the CD until it is found or the
    // user gives up.
    BOOL LoadTemplateIndex();
    // The designs of folder as items; TRUE when there is one.
    BOOL ScanAlbumFolder(const CString& folder);
    const CString& GetAlbumFolder() const { return m_strAlbumFolder; }

protected:
    void NotifySheet() override;
    void UpdateSelectedPath() override;
    void LoadAlbumKey(bool write) override;

private:
    CString m_strAlbumFolder;

    DECLARE_MESSAGE_MAP()
};
