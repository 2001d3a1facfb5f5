// The block editor view: a scroll view over the document that shows one label block on the
// 1600 mm square canvas, at a zoom of 25 % to 400 % or fitted to the window, with the block's
// grid and guide lines. It owns the editing environment and the tool set through which every
// edit of the block's parts flows, and the view-side state they share.
#pragma once

#include "document/DocumentHost.h"
#include "document/SheetDrawSite.h"
#include "engine/PartsPtrList.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ui/ScrollView.h"
#include "view/DrawCounters.h"
#include "view/RulerMarks.h"
#include "view/ToolSet.h"
#include "view/VexaroEvent.h"
#include "view/ViewSettings.h"
#include "view/ViewWindowSite.h"
#include "view/ViewZoom.h"

#include <cstdint>
#include <functional>
#include <vector>

class CArrangeDlg;
class CCmdUI;
class CMenu;
class CGridDialog;
struct CRuntimeClass;
class CVexaroDoc;
class CVxParts;
class CVxPartsList;
class InsertPartKinds;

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

// The edit commands of the block editor.
enum : UINT {
    ID_ESCAPE = 32768,
    ID_VIEW_REFRESH = 32791,
    ID_EDIT_SELECT_ALL_PARTS = 32801,
    ID_EDIT_DESELECT = 32802,
    ID_BLOCK_EDIT = 32803,
    ID_FIGURE_FIRST = 32806, // the figure tools, 32806 to 32817
    ID_FIGURE_LAST = 32817,
    ID_GUIDES_SHOW = 32831,
    ID_GUIDES_SNAP = 32832,
    ID_TO_FRONT = 32843,
    ID_FORWARD = 32844,
    ID_BACKWARD = 32845,
    ID_TO_BACK = 32846,
    ID_FLIP_HORIZONTAL = 32847,
    ID_FLIP_VERTICAL = 32848,
    ID_ROTATE_RIGHT = 32849,
    ID_ROTATE_LEFT = 32850,
    ID_ROTATE_FREE = 32851,
    ID_ROTATE_CLEAR = 32852,
    ID_CENTRE_HORIZONTAL = 32853,
    ID_CENTRE_VERTICAL = 32854,
    ID_DISTRIBUTE_HORIZONTAL = 32855,
    ID_DISTRIBUTE_VERTICAL = 32856,
    ID_ALIGN_TO_POINT = 32857,
    ID_ALIGN_TO_PART = 32858,
    ID_LOCK = 32859,
    ID_UNLOCK = 32860,
    ID_GROUP = 32861,
    ID_UNGROUP = 32862,
    ID_RESTORE_RATIO = 32863,
    ID_WRITE_VERTICAL = 32865,
    ID_WRITE_HORIZONTAL = 32866,
    ID_PART_PROPERTIES = 32871,
    ID_EDIT_DELETE_PARTS = 32876,
    ID_ARCH = 32885,
    ID_EDIT_TEXT = 32890,
    ID_EDIT_OBJECT = 32908,
    ID_TEXT_SETTINGS = 32909,
    ID_FIGURE_SETTINGS = 32910,
    ID_INSERT_TABLE = 32994,
    ID_TABLE_MERGE = 33011,
    ID_TABLE_UNMERGE = 33023,
    ID_TABLE_END_RULES = 33031,
    ID_INSERT_SCAN = 32840,
    ID_INSERT_TEXT = 32804,
    ID_INSERT_TEXT_FRAMES = 32805,
    ID_INSERT_PICTURE = 32838,
    ID_INSERT_STAMP = 32839,
    ID_INSERT_BACKGROUND = 32919,
    ID_INSERT_PHOTO = 33214,
    ID_INSERT_FIGURE_PART = 33228,
    ID_INSERT_QRCODE = 33233,
    ID_INSERT_BARCODE = 33234,
    ID_INSERT_NUMBERING = 33235,
    ID_INSERT_FRAME = 33236,
    ID_INSERT_CALENDAR = 33213,
    ID_INSERT_YEAR = 33218,
    ID_INSERT_MONTH = 33219,
    ID_CALENDAR_PROPERTY_COPY = 33229,
    ID_CALENDAR_CHANGE_MONTH = 33230,
    ID_FINE_SELECT = 130,
    ID_FINE_SELECT_RULES = 33030,
    ID_GUIDES_CLEAR = 33056,
    ID_HAND_TOOL = 33231,
    ID_EDIT_CUT_PARTS = 57635,
    ID_EDIT_COPY_PARTS = 57634,
    ID_EDIT_PASTE_PARTS = 57637,
};

