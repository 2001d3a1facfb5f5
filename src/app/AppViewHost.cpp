/*
 * Answers the views' questions by passing each one on to the application object or to the main
 * frame. The frame is looked up afresh on each call that needs it, so a call made while there is
 * none does nothing or gets a neutral answer. Registration follows the object's lifetime: the
 * constructor puts it in both host slots and the destructor hands them back.
 */
#include "app/AppViewHost.h"

#include "app/MainFrame.h"
#include "app/VexaroApp.h"

// The earlier hosts are read in the initialiser list, before the body replaces them. Read
// afterwards, they would be this object itself, and the destructor would reinstall it.
AppViewHost::AppViewHost(CVexaroApp& app)
    : m_app(app), m_previous(GetBlockViewHost()), m_previousSheetHost(GetSheetViewHost()) {
    SetBlockViewHost(this);
    SetSheetViewHost(this);
}

AppViewHost::~AppViewHost() {
    // A slot is given back only while it still holds this object, so a host installed later stays
    // in place.
    if (GetBlockViewHost() == this) {
        SetBlockViewHost(m_previous);
    }
    if (GetSheetViewHost() == this) {
        SetSheetViewHost(m_previousSheetHost);
    }
}

// Null while there is no main window or when it is of another class, so callers must test the
// result.
CMainFrame* AppViewHost::Frame() const {
    return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
}

COLORREF AppViewHost::GetMarginColor() {
    return m_app.m_colorScheme.workspace;
}

COLORREF AppViewHost::GetGuideColor() {
    return m_app.m_colorScheme.guide;
}

COLORREF AppViewHost::GetGridColor() {
    return m_app.m_colorScheme.grid;
}

void AppViewHost::SetPrintFrame(int value) {
    m_app.m_bPrintFrame = value;
}

bool AppViewHost::GetPrinterMetrics(ViewPrinterMetrics& out) {
    const PrinterPageMetrics& p = m_app.Sheets().printer;
    // While the printer is unknown, out keeps what the caller put there; only a true result makes
    // it valid.
    if (!p.known) {
        return false;
    }
    out = {p.offsetX, p.offsetY, p.printableWidth, p.printableHeight};
    return true;
}

bool AppViewHost::IsBannerPrinting() {
    return m_app.m_printers.bannerMode != 0;
}

void AppViewHost::SetLayoutView(CVexaroView* view) {
    if (CMainFrame* frame = Frame()) {
        frame->SetLayoutView(view);
    }
}

bool AppViewHost::RulerOriginAtCentre() {
    CMainFrame* frame = Frame();
    // No frame counts as an origin at the centre, whereas RulersShown takes no frame as rulers
    // hidden.
    return frame == nullptr || frame->IsRulerAtCentre();
}

void AppViewHost::SetStatusText(int pane, const CString& text) {
    if (CMainFrame* frame = Frame()) {
        frame->SetPaneText(pane, text);
    }
}

CString AppViewHost::GetStatusText(int pane) {
    CMainFrame* frame = Frame();
    return frame ? frame->GetPaneText(pane) : CString();
}

bool AppViewHost::RulersShown() {
    CMainFrame* frame = Frame();
    return frame && frame->m_bRulersShown;
}

void AppViewHost::DrawRulerMark(bool horizontal, int at) {
    if (CMainFrame* frame = Frame()) {
        frame->DrawRulerMark(horizontal, at);
    }
}

void AppViewHost::SyncObjectListSelection(CVxPartsList* page) {
    if (CMainFrame* frame = Frame()) {
        frame->SyncObjectListSelection(page);
    }
}

void AppViewHost::UpdateTextBar() {
    if (CMainFrame* frame = Frame()) {
        frame->UpdateTextBar();
    }
}

void AppViewHost::ShowBlockEditor() {
    CMainFrame* frame = Frame();
    // The call is a toggle, so it is made only while the sheet view is up; otherwise it would
    // switch the wrong way.
    if (frame != nullptr && frame->IsSheetViewShown()) {
        frame->ToggleSheetView();
    }
}

TextStyleOperations* AppViewHost::GetTextStyleOperations() {
    // The frame converts to its operations interface, and a null frame stays null for the caller
    // to check.
    return Frame();
}
