/*
 * Keeps one program-wide list of template source files with their registration functions, filled
 * by DialogTemplateFile constructors and read by the two functions at the end.
 */
#include "platform/ui/DialogTemplateFile.h"

namespace {

struct TemplateFile {
    std::string path;
    std::vector<void (*)()> registrations;
};

// Filled while the program starts, before anything can ask for it.
std::vector<TemplateFile>& TemplateFiles() {
    // Made at first use, so constructors in different source files may run in whatever order.
    static std::vector<TemplateFile> files;
    return files;
}

} // namespace

DialogTemplateFile::DialogTemplateFile(std::initializer_list<void (*)()> registrations,
                                       const char* file) {
    TemplateFiles().push_back({file, registrations});
}

// Nothing records earlier runs: each call runs the functions again.
void RegisterEveryDialogTemplate() {
    for (const TemplateFile& file : TemplateFiles()) {
        for (void (*registration)() : file.registrations) {
            registration();
        }
    }
}

std::vector<std::string> DialogTemplateFiles() {
    std::vector<std::string> paths;
    for (const TemplateFile& file : TemplateFiles()) {
        paths.push_back(file.path);
    }
    return paths;
}
