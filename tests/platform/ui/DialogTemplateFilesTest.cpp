// Each source file that registers dialog templates names its registration functions to the
// resource tables, so that the tests going over every template find its templates without a
// list of their own. A file that did not would leave its dialogs out of those tests unseen.
#include "platform/ui/DialogTemplateFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A path from its "src/" folder on, however the compiler was given it.
std::string FromSourceFolder(const std::string& path) {
    const size_t at = path.rfind("src/");
    return at == std::string::npos ? path : path.substr(at);
}

// The program's source files that register a dialog template themselves.
std::vector<std::string> FilesRegisteringTemplates() {
    const fs::path folder = fs::path(VX_DATA_DIR).parent_path() / "src";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".cpp") {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::string path = "src/" + fs::relative(entry.path(), folder).generic_string();
        // The resource tables define the registration itself.
        if (text.find("RegisterDialogTemplate(") != std::string::npos &&
            path != "src/platform/ui/ResourceTables.cpp") {
            files.push_back(path);
        }
    }
    return files;
}

} // namespace

TEST(DialogTemplateFiles, EveryFileThatRegistersATemplateNamesItsFunctions) {
    std::set<std::string> named;
    for (const std::string& path : DialogTemplateFiles()) {
        named.insert(FromSourceFolder(path));
    }
    const std::vector<std::string> files = FilesRegisteringTemplates();
    EXPECT_GT(files.size(), 50u);
    for (const std::string& file : files) {
        EXPECT_TRUE(named.contains(file)) << file << " names no registration function";
    }
}
