// The manual and the maker's web page open through the desktop, and only what is safe to open:
// the manual file in the program folder and web addresses. Every dialog's ヘルプ button and F1
// in it open the manual at the dialog's section.
#include "AppFixture.h"
#include "platform/base/FilePath.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/Document.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/View.h"
#include "resources/ShellIds.h"
#include "support/EveryDialogTemplate.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

namespace {

class HelpCommands : public AppFixture {
protected:
    HelpCommands() {
        m_previousOpener = AfxSetShellOpenAnswerer([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
    }
    ~HelpCommands() override { AfxSetShellOpenAnswerer(m_previousOpener); }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    bool Enabled(UINT id) {
        struct Probe : CCmdUI {
            BOOL enabled = TRUE;
            void Enable(BOOL on) override {
                enabled = on;
                m_bEnableChanged = TRUE;
            }
            void SetCheck(int) override {}
            void SetText(LPCSTR) override {}
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(Frame(), TRUE);
        return probe.enabled;
    }

    // The section the last opening showed: the address's fragment, "" for the start.
    std::string OpenedSection() const {
        if (m_opened.empty()) {
            return "(nothing opened)";
        }
        const size_t hash = m_opened.back().find('#');
        return hash == std::string::npos ? "" : m_opened.back().substr(hash + 1);
    }
    // Help mode with these events waiting for it: they reach it once it runs.
    void HelpModeWith(QWidget* target, QEvent* event) {
        QCoreApplication::postEvent(target, event);
        Command(ID_CONTEXT_HELP);
        EXPECT_FALSE(Frame()->m_bHelpMode);
    }
    static QMouseEvent* Click(QWidget* target, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint at(target->width() / 2, target->height() / 2);
        return new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button,
                               button, Qt::NoModifier);
    }

    std::vector<std::string> m_opened;
    ShellOpenAnswerer m_previousOpener;
};

} // namespace

TEST_F(HelpCommands, ManualOpensFromTheProgramFolderWhileItExists) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Enabled(33238));
    Command(33238);
    ASSERT_EQ(m_opened.size(), 1u);
    // The manual's name is Japanese, so the address carries it percent-encoded.
    EXPECT_EQ(m_opened[0].rfind("file:///", 0), 0u) << m_opened[0];
    EXPECT_NE(m_opened[0].find("%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC%E3%82%BA"), std::string::npos)
        << m_opened[0];
    EXPECT_TRUE(m_messages.empty());

    std::filesystem::remove(Prog("ユーザーズガイド.html"));
    EXPECT_FALSE(Enabled(33238));
    Command(33238);
    EXPECT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(Said("ユーザーズガイドを開けませんでした。"));
}

TEST_F(HelpCommands, MakerPageOpensOnlyWebAddresses) {
    ASSERT_TRUE(Start());
    Command(32875);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].rfind("https://", 0), 0u) << m_opened[0];

    for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)",
                                "ftp://example.org/", "https://"}) {
        m_messages.clear();
        GetUserProfile().WriteProfileString("Config", "MakerWebPage", refused);
        Command(32875);
        EXPECT_EQ(m_opened.size(), 1u) << refused;
        EXPECT_TRUE(Said("ブラウザプログラムの起動ができませんでした。")) << refused;
    }
    GetUserProfile().WriteProfileString("Config", "MakerWebPage", "HTTP://www.example.org/x");
    Command(32875);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1], "http://www.example.org/x");
}

TEST_F(HelpCommands, DesktopRefusalIsReported) {
    AfxSetShellOpenAnswerer([](const std::string&) { return false; });
    ASSERT_TRUE(Start());
    Command(32875);
    EXPECT_TRUE(Said("ブラウザプログラムの起動ができませんでした。"));
    m_messages.clear();
    Command(33238);
    EXPECT_TRUE(Said("ユーザーズガイドを開けませんでした。"));
}

