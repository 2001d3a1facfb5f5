// The open browser: a modal sheet in which the user picks a design to open, from the designs
// of a folder shown as thumbnails. Beside its pages it carries OK, Cancel and the thumbnail
// size slider; it returns the chosen file's path.
#pragma once

#include "browser/BrowserSheetLayout.h"
#include "browser/ViewerFileOpenPage.h"
#include "browser/ViewerTemplatePage.h"
#include "platform/ui/PropertySheet.h"

class CViewerFileOpenSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CViewerFileOpenSheet)

public:
    // With templatesOnly the sheet shows the sample page alone.
    CViewerFileOpenSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, int templatesOnly = 0);
    ~CViewerFileOpenSheet() override;

    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    virtual void OnOK();
    virtual void OnCancel();

    // OK is enabled exactly when the page has one thumbnail selected.
    void EnableOkButton(int selectedCount);
    static CString GetKeyPrefix() { return "BrowsFileOpen"; }
    void UpdateThumbnailSize();

    CViewerFileOpenPage m_filePage;
    CViewerTemplatePage m_templatePage;
    UINT m_nIDCaption;
    int m_nTemplatesOnly;
    CString m_strResultPath;
    int m_nInitialized = 0;
    int m_nSliderPos = 50;
    int m_nThumbWidth = 150;
    int m_nThumbHeight = 150;

protected:
    void LayoutSizeControls();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);

private:
    BrowserSheetLayout m_layout;

    DECLARE_MESSAGE_MAP()
};