class CVexaroView : public CScrollView, public ViewWindowSite, public SheetDrawSite {
    DECLARE_DYNCREATE(CVexaroView)

public:
    static constexpr const double (&kZoomTable)[8] = kZoomSteps;

    CVexaroView();
    ~CVexaroView() override;

    CVexaroDoc* GetDocument() const;
    CVxPartsList* GetCurrentBlock() const { return m_block; }
    // The one way the view's page changes: the page to edit in place of the one it showed
    // (null for none, as while the pages are made again), which must still exist. A drag under way
    // ends, and what is typed goes into the part of the page let go. A page handed over that is not
    // the one read back after writing starts without undo steps and without a click mode (the
    // select tool back); another page is also scrolled to its cell's middle (at its own fit zoom in
    // the fit modes) when the view is shown. The whole view, the object list, the status texts and
    // the text bar follow the page.
    void ShowBlock(CVxPartsList* block, PageHandOver how);
    CVexaroEvent& GetEvent() { return m_event; }
    ToolSet& GetTools() { return m_tools; }
    bool IsSelected(CVxParts* part) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // The current block as a picture file: the save dialog, then SaveBlockImage at the chosen
    // resolution, which renders cx x cy pixels over the cell; 1 when written or when the
    // name's extension was refused (and said so), 0 when the picture could not be made or
    // written.
    void OnSaveImage();
    int SaveBlockImage(const CString& path, CDC* screenDC, int cx, int cy, int windowWidth,
                       int windowHeight, RECT cellRect);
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
    // A ruler painted over the pointer mark: the mark is gone from it and is drawn afresh.
    void ForgetRulerMark(bool horizontal);
    double GetStoredZoom() const { return m_zoomPercent; }
    // With centre, the point (the canvas centre when null) is scrolled to the window's middle.
    void UpdateScrollSizes(bool centre, const DPoint* point = nullptr);
    void RefreshView();
    // A click mode ends with the point tool it armed: the select tool is back.
    void EndClickMode();

    // Settings, guide lines and status texts.
    void LoadSettings();
    void LoadGuideLines();
    void SaveGuideLines();
    const ViewSettings& GetSettings() const { return m_settings; }
    ViewSettings& Settings() { return m_settings; }
    COLORREF GetMarginColor() const { return m_marginColor; }
    void UpdateMousePosition(int x, int y);
    void ShowZoomStatus(double percent);
    // The month, place and size of the selection in the status bar, from the selection now.
    void UpdateSelectionStatus();
    // After the selection or a selected part changed, from whatever source: the status bar's
    // place and size, the object list's highlighted entries and the text bar follow it.
    void SelectionChanged();
    // The zero of the rulers and of the places in the status bar: the cell's top left corner
    // (whole tenths of a millimetre) or, with the frame's ruler origin at the centre, its middle.
    DPoint RulerOrigin();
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
    ToolSet* GetToolSet() override { return &m_tools; }
    GuideLines& GetGuideLines() override { return m_guides; }
    GridSettings GetGrid() override;
    GuideDrag& GetGuideDrag() override { return m_guideDrag; }
    bool ContinueParts() override { return m_settings.continueParts != 0; }
    bool IsBlockEditor() override { return true; }
    bool FineSelect() override { return m_fineSelect != 0; }
    int GetClickMode() override { return m_clickMode; }
    void SetClickMode(int mode) override { m_clickMode = mode; }
    bool ZoomInAt(const DPoint& point) override;
    bool ZoomOutAt(const DPoint& point) override;
    // Line the unlocked selected parts up by the two alignment modes: at the point, or at the
    // selected part the point hits (at its handle's point when a handle is hit).
    void AlignSelectionToPoint(const DPoint& point) override;
    bool AlignSelectionToPart(const DPoint& point) override;
    DRect GetCellRect() override;
    bool RulerOriginAtCentre() override;
    int GetNumberedCells(bool printing) override { return Counters(printing).numbered; }
    int WholeSheetLabelCount() override { return 0; }
    POINT GetScrollPosition() override { return GetDeviceScrollPosition(); }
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
    using ViewWindowSite::GetClientRect;

