// Help and the command line: F1 on a control asks its window for help (WM_HELP), a dialog's
// ヘルプ button and F1 in it ask the program's help for the dialog's topic, the text pop-up of
// the help system, and the shell commands the command line gives (open, print, print to a
// printer).
#include "platform/base/CodePage.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWhatsThis>
#include <QtWidgets/QWidget>

namespace {

// Presses keys, clicks buttons and passes arguments, then checks what was asked for or parsed. One
// recording window notes the control ids that arrive with WM_HELP, and its TRUE result ends the
// search up the parents. Another recorder serves as the application's main window and notes the
// WinHelp requests that dialogs and property sheets end in. The command line tests use no windows:
// one feeds arguments that are already split into text and flag to CCommandLineInfo, the other
// starts from raw arguments and lets CWinApp split them and resolve the file name.
class HelpedWindow : public CWnd {
public:
    std::vector<int> askedFor;
    afx_msg BOOL OnHelpInfo(HELPINFO* info) {
        askedFor.push_back(info->iCtrlId);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HelpedWindow, CWnd)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends press and release straight to the widget, so it needs neither focus nor an active
    // window, and the handlers have run when the call returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

TEST(ContextHelp, F1OnAControlReachesTheWindowThatHandlesHelpThroughItsParents) {
    HelpedWindow dialog;
    ASSERT_TRUE(dialog.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    // A plain CWnd with no help handler sits between the two, so the request has to pass through
    // it to reach the outer window.
    CWnd inner;
    ASSERT_TRUE(
        inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &dialog, 40));
    CWnd control;
    ASSERT_TRUE(
        control.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 20), &inner, 1829));
    PressKey(control.GetWidget(), Qt::Key_F1);
    // The id is that of the control where F1 was pressed, 1829, and not 40, the id of the parent
    // it passed through.
    ASSERT_EQ(dialog.askedFor, std::vector<int>{1829});
    // Shift+F1 is help mode, not help on the control.
    PressKey(control.GetWidget(), Qt::Key_F1, Qt::ShiftModifier);
    PressKey(control.GetWidget(), Qt::Key_F2);
    // Still the one request from the plain F1: neither Shift+F1 nor F2 added to it.
    EXPECT_EQ(dialog.askedFor.size(), 1u);
    dialog.DestroyWindow();
}

// The main window, standing in for the program's help: it notes what it is asked for.
class HelpRecorder : public CWnd {
public:
    std::vector<std::pair<DWORD_PTR, UINT>> asked;
    // Takes the place of the base's WinHelp, so a test opens no help and can compare the request
    // itself.
    void WinHelp(DWORD_PTR data, UINT command) override { asked.emplace_back(data, command); }
};

// kField is used in the outer dialog, the inner one and the page alike, so a lookup must start
// from the right window.
enum : int { kHelpedDialog = 9701, kInnerDialog = 9702, kHelpedPage = 9703, kField = 1001 };

const DialogItemTemplate kHelpedItems[] = {
    {kField, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 7, 60, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 120, 7, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 120, 24, 50, 14},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 120, 41, 50, 14},
};
// Shared by the inner dialog and the property page.
const DialogItemTemplate kInnerItems[] = {
    {kField, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 2, 2, 40, 14},
};
const DialogTemplate kHelpedTemplate = {kHelpedDialog,
                                        DS_MODALFRAME | WS_POPUP | WS_CAPTION,
                                        "設定",
                                        "ＭＳ Ｐゴシック",
                                        9,
                                        0,
                                        0,
                                        180,
                                        80,
                                        kHelpedItems};
const DialogTemplate kInnerTemplate = {
    kInnerDialog, DS_CONTROL | WS_CHILD | WS_VISIBLE, "", "ＭＳ Ｐゴシック", 9, 7, 40, 60, 20,
    kInnerItems};
const DialogTemplate kPageTemplate = {
    kHelpedPage, DS_CONTROL | WS_CHILD, "文字", "ＭＳ Ｐゴシック", 9, 0, 0, 120, 60, kInnerItems};

class DialogHelp : public ::testing::Test {
protected:
    // A dialog finds its template by id, so the templates are registered before any test creates
    // one. The recorder becomes the main window because that is where help requests end up.
    DialogHelp() {
        RegisterDialogTemplate(kHelpedTemplate);
        RegisterDialogTemplate(kInnerTemplate);
        RegisterDialogTemplate(kPageTemplate);
        m_app.m_pMainWnd = &m_help;
    }
    // The members are destroyed after this body, m_help first as it is declared last. Clearing the
    // pointer keeps the application from holding a destroyed window.
    ~DialogHelp() override { m_app.m_pMainWnd = nullptr; }
    // Gives a list with a single request, so the comparison fails when help is asked for twice as
    // well as when it is not asked for at all.
    static std::vector<std::pair<DWORD_PTR, UINT>> Topic(UINT id) {
        return {{HID_BASE_RESOURCE + id, HELP_CONTEXT}};
    }
    static void Click(CWnd* button) {
        // A failed assertion leaves only this function. The test is marked as failed but its body
        // goes on.
        ASSERT_NE(button, nullptr);
        qobject_cast<QAbstractButton*>(button->GetWidget())->click();
    }

