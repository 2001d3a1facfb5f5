// The view of the sheet template: one tab per sheet along the bottom, each with the box of the
// sheet's print mark, and above the tabs the hosted view that shows the current sheet. Choosing
// a tab stores the design's current sheet, loads the chosen one and hosts a new view for it.
#pragma once

#include "app/SheetTabCtrl.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/View.h"

class CVexaroDoc;
class HostedSheetView;
struct DocumentAppData;

class CTabCtrlView : public CView {
    DECLARE_DYNCREATE(CTabCtrlView)

public:
    CTabCtrlView();
    ~CTabCtrlView() override;
    CTabCtrlView(const CTabCtrlView&) = delete;
    CTabCtrlView& operator=(const CTabCtrlView&) = delete;

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The hosted view takes commands first, printing among them.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // A tab for the sheet at index, named name; the new tab is then chosen. Its index.
    int InsertTab(int index, const CString& name, CRuntimeClass* viewClass);
    // Makes sheet index current and hosts a view for it.
    void SelectTab(int index);
    void DeleteTab(int index);
    void DeleteAllTabs();
    // Moves a tab with its text and view class, choosing nothing.
    void MoveTab(int from, int to);
    // After the sheets were rearranged: the current sheet's tab chosen and a view hosted for
    // it, without storing or loading a sheet.
    void ShowCurrentSheet();
    int GetTabCount() const;
    int GetCurSel() const { return m_pTabs ? m_pTabs->GetCurSel() : -1; }
    void SetTabName(int index, const CString& name);
    CString GetTabText(int index) const;
    CRuntimeClass* GetTabViewClass(int index) const;

    // Destroys the hosted view and hosts a view of the context's class instead; null when none
    // could be made.
    CView* CreateSheetView(CCreateContext* pContext);
    CView* GetSheetView() const { return m_pSheetView; }
    // The hosted view's sheet services; null without a hosted view.
    HostedSheetView* GetHostedView() const;
    // Null once the view's window is destroyed.
    CTabCtrl* Tabs() const { return m_pTabs; }

    // A button release over the tabs: the hosted view becomes active, and a release over the
    // current sheet's print mark toggles it.
    void OnTabsButtonUp(CPoint point);

    // The tab's text: the name and room for the mark's box.
    static CString TabText(const CString& name);
    static constexpr UINT kTabsId = 1;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnTabChanged(NMHDR* pNotify, LRESULT* pResult);

private:
    CVexaroDoc* Design() const;
    DocumentAppData* Sheets() const;
    CCreateContext MakeContext(int index);
    CRect SheetViewPlacement() const;
    int TabStripHeight() const;
    void LayOut();
    // Hands the page of that label to the editor and the sheet view (the first page when the
    // sheet has no such label).
    void ShowPage(int labelIndex);
    int InsertTabItem(int index, const CString& name, CRuntimeClass* viewClass);
    void SetTabSelection(int index);
    void DestroySheetView();

    CSheetTabCtrl* m_pTabs = nullptr;
    CView* m_pSheetView = nullptr;

    DECLARE_MESSAGE_MAP()
};
