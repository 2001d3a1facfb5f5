// A program folder with the shipped data files and a user home in a temporary folder, and an
// application object started in them. Message boxes are recorded and answered.
#pragma once

#include "app/MainFrame.h"
#include "app/OpeningDlg.h"
#include "app/VexaroApp.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
#include "print/SelectForm.h"
#include "resources/ShellIds.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

class AppFixture : public ::testing::Test {
protected:
    AppFixture()
        : m_home("HOME", m_root.path().c_str()),
          m_config("XDG_CONFIG_HOME", (m_root / ".config").c_str()),
          m_data("XDG_DATA_HOME", (m_root / ".local/share").c_str()) {
        namespace fs = std::filesystem;
        fs::create_directories(m_root.path() / "prog");
        for (const char* name :
             {"Zelnar5V.SFT", "WEB.SFT", "DEFAULT.SFT", "USER.SFT", "MEDIADATA.DAI", "Holiday.ini",
              "sample2010.mv1", "ユーザーズガイド.html"}) {
            fs::copy_file(fs::path(VX_DATA_DIR) / name, m_root.path() / "prog" / name);
        }
        m_previousAnswerer = AfxSetMessageBoxAnswerer([this](const MessageBoxRequest& r) {
            m_messages.push_back(r.text);
            return m_answer;
        });
        // The paper-form dialog of a new design is answered whenever it comes up.
        m_paperTimer.setInterval(10);
        QObject::connect(&m_paperTimer, &QTimer::timeout, [this]() {
            if (auto* paper = dynamic_cast<CSelectForm*>(
                    CWnd::FromWidget(QApplication::activeModalWidget()))) {
                ++m_paperDialogs;
                paper->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_paperAnswer), 0);
            }
        });
        m_paperTimer.start();
    }
    ~AppFixture() override {
        Stop();
        AfxSetMessageBoxAnswerer(m_previousAnswerer);
        GetUserProfile().SetPath({});
    }

    std::string Prog(const char* name) const { return m_root / (std::string("prog/") + name); }
    std::string Docs(const char* name) const {
        return m_root / (std::string("Documents/HALVEK/Vexarin/") + name);
    }

    // A new application object with these arguments, started; the start's result.
    BOOL Start(std::vector<CString> args = {}) {
        Stop();
        m_app = std::make_unique<CVexaroApp>();
        m_app->m_strModulePath = CString(Prog("vexarin"));
        m_app->m_folderBases = XdgFolderBases();
        m_app->m_args = std::move(args);
        return m_app->InitInstance();
    }
    void Stop() {
        if (!m_app) {
            return;
        }
        // A start that failed leaves a document without a frame: close that too.
        m_app->CloseAllDocuments(FALSE);
        m_app->ExitInstance();
        // Closing the main frame ends the loop: let that happen while no loop runs.
        QCoreApplication::sendPostedEvents();
        m_app.reset();
    }
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }
    CVexaroView* View() const { return Frame()->GetLayoutView(); }
    CVexaSheetView* SheetView() const {
        return dynamic_cast<CVexaSheetView*>(Frame()->GetSheetView());
    }
    // Runs what start-up left for the first message of the loop; the opening dialog, when it
    // comes, is answered with that button.
    void RunFirstMessage(UINT button = IDC_OPEN_NEW) {
        // The dialog's loop runs the timer; it tries until the dialog is up.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            if (PressOpeningButton(button)) {
                timer.stop();
            }
        });
        timer.start();
        MSG msg{};
        m_app->PreTranslateMessage(&msg);
        QCoreApplication::sendPostedEvents();
        timer.stop();
    }
    bool PressOpeningButton(UINT button) {
        auto* dialog =
            dynamic_cast<COpeningDlg*>(CWnd::FromWidget(QApplication::activeModalWidget()));
        if (!dialog) {
            return false;
        }
        m_openingShown = true;
        CWnd* control = dialog->GetDlgItem(static_cast<int>(button));
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED),
                            reinterpret_cast<LPARAM>(control ? control->m_hWnd : nullptr));
        // A button that leaves the dialog up (a cancelled choice): end it as Escape would.
        if (QApplication::activeModalWidget() == dialog->GetWidget()) {
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
        return true;
    }
    bool Said(const char* utf8) const {
        const CString text = SJ(utf8);
        for (const CString& m : m_messages) {
            if (m.Find(text) >= 0) {
                return true;
            }
        }
        return false;
    }

    TempDir m_root;
    ScopedEnv m_home;
    ScopedEnv m_config;
    ScopedEnv m_data;
    std::unique_ptr<CVexaroApp> m_app;
    std::vector<CString> m_messages;
    int m_answer = IDOK;
    // How the paper-form dialog is answered, and how often it came up.
    int m_paperAnswer = IDOK;
    int m_paperDialogs = 0;
    QTimer m_paperTimer;
    bool m_openingShown = false;
    MessageBoxAnswerer m_previousAnswerer;
};
