// A dialog built from a template table (ResourceTables.h): its controls are made with their
// ids, classes, texts and styles, placed in dialog units scaled by the template font's average
// character size. Modal (DoModal) or modeless (Create); OnOK takes the data (a refusal keeps
// the dialog open) and ends it with IDOK, OnCancel ends it with IDCANCEL. Its ヘルプ button
// (ID_HELP) and F1 anywhere in it ask the program's help for the dialog's topic.
#pragma once

#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

struct DialogTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: the window stays until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    // The size of a dialog unit in pixels for this dialog's font: (x per 4 units, y per 8).
    CSize GetBaseUnits() const { return m_baseUnits; }
    // Converts a rectangle in dialog units to pixels.
    void MapDialogRect(LPRECT lpRect) const;

    // The dialog's help topic, above HID_BASE_RESOURCE: its template unless set otherwise.
    UINT m_nIDHelp = 0;
    UINT GetTemplateID() const { return m_nIDTemplate; }

protected:
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnHelp();
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Builds the window and its controls from the template, then runs OnInitDialog.
    BOOL CreateFromTemplate(CWnd* pParentWnd, bool modal);
    // Runs the modal dialog until EndDialog; dialogs that tests answer replace it.
    virtual void RunModalLoop();
    bool IsEnded() const { return m_bEnded; }

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

private:
    void CreateControls(const DialogTemplate& dlg);
    std::vector<std::unique_ptr<CWnd>> m_controls;
    CSize m_baseUnits{6, 12};
    int m_nResult = IDCANCEL;
    bool m_bModal = false;
    bool m_bEnded = false;

    DECLARE_MESSAGE_MAP()
};

// The dialog base units of a font: average width of the 52 Latin letters (rounded) and the
// font's height, in pixels.
CSize AfxDialogBaseUnits(const char* utf8FontName, int pointSize);
