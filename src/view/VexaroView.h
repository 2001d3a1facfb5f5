// The block editor view: a scroll view over the document that shows one label block on the
// 1600 mm square canvas, at a zoom of 25 % to 400 % or fitted to the window, with the block's
// grid and guide lines. It owns the editing environment and the tool set through which every
// edit of the block's parts flows, and the view-side state they share.
#pragma once

#include "document/SheetDrawSite.h"
#include "platform/ui/ScrollView.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"
#include "view/VexaroEvent.h"
#include "view/ViewSettings.h"
#include "view/ViewWindow.h"

class CCmdUI;
class CMenu;
class CGridDialog;
class CVexaroDoc;
class CVxParts;
class CVxPartsList;

enum ZoomMode { zoomFixed = 0, zoomFitWidth = 1, zoomFitHeight = 2, zoomFitAll = 3 };

// Commands of the zoom steps and presets.
enum : UINT {
    ID_ZOOM_PRESET_FIRST = 32780, // 25 %
    ID_ZOOM_PRESET_LAST = 32787,  // 400 %
    ID_ZOOM_FIT_WIDTH = 32788,
    ID_ZOOM_FIT_HEIGHT = 32789,
    ID_ZOOM_FIT_ALL = 32790,
    ID_GRID_SHOW = 32797,
    ID_GRID_FIT = 32798,
    ID_GRID_SETTINGS = 32799,
    ID_ZOOM_IN = 32877,
    ID_ZOOM_OUT = 32878,
    ID_EDIT_UNDO_STEP = 57643,
    ID_EDIT_REDO_STEP = 57644,
};

// One drawing pass's tallies: pages printed, cells drawn in the pass, numbered cells.
struct DrawCounters {
    int pages = 0;
    int cells = 0;
    int numbered = 0;
};

class CVexaroView : public CScrollView, public EditingViewSite, public SheetDrawSite {
    DECLARE_DYNCREATE(CVexaroView)

public:
    static constexpr double kZoomTable[8] = {25, 50, 75, 100, 150, 200, 300, 400};

    CVexaroView();
    ~CVexaroView() override;

    CVexaroDoc* GetDocument() const;
    CVxPartsList* GetCurrentBlock() const { return m_block; }
    void SetCurrentBlock(CVxPartsList* block) { m_block = block; }
    CVexaroEvent& GetEvent() { return m_event; }
    ToolSet& GetTools() { return m_tools; }
    bool IsSelected(CVxParts* part) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // Printing: the print sheet and the printer's holder, copies made by the driver when it
    // can (else by repeating the pages), the page count of one copy and the printing state.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The print sheet in place of the system's print dialog; TRUE means print.
    BOOL RunPrintStep(CPrintInfo* pInfo);
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

    // Zoom and scrolling.
    void SetZoomPreset(UINT id);
    void ZoomFitWidth() { SetZoomMode(zoomFitWidth); }
    void ZoomFitHeight() { SetZoomMode(zoomFitHeight); }
    void ZoomFitAll() { SetZoomMode(zoomFitAll); }
    BOOL ZoomIn();
    BOOL ZoomOut();
    // The zoom in effect, 25 to 400 percent; shown in the status bar.
    double GetZoomPercent();
    int GetZoomMode() const { return m_zoomMode; }
    double GetStoredZoom() const { return m_zoomPercent; }
    // With centre, the point (the canvas centre when null) is scrolled to the window's middle.
    void UpdateScrollSizes(bool centre, const DPoint* point = nullptr);
    void RefreshView();
    void ClearClickMode() { m_clickMode = clickNone; }

    // Settings, guide lines and status texts.
    void LoadSettings();
    void LoadGuideLines();
    void SaveGuideLines();
    const ViewSettings& GetSettings() const { return m_settings; }
    ViewSettings& Settings() { return m_settings; }
    COLORREF GetMarginColor() const { return m_marginColor; }
    void UpdateMousePosition(int x, int y);
    void ShowZoomStatus(double percent);
    void UpdateSelectionStatus();
    int GetWheelScrollLines();
    // Scrolls so that the document point shows at the client point, as far as the bars allow.
    void ScrollPointTo(const DPoint& at, POINT client);
    // The printer pages of one copy: the banner's pages, the chosen tiles of split printing, or 1.
    int GetPrintPageCount();
    DrawCounters& Counters(bool printing) { return printing ? m_printCounters : m_screenCounters; }
    // Clears fine selection unless the one selected part keeps it; returns the old flag.
    int CheckFineSelect();
    void SetFineSelect(int on) { m_fineSelect = on; }
    // Stores what the grid dialog returned with OK and writes it to the profile.
    void ApplyGridDialog(const CGridDialog& dialog);

    // Painters of the draw routine.
    void DrawCellFrame(CDC* dc, CVexaroDoc* doc, BOOL whiteFill);
    void DrawCellBackground(CDC* dc, CVexaroDoc* doc);
    void DrawGrid(CDC* dc);
    void DrawGuideLines(CDC* dc);
    void DrawPrintableFrame(CDC* dc, CVexaroDoc* doc);

