// The editing views' side of the running program: the colour scheme and print-frame value
// the application keeps, and the main frame's layout view, status panes and ruler options. The
// rulers, the object list and the text bar answer here once they exist.
#pragma once

#include "view/BlockViewHost.h"
#include "view/SheetViewHost.h"

class CMainFrame;
class CVexaroApp;

class AppViewHost : public BlockViewHost, public SheetViewHost {
public:
    // Installs itself as the view hosts for its lifetime.
    explicit AppViewHost(CVexaroApp& app);
    ~AppViewHost() override;
    AppViewHost(const AppViewHost&) = delete;
    AppViewHost& operator=(const AppViewHost&) = delete;

    COLORREF GetMarginColor() override;
    COLORREF GetGuideColor() override;
    COLORREF GetGridColor() override;
    void SetPrintFrame(int value) override;
    bool GetPrinterMetrics(ViewPrinterMetrics& out) override;
    bool IsBannerPrinting() override;
    void SetLayoutView(CVexaroView* view) override;
    bool RulerOriginAtCentre() override;
    void SetStatusText(int pane, const CString& text) override;
    CString GetStatusText(int pane) override;
    bool RulersShown() override;
    void DrawRulerMark(bool horizontal, int at) override;
    void SyncObjectListSelection(CVxPartsList* page) override;
    void UpdateTextBar() override;
    void ShowBlockEditor() override;
    TextStyleOperations* GetTextStyleOperations() override;

private:
    CMainFrame* Frame() const;

    CVexaroApp& m_app;
    BlockViewHost* m_previous;
    SheetViewHost* m_previousSheetHost;
};
