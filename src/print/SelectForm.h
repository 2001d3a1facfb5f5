// The paper-form dialog: every form of the form files, filtered by maker and paper size, the
// selected one previewed, the orientation and the label layout method, and the user's own label
// sheets made, derived, changed and deleted.
#pragma once

#include "platform/ui/Dialog.h"
#include "print/FormPreviewWnd.h"
#include "print/PaperFormFiles.h"
#include "print/SheetForm.h"

#include <vector>

class CSelectForm : public CDialog, private IFormPreviewOwner {
public:
    explicit CSelectForm(CWnd* pParent = nullptr);

    // The maker rows, by maker index; 10 lists every form.
    static constexpr int kMakerCount = 12;
    static CString MakerRow(int makerIndex);

    int makerIndex = 8;
    int sizeIndex = 3;
    int orientationIndex = 0;
    int layoutIndex = 0;
    CSheetForm currentForm;
    int portrait = 1;
    int sameLayout = 1;
    CSheetForm chosenForm;
    int resultPortrait = 1;
    int resultSameLayout = 1;
    WORD fileVersion = 256;
    // Every form read, in file order.
    SheetFormList forms;
    CString makerFilter;
    CString productToSelect;
    int userFormsChanged = 0;
    int listSelection = -1;
    // Where the user's sheets are written, and whether that file was read without loss: a file
    // that was not is kept under a backup name before it is first rewritten.
    CString userFormFile;
    int userFileIntact = 1;

    BOOL LoadFormFile(LPCSTR path, BOOL clearFirst);
    BOOL SaveUserForms(LPCSTR path) const;

    BOOL OnInitDialog() override;
    // The form of the selected list entry, or null.
    CSheetForm* SelectedForm();
    // Whether a form may be offered at all: a sheet of more labels than a design holds is not.
    static bool IsOfferable(const CSheetForm& form);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnMakerClicked(UINT nID);
    afx_msg void OnSizeClicked();
    afx_msg void OnListSelChange();
    afx_msg void OnOrientationClicked();
    afx_msg void OnLayoutClicked();
    afx_msg void OnInfo();
    afx_msg void OnNewSheet();
    afx_msg void OnDeriveSheet();
    afx_msg void OnModifySheet();
    afx_msg void OnDeleteSheet();

private:
    void PaintPreview(CDC* dc, const CRect& client) override;
    void FillList();
    void EnableUserSheetButtons();
    void AfterUserSheetChange();
    // Writes the user file when the user's sheets changed; reports a failure.
    void SaveChangedUserForms();
    bool KeepDamagedUserFile();
    void RepaintPreview();

    CFormPreviewWnd m_preview;
    // The form of each list entry, by index into forms.
    std::vector<size_t> m_entryForms;

    DECLARE_MESSAGE_MAP()
};
