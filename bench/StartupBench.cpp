// From the application object's construction to its main window painted with a new design:
// start-up (profile, user folders, data tables), the frame with its view, the opening at the
// first message and the first paint; then the run is ended. Offscreen, in a temporary home.
// Beside it (base_ms, ratio): a plain Qt main window with the frame's menus (from its own menu
// table), a tool bar for each of its three bars with as many buttons as the bar has controls, a
// status bar of as many panes and a central widget painting the 21-label sheet with QPainter,
// shown and painted. And the memory the running program holds (rss_mb, VmRSS) once the design
// of 50 sheets is open and painted.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "FiftySheetDesign.h"
#include "LabelSheetDesign.h"
#include "PlainLabelSheet.h"
#include "app/MainFrame.h"
#include "app/OpeningDlg.h"
#include "app/VexaroApp.h"
#include "platform/ui/ResourceTables.h"
#include "print/SelectForm.h"
#include "resources/HotBarResources.h"
#include "resources/ShellIds.h"
#include "resources/ToolBarResources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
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

// The entries of a menu table from i up to the end of its level, added to the menu.
size_t AddMenuLevel(QMenu& menu, std::span<const MenuResource> items, size_t i) {
    while (i < items.size()) {
        const MenuResource& item = items[i++];
        if (item.flags & MFR_END) {
            return i;
        }
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        if (item.flags & MF_POPUP) {
            QMenu* sub = menu.addMenu(text);
            i = AddMenuLevel(*sub, items, i);
        } else if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            menu.addAction(text);
        }
    }
    return i;
}

// A tool bar with a button for every control of a bar's dialog template.
void AddPlainBar(QMainWindow& window, UINT templateId, Qt::ToolBarArea area) {
    QToolBar* bar = new QToolBar(&window);
    window.addToolBar(area, bar);
    if (const DialogTemplate* t = FindDialogTemplate(templateId)) {
        for (const DialogItemTemplate& item : t->items) {
            bar->addAction(
                QString::fromUtf8(item.text ? item.text : "").append(QString::number(item.id)));
        }
    }
}

// The sheet painted with QPainter at 96 dots an inch.
class PlainSheetView : public QWidget {
public:
    PlainSheetView()
        : m_plain(static_cast<int>(kLabelPaperWidth * 96 / 254), kPartsPerLabel),
          m_image(static_cast<int>(kLabelPaperWidth * 96 / 254),
                  static_cast<int>(kLabelPaperHeight * 96 / 254), QImage::Format_RGB32) {}

protected:
    void paintEvent(QPaintEvent*) override {
        m_plain.Repaint(m_image, PlainDrawing::Parts);
        QPainter(this).drawImage(0, 0, m_image);
    }

private:
    PlainSheet m_plain;
    QImage m_image;
};

void ShowPlainFrame() {
    QMainWindow window;
    const std::span<const MenuResource> menu = FindMenuResource(IDR_MAINFRAME);
    for (size_t i = 0; i < menu.size();) {
        const MenuResource& item = menu[i++];
        if (item.flags & MFR_END) {
            break;
        }
        QMenu* top = window.menuBar()->addMenu(QString::fromUtf8(item.text ? item.text : ""));
        i = AddMenuLevel(*top, menu, i);
    }
    AddPlainBar(window, IDD_HOTBAR, Qt::TopToolBarArea);
    AddPlainBar(window, IDD_DECOBAR, Qt::TopToolBarArea);
    AddPlainBar(window, IDD_EDITBAR, Qt::LeftToolBarArea);
    constexpr int kStatusPanes = 9;
    for (int i = 0; i < kStatusPanes; ++i) {
        window.statusBar()->addWidget(new QLabel(QString::number(i)));
    }
    window.setCentralWidget(new PlainSheetView);
    window.resize(1024, 768);
    window.show();
    window.repaint();
    QCoreApplication::sendPostedEvents();
}

// The resident memory of this process in megabytes, or 0 when it cannot be read.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

void StartToFirstPaint(benchmark::State& state) {
    const Home home;
    Baseline base;
    double residentMb = 0;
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
        // The least of the runs: later runs also hold what the earlier ones left in the heap.
        if (CVexaroDoc* doc = app.GetCurrentDocument()) {
            FillFiftySheetDesign(*doc);
            app.m_pMainWnd->GetWidget()->repaint();
            const double rss = ResidentMegabytes();
            residentMb = residentMb > 0 ? std::min(residentMb, rss) : rss;
        }
        app.CloseAllDocuments(FALSE);
        app.ExitInstance();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = residentMb;
    base.Report(state, [] { ShowPlainFrame(); });
}
BENCHMARK(StartToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
