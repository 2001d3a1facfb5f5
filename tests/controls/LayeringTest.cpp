// The folders of src/ stand on floors, and a folder includes only what stands on the floors below
// its own: a developer knows from a file's folder what it may use. Where a lower floor needs
// something of a higher one, the higher floor installs it through an interface (the application's
// recent fonts and folders, the document host, the faces the text parts use).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. Folders on one floor do not include each other.
const std::vector<std::vector<std::string>> kFloors = {
    {"platform"},                       // our stand-in for the desktop and the outside libraries
    {"engine", "resources"},            // parts, drawing context, archive; templates and ids
    {"images", "texteffects", "print"}, // pictures, text outlines, paper forms and printers
    {"shapes"},                         // line, figure and background parts
    {"text"},                           // the text parts
    {"document"},                       // the design, its sheets and its files
    {"controls"},                       // the controls every sheet and page shares
    {"dataparts", "browser"},           // numbering, barcodes, address data; the material browser
    {"calendar"},                       // calendar parts and schedules
    {"view", "dialogs"},                // the editing views; the sheets and pages
    {"imageadjust"},                    // the picture sheets, which use the pages below
    {"app"},                            // the application, its frame and bars
};

// Where the design's own classes use each other across two floors. Each is kept to the files
// named here, so that no other include may go up that way.
struct Exception {
    std::string file;     // below src/
    std::string includes; // the folder it may reach up into
    const char* why;
};
const std::vector<Exception> kExceptions = {
    // The drawing context fills with pictures, and pictures draw through the drawing context.
    {"engine/FDC.h", "images", "picture fills"},
    {"engine/FDCFill.cpp", "images", "picture fills"},
    {"engine/VxFDC.cpp", "images", "picture fills"},
    // The document runs the print sheet and prints through the printers, whose pages and paper
    // choice read the open design in turn.
    {"print/AppPrinters.cpp", "document", "the open design's paper"},
    {"print/OptionOffset.cpp", "document", "the open design's paper"},
    {"print/OptionPrint.cpp", "document", "the open design's paper"},
    {"print/PrintSheet.cpp", "document", "the open design's paper"},
};

fs::path SourceRoot() {
    return fs::path(VX_DATA_DIR).parent_path() / "src";
}

std::map<std::string, int> FloorOfFolder() {
    std::map<std::string, int> floors;
    for (size_t i = 0; i < kFloors.size(); ++i) {
        for (const std::string& folder : kFloors[i]) {
            floors[folder] = static_cast<int>(i);
        }
    }
    return floors;
}

bool Excepted(const std::string& file, const std::string& target) {
    return std::any_of(kExceptions.begin(), kExceptions.end(),
                       [&](const Exception& e) { return e.file == file && e.includes == target; });
}

// The folder a quoted include names ("engine/VxParts.h" → engine), or empty.
std::string IncludedFolder(const std::string& line) {
    const std::string prefix = "#include \"";
    if (line.rfind(prefix, 0) != 0) {
        return {};
    }
    const size_t slash = line.find('/', prefix.size());
    return slash == std::string::npos ? std::string()
                                      : line.substr(prefix.size(), slash - prefix.size());
}

TEST(Layering, EveryFolderOfTheSourcesStandsOnAFloor) {
    const std::map<std::string, int> floors = FloorOfFolder();
    for (const auto& entry : fs::directory_iterator(SourceRoot())) {
        if (entry.is_directory()) {
            EXPECT_TRUE(floors.count(entry.path().filename().string()))
                << entry.path().filename().string() << " has no floor in the table";
        }
    }
}

TEST(Layering, EveryIncludeGoesDownward) {
    const std::map<std::string, int> floors = FloorOfFolder();
    std::vector<std::string> upward;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") {
            continue;
        }
        const std::string file = fs::relative(entry.path(), SourceRoot()).generic_string();
        const std::string folder = file.substr(0, file.find('/'));
        const auto own = floors.find(folder);
        if (own == floors.end()) {
            continue; // main.cpp stands above every floor
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = IncludedFolder(line);
            const auto below = floors.find(target);
            if (target.empty() || target == folder || below == floors.end()) {
                continue;
            }
            if (below->second >= own->second && !Excepted(file, target)) {
                upward.push_back(file + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    EXPECT_EQ(upward, std::vector<std::string>{});
}

TEST(Layering, EveryExceptionIsStillNeeded) {
    for (const Exception& e : kExceptions) {
        std::ifstream in(SourceRoot() / e.file);
        ASSERT_TRUE(in) << e.file;
        std::string line;
        bool used = false;
        while (std::getline(in, line)) {
            used = used || IncludedFolder(line) == e.includes;
        }
        EXPECT_TRUE(used) << e.file << " no longer reaches into " << e.includes << " (" << e.why
                          << "): drop its exception";
    }
}

} // namespace
