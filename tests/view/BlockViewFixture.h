// A block editor view over a document with one plain A4 page, in a window of its own, with the
// profile in a temporary folder and a recording application host (status panes, ruler marks,
// printer metrics).
#pragma once

#include "document/DesignBuilder.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CreateContext.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "view/BlockViewHost.h"
#include "view/VexaroView.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>

class RecordingViewHost : public BlockViewHost {
public:
    RecordingViewHost() { SetBlockViewHost(this); }
    ~RecordingViewHost() override { SetBlockViewHost(nullptr); }

    COLORREF GetMarginColor() override { return margin; }
    COLORREF GetGuideColor() override { return guide; }
    COLORREF GetGridColor() override { return grid; }
    void SetPrintFrame(int value) override { printFrame = value; }
    bool GetPrinterMetrics(ViewPrinterMetrics& out) override {
        out = metrics;
        return metricsKnown;
    }
    bool IsBannerPrinting() override { return banner; }
    void SetLayoutView(CVexaroView* view) override { layoutView = view; }
    bool RulerOriginAtCentre() override { return centre; }
    void SetStatusText(int pane, const CString& text) override { panes[pane] = text; }
    CString GetStatusText(int pane) override { return panes[pane]; }
    bool RulersShown() override { return rulers; }
    void DrawRulerMark(bool horizontal, int at) override { marks.emplace_back(horizontal, at); }
    void SyncObjectListSelection(CVxPartsList*) override { ++syncs; }
    void UpdateTextBar() override { ++textBarUpdates; }

    COLORREF margin = RGB(0, 0x4E, 0x98);
    COLORREF guide = RGB(0, 0, 255);
    COLORREF grid = RGB(160, 160, 160);
    int printFrame = -1;
    ViewPrinterMetrics metrics;
    bool metricsKnown = false;
    bool banner = false;
    CVexaroView* layoutView = nullptr;
    bool centre = false;
    std::map<int, CString> panes;
    bool rulers = false;
    std::vector<std::pair<bool, int>> marks;
    int syncs = 0;
    int textBarUpdates = 0;
};

// Points the user profile at a file of the temporary folder while it lives.
class ScopedProfile {
public:
    ScopedProfile() : m_old(GetUserProfile().GetPath()) {
        GetUserProfile().SetPath(m_dir / "Vexarin.ini");
    }
    ~ScopedProfile() { GetUserProfile().SetPath(m_old); }
    CProfile& Get() { return GetUserProfile(); }

private:
    TempDir m_dir;
    std::string m_old;
};

inline CSheetForm PlainPaper(double width, double height) {
    CSheetForm form;
    form.kind = kFormKindPlain;
    form.width = width;
    form.height = height;
    return form;
}

// Where a document point shows in the view's window now.
inline POINT ShownAt(CVexaroView& view, double x, double y) {
    CDC* dc = view.GetViewWindow()->GetClientDC(true);
    POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
    dc->LPtoDP(&p, 1);
    view.GetViewWindow()->ReleaseClientDC(dc);
    return p;
}

class BlockViewTest : public ::testing::Test {
protected:
    // Views are made by the tests, after they set the profile up.
    void MakeView(int width, int height, const CSheetForm& form = PlainPaper(2100.0, 2970.0)) {
        design.NewDesign(form);
        design.document->m_bAutoDelete = FALSE;
        view = new CVexaroView;
        CCreateContext context;
        context.m_pCurrentDoc = design.document.get();
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE | WS_CHILD,
                                 CRect(0, 0, width, height), nullptr, 1, &context));
        view->OnInitialUpdate();
        ASSERT_NE(view->GetCurrentBlock(), nullptr);
    }
    void TearDown() override {
        if (view != nullptr) {
            view->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Where a document point shows in the window now.
    POINT ToDevice(double x, double y) { return ShownAt(*view, x, y); }
    // The document point a pixel of the window stands for, as the mouse gives it.
    DPoint ToDocument(POINT p) {
        CDC* dc = view->GetViewWindow()->GetClientDC(true);
        dc->DPtoLP(&p, 1);
        view->GetViewWindow()->ReleaseClientDC(dc);
        return {static_cast<double>(p.x), static_cast<double>(p.y)};
    }

    ScopedProfile profile;
    RecordingViewHost host;
    DesignFixture design;
    CVexaroView* view = nullptr;
};
