// Start-up to first paint, as the user meets it: a whole process from its start (exec, libraries,
// the Qt application, fonts) to its main window painted. This program starts itself again as a
// child that runs the program's start (the application's own main) and tells the parent when
// the main window is painted with the opening dialog showing (StartToMainWindowPaint) and, once
// the dialog is answered with a new design and the paper it asks for, when the window is painted
// with that design (StartWithNewDesign). Each window counts as painted when it has painted itself,
// not when a repaint was asked of it: before the window system exposes a window, a repaint paints
// nothing. The wall time is the parent's, from starting the child
// to the word; the CPU time (cpu_ms) the child's own, of all its threads, from its exec on.
// Offscreen, in a temporary home; one start before the timed ones seeds the home as the first
// run does. Beside it, started right after each program child (base_ms, ratio by wall time;
// base_cpu_ms, ratio_cpu by CPU time): a child of the same program file that makes its Qt
// application and shows a plain Qt main window with the frame's menus (from its own menu table),
// a tool bar for each of its three bars with as many buttons as the bar has controls, a status
// bar of as many panes and a central widget painting the 21-label sheet with QPainter. And the
// memory the program's child holds (rss_mb, VmRSS) once the design of 50 sheets is open and
// painted.
//
// ProgramStartInProcess times the program's own part alone, inside this process whose Qt
// application is already made: from the application object's construction to the painted
// window, with the memory this process then holds with the 50-sheet design.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "FiftySheetDesign.h"
#include "LabelSheetDesign.h"
#include "PlainLabelSheet.h"
#include "app/MainFrame.h"
#include "app/OpeningDlg.h"
#include "app/VexaroApp.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WinApp.h"
#include "print/SelectForm.h"
#include "resources/HotBarResources.h"
#include "resources/ShellIds.h"
#include "resources/ShellResources.h"
#include "resources/ToolBarResources.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The argument that makes this program a child, followed by what the child starts.
constexpr const char* kChildFlag = "--startup-child";
constexpr const char* kProgramChild = "program";
constexpr const char* kPlainChild = "plain";
// What a child writes on its standard output once its main window is painted, followed by the
// CPU time it has used; the program's child writes the second word once its new design is
// painted.
constexpr const char* kPaintedWord = "painted";
constexpr const char* kDesignWord = "design";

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
    // The program file's place: the program folder holds the data files.
    std::string ModulePath() const { return (root / "prog" / "vexarin").string(); }
};

// Starts timer to press the button when a modal dialog of class Dialog shows, after calling
// shown.
template <class Dialog>
void PressWhenShown(QTimer& timer, int button, std::function<void()> shown = {}) {
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&timer, button, shown]() {
        if (auto* dialog =
                dynamic_cast<Dialog*>(CWnd::FromWidget(QApplication::activeModalWidget()))) {
            timer.stop();
            if (shown) {
                shown();
            }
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
    bool Painted() const { return m_painted; }

    PlainSheetView()
        : m_plain(static_cast<int>(kLabelPaperWidth * 96 / 254), kPartsPerLabel),
          m_image(static_cast<int>(kLabelPaperWidth * 96 / 254),
                  static_cast<int>(kLabelPaperHeight * 96 / 254), QImage::Format_RGB32) {}

protected:
    void paintEvent(QPaintEvent*) override {
        m_plain.Repaint(m_image, PlainDrawing::Parts);
        QPainter(this).drawImage(0, 0, m_image);
        m_painted = true;
    }

private:
    PlainSheet m_plain;
    QImage m_image;
    bool m_painted = false;
};

void ShowPlainFrame(QMainWindow& window) {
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
    auto* view = new PlainSheetView;
    window.setCentralWidget(view);
    window.resize(1024, 768);
    window.show();
    // A shown window paints only once the window system has exposed it, which reaches it as an
    // event; a repaint asked for before then paints nothing at all. The whole window (menus,
    // bars, status bar and sheet) is painted in the one pass that paints the sheet.
    while (!view->Painted()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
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

// A line to the parent, on the child's standard output.
void TellParent(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
}

// Tells the parent that a moment was reached, with the CPU time of this process until now.
void TellMoment(const char* word) {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    TellParent(std::string(word) + " " +
               std::to_string(static_cast<double>(cpu.tv_sec) * 1e3 +
                              static_cast<double>(cpu.tv_nsec) / 1e6));
}

// Child: the plain Qt main window, painted.
int RunPlainChild(int argc, char** argv) {
    // The frame's menu and bar tables, which the program registers as it starts.
    RegisterShellResources();
    QApplication qt(argc, argv);
    QMainWindow window;
    ShowPlainFrame(window);
    TellMoment(kPaintedWord);
    return 0;
}

// Notes the first paint of any part of the main window that window() returns.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<QWidget*()> window) : m_window(std::move(window)) {}

    bool Seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* main = m_window();
            m_seen = main && static_cast<QWidget*>(watched)->window() == main;
        }
        return false;
    }

private:
    std::function<QWidget*()> m_window;
    bool m_seen = false;
};

