// One frame, two templates: the frame makes both views, shows the first template's, and
// switches by hiding one and showing the other with its template's menu and accelerators.
#include "app/SDIDocTemplate.h"
#include "app/SDIFrameWnd.h"
#include "app/SDIWinApp.h"
#include "platform/base/CodePage.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Document.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// These two ids key the menu and string tables below, while only kResource also gets accelerators.
// Make() always gives kResource to the first template, and the second template takes whichever id
// the test passes, so a test can have the two differ or share one resource.
constexpr UINT kResource = 9300;
constexpr UINT kOtherResource = 9301;

const MenuResource kMenu[] = {
    {MF_POPUP, 0, "ファイル(&F)"}, {MF_STRING, 40100, "One"}, {MFR_END, 0, nullptr}};
const MenuResource kOtherMenu[] = {
    {MF_POPUP, 0, "表示(&V)"}, {MF_STRING, 40200, "Two"}, {MFR_END, 0, nullptr}};
// Ctrl+Q sends 40100, the same command as the "One" item of kMenu.
const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'Q', 40100}};
// Newlines split each string into fields. The first field is what the frame shows as its title:
// after a switch to kOtherResource, GetTitle() is expected to be "Sheets". The remaining fields
// are left empty.
const StringResource kStrings[] = {{kResource, "Layout\n\n\n\n\n\n"},
                                   {kOtherResource, "Sheets\n\n\n\n\n\n"}};

// Shared by all tests of the fixture, so Make() sets it back to zero before the frame is created.
int g_activations = 0;

class TwoDoc : public CDocument {
    DECLARE_DYNCREATE(TwoDoc)
};
IMPLEMENT_DYNCREATE(TwoDoc, CDocument)

class LayoutView : public CView {
    DECLARE_DYNCREATE(LayoutView)
public:
    void OnDraw(CDC*) override {}
    // Adding bActivate counts activations only: TRUE adds 1, and the FALSE sent when the view
    // loses its place adds 0.
    void OnActivateView(BOOL bActivate, CView*, CView*) override { g_activations += bActivate; }
};
IMPLEMENT_DYNCREATE(LayoutView, CView)

