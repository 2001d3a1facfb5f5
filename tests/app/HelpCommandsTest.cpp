// The manual and the maker's web page open through the desktop, and only what is safe to open:
// the manual file in the program folder and web addresses.
#include "AppFixture.h"
#include "platform/base/FilePath.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/ShellOpen.h"
#include "resources/ShellIds.h"

#include <filesystem>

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
