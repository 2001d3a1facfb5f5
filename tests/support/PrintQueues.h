// The CUPS PDF queues that scripts/test.sh sets up for the printing tests, each named by an
// environment variable, and the resolution its printer prints at: the first at its description's
// default, the second as set when it was made; pdfinfo's report on a printed file, and the
// folder the queues print into.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct TestQueue {
    const char* variable;
    int dpi;
};
inline constexpr TestQueue kQueueAt300{"VX_CUPS_QUEUE", 300};
inline constexpr TestQueue kQueueAt600{"VX_CUPS_QUEUE_600", 600};

// The queue's name, or null when the tests run without it.
inline const char* QueueName(const TestQueue& queue) {
    const char* name = std::getenv(queue.variable);
    return name && *name ? name : nullptr;
}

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

// The folder the queues print into (VX_CUPS_OUT) and the files that come into it.
class QueueOutput {
public:
    // Whether the queue and its folder are set up.
    static bool Present(const TestQueue& queue = kQueueAt300) {
        const char* out = std::getenv("VX_CUPS_OUT");
        return QueueName(queue) && out && *out;
    }
    // The files already in the folder do not count.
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