TEST_F(HelpCommands, TopicSearchF1AndContentsShowTheManualOrSayWhereItIsMissing) {
    ASSERT_TRUE(Start());
    bool f1 = false;
    for (const ACCEL& a : FindAcceleratorResource(IDR_MAINFRAME)) {
        f1 = f1 || (a.key == VK_F1 && a.fVirt == FVIRTKEY && a.cmd == 57670);
    }
    EXPECT_TRUE(f1);

    for (UINT id : {57667u, 57670u, 57671u}) {
        m_opened.clear();
        Command(id);
        ASSERT_EQ(m_opened.size(), 1u) << id;
        EXPECT_NE(m_opened[0].find("%E3%83%A6%E3%83%BC%E3%82%B6%E3%83%BC%E3%82%BA"),
                  std::string::npos)
            << id;
    }
    EXPECT_TRUE(m_messages.empty());

    std::filesystem::remove(Prog("ユーザーズガイド.html"));
    m_opened.clear();
    Command(57667);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(Said("Not Exist Html Help File"));
    EXPECT_TRUE(Said("ユーザーズガイド.html ]"));
}

TEST_F(HelpCommands, TopicsOpenTheManualAtTheirSectionOrElseAtItsStart) {
    ASSERT_TRUE(Start());
    const struct {
        DWORD context;
        UINT command;
        const char* section;
    } cases[] = {
        {HID_BASE_COMMAND + ID_FILE_OPEN, HELP_CONTEXT, "file"},
        {HID_BASE_COMMAND + ID_FILE_MRU_FILE1 + 2, HELP_CONTEXT, "file"},
        {HID_BASE_COMMAND + ID_FILE_SAMPLE, HELP_CONTEXT, "file"},
        {HID_BASE_COMMAND + ID_FILE_PRINT_DIRECT, HELP_CONTEXT, "print"},
        {HID_BASE_COMMAND + ID_CONTEXT_HELP, HELP_CONTEXT, "help"},
        {HID_BASE_RESOURCE + IDR_MAINFRAME, HELP_CONTEXT, "window"},
        // No section of its own: the start.
        {HID_BASE_COMMAND + 32876, HELP_CONTEXT, ""},
        {0, HELP_CONTEXT, ""},
        // Only a topic request goes to a section.
        {HID_BASE_COMMAND + ID_FILE_OPEN, HELP_FINDER, ""},
    };
    for (const auto& c : cases) {
        m_opened.clear();
        Frame()->WinHelp(c.context, c.command);
        EXPECT_EQ(OpenedSection(), c.section) << c.context;
    }
    // Every section a topic names is in the manual.
    for (const char* section : {"start", "file", "print", "help", "window"}) {
        const std::string id = std::string("id=\"") + section + "\"";
        QFile manual(QString::fromStdString(Prog("ユーザーズガイド.html")));
        ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
        EXPECT_TRUE(manual.readAll().contains(id.c_str())) << section;
    }
    // F1 in the frame is the frame's topic.
    Command(ID_HELP);
    EXPECT_EQ(OpenedSection(), "window");
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(HelpCommands, HelpModeGivesTheTopicOfWhatIsClickedAndNoneOnEscape) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    bool shiftF1 = false;
    for (const ACCEL& a : FindAcceleratorResource(IDR_MAINFRAME)) {
        shiftF1 = shiftF1 ||
                  (a.key == VK_F1 && a.fVirt == (FVIRTKEY | FSHIFT) && a.cmd == ID_CONTEXT_HELP);
    }
    EXPECT_TRUE(shiftF1);

    QWidget* view = Frame()->GetActiveView()->GetWidget();
    HelpModeWith(view, Click(view));
    EXPECT_EQ(OpenedSection(), "window");

    // A bar's button is the command it sends; the command does not run.
    CWnd* bar = Frame()->GetControlBar(0xE805);
    ASSERT_NE(bar, nullptr);
    CWnd* printButton = bar->GetDlgItem(ID_FILE_PRINT);
    ASSERT_NE(printButton, nullptr);
    m_opened.clear();
    HelpModeWith(printButton->GetWidget(), Click(printButton->GetWidget()));
    EXPECT_EQ(OpenedSection(), "print");

    // A command chosen from the menu is its topic instead of running.
    m_opened.clear();
    const CString before = Frame()->GetActiveDocument()->GetPathName();
    Frame()->PostMessage(WM_COMMAND, ID_FILE_SAMPLE, 0);
    Command(ID_CONTEXT_HELP);
    EXPECT_EQ(OpenedSection(), "file");
    EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), before) << "the sample opened";

    // Escape and a click with the other button leave it with no help.
    m_opened.clear();
    HelpModeWith(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    HelpModeWith(view, Click(view, Qt::RightButton));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_messages.empty());
}

