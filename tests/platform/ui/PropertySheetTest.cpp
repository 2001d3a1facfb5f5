// A property sheet: a page that refuses to be left keeps the tab and stays in view while it
// names its fault, Apply follows SetModified, OK applies the pages that were shown, Cancel
// resets them, PSH_NOAPPLYNOW drops Apply, Ctrl+Tab turns the pages, and tabs that do not fit
// take more rows.
#include "platform/ui/PropertySheet.h"

#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SheetTabs.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

namespace {

// Drives real property sheets through tab changes, WM_COMMAND messages, keys and clicks, and
// checks what the sheet does to its pages. The pages append a short mark to one shared string when
// the sheet calls them, so one comparison proves both which calls came and their order. The
// fixture registers the page templates before any sheet is created and answers message boxes
// itself, so a refused value does not leave the run waiting for a person. Pages are declared
// before their sheet because the sheet is given plain pointers to them.
enum : int { kPageA = 9533, kPageB = 9532, kValueEdit = 1001 };

// The edit carries WS_TABSTOP, which gives the Ctrl+Tab test a place for the focus when it turns
// to such a page.
const DialogItemTemplate kItemsA[] = {
    {IDC_STATIC, "STATIC", "行間 (0～100)", SS_LEFT | WS_VISIBLE, 7, 9, 60, 8},
    {kValueEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 7, 40, 14},
};
// No control here is a tab stop, so turning to this page leaves the focus on the tabs.
const DialogItemTemplate kItemsB[] = {
    {IDC_STATIC, "STATIC", "二枚目", SS_LEFT | WS_VISIBLE, 7, 9, 60, 8},
};
// The caption becomes the text of the page's tab.
const DialogTemplate kTemplateA = {
    kPageA, DS_CONTROL | WS_CHILD, "文字", "ＭＳ Ｐゴシック", 9, 0, 0, 180, 80, kItemsA};
const DialogTemplate kTemplateB = {
    kPageB, DS_CONTROL | WS_CHILD, "配置", "ＭＳ Ｐゴシック", 9, 0, 0, 160, 100, kItemsB};

// Global because pages are built without any link to the fixture. A test clears it again just
// before a step whose calls it wants to see alone.
std::string g_log;

class ValuePage : public CPropertyPage {
public:
    ValuePage() : CPropertyPage(kPageA) {}
    // Starts within 0 to 100, so a page nobody edited passes its check when it is left or applied.
    int m_nValue = 50;
    BOOL OnSetActive() override {
        g_log += "A+;";
        return CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        g_log += "A apply;";
        return CPropertyPage::OnApply();
    }
    void OnReset() override { g_log += "A reset;"; }

protected:
    // The order matters: DDX_Text moves the text into m_nValue first, so DDV_MinMaxInt judges the
    // new number. With 101 in the edit the upper bound 100 fails and the page may not be left.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kValueEdit, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 100);
    }
};

class PlainPage : public CPropertyPage {
public:
    PlainPage() : CPropertyPage(kPageB) {}
    // Read at each activation, so a test can change it while the sheet is already open.
    BOOL m_bRefuseActivation = FALSE;
    // The mark is written before the answer, so a refused activation is logged too.
    BOOL OnSetActive() override {
        g_log += "B+;";
        return m_bRefuseActivation ? FALSE : CPropertyPage::OnSetActive();
    }
    BOOL OnApply() override {
        g_log += "B apply;";
        return TRUE;
    }
    void OnReset() override { g_log += "B reset;"; }
};

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kTemplateA);
        RegisterDialogTemplate(kTemplateB);
        // The answerer notes the tab at the moment the message comes, because by the time the call
        // returns the sheet may have changed it. Without a watched sheet it notes -1.
        m_old = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            m_tabsAtMessage.push_back(m_watched ? m_watched->currentIndex() : -1);
            return IDOK;
        });
        g_log.clear();
    }
    void TearDown() override {
        // The answerer holds this fixture's address, so it must be replaced before the fixture
        // goes.
        AfxSetMessageBoxAnswerer(m_old);
        // Objects given to deleteLater are freed only when their DeferredDelete event is handled.
        // No event loop is running here, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QTabWidget* Tabs(CPropertySheet& sheet) { return sheet.GetWidget()->findChild<QTabWidget*>(); }

    std::vector<CString> m_messages;
    // The tab in view when each message came, on the sheet watched.
    std::vector<int> m_tabsAtMessage;
    QTabWidget* m_watched = nullptr;
    MessageBoxAnswerer m_old;
};

