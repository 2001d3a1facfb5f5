// Help and the command line: F1 on a control asks its window for help (WM_HELP), the text
// pop-up of the help system, and the shell commands the command line gives (open, print, print
// to a printer).
#include "platform/base/CodePage.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWhatsThis>
#include <QtWidgets/QWidget>

namespace {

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
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

TEST(ContextHelp, F1OnAControlReachesTheWindowThatHandlesHelpThroughItsParents) {
    HelpedWindow dialog;
    ASSERT_TRUE(dialog.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    CWnd inner;
    ASSERT_TRUE(
        inner.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &dialog, 40));
    CWnd control;
    ASSERT_TRUE(
        control.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 20), &inner, 1829));
    PressKey(control.GetWidget(), Qt::Key_F1);
    ASSERT_EQ(dialog.askedFor, std::vector<int>{1829});
    // Shift+F1 is help mode, not help on the control.
    PressKey(control.GetWidget(), Qt::Key_F1, Qt::ShiftModifier);
    PressKey(control.GetWidget(), Qt::Key_F2);
    EXPECT_EQ(dialog.askedFor.size(), 1u);
    dialog.DestroyWindow();
}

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
    popup.pszText = text;
    popup.pt = POINT{400, 300};
    EXPECT_FALSE(HtmlHelp(nullptr, nullptr, 1, reinterpret_cast<DWORD_PTR>(&popup)));
    EXPECT_FALSE(HtmlHelp(nullptr, nullptr, HH_DISPLAY_TEXT_POPUP, 0));
    ASSERT_TRUE(
        HtmlHelp(nullptr, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup)));
    QWidget* shown = ShownPopup();
    ASSERT_NE(shown, nullptr);
    const QRect at = shown->geometry();
    EXPECT_NEAR(at.center().x(), 400, 2);
    EXPECT_NEAR(at.top(), 300, 4);
    QWhatsThis::hideText();
    QCoreApplication::processEvents();
}

TEST(CommandLine, ShellCommandsAndTheirFilesAndPrinters) {
    struct Case {
        std::vector<std::pair<const char*, bool>> args; // text, flag
        int command;
        const char* file;
        const char* printer;
        const char* driver;
        const char* port;
    };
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
