#include "platform/ui/DialogTemplateFile.h"

namespace {

struct TemplateFile {
    std::string path;
    std::vector<void (*)()> registrations;
};

// Filled while the program starts, before anything can ask for it.
std::vector<TemplateFile>& TemplateFiles() {
    static std::vector<TemplateFile> files;
    return files;
}

} // namespace

DialogTemplateFile::DialogTemplateFile(std::initializer_list<void (*)()> registrations,
                                       std::source_location where) {
    TemplateFiles().push_back({where.file_name(), registrations});
}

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
