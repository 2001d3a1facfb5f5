#include "platform/gdi/SfntTables.h"

#include "platform/gdi/FontEnumerator.h"
#include "platform/gdi/FontFace.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The regular file of every listed family, each once.
std::set<std::pair<std::string, int>> RegularFiles() {
    std::set<std::pair<std::string, int>> files;
    FontEnumerator::Instance().Enumerate("", [&](const FontFaceEntry& entry) {
        const FontFile& file = FontEnumerator::ChooseFile(*entry.family, 400, false);
        files.emplace(file.path, file.index);
        return true;
    });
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

// The list shows what FreeType would read, without opening the faces.
TEST(SfntTables, AgreeWithTheOpenedFaceForEveryListedFamily) {
    const auto files = RegularFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& [path, index] : files) {
        SCOPED_TRACE(path + " #" + std::to_string(index));
        FaceTables read;
        ASSERT_TRUE(ReadSfntTables(path, index, read));
        const auto face = FontFace::Open(path, index);
        ASSERT_NE(face, nullptr);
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
    const auto files = RegularFiles();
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
