// The sheet tabs in the running program, hosting a stand-in sheet view: one tab per sheet that
// follows the sheet commands (reached through their menu items and dialogs), choosing a tab
// without marking the design changed, the print mark toggled only by a click on its box and
// drawn by the frame, the switch between the layout view and the sheet view with its menu and
// zoom, and the paper change asked first.
#include "AppFixture.h"
#include "FakeSheetView.h"
#include "app/PartsDlgBar.h"
#include "app/TabCtrlView.h"
#include "dialogs/SheetAddDlg.h"
#include "dialogs/SheetCopyDlg.h"
#include "dialogs/SheetMoveDlg.h"
#include "dialogs/SheetRenameDlg.h"
#include "document/ChildDoc.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "platform/ui/Menu.h"
#include "print/AskPaperChangeDlg.h"
#include "resources/SheetDialogTemplates.h"
#include "view/VexaroView.h"

#include <functional>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtWidgets/QTabBar>

namespace {

class SheetTabsTest : public AppFixture {
protected:
    void SetUp() override {
        m_previousClass = GetHostedSheetViewClass();
        SetHostedSheetViewClass(RUNTIME_CLASS(FakeSheetView));
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        ASSERT_NE(Tabs(), nullptr);
    }
    void TearDown() override {
        Stop();
        SetHostedSheetViewClass(m_previousClass);
    }
    CTabCtrlView* Tabs() const { return Frame()->GetTabView(); }
    FakeSheetView* Hosted() const { return dynamic_cast<FakeSheetView*>(Tabs()->GetSheetView()); }
    QTabBar* Bar() const { return qobject_cast<QTabBar*>(Tabs()->Tabs()->GetWidget()); }
    DocumentAppData& Sheets() { return m_app->Sheets(); }
    CVexaroDoc* Design() { return Sheets().document; }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    UINT State(UINT id) {
        Frame()->UpdateMenuItems(Frame()->GetMenu());
        return Frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND);
    }
    bool Enabled(UINT id) { return (State(id) & (MF_GRAYED | MF_DISABLED)) == 0; }
    // The tabs' texts, "|"-separated, the chosen one in brackets.
    std::string TabTexts() {
        std::string texts;
        for (int i = 0; i < Tabs()->GetTabCount(); ++i) {
            const std::string text = cp932::ToUtf8(Tabs()->GetTabText(i).c_str());
            texts += (i ? "|" : "") + (i == Tabs()->GetCurSel() ? "[" + text + "]" : text);
        }
        return texts;
    }
    // Runs the command; the first dialog it opens that is not the paper-form dialog (which the
    // fixture answers) is handed to answer, which ends it.
    void CommandWithDialog(UINT id, const std::function<void(CDialog&)>& answer) {
        bool answered = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            auto* dialog =
                dynamic_cast<CDialog*>(CWnd::FromWidget(QApplication::activeModalWidget()));
            if (dialog && !answered && !dynamic_cast<CSelectForm*>(dialog)) {
                answered = true;
                answer(*dialog);
                if (QApplication::activeModalWidget() == dialog->GetWidget()) {
                    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
                }
            }
        });
        timer.start();
        Command(id);
        timer.stop();
        EXPECT_TRUE(answered) << id;
    }
    static void Press(CDialog& dialog, UINT id) { dialog.SendMessage(WM_COMMAND, id, 0); }
    // Each sheet's first page gets as many parts as its number (1, 2, 3 …).
    void AddSheetsMarkedByParts(int count) {
        for (int i = 1; i < count; ++i) {
            Design()->Host().InsertSheet(i, FormatString("S%d", i + 1));
        }
        for (int i = 0; i < count; ++i) {
            ChooseTab(i);
            for (int k = 0; k <= i; ++k) {
                Design()->GetPage(0)->AddPart(RectPart(10, 10, 50, 50));
            }
        }
        ChooseTab(0);
        Design()->SetModifiedFlag(FALSE);
    }
    // As a click on the tab does it.
    void ChooseTab(int index) {
        Bar()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // Shown within the frame, which itself is not on a screen here.
    static bool Shown(CWnd* wnd) { return !wnd->GetWidget()->isHidden(); }
    int PartsShown() { return static_cast<int>(Design()->GetPage(0)->GetParts().GetCount()); }
    // Paints the tabs at a width that shows them all; the boxes are where that paint put them.
    QImage PaintTabs() {
        // The sheet view is shown in a window wide enough for every tab.
        Command(ID_VIEW_SHEET);
        Frame()->GetWidget()->resize(800, 600);
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        return Bar()->grab().toImage();
    }

    CRuntimeClass* m_previousClass = nullptr;
};

