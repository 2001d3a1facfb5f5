// The user label-sheet editor: a plain sheet of a chosen paper size or a regular grid of labels,
// made anew, derived from another form or edited; free-label sheets read from the form files
// have their labels picked, moved and resized with the mouse in the preview. All lengths are
// millimetres.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/MouseDrag.h"
#include "print/FormPreviewWnd.h"
#include "print/PaperFormFiles.h"
#include "print/SheetForm.h"

class CComboBox;

// One row of the editor's paper sizes.
struct UserPaperSize {
    const char* name;
    int paperClass;
    int roll;
    double width;
    double height;
};
inline constexpr int kUserPaperSizeCount = 17;
extern const UserPaperSize kUserPaperSizes[kUserPaperSizeCount];

class CUserSheetEdit : public CDialog, private IFormPreviewOwner {
public:
    explicit CUserSheetEdit(CWnd* pParent = nullptr);

    // Texts bound to the controls.
    CString makerText;
    CString productText;
    CString useText;
    int kindIndex = -1; // 0 plain, 1 grid; 2 while a free-label form is edited
    int paperSizeIndex = -1;
    CString paperWidthText;
    CString paperHeightText;
    int shapeIndex = 0; // 0 rectangle, 1 circle
    CString columnsText;
    CString rowsText;
    CString labelWidthText;
    CString labelHeightText;
    CString leftMarginText;
    CString topMarginText;
    CString columnGapText;
    CString rowGapText;

    // Set by the caller: a new sheet, or one derived from another (stored as a new form); on
    // IDOK saveAsNew also tells that an edited sheet is to be added rather than replace.
    int createMode = 0;
    int saveAsNew = 0;
    // The caller's forms, for the duplicate check.
    const SheetFormList* formList = nullptr;
    CSheetForm form;
    CSheetForm formAtOpening;

    int selectedLabel = -1;
    int columns = 1;
    int rows = 1;
    double labelWidth = 50.0;
    double labelHeight = 50.0;
    double leftMargin = 0.0; // a free label's x
    double topMargin = 0.0;  // a free label's y
    double columnGap = 0.0;
    double rowGap = 0.0;
    double paperWidthMin = 55.0;
    double paperWidthMax = 1030.0;
    double paperHeightMin = 90.0;
    double paperHeightMax = 1456.0;

    // The mouse drag in the preview.
    int dragHandle = -1;
    int labelMoved = 0;
    int dragStartX = -1000;
    int dragStartY = -1000;
    double dragOffsetX = 0.0;
    double dragOffsetY = 0.0;

    BOOL OnInitDialog() override;
    // The numbers of an edited form: its single label group, or its first free label selected.
    void LoadNumbersFromForm();
    // Whether two free labels overlap: their outlines as regions on whole-unit rectangles.
    static bool HasOverlappingLabels(const CSheetForm& form);
    // Reads the texts into the form and the numbers; shows the first error and returns FALSE.
    BOOL Validate();
    void ApplyFieldsToForm(BOOL dropDecorations);
    // The overlap and overflow questions; TRUE to go on.
    BOOL CheckLayout();

    // The preview box, shrunk by 5 pixels on every side when asked (box coordinates).
    CRect GetPreviewRect(BOOL shrink) const;
    void InvalidatePreview(BOOL erase);
    // The handle of the selected free label under the point, or -1; leaves the preview mapping
    // on the context.
    int HitTestHandle(CDC* dc, CPoint point) const;
    void LoadFreeLabel();
    // Draws the dotted, inverting outline of the selected label moved or resized by the offset;
    // takes the result into the fields and into the form when asked.
    void DrawDragFeedback(CDC* dc, const double* offset, BOOL toFields, BOOL toForm);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnKindChanged();
    afx_msg void OnPaperSizeChanged();
    afx_msg void OnShapeChanged();
    afx_msg void OnPaperWidthChanged();
    afx_msg void OnPaperHeightChanged();
    afx_msg void OnColumnsChanged();
    afx_msg void OnRowsChanged();
    afx_msg void OnLabelWidthChanged();
    afx_msg void OnLabelHeightChanged();
    afx_msg void OnLeftMarginChanged();
    afx_msg void OnTopMarginChanged();
    afx_msg void OnColumnGapChanged();
    afx_msg void OnRowGapChanged();
    afx_msg void OnNameChanged();
    afx_msg void OnSpinDelta(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

private:
    void PaintPreview(CDC* dc, const CRect& client) override;
    void PreviewMouse(UINT message, CPoint point) override;
    // A drag the mouse was taken from moves nothing: its outline goes, the fields come back.
    void PreviewLostMouse() override;
    BOOL PreviewSetCursor(CPoint point) override;
    void OnPreviewButtonDown(CPoint point);
    void OnPreviewMouseMove(CPoint point);
    void OnPreviewButtonUp(CPoint point);
    bool CanDragLabels() const { return form.IsFree() && selectedLabel >= 0; }
    // Device movement since the press, in the preview's logical units (millimetres).
    void TakeDragOffset(CDC* dc, CPoint point);
    void ResetDrag();
    void EraseFeedback(CDC* dc);
    // The selected free label, or null.
    CSheetFormFreeItem* SelectedFreeLabel();

    void ResetNumbers();
    void WriteNumberTexts();
    void UpdateRanges();
    void RefreshControls();
    void AfterFieldChange();
    void TakeCount(const CString& text, int& count, int most);
    void TakeLength(const CString& text, double& value, double low, double high);
    bool IsVisibleForEdits() const;
    bool AskDuplicate() const;
    int RowOfForm() const;

    CFormPreviewWnd m_preview;
    CMouseDrag m_mouse;
    bool m_bWriting = false;
    bool m_bFeedbackShown = false;

    DECLARE_MESSAGE_MAP()
};
