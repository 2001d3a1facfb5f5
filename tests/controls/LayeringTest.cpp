// The folders include only what sits below them: the shared controls serve every sheet and
// page, so none of those and no control may reach into the application, and the controls may
// not reach into the sheets and pages that use them.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every "#include" line of the folder's sources that names one of the prefixes, as file: line.
std::vector<std::string> IncludesInto(const char* folder,
                                      const std::vector<std::string>& prefixes) {
    std::vector<std::string> found;
    const fs::path root = fs::path(VX_DATA_DIR).parent_path() / "src" / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            for (const std::string& prefix : prefixes) {
                if (line.rfind("#include \"" + prefix, 0) == 0) {
                    found.push_back(entry.path().filename().string() + ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(Layering, SheetsPagesAndControlsIncludeNothingOfTheApplication) {
    for (const char* folder : {"dialogs", "dataparts", "browser", "controls"}) {
        ASSERT_TRUE(fs::is_directory(fs::path(VX_DATA_DIR).parent_path() / "src" / folder))
            << folder;
        EXPECT_EQ(IncludesInto(folder, {"app/"}), std::vector<std::string>{}) << folder;
    }
}

TEST(Layering, ControlsIncludeNoSheetOrPageThatUsesThem) {
    EXPECT_EQ(IncludesInto("controls", {"dialogs/", "dataparts/", "browser/"}),
              std::vector<std::string>{});
}

} // namespace