// Child: the program started as its own main starts it. Once start-up is done, as soon as its
// opening dialog shows the main window is painted and the parent told; the dialog's new-design
// button is pressed, and the paper it asks for next is taken as it comes up; when the new
// design's window is back in the main loop it is painted, the parent told, the 50-sheet design
// made for the memory figure, and the run ended.
class TimedStartApp : public CVexaroApp {
public:
    explicit TimedStartApp(const char* modulePath) { m_strModulePath = modulePath; }

    BOOL InitInstance() override {
        QCoreApplication::instance()->installEventFilter(&m_mainPainted);
        if (!CVexaroApp::InitInstance()) {
            return FALSE;
        }
        PressWhenShown<COpeningDlg>(m_press, IDC_OPEN_NEW, [this]() {
            // Painted as it comes, not once more for the benchmark: a window shows before the
            // dialog over it does, but its paint waits for the window system's word.
            while (!m_mainPainted.Seen()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            TellMoment(kPaintedWord);
        });
        PressWhenShown<CSelectForm>(m_choose, IDOK);
        m_painted.setInterval(1);
        QObject::connect(&m_painted, &QTimer::timeout, [this]() { FinishWhenReady(); });
        m_painted.start();
        return TRUE;
    }

private:
    void FinishWhenReady() {
        // The new design is made once both dialogs were answered, and whole once the opening
        // command's handler is left.
        if (m_press.isActive() || m_choose.isActive() || !GetCurrentDocument() ||
            QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() != 1) {
            return;
        }
        m_painted.stop();
        m_pMainWnd->GetWidget()->repaint();
        TellMoment(kDesignWord);
        FillFiftySheetDesign(*GetCurrentDocument());
        m_pMainWnd->GetWidget()->repaint();
        TellParent("rss " + std::to_string(ResidentMegabytes()));
        CloseAllDocuments(FALSE);
        AfxPostQuitMessage(0);
    }

    FirstPaintWatch m_mainPainted{
        [this]() { return m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr; }};
    QTimer m_press;
    QTimer m_choose;
    QTimer m_painted;
};

int RunProgramChild(char* program, const char* modulePath) {
    TimedStartApp app(modulePath);
    // The child's own arguments are not the program's command line.
    char* args[] = {program, nullptr};
    return AfxWinMain(1, args);
}

// When a child reached a moment: the parent's clock from starting it, and the child's CPU time.
struct Moment {
    bool reached = false;
    double wallMs = 0;
    double cpuMs = 0;
};

// A child's run as its parent saw it.
struct ChildRun {
    bool ok = false;
    Moment painted;
    Moment design;
    double rssMb = 0;
};

// Takes a child's line naming word as the moment, once.
bool TakeMoment(const char* line, const char* word, double wallMs, Moment& moment) {
    const size_t length = std::strlen(word);
    if (moment.reached || std::strncmp(line, word, length) != 0 || line[length] != ' ') {
        return false;
    }
    moment.reached = std::sscanf(line + length, "%lf", &moment.cpuMs) == 1;
    moment.wallMs = wallMs;
    return true;
}

// Starts this program as a child of the given kind and waits for its end.
ChildRun RunChild(const char* kind, const std::string& modulePath) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return run;
    }
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = kChildFlag;
    std::string what = kind;
    std::string place = modulePath;
    char* argv[] = {self.data(), flag.data(), what.data(), place.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    FILE* from = fdopen(pipeEnds[0], "r");
    char line[128];
    while (from && std::fgets(line, sizeof line, from)) {
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        if (!TakeMoment(line, kPaintedWord, wallMs, run.painted) &&
            !TakeMoment(line, kDesignWord, wallMs, run.design)) {
            std::sscanf(line, "rss %lf", &run.rssMb);
        }
    }
    if (from) {
        std::fclose(from);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.ok = run.painted.reached && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Times the program's start up to one of its moments, each start followed by a plain window's.
void TimeStart(benchmark::State& state, Moment ChildRun::*moment) {
    const Home home;
    // The first start of an installation makes the user folders and copies files into them.
    if (!RunChild(kProgramChild, home.ModulePath()).ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    Baseline wall;
    Baseline cpu;
    Baseline plainWall;
    Baseline plainCpu;
    double residentMb = 0;
    for (auto _ : state) {
        const ChildRun run = RunChild(kProgramChild, home.ModulePath());
        const Moment& reached = run.*moment;
        if (!run.ok || !reached.reached) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.SetIterationTime(reached.wallMs / 1000.0);
        wall.Record(reached.wallMs);
        cpu.Record(reached.cpuMs);
        residentMb = residentMb > 0 ? std::min(residentMb, run.rssMb) : run.rssMb;
        const ChildRun plain = RunChild(kPlainChild, home.ModulePath());
        if (!plain.ok) {
            state.SkipWithError("plain window failed");
            break;
        }
        plainWall.Record(plain.painted.wallMs);
        plainCpu.Record(plain.painted.cpuMs);
    }
    if (plainWall.MedianMs() > 0 && plainCpu.MedianMs() > 0) {
        state.counters["base_ms"] = plainWall.MedianMs();
        state.counters["ratio"] = wall.MedianMs() / plainWall.MedianMs();
        state.counters["cpu_ms"] = cpu.MedianMs();
        state.counters["base_cpu_ms"] = plainCpu.MedianMs();
        state.counters["ratio_cpu"] = cpu.MedianMs() / plainCpu.MedianMs();
    }
    state.counters["rss_mb"] = residentMb;
}

// Up to the main window painted with the opening dialog showing: the program's frame and the
// dialog, before any design is open. The plain window it is set beside paints its frame and a
// sheet of 21 labels with 30 parts on each (630 parts).
void StartToMainWindowPaint(benchmark::State& state) {
    TimeStart(state, &ChildRun::painted);
}
BENCHMARK(StartToMainWindowPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Up to the window painted with a new design: both start dialogs answered.
void StartWithNewDesign(benchmark::State& state) {
    TimeStart(state, &ChildRun::design);
}
BENCHMARK(StartWithNewDesign)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void ProgramStartInProcess(benchmark::State& state) {
    const Home home;
    double residentMb = 0;
    for (auto _ : state) {
        CVexaroApp app;
        app.m_strModulePath = home.ModulePath().c_str();
        app.m_folderBases = XdgFolderBases();
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        // A timer does not fire while its own handler runs, so the paper dialog, modal inside
        // the opening dialog's button handler, has a timer of its own.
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
}
BENCHMARK(ProgramStartInProcess)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        if (!std::getenv("QT_QPA_PLATFORM")) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        if (std::strcmp(argv[2], kPlainChild) == 0) {
            int qtArgc = 1;
            return RunPlainChild(qtArgc, argv);
        }
        return RunProgramChild(argv[0], argv[3]);
    }
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
