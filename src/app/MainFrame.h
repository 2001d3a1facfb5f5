// The program's one frame window: the views of both templates, the menu, the status bar with
// its nine panes, the saved window placement, the current schedule, and closing (which saves
// the placement and asks to save a changed design).
#pragma once

#include "app/DecoBar.h"
#include "app/EditBar.h"
#include "app/EditorLabel.h"
#include "app/HorRulerBar.h"
#include "app/HotBar.h"
#include "app/PartsDlgBar.h"
#include "app/SDIFrameWnd.h"
#include "app/VerRulerBar.h"
#include "controls/RecentFonts.h"
#include "engine/ObjectListBar.h"
#include "platform/base/CStringArray.h"
#include "platform/ui/StatusBar.h"
#include "view/TextStyleOperations.h"

#include <cstdint>
#include <memory>
#include <optional>

class CMenu;
class CScheduleDataArray;
class CTabCtrlView;
class CVxEventDefine;
class HostedSheetView;
class CVxPartsList;
class CVexaroDoc;
class CVexaroView;

class CMainFrame : public CSDIFrameWnd,
                   public ObjectListBar,
                   public TextStyleOperations,
                   public IRecentFonts,
                   private PartsListOwner {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // "Settings"/"WindowsPosition"; FALSE when it is missing or does not hold ten numbers.
    static BOOL LoadPlacement(WINDOWPLACEMENT& placement);
    static void SavePlacement(const WINDOWPLACEMENT& placement);
    // The placement as it is saved at close: flags cleared, and a maximised window that is
    // hidden or minimised comes back normal.
    static WINDOWPLACEMENT PlacementToSave(const WINDOWPLACEMENT& placement, BOOL maximised);

    // The block editor view; null until it has been made and shown its document.
    CVexaroView* GetLayoutView() const { return m_pLayoutView; }
    void SetLayoutView(CVexaroView* view) { m_pLayoutView = view; }
    CDecoBar& GetTextBar() { return m_wndDecoBar; }
    CEditBar& GetEditBar() { return m_wndEditBar; }
    BOOL IsSheetViewShown() const { return m_bSheetView; }
    BOOL IsRulerAtCentre() const { return m_bRulerAtCentre; }
    CScheduleDataArray* GetSchedule() const { return m_schedule.get(); }
    // The status bar's panes by index (0 is the prompt pane).
    void SetPaneText(int nIndex, const CString& text);
    CString GetPaneText(int nIndex) const;

    // Remembers a face the user chose; the font lists offer the recent ones first. The frame
    // is the installed list while it exists.
    const CStringArray& GetRecentFonts() const override { return m_recentFonts; }
    void AddRecentFont(const CString& name) override;
    // The same, but an empty name is not remembered.
    void AddRecentFontName(const CString& name);

    // ---- Text bar services ----
    // Shows the face, size and letter colour the selected texts share (or the document's
    // defaults without selected texts).
    void UpdateTextBar();
    // Toggle the bar button's style for every selected text; the new state goes to *state.
    BOOL ApplyBold(CVxPartsList* page, CVxEventDefine* env, int* state) override;
    BOOL ApplyItalic(CVxPartsList* page, CVxEventDefine* env, int* state) override;
    BOOL ApplyUnderline(CVxPartsList* page, CVxEventDefine* env, int* state) override;
    BOOL ApplyShadow(CVxPartsList* page, CVxEventDefine* env, int* state) override;
    // Sets the selection's alignment (0 left .. 3 justified) and checks its button alone.
    BOOL ApplyAlignment(int extra, CVxPartsList* page, CVxEventDefine* env, int value) override;
    // The button shows the selected texts' common style, or *state when none answers.
    void UpdateBoldButton(CVxPartsList* page, int* state) override;
    void UpdateItalicButton(CVxPartsList* page, int* state) override;
    void UpdateUnderlineButton(CVxPartsList* page, int* state) override;
    void UpdateShadowButton(CVxPartsList* page, int* state) override;
    // The first answering part's four style flags; a member that differs later counts as on.
    static BOOL GetCommonStyle(CVxPartsList* page, std::int32_t style[4], int member);
    static BOOL GetCommonAlignment(CVxPartsList* page, int* value);
    static BOOL GetCommonVerticalFlag(CVxPartsList* page, int* value);
    BOOL SelectionAlignment(CVxPartsList* page, int* value) override {
        return GetCommonAlignment(page, value);
    }
    BOOL SelectionVerticalFlag(CVxPartsList* page, int* value) override {
        return GetCommonVerticalFlag(page, value);
    }
    // A size in tenths of a point as the size box shows it: "10.5", "12".
    static CString FormatTextSize(int tenths);
    // Points typed or chosen in the size box, in tenths; FALSE outside 1.0 .. 999.0 points.
    static BOOL ParseTextSize(const CString& text, int* tenths);

    // ---- The sheet view and the sheets ----
    // The sheet tab view registers itself; null while it does not exist.
    CTabCtrlView* GetTabView() const { return m_pTabView; }
    void SetTabView(CTabCtrlView* view) { m_pTabView = view; }
    // The view the sheet tabs host, null without one.
    HostedSheetView* GetSheetView() const;
    // Ends the shown view's tool and shows the other view.
    void ToggleSheetView();
    // After a design was opened: the sheet view again, when it is the one chosen.
    void ReshowSheetView();
    // The sheet operations of the sheet commands, tabs included.
    void InsertSheet(int position, const CString& name);
    void CopySheet(int position, const CString& name);
    void DeleteCurrentSheet();
    void MoveCurrentSheet(int position);
    void RenameCurrentSheet(const CString& name);

    BOOL m_bSheetView = FALSE;
    BOOL m_bRulersShown = FALSE;
    BOOL m_bPrintCheck = TRUE;
    BOOL m_bRulerAtCentre = TRUE;
    // Recently used face names, oldest first, no two equal.
    CStringArray m_recentFonts;

    // The block editor view when the zoom and fit commands go to it: not while the sheet view
    // is shown, which takes them instead.
    CVexaroView* GetZoomTarget() const;
    // The pointer mark on a ruler, drawn or (at the same place again) taken away.
    void DrawRulerMark(bool horizontal, int at);
    // The object list kept in step with the block the editing view shows.
    void AddToObjectList(CVxParts* part, int select, int redraw) override;
    int PurgeObjectList(CVxParts* part, int purge) override;
    void RefreshObjectList() override;
    void ObjectListToFront(CVxParts* part) override;
    void ObjectListForward(CVxParts* part) override;
    void ObjectListBackward(CVxParts* part) override;
    void ObjectListToBack(CVxParts* part) override;
    void ReplaceInObjectList(CVxParts* old, CVxParts* replacement) override;
    void SyncObjectListSelection(CVxPartsList* page);
    CPartsDlgBar& ObjectList() { return m_wndObjectList; }
    // The frame's help: the manual beside the program, for the contents, the index, the search
    // and a topic (at the topic's section, or from its start when it has none).
    void WinHelp(DWORD_PTR data, UINT command) override;
    CRulerBar& Ruler(bool horizontal) {
        return horizontal ? static_cast<CRulerBar&>(m_wndHorzRuler) : m_wndVertRuler;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnZoomPreset(UINT nID);
    afx_msg void OnUpdateZoomPreset(CCmdUI* pCmdUI);
    afx_msg void OnZoomFit(UINT nID);
    afx_msg void OnUpdateZoomFit(CCmdUI* pCmdUI);
    afx_msg void OnSheetDelete();
    afx_msg void OnUpdateSheetDelete(CCmdUI* pCmdUI);
    afx_msg void OnViewLayout();
    afx_msg void OnViewSheet();
    afx_msg void OnChangeView();
    afx_msg void OnSheetAdd();
    afx_msg void OnSheetCopy();
    afx_msg void OnUpdateSheetCopy(CCmdUI* pCmdUI);
    afx_msg void OnSheetMove();
    afx_msg void OnSheetRename();
    afx_msg void OnPaperChange();
    afx_msg void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnViewObjectList();
    afx_msg void OnUpdateViewObjectList(CCmdUI* pCmdUI);
    afx_msg void OnRulerCentre();
    afx_msg void OnUpdateRulerCentre(CCmdUI* pCmdUI);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    // Pictures dropped on the block view become parts (with Shift the background); any other
    // file is opened.
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnFontNameSelected();
    afx_msg void OnFontNameDropDown();
    afx_msg void OnFontSizeSelected();
    afx_msg void OnUpdateTextBarList(CCmdUI* pCmdUI);
    afx_msg void OnTextBarEnter();
    afx_msg void OnTextColor();
    afx_msg void OnLineColor();
    afx_msg void OnFillColor();
    afx_msg void OnFontChange();
    afx_msg void OnCtrlL();
    afx_msg void OnEnvironment();
    // The schedule editor on the current schedule; after OK the schedule chosen there becomes
    // the current one.
    afx_msg void OnSchedule();
    // The scanner chooser, or "ＴＷＡＩＮドライバが見つかりません。" without scanner access.
    afx_msg void OnTwainSource();
    afx_msg void OnHelpFinder();
    afx_msg void OnHelp();
    afx_msg void OnHelpIndex();

private:
    void ShowPart(CVxParts* part, bool show) override;
    void SelectPart(CVxParts* part, bool select) override;
    void OpenPartProperties(CVxParts* part) override;
    void ReorderParts(const std::vector<CVxParts*>& order) override;
    void PostViewCommand(UINT nID) override;
    CVxPartsList* ShownBlock() override;
    // The saved placement, else the default one, kept by the application; none to apply when it
    // was saved minimised.
    std::optional<WINDOWPLACEMENT> StartingPlacement();
    // The placement applied with the given way of showing, or hidden in a run without windows.
    void PlaceFrame(WINDOWPLACEMENT placement, UINT showCmd);
    void LoadCurrentSchedule();
    BOOL CreateTextAndEditBars();
    BOOL ApplyStyleMember(int member, CVxPartsList* page, CVxEventDefine* env, int* state);
    void UpdateStyleButton(int member, CVxPartsList* page, int* state);
    CVxPartsList* ShownPage() const;
    // The colour picker under a bar colour button; another colour chosen goes to the
    // selection when it takes it, else into the document's defaults.
    void ApplyBarColour(CColorToolButton& button, bool (*takes)(const CVexaroView&),
                        void (CVexaroView::*apply)(COLORREF),
                        void (*storeDefault)(CVexaroDoc&, COLORREF));
    void TitleTextAndEditBars();
    void DrawSheetTab(const DRAWITEMSTRUCT& item);
    void ShowSheetMenu();
    void ShowTabView();
    void WriteSheetViewChoice();
    // The sheet view is the active view: the bars are hidden for it, and their own state was
    // saved when it took the layout view's place.
    bool SheetViewActive();
    // The sheet view's page, or the document's first page.
    CVxPartsList* SheetViewPageOrFirst() const;

    CVexaroView* m_pLayoutView = nullptr;
    // The label the editor showed when the sheet view last took its place; none once the
    // editor is back.
    EditorLabel m_labelLeft;
    CTabCtrlView* m_pTabView = nullptr;
    std::unique_ptr<CMenu> m_pSheetMenu;
    CHotBar m_wndHotBar;
    CDecoBar m_wndDecoBar;
    CEditBar m_wndEditBar;
    CStatusBar m_wndStatusBar;
    DWORD m_objectListStyle = 0x5000283C;
    CPartsDlgBar m_wndObjectList;
    CHorRulerBar m_wndHorzRuler;
    CVerRulerBar m_wndVertRuler;
    std::unique_ptr<CScheduleDataArray> m_schedule;

    DECLARE_MESSAGE_MAP()
};
