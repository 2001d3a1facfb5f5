// What the tests of real print jobs from the views share: pdfinfo's report on a printed file, the
// application's printer taken for a test and given back as it was, a PDF file as the printer's
// output, the print sheet answered as a user would, and the CUPS PDF queues that scripts/test.sh
// sets up (VX_CUPS_QUEUE at 300 dpi and VX_CUPS_QUEUE_600 at 600, printing into VX_CUPS_OUT).
#pragma once

#include "platform/base/Profile.h"
#include "platform/print/AppPrinter.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "support/PrintQueues.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

// A field of pdfinfo's report on the file ("Pages", "Title", "Page size"), or "" without one.
inline std::string PdfField(const std::string& path, const std::string& field) {
    const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return "";
    }
    const std::string key = field + ":";
    std::string value;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (text.rfind(key, 0) == 0) {
            const size_t start = text.find_first_not_of(' ', key.size());
            const size_t end = text.find_last_not_of("\r\n");
            value = start == std::string::npos ? "" : text.substr(start, end + 1 - start);
        }
    }
    pclose(pipe);
    return value;
}

// The file's page count; -1 when pdfinfo cannot read it.
inline int PdfPages(const std::string& path) {
    const std::string pages = PdfField(path, "Pages");
    return pages.empty() ? -1 : std::atoi(pages.c_str());
}

// The application's printer as a test found it: Take notes it and installs the test's printer
// list, Restore takes the list away and gives the printer back as it was.
class PrinterUnderTest {
public:
    void Take(AppPrinters& printers) {
        QPrinter& printer = AfxGetAppPrinter();
        m_layout = printer.pageLayout();
        m_name = printer.printerName();
        m_format = printer.outputFormat();
        m_file = printer.outputFileName();
        SetAppPrinters(&printers);
    }
    void Restore() {
        SetAppPrinters(nullptr);
        QPrinter& printer = AfxGetAppPrinter();
        printer.setOutputFormat(m_format);
        printer.setOutputFileName(m_file);
        if (m_format == QPrinter::NativeFormat) {
            printer.setPrinterName(m_name);
        }
        printer.setPageLayout(m_layout);
    }

private:
    QPageLayout m_layout;
    QString m_name;
    QPrinter::OutputFormat m_format = QPrinter::NativeFormat;
    QString m_file;
};

// The printer prints A4 portrait into the PDF file at path.
inline void PrintToPdfFile(const std::string& path) {
    QPrinter& printer = AfxGetAppPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// At each tick of timer until the print sheet is up: then its options are set by choose and
// "印刷開始" is pressed, the timer stops and shown is set.
inline void AnswerPrintSheet(QTimer& timer, const std::function<void(COptionPrint&)>& choose,
                             bool& shown) {
    QObject::connect(&timer, &QTimer::timeout, [&timer, &choose, &shown]() {
        auto* sheet =
            dynamic_cast<CPrintSheet*>(CWnd::FromWidget(QApplication::activeModalWidget()));
        auto* options = sheet ? dynamic_cast<COptionPrint*>(sheet->GetPage(0)) : nullptr;
        if (!options) {
            return;
        }
        timer.stop();
        shown = true;
        choose(*options);
        sheet->OnStartPrint();
    });
}

// The print command of view, with the print sheet's options set by choose as a user would,
// then "印刷開始"; whether the sheet came up.
inline bool PrintFromView(CWnd* view, const std::function<void(COptionPrint&)>& choose) {
    bool shown = false;
    QTimer timer;
    timer.setInterval(10);
    AnswerPrintSheet(timer, choose, shown);
    timer.start();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    timer.stop();
    return shown;
}

// A CUPS PDF queue and the folder it prints into.
class PdfQueue {
public:
    static bool Present(const TestQueue& queue = kQueueAt300) {
        const char* out = std::getenv("VX_CUPS_OUT");
        return QueueName(queue) && out && *out;
    }
    // The printer prints A4 into the queue; the files already in its folder do not count.
    void Aim(const TestQueue& queue = kQueueAt300) {
        AfxGetAppPrinter().setOutputFormat(QPrinter::NativeFormat);
        AfxGetAppPrinter().setOutputFileName(QString());
        AfxGetAppPrinter().setPrinterName(QString::fromUtf8(QueueName(queue)));
        AfxGetAppPrinter().setPageSize(QPageSize(QPageSize::A4));
        Watch();
    }
    // The files already in the queue's folder do not count.
    void Watch() {
        m_folder = std::getenv("VX_CUPS_OUT");
        for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
            m_before.insert(entry.path().string());
        }
    }
    // The complete files the queue wrote for jobs of that name, waiting up to 60 s for count.
    std::vector<std::string> Printed(const std::string& job, size_t count) {
        using namespace std::chrono_literals;
        std::vector<std::string> found;
        for (int tries = 0; tries < 600 && found.size() < count; ++tries) {
            for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
                const std::string path = entry.path().string();
                if (!m_before.count(path) && entry.path().extension() == ".pdf" &&
                    path.find(job) != std::string::npos && PdfPages(path) > 0) {
                    m_before.insert(path);
                    found.push_back(path);
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        return found;
    }

private:
    std::string m_folder;
    std::set<std::string> m_before;
};

// The design of view printed from it through queue as the user prints it, straight on the
// printer (direct 1) or as pictures (0), in a job named for what it holds, the way, the queue
// and the process: the file the queue wrote, or "".
inline std::string PrintedThroughQueue(CView* view, const std::string& what, const TestQueue& queue,
                                       int direct) {
    GetUserProfile().WriteProfileInt("Config", "PrintDirect", direct);
    PdfQueue pdfQueue;
    pdfQueue.Aim(queue);
    const std::string job = "vx-" + what + std::to_string(direct) + "-" +
                            std::to_string(queue.dpi) + "-" + std::to_string(getpid());
    view->GetDocument()->SetTitle(job.c_str());
    const std::function<void(COptionPrint&)> asTheyAre = [](COptionPrint&) {};
    if (!PrintFromView(view, asTheyAre)) {
        return {};
    }
    const std::vector<std::string> files = pdfQueue.Printed(job, 1);
    return files.empty() ? std::string() : files.front();
}
