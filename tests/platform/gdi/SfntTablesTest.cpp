#include "platform/gdi/SfntTables.h"

#include "platform/gdi/FontFace.h"

#include <cstdint>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Every face file fontconfig lists with an outline suffix, with its face index.
std::set<std::pair<std::string, int>> InstalledFaces() {
    std::set<std::pair<std::string, int>> files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) {
            continue;
        }
        const std::string path = reinterpret_cast<const char*>(file);
        const std::string suffix = path.substr(path.find_last_of('.') + 1);
        if (suffix == "ttf" || suffix == "otf" || suffix == "ttc" || suffix == "otc") {
            files.emplace(path, index);
        }
    }
    if (set != nullptr) {
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

std::vector<char> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFile {
public:
    explicit TempFile(const std::vector<char>& bytes)
        : m_path(std::filesystem::temp_directory_path() /
                 ("vx-sfnt-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ttf")) {
        std::ofstream(m_path, std::ios::binary)
            .write(bytes.data(), static_cast<long>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

// The list shows what FreeType would read, and the faces FreeType refuses, without opening them.
TEST(SfntTables, AgreeWithTheOpenedFaceForEveryInstalledFace) {
    const auto files = InstalledFaces();
    ASSERT_FALSE(files.empty());
    for (const auto& [path, index] : files) {
        SCOPED_TRACE(path + " #" + std::to_string(index));
        FaceTables read;
        const bool readable = ReadSfntTables(path, index, read);
        const auto face = FontFace::Open(path, index);
        ASSERT_EQ(readable, face != nullptr);
        if (face == nullptr) {
            continue;
        }
        const FaceTables& t = face->Tables();
        EXPECT_EQ(read.unitsPerEm, t.unitsPerEm);
        EXPECT_EQ(read.winAscent, t.winAscent);
        EXPECT_EQ(read.winDescent, t.winDescent);
        EXPECT_EQ(read.hheaAscender, t.hheaAscender);
        EXPECT_EQ(read.hheaDescender, t.hheaDescender);
        EXPECT_EQ(read.hheaLineGap, t.hheaLineGap);
        EXPECT_EQ(read.xAvgCharWidth, t.xAvgCharWidth);
        EXPECT_EQ(read.weightClass, t.weightClass);
        EXPECT_EQ(read.xMin, t.xMin);
        EXPECT_EQ(read.xMax, t.xMax);
        EXPECT_EQ(std::vector<BYTE>(std::begin(read.panose), std::end(read.panose)),
                  std::vector<BYTE>(std::begin(t.panose), std::end(t.panose)));
    }
}

TEST(SfntTables, RefuseWhatIsNoOutlineFace) {
    const auto files = InstalledFaces();
    ASSERT_FALSE(files.empty());
    const std::vector<char> font = Contents(files.begin()->first);
    ASSERT_GT(font.size(), 64u);
    struct Case {
        const char* what;
        std::vector<char> bytes;
        int index;
    };
    const Case cases[] = {
        {"an empty file", {}, 0},
        {"text", std::vector<char>(200, 'a'), 0},
        {"the directory cut short", std::vector<char>(font.begin(), font.begin() + 40), 0},
        {"a face index beyond the file", font, 1000},
        {"a negative face index", font, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempFile file(c.bytes);
        FaceTables t;
        EXPECT_FALSE(ReadSfntTables(file.Path(), c.index, t));
    }
    FaceTables t;
    EXPECT_FALSE(ReadSfntTables("/nonexistent/vx-no-font.ttf", 0, t));
}