class SheetView : public CView {
    DECLARE_DYNCREATE(SheetView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(SheetView, CView)

class DerivedSheetView : public SheetView {
    // Adds nothing to SheetView, so a lookup by SheetView can find it only by following the
    // runtime class chain to the base.
    DECLARE_DYNCREATE(DerivedSheetView)
};
IMPLEMENT_DYNCREATE(DerivedSheetView, SheetView)

class UnusedView : public CView {
    // No template is given this class, which makes it the unknown class for SwitchTemplateView.
    DECLARE_DYNCREATE(UnusedView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(UnusedView, CView)

class SDIFrameTest : public ::testing::Test {
protected:
    // The resources are registered before OnFileNew, because creating the frame and views draws on
    // them. The order of the AddDocTemplate calls matters too: the template added first is the one
    // whose view is shown at the start.
    void Make(UINT secondResource, CRuntimeClass* secondView) {
        RegisterStringTable(kStrings);
        RegisterMenuResource(kResource, kMenu);
        RegisterMenuResource(kOtherResource, kOtherMenu);
        RegisterAcceleratorResource(kResource, kAccel);
        m_first = new CSDIDocTemplate(kResource, RUNTIME_CLASS(TwoDoc), RUNTIME_CLASS(CSDIFrameWnd),
                                      RUNTIME_CLASS(LayoutView));
        m_second = new CSDIDocTemplate(secondResource, RUNTIME_CLASS(TwoDoc),
                                       RUNTIME_CLASS(CSDIFrameWnd), secondView);
        m_app.AddDocTemplate(m_first);
        m_app.AddDocTemplate(m_second);
        g_activations = 0;
        m_app.OnFileNew();
        m_frame = dynamic_cast<CSDIFrameWnd*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
    }
    // Documents are closed only if a main window exists, so a Make() that failed early is still
    // cleaned up. Events still queued in Qt are then delivered while m_app is alive, since members
    // are destroyed after TearDown.
    void TearDown() override {
        if (m_app.m_pMainWnd) {
            m_app.CloseAllDocuments(FALSE);
        }
        QCoreApplication::sendPostedEvents();
    }
    // Reads the caption of the leftmost popup, which differs between kMenu and kOtherMenu and so
    // tells which one is loaded.
    CString MenuTitle() const {
        CString text;
        m_frame->GetMenu()->GetMenuString(0, text, MF_BYPOSITION);
        return text;
    }

    CSDIWinApp m_app{"SDI"};
    CSDIDocTemplate* m_first = nullptr;
    CSDIDocTemplate* m_second = nullptr;
    CSDIFrameWnd* m_frame = nullptr;
};

} // namespace

TEST_F(SDIFrameTest, FrameMakesEveryViewAndShowsTheFirst) {
    Make(kOtherResource, RUNTIME_CLASS(DerivedSheetView));
    ASSERT_NE(m_first->m_pView, nullptr);
    ASSERT_NE(m_second->m_pView, nullptr);
    EXPECT_EQ(m_frame->GetActiveView(), m_first->m_pView);
    // The shown view holds the pane id and the hidden one has 0; a switch swaps them.
    EXPECT_EQ(m_first->m_pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(m_second->m_pView->GetDlgCtrlID(), 0);
    EXPECT_TRUE(m_first->m_pView->IsWindowVisible());
    EXPECT_FALSE(m_second->m_pView->IsWindowVisible());
    EXPECT_EQ(m_first->m_pView->GetDocument(), m_second->m_pView->GetDocument());
    EXPECT_EQ(m_app.GetFirstTemplate(), m_first);
    EXPECT_EQ(m_app.FindTemplateByView(m_second->m_pView), m_second);
    EXPECT_EQ(m_app.FindTemplateByView(nullptr), nullptr);
    EXPECT_EQ(m_app.FindTemplateByViewClass(RUNTIME_CLASS(SheetView)), m_second)
        << "a view derived from the class counts";
}

TEST_F(SDIFrameTest, SwitchingShowsTheOtherViewWithItsTemplatesResources) {
    Make(kOtherResource, RUNTIME_CLASS(SheetView));
    EXPECT_EQ(MenuTitle(), SJ("ファイル(&F)"));
    m_frame->SwitchTemplateView(RUNTIME_CLASS(SheetView));
    EXPECT_EQ(m_frame->GetActiveView(), m_second->m_pView);
    EXPECT_EQ(m_second->m_pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(m_first->m_pView->GetDlgCtrlID(), 0);
    EXPECT_FALSE(m_first->m_pView->IsWindowVisible());
    EXPECT_EQ(MenuTitle(), SJ("表示(&V)"));
    EXPECT_EQ(m_frame->m_nIDHelp, kOtherResource);
    EXPECT_EQ(m_frame->GetTitle(), CString("Sheets"));

    // Taken while the sheet view is active, so the switch back must add exactly one activation of
    // LayoutView.
    const int before = g_activations;
    m_frame->SwitchTemplateView(RUNTIME_CLASS(LayoutView));
    EXPECT_EQ(m_frame->GetActiveView(), m_first->m_pView);
    EXPECT_EQ(g_activations, before + 1);
    EXPECT_EQ(MenuTitle(), SJ("ファイル(&F)"));
}

TEST_F(SDIFrameTest, SwitchingToTheShownOrAnUnknownClassChangesNothing) {
    Make(kResource, RUNTIME_CLASS(SheetView));
    // Comparing the pointer as well as the title would reveal a reload of the same menu, which the
    // caption alone could not.
    CMenu* menu = m_frame->GetMenu();
    const int before = g_activations;
    m_frame->SwitchTemplateView(RUNTIME_CLASS(LayoutView));
    m_frame->SwitchTemplateView(RUNTIME_CLASS(UnusedView));
    m_frame->SwitchTemplateView(nullptr);
    EXPECT_EQ(m_frame->GetMenu(), menu) << "no menu reload";
    EXPECT_EQ(g_activations, before);
    EXPECT_EQ(m_frame->GetActiveView(), m_first->m_pView);

    // Both templates on one resource: the switch keeps that resource's menu.
    m_frame->SwitchTemplateView(RUNTIME_CLASS(SheetView));
    EXPECT_EQ(MenuTitle(), SJ("ファイル(&F)"));
    EXPECT_EQ(m_frame->m_nIDHelp, kResource);
}