    CWinApp m_app{"DialogHelp"};
    HelpRecorder m_help;
};

TEST_F(DialogHelp, HelpButtonAndF1AskForTheDialogsTopic) {
    const struct {
        const char* name;
        UINT ownTopic; // set before the dialog is made; 0: its template's
        std::function<void(CDialog&, CDialog&)> ask;
        UINT topic;
    } cases[] = {
        {"ヘルプ clicked", 0, [](CDialog& d, CDialog&) { Click(d.GetDlgItem(ID_HELP)); },
         kHelpedDialog},
        {"F1 in a field", 0,
         [](CDialog& d, CDialog&) { PressKey(d.GetDlgItem(kField)->GetWidget(), Qt::Key_F1); },
         kHelpedDialog},
        {"F1 on a button", 0,
         [](CDialog& d, CDialog&) { PressKey(d.GetDlgItem(IDOK)->GetWidget(), Qt::Key_F1); },
         kHelpedDialog},
        {"F1 on the dialog itself", 0,
         [](CDialog& d, CDialog&) { PressKey(d.GetWidget(), Qt::Key_F1); }, kHelpedDialog},
        {"F1 in a dialog inside it", 0,
         [](CDialog&, CDialog& inner) {
             // The key goes to the inner dialog's field, yet the expected topic is the outer
             // dialog's 9701 and not the inner one's 9702.
             PressKey(inner.GetDlgItem(kField)->GetWidget(), Qt::Key_F1);
         },
         kHelpedDialog},
        {"a topic of its own", 4242, [](CDialog& d, CDialog&) { Click(d.GetDlgItem(ID_HELP)); },
         4242},
    };
    for (const auto& c : cases) {
        m_help.asked.clear();
        CDialog dialog(kHelpedDialog);
        // Zero leaves the topic to be taken from the template, here 9701, while 4242 must survive
        // Create. The value therefore has to be set first.
        dialog.m_nIDHelp = c.ownTopic;
        ASSERT_TRUE(dialog.Create(kHelpedDialog));
        CDialog inner(kInnerDialog);
        // Made as a child of the dialog in every case, so its presence must not change the topic
        // when F1 is pressed outside it.
        ASSERT_TRUE(inner.Create(kInnerDialog, &dialog));
        c.ask(dialog, inner);
        EXPECT_EQ(m_help.asked, Topic(c.topic)) << c.name;
        EXPECT_TRUE(dialog.GetSafeHwnd()) << c.name << ": help leaves the dialog open";
        // The child goes before its parent, while both C++ objects are still in scope.
        inner.DestroyWindow();
        dialog.DestroyWindow();
    }
}

TEST_F(DialogHelp, APropertySheetsHelpIsThatOfThePageInFront) {
    CPropertyPage page(kHelpedPage);
    CPropertySheet sheet("シート");
    // The flag gives the sheet its help button, so it must be set before Create.
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    PressKey(page.GetDlgItem(kField)->GetWidget(), Qt::Key_F1);
    EXPECT_EQ(m_help.asked, Topic(kHelpedPage)) << "F1 in the page";
    // Without this the request from F1 would still be in the list, and the button's would make
    // two.
    m_help.asked.clear();
    Click(sheet.GetDlgItem(IDHELP));
    EXPECT_EQ(m_help.asked, Topic(kHelpedPage)) << "the sheet's ヘルプ button";
    sheet.DestroyWindow();
}

// Qt shows the text in a private widget class that cannot be named in code, so it is found by its
// meta-object class name. Returns null when no such window is visible.
QWidget* ShownPopup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && QString(w->metaObject()->className()) == "QWhatsThat") {
            return w;
        }
    }
    return nullptr;
}