TEST_F(PropertySheetTest, PageThatRefusesToBeLeftKeepsItsTab) {
    ValuePage a;
    PlainPage b;
    CPropertySheet sheet(SJ("書式"));
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(g_log, "A+;");
    EXPECT_EQ(Tabs(sheet)->tabText(0), QString::fromUtf8("文字"));

    a.SetDlgItemText(kValueEdit, "101");
    // Set before the tab change, since the message is raised inside that call.
    m_watched = Tabs(sheet);
    Tabs(sheet)->setCurrentIndex(1); // as a click on the tab
    // Both indexes are checked because the tab bar was told to move to 1 and could disagree with
    // the sheet.
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], SJ("0 から 100 までの整数を入力してください。"));
    EXPECT_EQ(m_tabsAtMessage[0], 0) << "the message stands over the page it is about";

    a.SetDlgItemText(kValueEdit, "30");
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(a.m_nValue, 30);
    // The refused attempt left no mark: B was not activated then, and A was not activated a second
    // time.
    EXPECT_EQ(g_log, "A+;B+;");

    b.m_bRefuseActivation = TRUE;
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_FALSE(sheet.SetActivePage(1)) << "a page may refuse to become current";
    EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, ApplyFollowsModifiedPagesAndOkAppliesEveryShownPage) {
    ValuePage a;
    PlainPage b;
    CPropertySheet sheet(SJ("書式"));
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(ID_APPLY_NOW, 12321u);
    EXPECT_FALSE(apply->IsWindowEnabled());
    a.SetModified();
    EXPECT_TRUE(apply->IsWindowEnabled());
    g_log.clear();
    sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
    // Only A was marked as modified, yet both pages are asked, in the order they were added.
    EXPECT_EQ(g_log, "A apply;B apply;");
    EXPECT_FALSE(apply->IsWindowEnabled());

    g_log.clear();
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(g_log, "A reset;B reset;");
    sheet.DestroyWindow();
}

TEST_F(PropertySheetTest, WithoutApplyNowThereIsNoApplyButton) {
    ValuePage a;
    CPropertySheet sheet(SJ("書式"));
    // The flag has to be in place before Create, as the button is looked for right after it.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&a);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_NE(sheet.GetDlgItem(IDOK), nullptr);
    sheet.DestroyWindow();
}

// The keys as the desktop delivers them: to the control with the focus. From inside a page
// the first press turns the page; the last page turns round to the first and back.
TEST_F(PropertySheetTest, ControlTabTurnsThePagesAtOnce) {
    ValuePage first;
    ValuePage second;
    PlainPage bare;
    CPropertySheet sheet(SJ("書式"));
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&bare);
    ASSERT_TRUE(sheet.Create());
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        // Looked up anew for each press, because turning the page moves the focus.
        QWidget* target = sheet.GetWidget()->focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(target, &up);
    };
    first.GetDlgItem(kValueEdit)->SetFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the first press turns the page";
    // Both value pages use the same control id, so the edit is fetched through its own page.
    EXPECT_EQ(sheet.GetWidget()->focusWidget(), second.GetDlgItem(kValueEdit)->GetWidget())
        << "the focus goes into the page turned to";
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(sheet.GetWidget()->focusWidget(), Tabs(sheet)->tabBar())
        << "a page without a tab stop leaves it on the tabs";
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << "round from the last page to the first";
    // Qt reports Tab with Shift held as Key_Backtab.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 2) << "and back";
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.DestroyWindow();
}

// Ten tabs over a narrow page: more rows, each tab whole inside the bar and none over another,
// the chosen tab's row next to the page; a click on a tab of an upper row chooses it and brings
// its row down.
TEST_F(PropertySheetTest, TabsThatDoNotFitTakeMoreRows) {
    // Held by pointer so that a growing vector does not move pages whose addresses the sheet
    // already has.
    std::vector<std::unique_ptr<PlainPage>> pages;
    CPropertySheet sheet(SJ("イメージ"));
    for (int i = 0; i < 10; ++i) {
        pages.push_back(std::make_unique<PlainPage>());
        sheet.AddPage(pages.back().get());
    }
    ASSERT_TRUE(sheet.Create());
    auto* bar = dynamic_cast<SheetTabBar*>(Tabs(sheet)->tabBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->RowCount(), 2);
    const auto checkPlaces = [&](int chosen) {
        for (int i = 0; i < bar->count(); ++i) {
            const QRect place = bar->TabPlace(i);
            EXPECT_TRUE(bar->rect().contains(place)) << i;
            for (int k = i + 1; k < bar->count(); ++k) {
                EXPECT_FALSE(place.intersects(bar->TabPlace(k))) << i << " " << k;
            }
        }
        // QRect::bottom() is top + height - 1, so in a bar 40 high a tab touching the page ends at
        // 39.
        EXPECT_EQ(bar->TabPlace(chosen).bottom(), bar->height() - 1) << chosen;
    };
    checkPlaces(0);
    const int lastTab = bar->count() - 1;
    // Taken before the click, which rearranges the rows and so moves this tab.
    const QPoint at = bar->TabPlace(lastTab).center();
    EXPECT_LT(at.y(), bar->TabPlace(0).top()) << "the last tab lies in an upper row";
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(at), bar->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &click);
    EXPECT_EQ(sheet.GetActiveIndex(), lastTab);
    checkPlaces(lastTab);
    sheet.DestroyWindow();
}

} // namespace
