// The environment settings dialog: the general options the program keeps in the profile's
// "Config" section (paper check before printing, polygon shape prompt, default folder, undo
// steps, grid thinning, landscape turn, image print method, bitmap printing and its
// resolution, thumbnail caches, white made transparent in new illustrations).
#pragma once

#include "platform/ui/Dialog.h"

class CProfile;

class CEnvEtcPage : public CDialog {
public:
    explicit CEnvEtcPage(CWnd* pParent = nullptr);

    // Every member from its key, with the key's default.
    void Load(CProfile& profile);
    void Save(CProfile& profile) const;

    // The folder chooser starting at *folder; TRUE (with *folder replaced) when one was chosen.
    BOOL BrowseForFolder(CString* folder, const CString& title);

    int m_bPrintCheck = 0;
    int m_bCheckPolyStyle = 0;
    CString m_strDefaultFolder;
    int m_nUndo = 0;
    int m_bGridSkip = 0;
    int m_bLabelReverse = 0;
    int m_bPrintInvert = 0;
    int m_nPrintResolution = -1; // 0 normal, 1 high definition, -1 none chosen
    int m_bPrintAsBitmap = 0;
    int m_bSaveAlbum = 0;
    int m_bTransparentIllust = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the dialog's data from the controls; FALSE when a value is refused.
    virtual BOOL TakeData();
    afx_msg void OnPrintOptionClicked();
    afx_msg void OnBrowse();

private:
    void RefreshPrintOptions();

    DECLARE_MESSAGE_MAP()
};