    // EditingViewSite.
    VxViewWindow* GetViewWindow() override { return &m_window; }
    ToolSet* GetToolSet() override { return &m_tools; }
    GuideLines& GetGuideLines() override { return m_guides; }
    GridSettings GetGrid() override;
    GuideDrag& GetGuideDrag() override { return m_guideDrag; }
    RECT GetClientRect() override;
    bool ContinueParts() override { return m_settings.continueParts != 0; }
    bool IsBlockEditor() override { return true; }
    bool FineSelect() override { return m_fineSelect != 0; }
    int GetClickMode() override { return m_clickMode; }
    void SetClickMode(int mode) override { m_clickMode = mode; }
    bool ZoomInAt(const DPoint& point) override;
    bool ZoomOutAt(const DPoint& point) override;
    // The align click modes come with the selection operations; until then no command sets
    // them, and these change nothing.
    void AlignSelectionToPoint(const DPoint& point) override;
    bool AlignSelectionToPart(const DPoint& point) override;
    DRect GetCellRect() override;
    bool RulerOriginAtCentre() override;
    int GetNumberedCells(bool printing) override { return Counters(printing).numbered; }
    int WholeSheetLabelCount() override { return 0; }
    POINT GetScrollPosition() override { return GetDeviceScrollPosition(); }
    void ScrollLine(UINT message, UINT code) override;
    void ScrollTo(UINT message, int position) override;
    void StartTimer(UINT_PTR id, UINT elapse) override;
    void StopTimer(UINT_PTR id) override;
    void SendCommand(UINT id) override;
    CDocument* GetEditedDocument() override { return m_pDocument; }
    int GetUndoDepth() override { return m_settings.undoDepth; }

    // The context menu for the selection: the table cell menu or the parts menu with the
    // selection's items appended. A request from the keyboard (-1, -1) shows it 5 pixels inside
    // the view's top-left corner.
    bool LoadContextMenu(CMenu& menu);
    CPoint ContextMenuPoint(CPoint point);
    // A new text or picture frame from the pending part's first point to p is smaller than four
    // handles (16 pixels at any zoom) in width or height.
    bool FrameTooSmall(CVxParts* pending, const DPoint& p);
    void Activate() override;
    bool HasCapture() override;

    // SheetDrawSite: the document's pass over the block (on a printer, over the whole sheet).
    CVxPartsList* GetCurrentPage() override { return m_block; }
    int GetCurrentLabelIndex() override;
    bool TakeQuickMark() override { return false; }
    int GetPreviousLabelIndex() override { return -1; }
    int GetBleed() override { return bleed; }
    CVxEventDefine* GetEnvironment() override { return &m_event; }
    void ClearPrintedCellCount() override { m_printCounters.cells = 0; }
    // Counts a label cell drawn by the whole-sheet pass into this view's tallies.
    void CountDrawnCell(CDC* dc, int printed) override;

    using CWnd::GetClientRect;

    // State that the view's commands share.
    int pasteAtPoint = 1;
    DPoint pastePoint;
    UINT clipboardFormat = 0;
    int copiesToRepeat = 1;
    int textStyleState = 0;
    int handTool = 0;
    int printSheetValue = 0;
    int alignModes[2] = {0, 0};
    int suppressBackground = 0;
    // The print option that adds 3 mm around every cell.
    int bleed = 0;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnZoomIn() { ZoomIn(); }
    afx_msg void OnZoomOut() { ZoomOut(); }
    afx_msg void OnUpdateZoomStep(CCmdUI* pCmdUI);
    afx_msg void OnGridShow();
    afx_msg void OnUpdateGridShow(CCmdUI* pCmdUI);
    afx_msg void OnGridFit();
    afx_msg void OnUpdateGridFit(CCmdUI* pCmdUI);
    afx_msg void OnGridSettings();
    afx_msg void OnUpdateNeedsBlock(CCmdUI* pCmdUI);

private:
    void SetZoomMode(int mode);
    // Steps the zoom to the next table entry; false at the end of the table (after its message).
    bool StepZoom(bool in);
    // A mouse move at the cursor with the Shift and Control keys as they are now, while the
    // left button is down, so a drag follows modifier keys and keeps auto-scrolling.
    void RepostMouseMove();
    void PreparePrinterDC(CDC* pDC, CPrintInfo* pInfo);
    DPoint ToDocument(CPoint point);
    // True when the frame of a new text or picture part was too small and nothing was made.
    bool RefuseSmallFrame(UINT nFlags, const DPoint& p);
    void PlaceIllustration(const DPoint& p);
    void RefreshAfterUndo();
    void DrawCurrentBlock(CDC* pDC);
    int ScreenDpi(int index);

    ViewWindow m_window{this};
    ToolSet m_tools;
    CVexaroEvent m_event;
    ViewSettings m_settings;
    COLORREF m_marginColor = 0x984E00;
    COLORREF m_guideColor = RGB(0, 0, 255);
    COLORREF m_gridColor = RGB(192, 192, 192);
    int m_guideStyle = 0;
    CVxPartsList* m_block = nullptr;
    GuideLines m_guides;
    GuideDrag m_guideDrag;
    DrawCounters m_screenCounters;
    DrawCounters m_printCounters;
    int m_statusState[5] = {0, 0, 0, 0, 0};
    POINT m_lastMouse{-1000, -1000};
    bool m_rulerMarkShown[2] = {false, false};
    int m_clickMode = clickNone;
    int m_zoomMode = zoomFitAll;
    double m_zoomPercent = 100.0;
    int m_fineSelect = 0;

    DECLARE_MESSAGE_MAP()
};

// Moves a rectangle of four doubles (left, top, right, bottom) by whole units.
void OffsetDRect(double* rect, int dx, int dy);
