// The sheet view: the current sheet as a whole, the paper with every label cell and its contents
// as they will print, on the canvas of the editing views. Here the user chooses the current
// label, opens it in the block editor, moves or copies a label's contents onto another label,
// clears a label, scrolls with the hand tool, zooms and shifts the dates of calendar parts;
// parts are not edited. It shares the one document with the block editor view and is hosted by
// the sheet tabs.
#pragma once

#include "document/HostedSheetView.h"
#include "document/SheetDrawSite.h"
#include "platform/ui/ScrollView.h"
#include "view/DrawCounters.h"
#include "view/RulerMarks.h"
#include "view/ToolSet.h"
#include "view/VexaroEvent.h"
#include "view/ViewWindowSite.h"

class CCmdUI;
class CVexaroDoc;
class CVxParts;
class CVxPartsList;

// Commands of the sheet view.
enum : UINT {
    ID_SHEET_CLEAR_LABEL = 32876,
    ID_SHEET_SHIFT_DATES = 33230,
};

class CVexaSheetView : public CScrollView,
                       public ViewWindowSite,
                       public SheetDrawSite,
                       public HostedSheetView {
    DECLARE_DYNCREATE(CVexaSheetView)

public:
    // The canvas around the paper, on the screen and in exported pictures.
    static constexpr COLORREF kBackgroundColour = RGB(170, 200, 255);

    CVexaSheetView();
    ~CVexaSheetView() override;

    CVexaroDoc* GetDocument() const;
    CVexaroEvent& GetEvent() { return m_event; }
    // HostedSheetView: what the sheet tabs and the main frame ask of the view. A page set from
    // outside makes its first label current unless the current label shows on it, and gives up
    // a label drag under way: a drag moves only the label it began on.
    int GetSheetIndex() const override { return m_sheetIndex; }
    void SetSheetIndex(int index) override { m_sheetIndex = index; }
    int GetLabelIndex() const override { return m_labelIndex; }
    CVxPartsList* GetCurrentPage() const override { return m_page; }
    void SetCurrentPage(CVxPartsList* page) override;
    // The stored percent of the fixed zoom; GetZoomPercent() gives the zoom in effect.
    double GetZoomPercent() const override { return m_zoomPercent; }
    void SetZoom(int mode, double percent) override;
    void UpdateScrollSizes() override { UpdateScrollSizes(1, nullptr); }
    // 1 when the part is in the current page's selection.
    BOOL IsSelected(const CObject* object) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // Printing, one job per sheet: the print sheet, the printer holder and the copies; the
    // page count of one copy when a job begins and the printing state after it.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // The print sheet (or the default printer for a direct print); FALSE when nothing prints.
    BOOL PreparePrintSheet(CPrintInfo* pInfo);
    // One print job of the sheet the document holds now, named after the document and the
    // sheet. With useViewCancel the progress dialog's Cancel sets cancelFlag and the job ends
    // normally; without it the job is aborted.
    void PrintSheetJob(CPrintInfo* info, CVexaroDoc* doc, const CString& sheetName,
                       int useViewCancel);
    void PrintSheetPage(CDC* dc, CPrintInfo* info, CVexaroDoc* doc);
    int GetPrintPageCount();
    // 1 when any sheet carries the print mark.
    int AnySheetChecked();
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;

    // Operations of the main frame and the sheet tabs.
    void ShowCurrentCell() override;
    void ZoomFitWidth() { SetZoomMode(1); }
    void ZoomFitHeight() { SetZoomMode(2); }
    void ZoomFitAll() { SetZoomMode(3); }
    // index 0 to 7 of the zoom table.
    void SetZoomPreset(int index);
    void EndHandTool() override;
    void Redraw() { Invalidate(TRUE); }
    int GetZoomMode() const override { return m_zoomMode; }
    double GetStoredZoom() const { return m_zoomPercent; }

    // Zoom and scrolling. A step beyond the table's ends says so and changes nothing (FALSE).
    BOOL ZoomIn(const DPoint* point = nullptr);
    BOOL ZoomOut(const DPoint* point = nullptr);
    // The zoom in effect, 25 to 400 percent; shown in the status bar.
    double GetZoomPercent();
    // With recentre, the point (the canvas centre when null) is scrolled to the window's middle.
    void UpdateScrollSizes(int recentre, const DPoint* point);

    // Label operations. The target takes clones of the source's parts and background after the
    // user agreed; a move empties the source. True when it was done.
    bool MoveOrCopyLabel(CVxPartsList* target, CVxPartsList* source, bool copy);
    void ClearCurrentLabel();
    // Moves the calendar, year and month parts of the selection (or of the whole page without
    // one) to the year and month the user asks for, keeping their distances.
    void ChangeCalendarDates();
    // Whether the paper form lets labels be moved and copied: a grid form designed label by
    // label, or free labels.
    bool CanMoveLabels() const;

    // The whole sheet as a picture file: the save dialog, then SaveSheetImage at the chosen
    // resolution. SaveSheetImage renders cx x cy pixels over the paper and writes the file
    // ".bmp" or ".jpg" its name ends in; 1 when written or when the name was refused (and
    // said so), 0 when the picture could not be made or written.
    void OnSaveImage();
    int SaveSheetImage(const CString& path, CDC* screenDC, int cx, int cy, int windowWidth,
                       int windowHeight, RECT paperRect);

    // Painters of the draw routine.
    void DrawPaper(CDC* dc, CVexaroDoc* doc);
    void DrawPrintableFrame(CDC* dc, CVexaroDoc* doc);
    DrawCounters& GetTally(CDC* dc);

    bool HandToolOn() const { return m_handTool != 0; }
    // A ruler painted over its pointer mark: the mark is drawn afresh at the next move.
    void ForgetRulerMark(bool horizontal) { m_rulerMarks.Forget(horizontal); }
    COLORREF GetPrintFrameColour() const { return m_printFrameColour; }

    // EditingViewSite. The sheet view has no guides, grid, click modes or selection tools.
    ToolSet* GetToolSet() override { return &m_tools; }
    GuideLines& GetGuideLines() override { return m_guides; }
    GridSettings GetGrid() override { return {}; }
    GuideDrag& GetGuideDrag() override { return m_guideDrag; }
    bool ContinueParts() override { return false; }
    bool IsBlockEditor() override { return false; }
    bool FineSelect() override { return false; }
    int GetClickMode() override { return clickNone; }
    void SetClickMode(int /*mode*/) override {}
    bool ZoomInAt(const DPoint& point) override { return ZoomIn(&point) != FALSE; }
    bool ZoomOutAt(const DPoint& point) override { return ZoomOut(&point) != FALSE; }
    void AlignSelectionToPoint(const DPoint& /*point*/) override {}
    bool AlignSelectionToPart(const DPoint& /*point*/) override { return false; }
    DRect GetCellRect() override;
    bool RulerOriginAtCentre() override;
    int GetNumberedCells(bool printing) override;
    int WholeSheetLabelCount() override { return 0; }
    POINT GetScrollPosition() override { return GetDeviceScrollPosition(); }
    CDocument* GetEditedDocument() override { return m_pDocument; }
    int GetUndoDepth() override { return 0; }

    // SheetDrawSite.
    CVxPartsList* GetCurrentPage() override { return m_page; }
    int GetCurrentLabelIndex() override { return m_labelIndex; }
    bool TakeQuickMark() override;
    int GetPreviousLabelIndex() override { return m_previousLabel; }
    int GetBleed() override { return bleed; }
    CVxEventDefine* GetEnvironment() override { return &m_event; }
    void ClearPrintedCellCount() override { m_printTally.cells = 0; }
    void CountDrawnCell(CDC* dc, int printed) override;

    using CWnd::GetClientRect;
    using ViewWindowSite::GetClientRect;

    // Copies the view prints itself (1 when the driver makes them) and the bleed option of the
    // last print set-up, which adds 3 mm around every cell.
    int copiesToRepeat = 1;
    int bleed = 0;
    // The sheets the last print set-up chose: 0 every sheet, 1 the current one, 2 those with
    // the print mark; and the Cancel of a run of several sheets.
    int printChoice = 1;
    int cancelFlag = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    afx_msg void OnEscape();
    afx_msg void OnRefresh() { Invalidate(TRUE); }
    afx_msg void OnClearLabel() { ClearCurrentLabel(); }
    afx_msg void OnUpdateClearLabel(CCmdUI* pCmdUI);
    afx_msg void OnZoomIn() { ZoomIn(); }
    afx_msg void OnZoomOut() { ZoomOut(); }
    afx_msg void OnUpdateZoomStep(CCmdUI* pCmdUI);
    afx_msg void OnShiftDates() { ChangeCalendarDates(); }
    afx_msg void OnUpdateShiftDates(CCmdUI* pCmdUI);
    afx_msg void OnHandTool();
    afx_msg void OnUpdateHandTool(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    afx_msg void OnFilePrintSheets();

private:
    // The name of the sheet of that index; an index outside the sheets throws.
    const CString& SheetName(int index) const;
    void SetZoomMode(int mode);
    DPoint ToDocument(CPoint point);
    // Status pane 3: the pointer in whole millimetres from the paper's top-left corner; and the
    // pointer's marks on the rulers.
    void ShowMousePosition(int x, int y, const DPoint& p);
    void ShowZoomPercent(double percent);
    // Draws (or, drawn again, erases) the drop mark over a label during a label drag.
    void DrawDropHighlight(int labelIndex);
    void EraseDropHighlight();
    // Gives the label drag up, moving nothing: the drop mark goes and the mouse is let go.
    void CancelLabelDrag();
    // The page under the document point and its label, or null.
    CVxPartsList* LabelAt(const DPoint& p, int* labelIndex) const;
    void SelectLabelByKey(bool next);
    void RepostMouseMove();
    void EndHandDrag();
    void MarkModified();
    CDC* PaperDC();

    ToolSet m_tools;
    CVexaroEvent m_event;
    GuideLines m_guides;
    GuideDrag m_guideDrag;
    CVxPartsList* m_page = nullptr;
    int m_sheetIndex = 0;
    int m_labelIndex = 0;
    DrawCounters m_screenTally;
    DrawCounters m_printTally;
    RulerMarks m_rulerMarks;
    COLORREF m_printFrameColour = 255;
    int m_quickMark = 0;
    int m_previousLabel = 0;
    int m_previousRecorded = 0;
    int m_openInEditor = 0;
    int m_zoomMode = 3;
    double m_zoomPercent = 100.0;
    int m_handTool = 0;
    int m_handDrag = 0;
    DPoint m_handAnchor;
    // The label drag started by a press on a label, and the label marked as its drop target.
    // The drag moves the current label, which stays the label it began on until it ends.
    bool m_labelDrag = false;
    CVxPartsList* m_dropPage = nullptr;
    int m_dropLabel = 0;

    DECLARE_MESSAGE_MAP()
};