// Each dialog is made from its template alone: what it shows does not matter to its help.
TEST_F(HelpCommands, EveryDialogsHelpButtonAndF1OpenTheManualAtItsSection) {
    ASSERT_TRUE(Start());
    QFile file(QString::fromStdString(Prog("ユーザーズガイド.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray manual = file.readAll();
    const auto inManual = [&](const std::string& section) {
        return manual.contains(("id=\"" + section + "\"").c_str());
    };
    std::set<std::string> helpSections;
    for (const DialogTemplate* dlg : EveryDialogTemplate()) {
        // A page or a strip inside another window is helped by that window.
        if (dlg->style & WS_CHILD) {
            continue;
        }
        const bool helpButton =
            std::any_of(dlg->items.begin(), dlg->items.end(), [](const DialogItemTemplate& item) {
                return item.id == int(ID_HELP) && (item.style & WS_VISIBLE);
            });
        CDialog dialog(dlg->id, Frame());
        if (!dialog.Create(dlg->id, Frame())) {
            ADD_FAILURE() << dlg->id << ": not made";
            continue;
        }
        std::string section;
        if (helpButton) {
            m_opened.clear();
            qobject_cast<QAbstractButton*>(dialog.GetDlgItem(ID_HELP)->GetWidget())->click();
            EXPECT_EQ(m_opened.size(), 1u) << dlg->id << ": its ヘルプ button";
            section = OpenedSection();
            EXPECT_FALSE(section.empty()) << dlg->id << ": its ヘルプ button has no section";
            EXPECT_TRUE(inManual(section)) << dlg->id << ": " << section;
            helpSections.insert(section);
        }
        m_opened.clear();
        CWnd* first = AfxFirstTabStop(&dialog);
        QWidget* target = first ? first->GetWidget() : dialog.GetWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        EXPECT_EQ(m_opened.size(), 1u) << dlg->id << ": F1";
        if (helpButton) {
            EXPECT_EQ(OpenedSection(), section) << dlg->id << ": F1";
        } else if (!OpenedSection().empty()) {
            EXPECT_TRUE(inManual(OpenedSection())) << dlg->id << ": F1";
        }
        EXPECT_TRUE(dialog.GetSafeHwnd()) << dlg->id << ": help closed the dialog";
        dialog.DestroyWindow();
    }
    EXPECT_TRUE(m_messages.empty());
    // The table came from the templates: the dialogs known to have the button are in it.
    for (const char* known : {"grid", "align", "palette", "gradient", "decoration", "schedule"}) {
        EXPECT_TRUE(helpSections.count(known)) << known;
    }
}

// With the desktop's own opener, the manual is handed to it as one address, and help says so
// when the opener cannot show it: it exits non-zero when no program on the desktop takes the
// page, and it may be missing altogether.
TEST_F(HelpCommands, HelpThatTheDesktopCannotOpenSaysSo) {
    AfxSetShellOpenAnswerer(nullptr);
    ASSERT_TRUE(Start());
    const std::string bin = m_root / "bin";
    std::filesystem::create_directories(bin);
    const std::string seen = m_root / "seen";
    const struct {
        const char* name;
        const char* exit; // the fake opener's exit status; null: no opener on PATH
        bool said;
    } cases[] = {
        {"a page no program takes", "3", true},
        {"a page shown", "0", false},
        {"no opener", nullptr, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(bin + "/xdg-open");
        if (c.exit != nullptr) {
            m_root.Write("bin/xdg-open",
                         std::string("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; "
                                     "done >> '") +
                             seen + "'\nexit " + c.exit + "\n");
            std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        }
        ScopedEnv path("PATH", bin.c_str());
        for (const UINT command : {UINT{ID_HELP_FINDER}, UINT{33238}}) {
            m_messages.clear();
            Command(command);
            EXPECT_EQ(Said("ユーザーズガイドを開けませんでした。"), c.said)
                << c.name << " " << command;
        }
    }
    // Each run was given the manual's address alone.
    const std::string url =
        QUrl::fromLocalFile(QString::fromStdString(Prog("ユーザーズガイド.html")))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    const std::string one = "[" + url + "]\n";
    EXPECT_EQ(TempDir::Read(seen), one + one + one + one);
}