    // Questions about the selection of the current block, all false without one. n < 0: exactly
    // one part selected; n >= 0: more than n.
    bool HasSelection(int n) const;
    bool SelectionHasText(int decorated, int ignored, int art, int refuseDeformed,
                          int refuseArched) const;
    bool SelectionHasLocked() const;
    bool SelectionHasImmovable() const;
    bool SelectionHasLineParts() const;
    bool CanArchSelection() const;
    bool SelectionHasSameMedia(CVxParts* newPart) const;
    void IsTextToolActive(CCmdUI* pCmdUI);
    // The values the unlocked selected art text parts share, for the text bar. A starting
    // name or size that is not empty (a colour other than -1) counts as the first value; at the
    // first difference the name or size becomes empty (the colour -1).
    void GetCommonArtTextFontName(CString& name) const;
    void GetCommonArtTextSize(CString& size) const;
    void GetCommonArtTextColor(COLORREF& colour) const;

    // Operations on every selected part, one undo step each.
    void SetSelectionFontName(const CString& face);
    void SetSelectionTextSize(double points);
    void SetSelectionTextColor(COLORREF colour);
    void SetSelectionLineColor(COLORREF colour);
    void SetSelectionFillColor(COLORREF colour);
    void DeselectAll();
    void EndTextEditing();
    void EndTextEditingAndReset();
    void ResetToSelectTool();
    // The block's parts in the given order, front first; parts of the block the order leaves out
    // keep their order behind the others, and entries that are not the block's are ignored.
    void ReorderParts(const std::vector<CVxParts*>& order);
    bool ArchSelection();
    // The caller takes the undo snapshot.
    bool ReplaceSelectedMedia(CVxParts* newPart, int fit);
    // Arms the figure tool of the command (32806 to 32817) with a new shape part.
    void OnCreateFigure(UINT id);
    // Stores the align dialog's choices and waits for the click of the mode (3 or 4).
    void StartAlignClick(int mode, const CArrangeDlg& dialog);

    // The clipboard: copy and paste of parts in the private format, pictures pasted from CF_DIB.
    void CopySelection();
    void Paste();
    bool CanPaste() const;
    // Shrinks the size to the current cell keeping its proportions; false when it fitted.
    BOOL FitSizeIntoCell(DPoint& size);

    // The part's property sheet, with the position page filled from its geometry; parts
    // without a sheet are left alone.
    void EditPartProperties(CVxParts* part);
    // Moves the part so that the left and top of its placed box (computed from the part when
    // box is null) lie at the typed millimetres from the cell's top-left corner.
    int ApplyPartPosition(CVxParts* part, CString x, CString y, const DRect* box = nullptr);
    // The top-left corner of the current cell, in whole units.
    DPoint CellOrigin();
    // After the block's parts were replaced by copies (undo, redo, a page handed over): the
    // window, the text bar, the object list and the status follow the block.
    void RefreshFromBlock();
    // A picture or metafile file dropped on the main window becomes a part centred in the
    // block, or the block's background.
    void DropPictureFile(const CString& path);
    void DropBackgroundImage(const CString& path);
    // Sets the n selected calendars, the first made first, in a grid of c columns and r rows
    // of pitch s / 0.9 centred on the cell.
    void ArrangeCalendars(int n, int c, int r, double s);

    // State that the view's commands share.
    int pasteAtPoint = 1;
    DPoint pastePoint;
    UINT clipboardFormat = 0;
    // PNG files other programs put on the clipboard: pictures with their transparency.
    UINT pngClipboardFormat = 0;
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
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    // The status bar's idle update: whatever changed the selection, its panes follow it.
    afx_msg void OnUpdateSelectionPanes(CCmdUI* pCmdUI);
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

