// From the application object's construction to its main window painted with a new design:
// start-up (profile, user folders, data tables), the frame with its view, the opening at the
// first message and the first paint; then the run is ended. Offscreen, in a temporary home.
// Beside it: a plain Qt main window with a menu bar, a tool bar and a central widget, shown and
// painted.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "app/MainFrame.h"
#include "app/OpeningDlg.h"
#include "app/VexaroApp.h"
#include "print/SelectForm.h"
#include "resources/ShellIds.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

namespace fs = std::filesystem;

namespace {

// The repository's data folder, beside this file's folder. A compiler cache may name this file
// relative to the build folder, which holds the benchmark's own folder.
fs::path DataFolder() {
    fs::path source(__FILE__);
    if (source.is_relative()) {
        source = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / source;
    }
    return source.parent_path().parent_path() / "data";
}

struct Home {
    fs::path root;
    Home() {
        std::string pattern = (fs::temp_directory_path() / "vx-startup-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // The data folder holds folders of materials as well as files.
        fs::copy(DataFolder(), root / "prog", fs::copy_options::recursive);
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / ".local/share").c_str(), 1);
    }
    ~Home() { fs::remove_all(root); }
};

// Starts timer to press the button when a modal dialog of class Dialog shows.
template <class Dialog>
void PressWhenShown(QTimer& timer, int button) {
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&timer, button]() {
        if (auto* dialog =
                dynamic_cast<Dialog*>(CWnd::FromWidget(QApplication::activeModalWidget()))) {
            timer.stop();
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        }
    });
    timer.start();
}

void StartToFirstPaint(benchmark::State& state) {
    const Home home;
    Baseline base;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        CVexaroApp app;
        app.m_strModulePath = (home.root / "prog" / "vexarin").c_str();
        app.m_folderBases = XdgFolderBases();
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        // The opening dialog comes up at the first message: its new-design button is pressed as
        // soon as it shows, and the paper it asks for next is taken as it comes up. A timer does
        // not fire while its own handler runs, so the paper dialog, modal inside the button's
        // handler, has a timer of its own.
        QTimer press;
        PressWhenShown<COpeningDlg>(press, IDC_OPEN_NEW);
        QTimer choose;
        PressWhenShown<CSelectForm>(choose, IDOK);
        MSG first{};
        app.PreTranslateMessage(&first);
        QCoreApplication::sendPostedEvents();
        press.stop();
        choose.stop();
        app.m_pMainWnd->GetWidget()->repaint();
        benchmark::DoNotOptimize(app.GetCurrentDocument());
        base.Record(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count());

        state.PauseTiming();
        app.CloseAllDocuments(FALSE);
        app.ExitInstance();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    base.Report(state, [] {
        QMainWindow window;
        window.menuBar()->addMenu("File")->addAction("Open");
        window.addToolBar("Tools")->addAction("New");
        window.setCentralWidget(new QWidget);
        window.resize(1024, 768);
        window.show();
        window.repaint();
        QCoreApplication::sendPostedEvents();
    });
}
BENCHMARK(StartToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