TEST_F(SheetTabsTest, ANewDesignHasOneTabNamedSheet1HostingTheSheetView) {
    EXPECT_EQ(TabTexts(), "[ｼｰﾄ1    ]");
    EXPECT_EQ(Sheets().sheetNames, std::vector<CString>{SJ("ｼｰﾄ1")});
    ASSERT_NE(Hosted(), nullptr);
    EXPECT_EQ(Hosted()->GetDocument(), Design());
    EXPECT_EQ(Hosted()->sheetIndex, 0);
    EXPECT_EQ(Hosted()->page, Design()->GetPage(0));
    EXPECT_FALSE(Design()->IsModified());
}

TEST_F(SheetTabsTest, ChoosingATabShowsItsSheetWithoutChangingTheDesign) {
    AddSheetsMarkedByParts(3);
    ChooseTab(2);
    EXPECT_EQ(Sheets().currentSheet, 3);
    EXPECT_EQ(PartsShown(), 3);
    EXPECT_EQ(Hosted()->sheetIndex, 2);
    EXPECT_EQ(Hosted()->page, Design()->GetPage(0));
    EXPECT_FALSE(Design()->IsModified());
    ChooseTab(1);
    EXPECT_EQ(PartsShown(), 2);
    EXPECT_EQ(TabTexts(), "ｼｰﾄ1    |[S2    ]|S3    ");
}

TEST_F(SheetTabsTest, TheSheetCommandsKeepTheTabsInStepWithTheSheets) {
    // Add: "ｼｰﾄ2" proposed after the last sheet; the new sheet becomes current.
    CommandWithDialog(ID_SHEET_ADD, [](CDialog& d) {
        auto& add = dynamic_cast<CSheetAddDlg&>(d);
        EXPECT_EQ(add.m_strName, SJ("ｼｰﾄ2"));
        Press(d, IDOK);
    });
    EXPECT_EQ(TabTexts(), "ｼｰﾄ1    |[ｼｰﾄ2    ]");
    EXPECT_EQ(Sheets().currentSheet, 2);
    EXPECT_TRUE(Design()->IsModified());

    // Copy, only in the sheet view: the copy goes first, named as proposed.
    EXPECT_FALSE(Enabled(ID_SHEET_COPY));
    Command(ID_VIEW_SHEET);
    ASSERT_TRUE(Enabled(ID_SHEET_COPY));
    Design()->GetPage(0)->AddPart(RectPart(10, 10, 50, 50));
    CommandWithDialog(ID_SHEET_COPY, [](CDialog& d) {
        EXPECT_EQ(dynamic_cast<CSheetCopyDlg&>(d).m_strName, SJ("ｼｰﾄ2のｺﾋﾟｰ1"));
        Press(d, IDC_SHEET_UP);
        Press(d, IDC_SHEET_UP);
        Press(d, IDOK);
    });
    EXPECT_EQ(TabTexts(), "[ｼｰﾄ2のｺﾋﾟｰ1    ]|ｼｰﾄ1    |ｼｰﾄ2    ");
    EXPECT_EQ(PartsShown(), 1) << "the copy holds the copied sheet's part";
    ChooseTab(1);
    EXPECT_EQ(PartsShown(), 0) << "the first sheet was not written over";

    // Move the first sheet (now current at 1) to the end.
    CommandWithDialog(ID_SHEET_MOVE, [](CDialog& d) {
        Press(d, IDC_SHEET_DOWN);
        Press(d, IDOK);
    });
    EXPECT_EQ(TabTexts(), "ｼｰﾄ2のｺﾋﾟｰ1    |ｼｰﾄ2    |[ｼｰﾄ1    ]");
    EXPECT_EQ(Sheets().sheetNames[2], SJ("ｼｰﾄ1"));

    // Rename the current sheet.
    CommandWithDialog(ID_SHEET_RENAME, [](CDialog& d) {
        d.SetDlgItemText(IDC_SHEET_NEW_NAME, SJ("裏"));
        Press(d, IDOK);
    });
    EXPECT_EQ(TabTexts(), "ｼｰﾄ2のｺﾋﾟｰ1    |ｼｰﾄ2    |[裏    ]");
    EXPECT_EQ(Sheets().sheetNames[2], SJ("裏"));

    // Delete the last sheet: the previous one is shown.
    m_answer = IDYES;
    Command(ID_SHEET_DELETE);
    EXPECT_EQ(TabTexts(), "ｼｰﾄ2のｺﾋﾟｰ1    |[ｼｰﾄ2    ]");
    EXPECT_EQ(Sheets().currentSheet, 2);
    EXPECT_EQ(Hosted()->sheetIndex, 1);
}

