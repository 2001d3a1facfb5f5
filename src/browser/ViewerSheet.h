// The material browser: a modal sheet in which the user picks a photo, an illustration, a
// background, a frame or a stamp (the kind, 0..4, fixed at construction). Beside its pages it
// carries a column of buttons (OK, Cancel, none, details, clipboard, TWAIN, preview) and the
// thumbnail size slider, under them a row for multi-selection and favourites. It builds no
// part: it ends with a result code and, by the code, a path, a picture or nothing.
#pragma once

#include "browser/BrowserSheetLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Static.h"

#include <memory>

class CDIB;
class CViewerPropertyPage;

class CViewerSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CViewerSheet)

public:
    enum Kind { kPhoto = 0, kIllust = 1, kBackground = 2, kFrame = 3, kStamp = 4 };
    enum Result {
        kResultNone = 0,
        kResultFile = 1,
        kResultDetailsNoPicture = 2,
        kResultImage = 3,
        kResultDetails = 4,
        kResultTwain = 5,
        kResultClipboard = 6,
    };

    CViewerSheet(UINT nIDCaption, int kind, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CViewerSheet() override;

    // -1 without pages (no page kinds installed).
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL DestroyWindow() override;
    virtual void OnOK();
    virtual void OnCancel();

    // The pages call it whenever their items, selection or preview change.
    void UpdateButtons(int itemCount, int selectedCount, int preview, CViewerPropertyPage* page);
    // The value names of the profile start with this.
    CString GetKeyPrefix() const;
    void UpdateThumbnailSize();

    CViewerPropertyPage* GetAlbumPage() const { return m_pAlbumPage.get(); }
    CViewerPropertyPage* GetFolderPage() const { return m_pFolderPage.get(); }
    CViewerPropertyPage* GetFavoritesPage() const { return m_pFavoritesPage.get(); }

    int m_nMultiSelect = 0;
    int m_nKind;
    UINT m_nIDCaption;
    int m_nShowNone = 0;
    int m_nShowDetails = 0;
    int m_nTwainEnabled = 0;
    int m_nShowMultiSelect = 1;
    int m_nResult = kResultNone;
    CString m_strResultPath;
    // Handed over with results 3 and 4; the caller takes it and deletes it.
    CDIB* m_pChosenDib = nullptr;
    int m_nItemFlag = 0;
    int m_nInitialized = 0;
    int m_nSliderPos = 50;
    int m_nThumbWidth = 150;
    int m_nThumbHeight = 150;

protected:
    void CreateExtraControls();
    CViewerPropertyPage* ActiveViewerPage() const;
    void EndWith(int result);

    afx_msg void OnNone();
    afx_msg void OnDetails();
    afx_msg void OnClipboard();
    afx_msg void OnTwain();
    afx_msg void OnPreview();
    afx_msg void OnMultiSelect();
    afx_msg void OnSelectAll();
    afx_msg void OnClearSelection();
    afx_msg void OnAddFavorites();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    // The active page hears where the sheet went.
    afx_msg LRESULT OnMoved(WPARAM wParam, LPARAM lParam);

private:
    std::unique_ptr<CViewerPropertyPage> m_pAlbumPage;
    std::unique_ptr<CViewerPropertyPage> m_pFolderPage;
    std::unique_ptr<CViewerPropertyPage> m_pFavoritesPage;
    BrowserSheetLayout m_layout;
    CButton m_none;
    CButton m_details;
    CButton m_clipboard;
    CButton m_twain;
    CButton m_preview;
    CButton m_multi;
    CButton m_selectAll;
    CButton m_clear;
    CButton m_addFavorite;
    CStatic m_stampNote;

    DECLARE_MESSAGE_MAP()
};