    // Edit commands.
    afx_msg void OnEditDelete();
    afx_msg void OnUpdateEditDelete(CCmdUI* pCmdUI);
    afx_msg void OnRefresh() { Invalidate(TRUE); }
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnDeselect();
    afx_msg void OnUpdateDeselect(CCmdUI* pCmdUI);
    afx_msg void OnBlockEdit();
    afx_msg void OnUpdateBlockEdit(CCmdUI* pCmdUI);
    afx_msg void OnFigureCommand(UINT id);
    afx_msg void OnUpdateFigureCommand(CCmdUI* pCmdUI);
    afx_msg void OnArch();
    afx_msg void OnUpdateArch(CCmdUI* pCmdUI);
    afx_msg void OnTextStyle(UINT id);
    afx_msg void OnUpdateTextStyle(CCmdUI* pCmdUI);
    afx_msg void OnWritingDirection(UINT id);
    afx_msg void OnUpdateWritingDirection(CCmdUI* pCmdUI);
    afx_msg void OnTextAlignment(UINT id);
    afx_msg void OnUpdateTextAlignment(CCmdUI* pCmdUI);
    afx_msg void OnZOrder(UINT id);
    afx_msg void OnUpdateZOrder(CCmdUI* pCmdUI);
    afx_msg void OnFlip(UINT id);
    afx_msg void OnUpdateFlip(CCmdUI* pCmdUI);
    afx_msg void OnRotate90(UINT id);
    afx_msg void OnUpdateRotate90(CCmdUI* pCmdUI);
    afx_msg void OnRotateFree();
    afx_msg void OnUpdateRotateFree(CCmdUI* pCmdUI);
    afx_msg void OnClearRotation();
    afx_msg void OnUpdateClearRotation(CCmdUI* pCmdUI);
    afx_msg void OnCentre(UINT id);
    afx_msg void OnUpdateCentre(CCmdUI* pCmdUI);
    afx_msg void OnDistribute(UINT id);
    afx_msg void OnUpdateDistribute(CCmdUI* pCmdUI);
    afx_msg void OnAlign(UINT id);
    afx_msg void OnUpdateAlign(CCmdUI* pCmdUI);
    afx_msg void OnLock();
    afx_msg void OnUpdateLock(CCmdUI* pCmdUI);
    afx_msg void OnUnlock();
    afx_msg void OnUpdateUnlock(CCmdUI* pCmdUI);
    afx_msg void OnGroup();
    afx_msg void OnUpdateGroup(CCmdUI* pCmdUI);
    afx_msg void OnUngroup();
    afx_msg void OnUpdateUngroup(CCmdUI* pCmdUI);
    afx_msg void OnRestoreRatio();
    afx_msg void OnUpdateRestoreRatio(CCmdUI* pCmdUI);
    afx_msg void OnGuidesShow();
    afx_msg void OnUpdateGuidesShow(CCmdUI* pCmdUI);
    afx_msg void OnGuidesSnap();
    afx_msg void OnUpdateGuidesSnap(CCmdUI* pCmdUI);
    afx_msg void OnGuidesClear();
    afx_msg void OnUpdateGuidesClear(CCmdUI* pCmdUI);
    afx_msg void OnHandTool();
    afx_msg void OnUpdateHandTool(CCmdUI* pCmdUI);
    afx_msg void OnEscape();
    afx_msg void OnEditObject();
    afx_msg void OnUpdateEditObject(CCmdUI* pCmdUI);
    afx_msg void OnFineSelect();
    afx_msg void OnFigureSettings();
    afx_msg void OnUpdateFigureSettings(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextSettings(CCmdUI* pCmdUI);
    afx_msg void OnPartProperties();
    afx_msg void OnUpdatePartProperties(CCmdUI* pCmdUI);

    // Table cell commands and the commands that insert a table or a scanned picture.
    afx_msg void OnTableEndRules();
    afx_msg void OnTableMerge();
    afx_msg void OnUpdateTableMerge(CCmdUI* pCmdUI);
    afx_msg void OnTableUnmerge();
    afx_msg void OnUpdateTableUnmerge(CCmdUI* pCmdUI);
    afx_msg void OnInsertTable();
    afx_msg void OnUpdateInsertTable(CCmdUI* pCmdUI);
    afx_msg void OnInsertScan();
    afx_msg void OnInsertText();
    afx_msg void OnInsertTextFrames();
    afx_msg void OnInsertPicture();
    afx_msg void OnUpdateInsertPicture(CCmdUI* pCmdUI);
    afx_msg void OnUpdateInsertPhoto(CCmdUI* pCmdUI);
    afx_msg void OnInsertBackground();
    afx_msg void OnInsertFrame();
    afx_msg void OnUpdateInsertFrame(CCmdUI* pCmdUI);
    afx_msg void OnInsertStamp();
    afx_msg void OnInsertFigurePart();
    afx_msg void OnInsertBarcode();
    afx_msg void OnInsertNumbering();
    afx_msg void OnInsertQRCode();
    afx_msg void OnUpdateAlwaysOn(CCmdUI* pCmdUI);

    // Calendar commands.
    afx_msg void OnInsertCalendar();
    afx_msg void OnInsertYear();
    afx_msg void OnInsertMonth();
    afx_msg void OnChangeCalendarMonth();
    afx_msg void OnUpdateChangeCalendarMonth(CCmdUI* pCmdUI);
    afx_msg void OnCalendarPropertyCopy();
    afx_msg void OnUpdateCalendarPropertyCopy(CCmdUI* pCmdUI);

private:
    // Ends a drag under way as Escape does, so that nothing replaces the parts it holds: the view
    // lets go of the mouse, and its WM_CAPTURECHANGED gives the drag up.
    void EndDrag();
    void SetZoomMode(int mode);
    // Steps the zoom to the next table entry, keeping the point in the window's middle (when
    // not null); false at the end of the table (after its message).
    bool StepZoom(bool in, const DPoint* keep);
    // What a new zoom keeps in the window's middle: the centre of the selection, else the
    // point now in the middle, brought into the cell, so the user keeps seeing the label.
    DPoint ZoomKeepPoint();
    // A mouse move at the cursor with the Shift and Control keys as they are now, while the
    // left button is down, so a drag follows modifier keys and keeps auto-scrolling.
    void RepostMouseMove();
    void PreparePrinterDC(CDC* pDC, CPrintInfo* pInfo);
    DPoint ToDocument(CPoint point);
    // The frame of the new text or picture part the current tool drew to p is too small to be
    // made.
    bool SmallFrameDrawn(const DPoint& p);
    // Tells the user and gives the tool's drag up, making nothing; the mouse is let go before.
    void RefuseSmallFrame();
    void PlaceIllustration(const DPoint& p);
    void MarkModified();
    // The selected parts in selection order (the newest first).
    std::vector<CVxParts*> Selection() const;
    std::vector<CVxParts*> UnlockedArtText() const;
    // Moves the unlocked selected parts but skip so that their boxes meet the reference by the
    // alignment modes; true when any moved.
    bool AlignSelectionTo(double x, double y, CVxParts* skip);
    // Deletes the unlocked selected parts; true when any was removed.
    bool DeleteSelection();
    // The one selected part when it is a table whose cells are being edited, else null.
    CVxParts* InnerEditedTable();
    bool CanRunCellCommand(bool merge);
    void RunCellCommand(bool merge);
    // Gives every selected part a text-bar value: plain and art text parts through their own
    // setter, which takes setterValue; any other part through SetParam with what paramFor
    // answers for it (null skips the part). Each part that takes it is redrawn; true when any
    // did.
    bool SetSelectionTextValue(int id, const void* setterValue,
                               const std::function<const void*(CVxParts&)>& paramFor);
    // Hands the part to the point tool at the pointer, where the next click puts it down; the
    // part takes its natural size from extra (CVxParts::SetNaturalSize) unless centre is set.
    void PlaceByClick(CVxParts* part, const void* extra, int centre);
    // The insert services while there is a block to insert into, else null.
    InsertPartKinds* InsertKindsForBlock();
    // Back to the select tool with nothing edited in place and nothing selected.
    void ResetForInsert();
    // Adds the new part to the block, selected, and centres it in the cell; the centring makes
    // no undo step of its own.
    void AddCentred(CVxParts* part);
    // A picture or metafile part with two points gets its natural size, shrunk into the cell
    // when asked.
    void ApplyNaturalSize(CVxParts* part, bool limitToCell);
    // A new text or label selected alone is kept within 0.8 of the cell's width.
    void NarrowNewText();
    void InsertCalendarLabel(bool month);
    void PlaceDataPart(const std::function<CVxParts*(InsertPartKinds&, CDC*)>& make);
    bool PasteParts(HGLOBAL block);
    // A picture from a packed DIB, or from a PNG file's bytes with its transparency.
    bool PastePicture(HGLOBAL block, bool png);
    void DrawCurrentBlock(CDC* pDC);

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
    // The selection the status panes show, as the page's selection stamp (0: no page).
    std::uint64_t m_statusSelection = 0;
    RulerMarks m_rulerMarks;
    int m_clickMode = clickNone;
    // The view took the mouse for the press that began typing in place, until its release.
    bool m_typingPress = false;
    int m_zoomMode = zoomFitAll;
    double m_zoomPercent = 100.0;
    int m_fineSelect = 0;

    DECLARE_MESSAGE_MAP()
};

// Moves a rectangle of four doubles (left, top, right, bottom) by whole units.
void OffsetDRect(double* rect, int dx, int dy);
// True as soon as n members of the list are of the class or derive from it; n <= 0 asks for
// nothing and is true at once.
bool HasAtLeastOfClass(const CVxPartsPtrList& list, const CRuntimeClass* cls, int n);