TEST(ContextHelp, TextPopupHangsFromItsPointCentred) {
    const CString text = SJ("保存解像度を指定します。");
    HH_POPUP popup;
    // The popup points at the text without owning it, so the CString has to live through the calls
    // below.
    popup.pszText = text;
    popup.pt = POINT{400, 300};
    // Two calls that must show nothing: another command with a filled popup, then the popup
    // command with no data.
    EXPECT_FALSE(HtmlHelp(nullptr, nullptr, 1, reinterpret_cast<DWORD_PTR>(&popup)));
    EXPECT_FALSE(HtmlHelp(nullptr, nullptr, HH_DISPLAY_TEXT_POPUP, 0));
    ASSERT_TRUE(
        HtmlHelp(nullptr, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup)));
    QWidget* shown = ShownPopup();
    ASSERT_NE(shown, nullptr);
    const QRect at = shown->geometry();
    // The point is the middle of the top edge: the centre may be 2 pixels away from 400 and the
    // top 4 away from 300.
    EXPECT_NEAR(at.center().x(), 400, 2);
    EXPECT_NEAR(at.top(), 300, 4);
    QWhatsThis::hideText();
    // Lets Qt finish putting the popup away before the next test looks at top-level windows.
    QCoreApplication::processEvents();
}

TEST(CommandLine, ShellCommandsAndTheirFilesAndPrinters) {
    struct Case {
        // The flag is true for an argument that was given as a switch, with the switch character
        // already removed: {"p", true} stands for -p.
        std::vector<std::pair<const char*, bool>> args; // text, flag
        int command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
    };
    // Switches count in either case, a second file name is ignored when printing, and the names
    // after -pt fill printer, driver and port in that order. Those that are not given stay empty.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, "", "", "", ""},
        {{{"a.zn5", false}}, CCommandLineInfo::FileOpen, "a.zn5", "", "", ""},
        {{{"p", true}, {"a.zn5", false}}, CCommandLineInfo::FilePrint, "a.zn5", "", "", ""},
        {{{"P", true}, {"a.zn5", false}, {"extra", false}},
         CCommandLineInfo::FilePrint,
         "a.zn5",
         "",
         "",
         ""},
        {{{"pt", true}, {"a.zn5", false}, {"Queue", false}},
         CCommandLineInfo::FilePrintTo,
         "a.zn5",
         "Queue",
         "",
         ""},
        {{{"PT", true}, {"a.zn5", false}, {"Q", false}, {"drv", false}, {"port", false}},
         CCommandLineInfo::FilePrintTo,
         "a.zn5",
         "Q",
         "drv",
         "port"},
        {{{"pt", true}}, CCommandLineInfo::FilePrintTo, "", "", "", ""},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        for (size_t i = 0; i < c.args.size(); ++i) {
            // The last parameter is true for the final argument alone: for "pt", "a.zn5", "Queue"
            // it is false, false, true. With no arguments ParseParam is never called, and the
            // fields keep what the constructor set.
            info.ParseParam(c.args[i].first, c.args[i].second, i + 1 == c.args.size());
        }
        const std::string label = c.args.empty() ? "(none)" : c.args[0].first;
        EXPECT_EQ(info.m_nShellCommand, c.command) << label;
        EXPECT_EQ(info.m_strFileName, CString(c.file)) << label;
        EXPECT_EQ(info.m_strPrinterName, CString(c.printer)) << label;
        EXPECT_EQ(info.m_strDriverName, CString(c.driver)) << label;
        EXPECT_EQ(info.m_strPortName, CString(c.port)) << label;
    }
}

// The program moves to its own folder while it starts: the file the command line names is taken
// from the folder it was started in, and the printer's fields stay as they were given.
TEST(CommandLine, AFileNamedIsTakenFromTheStartFolder) {
    struct Case {
        std::vector<CString> args;
        const char* file;
        const char* printer;
    };
    // Relative names are joined to /home/u/d and tidied, so "../e/labels.zn5" becomes
    // "/home/u/e/labels.zn5". An absolute name is kept, and no name stays empty instead of
    // becoming the folder.
    const Case cases[] = {
        {{"labels.zn5"}, "/home/u/d/labels.zn5", ""},
        {{"-p", "labels.zn5"}, "/home/u/d/labels.zn5", ""},
        {{"-pt", "./labels.zn5", "queue"}, "/home/u/d/labels.zn5", "queue"},
        {{"-pt", "../e/labels.zn5", "queue"}, "/home/u/e/labels.zn5", "queue"},
        {{"/abs/labels.zn5"}, "/abs/labels.zn5", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        CWinApp app{"CommandLine"};
        // Sets the arguments directly, without the program's own name in front.
        app.m_args = c.args;
        app.m_strStartFolder = "/home/u/d";
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        const std::string label = c.args.empty() ? "(none)" : c.args.back().c_str();
        EXPECT_EQ(info.m_strFileName, CString(c.file)) << label;
        EXPECT_EQ(info.m_strPrinterName, CString(c.printer)) << label;
    }
}

} // namespace