TEST_F(SheetTabsTest, NoMoreThanFiftySheets) {
    for (int i = 1; i < DocumentAppData::kMaxSheets; ++i) {
        Design()->Host().InsertSheet(i, FormatString("S%d", i + 1));
    }
    ASSERT_EQ(Tabs()->GetTabCount(), 50);
    Command(ID_SHEET_ADD);
    Command(ID_VIEW_SHEET);
    Command(ID_SHEET_COPY);
    EXPECT_EQ(m_messages.size(), 2u);
    EXPECT_TRUE(Said("これ以上ｼｰﾄの作成はできません。"));
    EXPECT_EQ(Sheets().sheetCount, 50);
}

TEST_F(SheetTabsTest, OnlyAClickOnTheBoxTogglesThePrintMarkWhichTheTabShows) {
    AddSheetsMarkedByParts(3);
    ChooseTab(1);
    QImage before = PaintTabs();
    CChildDoc& sheet = *Sheets().sheets[1];
    const CRect box = sheet.markRect;
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(sheet.printMark, 0);
    const CPoint centre = box.CenterPoint();
    EXPECT_EQ(before.pixel(centre.x, centre.y) & 0xFFFFFF, 0xFFFFFFu) << "an empty white box";

    // Elsewhere on the tab: nothing.
    CRect tab;
    Tabs()->Tabs()->GetItemRect(1, &tab);
    Tabs()->Tabs()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(tab.left + 4, tab.top + 8));
    EXPECT_EQ(sheet.printMark, 0);
    EXPECT_EQ(Frame()->GetActiveView(), Tabs()->GetSheetView());

    Tabs()->Tabs()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(sheet.printMark, 1);
    EXPECT_EQ(Sheets().sheets[0]->printMark, 0) << "only the current sheet's mark";
    const QImage after = PaintTabs();
    EXPECT_TRUE(sheet.markRect == box);
    EXPECT_EQ(after.pixel(centre.x, centre.y) & 0xFFFFFF, 0u) << "the check mark";
    EXPECT_EQ(after.pixel(centre.x + 2, centre.y - 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(after.pixel(centre.x + 4, centre.y - 4) & 0xFFFFFF, 0u);
    EXPECT_EQ(after.pixel(centre.x - 2, centre.y + 2) & 0xFFFFFF, 0xFFFFFFu);

    Tabs()->Tabs()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(sheet.printMark, 0);
}

TEST_F(SheetTabsTest, TheViewSwitchByMenuAndQuickBar) {
    CVexaroView* layout = Frame()->GetLayoutView();
    Command(ID_VIEW_SHEET);
    EXPECT_TRUE(Frame()->IsSheetViewShown());
    EXPECT_EQ(Frame()->GetActiveView(), Tabs()->GetSheetView());
    EXPECT_TRUE(Shown(Tabs()));
    EXPECT_FALSE(Shown(&Frame()->GetEditBar()));
    EXPECT_NE(Frame()->GetMenu()->GetMenuState(33231, MF_BYCOMMAND), static_cast<UINT>(-1))
        << "the sheet view's menu";
    EXPECT_EQ(GetUserProfile().GetProfileInt("Settings", "DisplaySheetFirst", 0), 1);

    // Zoom goes to the sheet view while it is shown.
    Command(32782);
    EXPECT_EQ(Hosted()->zoomMode, 0);
    EXPECT_EQ(Hosted()->zoomPercent, 75.0);
    EXPECT_TRUE(State(32782) & MF_CHECKED);
    Command(32790);
    EXPECT_EQ(Hosted()->zoomMode, 3);

    Command(ID_VIEW_LAYOUT);
    EXPECT_FALSE(Frame()->IsSheetViewShown());
    EXPECT_EQ(Frame()->GetActiveView(), layout);
    EXPECT_TRUE(Shown(&Frame()->GetEditBar()));
    EXPECT_FALSE(Shown(Tabs()));
    EXPECT_EQ(GetUserProfile().GetProfileInt("Settings", "DisplaySheetFirst", 1), 0);

    Command(ID_CHANGE_VIEW);
    EXPECT_TRUE(Frame()->IsSheetViewShown());
    EXPECT_EQ(Frame()->GetActiveView(), Tabs()->GetSheetView());
    Command(ID_CHANGE_VIEW);
    EXPECT_FALSE(Frame()->IsSheetViewShown());
    EXPECT_EQ(Hosted()->handToolEnded, 1);
    EXPECT_EQ(Frame()->GetActiveView(), layout);
}

TEST_F(SheetTabsTest, TheSheetViewAskedForAgainLeavesTheLayoutViewItsBars) {
    Command(ID_VIEW_SHEET);
    Command(ID_VIEW_SHEET);
    EXPECT_FALSE(Shown(&Frame()->GetEditBar()));
    Command(ID_VIEW_LAYOUT);
    for (const UINT bar : {123u, 132u, 119u}) {
        CControlBar* shown = Frame()->GetControlBar(bar);
        ASSERT_NE(shown, nullptr) << bar;
        EXPECT_TRUE(Shown(shown)) << bar;
        const std::string section = "ToolbarInfo-Bar" + std::to_string(bar);
        EXPECT_EQ(GetUserProfile().GetProfileInt(section.c_str(), "Visible", -1), 1) << bar;
    }
}

TEST_F(SheetTabsTest, ThePaperChangeAsksFirstAndStoresTheNewPaperInTheSheet) {
    Design()->GetPage(0)->AddPart(RectPart(-100, -100, 100, 100));
    Design()->SetModifiedFlag(FALSE);
    const int paperDialogs = m_paperDialogs;
    for (const int answer : {IDCANCEL, IDOK}) {
        CommandWithDialog(ID_PAPER_CHANGE, [answer](CDialog& d) {
            EXPECT_NE(dynamic_cast<CAskPaperChangeDlg*>(&d), nullptr);
            d.SendMessage(WM_COMMAND, static_cast<WPARAM>(answer), 0);
        });
        EXPECT_EQ(Design()->IsModified(), answer == IDOK) << answer;
    }
    EXPECT_EQ(m_paperDialogs, paperDialogs + 2);
    // The same paper again: the design keeps its part, and the sheet holds what is shown.
    EXPECT_EQ(PartsShown(), 1);
    EXPECT_EQ(Sheets().sheets[0]->GetPage(0)->GetParts().GetCount(), 1);
    EXPECT_EQ(Hosted()->page, Design()->GetPage(0));
    // The pages were made anew: the object list lists the new page's part, not the old one.
    EXPECT_EQ(Frame()->GetLayoutView()->GetCurrentBlock(), Design()->GetPage(0));
    EXPECT_EQ(Frame()->ObjectList().Parts(),
              std::vector<CVxParts*>{Design()->GetPage(0)->GetParts().GetHead()});
}

} // namespace
