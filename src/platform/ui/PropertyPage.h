// A page of a property sheet, built from its dialog template when first shown. The sheet asks
// it before leaving it (OnKillActive: FALSE keeps it), tells it when it becomes current
// (OnSetActive: FALSE refuses the change), and on OK or Apply calls OnApply, on Cancel OnReset.
#pragma once

#include "platform/ui/Dialog.h"

class CPropertySheet;

enum : DWORD { PSP_DEFAULT = 0, PSP_USETITLE = 0x8, PSP_HASHELP = 0x20 };

struct PROPSHEETPAGE {
    DWORD dwFlags = PSP_DEFAULT;
    CString strTitle; // with PSP_USETITLE, the tab's text
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;
    // Enables the sheet's Apply button while any page is modified.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void CancelToClose();

    PROPSHEETPAGE m_psp;
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The tab text: the title, the caption string or the template's caption.
    CString GetTabText() const;

    // Layer use: makes the page's window inside the sheet.
    BOOL CreatePage(CPropertySheet* pSheet, QWidget* container);

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet = nullptr;
    UINT m_nIDCaption;
    BOOL m_bModified = FALSE;
    BOOL m_bFirstSetActive = TRUE;
};
